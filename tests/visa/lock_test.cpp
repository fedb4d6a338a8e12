// viLock and viUnlock: sessions of this process contending for exclusive and shared locks,
// what a session locked out may and may not do, locks asked for at viOpen, waits ended by an
// unlock or a close, bad arguments, and locks held by another process (the program
// visa_lock_holder), also one that dies holding its lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sim_fixture.h"

namespace zor::test {
namespace {

class Locks : public SimulatorTest {
 protected:
  static ViStatus Lock(ViSession vi, ViAccessMode type, ViUInt32 timeout = 0, const char* requestedKey = nullptr,
                       std::string* key = nullptr) {
    ViChar accessKey[VI_FIND_BUFLEN] = "";
    const ViStatus status = viLock(vi, type, timeout, requestedKey, accessKey);
    if (key != nullptr) *key = accessKey;
    return status;
  }

  static ViAccessMode LockState(ViSession vi) {
    ViAccessMode state = 99;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_RSRC_LOCK_STATE, &state), VI_SUCCESS);
    return state;
  }

  // Every operation a session locked out of its resource is refused, by name.
  static void ExpectLockedOut(ViSession vi) {
    char text[64] = {};
    ViUInt32 n = 0;
    ViUInt16 stb = 0;
    const std::vector<std::pair<const char*, std::function<ViStatus()>>> operations = {
        {"viWrite", [&] { return viWrite(vi, reinterpret_cast<ViConstBuf>("*IDN?\n"), 6, &n); }},
        {"viRead", [&] { return viRead(vi, reinterpret_cast<ViPBuf>(text), sizeof text, &n); }},
        {"viBufWrite", [&] { return viBufWrite(vi, reinterpret_cast<ViConstBuf>("*IDN?\n"), 6, &n); }},
        {"viClear", [&] { return viClear(vi); }},
        {"viFlush", [&] { return viFlush(vi, VI_READ_BUF); }},
        {"viSetBuf", [&] { return viSetBuf(vi, VI_READ_BUF, 4096); }},
        {"viReadSTB", [&] { return viReadSTB(vi, &stb); }},
        {"viAssertTrigger", [&] { return viAssertTrigger(vi, VI_TRIG_PROT_DEFAULT); }},
        {"viPrintf", [&] { return viPrintf(vi, "*IDN?\n"); }},
        {"viScanf", [&] { return viScanf(vi, "%t", text); }},
        {"viQueryf", [&] { return viQueryf(vi, "*IDN?\n", "%t", text); }},
        {"viSetAttribute (the resource's)", [&] { return viSetAttribute(vi, VI_ATTR_ASRL_BAUD, 9600); }},
    };
    for (const auto& [name, operation] : operations) EXPECT_EQ(operation(), VI_ERROR_RSRC_LOCKED) << name;
    // What only concerns the session itself stays its own.
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 1500), VI_SUCCESS);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
    ViUInt32 timeout = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);
    EXPECT_EQ(timeout, 1500u);
  }

  static void ExpectUsable(ViSession vi) { EXPECT_EQ(Ask(vi, "*IDN?"), "Zor,Simulator,0,1.0\n"); }
};

TEST_F(Locks, AnExclusiveLockNestsAndKeepsOtherSessionsOut) {
  const ViSession holder = OpenTcp(), other = OpenTcp();
  EXPECT_EQ(LockState(other), static_cast<ViAccessMode>(VI_NO_LOCK));
  EXPECT_EQ(Lock(holder, VI_EXCLUSIVE_LOCK), VI_SUCCESS);
  EXPECT_EQ(Lock(holder, VI_EXCLUSIVE_LOCK), VI_SUCCESS_NESTED_EXCLUSIVE);
  EXPECT_EQ(LockState(other), static_cast<ViAccessMode>(VI_EXCLUSIVE_LOCK));
  EXPECT_EQ(Lock(other, VI_EXCLUSIVE_LOCK), VI_ERROR_TMO);
  EXPECT_EQ(Lock(other, VI_SHARED_LOCK, 50), VI_ERROR_TMO);
  ExpectLockedOut(other);
  ExpectUsable(holder);
  EXPECT_EQ(viUnlock(holder), VI_SUCCESS_NESTED_EXCLUSIVE);
  ExpectLockedOut(other);
  EXPECT_EQ(viUnlock(holder), VI_SUCCESS);
  EXPECT_EQ(viUnlock(holder), VI_ERROR_SESN_NLOCKED);
  EXPECT_EQ(LockState(other), static_cast<ViAccessMode>(VI_NO_LOCK));
  ExpectUsable(other);
  EXPECT_EQ(Lock(other, VI_EXCLUSIVE_LOCK), VI_SUCCESS);
}

TEST_F(Locks, SharedLocksWithOneKeyCoexistAndOtherKeysStayOut) {
  const ViSession first = OpenTcp(), second = OpenTcp(), outsider = OpenTcp();
  std::string key, again;
  EXPECT_EQ(Lock(first, VI_SHARED_LOCK, 0, nullptr, &key), VI_SUCCESS);
  EXPECT_FALSE(key.empty());  // made up by the library
  EXPECT_EQ(Lock(second, VI_SHARED_LOCK, 0, key.c_str(), &again), VI_SUCCESS);
  EXPECT_EQ(again, key);
  EXPECT_EQ(LockState(outsider), static_cast<ViAccessMode>(VI_SHARED_LOCK));
  ExpectUsable(first);
  ExpectUsable(second);
  ExpectLockedOut(outsider);
  EXPECT_EQ(Lock(outsider, VI_SHARED_LOCK, 0, "another key"), VI_ERROR_INV_ACCESS_KEY);
  EXPECT_EQ(Lock(outsider, VI_SHARED_LOCK, 50), VI_ERROR_INV_ACCESS_KEY);  // a key of its own
  EXPECT_EQ(Lock(outsider, VI_EXCLUSIVE_LOCK, 50), VI_ERROR_TMO);
  // Nesting hands back the key; another key is not this session's to nest with.
  EXPECT_EQ(Lock(first, VI_SHARED_LOCK, 0, nullptr, &again), VI_SUCCESS_NESTED_SHARED);
  EXPECT_EQ(again, key);
  EXPECT_EQ(Lock(first, VI_SHARED_LOCK, 0, "another key"), VI_ERROR_INV_ACCESS_KEY);
  EXPECT_EQ(viUnlock(first), VI_SUCCESS_NESTED_SHARED);
  EXPECT_EQ(viUnlock(first), VI_SUCCESS);
  EXPECT_EQ(viUnlock(second), VI_SUCCESS);
  // Once nobody shares, a key of the caller's choosing starts a new group.
  EXPECT_EQ(Lock(outsider, VI_SHARED_LOCK, 0, "bench 7", &again), VI_SUCCESS);
  EXPECT_EQ(again, "bench 7");
  EXPECT_EQ(Lock(first, VI_SHARED_LOCK, 0, "bench 7"), VI_SUCCESS);
  ExpectLockedOut(second);
}

TEST_F(Locks, ASessionThatSharesMayAddAnExclusiveLock) {
  const ViSession upgrading = OpenTcp(), sharing = OpenTcp();
  EXPECT_EQ(Lock(upgrading, VI_SHARED_LOCK, 0, "k"), VI_SUCCESS);
  EXPECT_EQ(Lock(sharing, VI_SHARED_LOCK, 0, "k"), VI_SUCCESS);
  EXPECT_EQ(Lock(upgrading, VI_EXCLUSIVE_LOCK, 0), VI_SUCCESS);
  EXPECT_EQ(Lock(sharing, VI_EXCLUSIVE_LOCK, 0), VI_ERROR_TMO);
  EXPECT_EQ(LockState(sharing), static_cast<ViAccessMode>(VI_EXCLUSIVE_LOCK));
  ExpectLockedOut(sharing);
  EXPECT_EQ(viUnlock(upgrading), VI_SUCCESS_NESTED_SHARED);  // the exclusive lock goes first
  ExpectUsable(sharing);
  EXPECT_EQ(LockState(sharing), static_cast<ViAccessMode>(VI_SHARED_LOCK));
}

TEST_F(Locks, BadArgumentsAreRefused) {
  const ViSession vi = OpenTcp();
  const std::string longKey(VI_FIND_BUFLEN, 'k');
  const struct {
    ViAccessMode type;
    const char* key;
    ViStatus expected;
  } cases[] = {
      {VI_NO_LOCK, nullptr, VI_ERROR_INV_LOCK_TYPE},
      {3, nullptr, VI_ERROR_INV_LOCK_TYPE},
      {4, "k", VI_ERROR_INV_LOCK_TYPE},
      {VI_SHARED_LOCK, "", VI_ERROR_INV_ACCESS_KEY},
      {VI_SHARED_LOCK, longKey.c_str(), VI_ERROR_INV_ACCESS_KEY},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lock(vi, c.type, 0, c.key), c.expected) << c.type << " " << (c.key ? c.key : "(null)");
    EXPECT_EQ(LockState(vi), static_cast<ViAccessMode>(VI_NO_LOCK));
  }
  // An exclusive lock has no key: whatever is passed is not looked at.
  EXPECT_EQ(viLock(vi, VI_EXCLUSIVE_LOCK, 0, "", nullptr), VI_SUCCESS);
  EXPECT_EQ(viUnlock(vi), VI_SUCCESS);
  EXPECT_EQ(viUnlock(vi), VI_ERROR_SESN_NLOCKED);
  for (const ViSession notASession : {ViSession{VI_NULL}, rm_, ViSession{0x7FFFFFF0}}) {
    EXPECT_EQ(Lock(notASession, VI_EXCLUSIVE_LOCK), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viUnlock(notASession), VI_ERROR_INV_OBJECT);
  }
}

TEST_F(Locks, AWaitEndsWhenTheHolderUnlocksOrClosesOrTheWaiterCloses) {
  // Each case: what ends the wait of `waiting` on the lock of `locking`, and what it gives.
  const struct {
    const char* name;
    std::function<ViStatus(ViSession locking, ViSession waiting)> end;
    ViStatus expected;
  } cases[] = {
      {"holder unlocks", [](ViSession locking, ViSession) { return viUnlock(locking); }, VI_SUCCESS},
      {"holder closes", [](ViSession locking, ViSession) { return viClose(locking); }, VI_SUCCESS},
      {"waiter closes", [](ViSession, ViSession waiting) { return viClose(waiting); }, VI_ERROR_INV_OBJECT},
  };
  for (const auto& c : cases) {
    const ViSession locking = OpenTcp(), waiting = OpenTcp();
    ASSERT_EQ(Lock(locking, VI_EXCLUSIVE_LOCK), VI_SUCCESS) << c.name;
    std::atomic<ViStatus> status{VI_ERROR_SYSTEM_ERROR};
    std::atomic<bool> done{false};
    std::thread thread([&] {
      status = Lock(waiting, VI_EXCLUSIVE_LOCK, VI_TMO_INFINITE);
      done = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load()) << c.name;
    EXPECT_EQ(c.end(locking, waiting), VI_SUCCESS) << c.name;
    thread.join();
    EXPECT_EQ(status.load(), c.expected) << c.name;
    viClose(waiting);
    viClose(locking);
  }
}

TEST_F(Locks, TheLockAskedForAtOpen) {
  const std::string resource = sim_.TcpResource();
  ViSession holder = VI_NULL, refused = 12345, plain = VI_NULL, sharing = VI_NULL;
  ASSERT_EQ(viOpen(rm_, resource.c_str(), VI_EXCLUSIVE_LOCK, 0, &holder), VI_SUCCESS);
  EXPECT_EQ(LockState(holder), static_cast<ViAccessMode>(VI_EXCLUSIVE_LOCK));
  for (const ViAccessMode mode : {ViAccessMode{VI_EXCLUSIVE_LOCK}, ViAccessMode{VI_SHARED_LOCK}}) {
    EXPECT_EQ(viOpen(rm_, resource.c_str(), mode, 50, &refused), VI_ERROR_RSRC_LOCKED) << mode;
    EXPECT_EQ(refused, static_cast<ViSession>(VI_NULL));
  }
  EXPECT_EQ(viOpen(rm_, resource.c_str(), VI_EXCLUSIVE_LOCK | VI_SHARED_LOCK, 0, &refused), VI_ERROR_INV_ACC_MODE);
  // A session asking no lock opens, locked out.
  ASSERT_EQ(viOpen(rm_, resource.c_str(), VI_NO_LOCK, 0, &plain), VI_SUCCESS);
  ExpectLockedOut(plain);
  EXPECT_EQ(viUnlock(holder), VI_SUCCESS);
  ASSERT_EQ(viOpen(rm_, resource.c_str(), VI_SHARED_LOCK, 0, &sharing), VI_SUCCESS);
  EXPECT_EQ(LockState(plain), static_cast<ViAccessMode>(VI_SHARED_LOCK));
  // The key made at open is had by nesting.
  std::string key;
  EXPECT_EQ(Lock(sharing, VI_SHARED_LOCK, 0, nullptr, &key), VI_SUCCESS_NESTED_SHARED);
  EXPECT_EQ(Lock(plain, VI_SHARED_LOCK, 0, key.c_str()), VI_SUCCESS);
  viSetAttribute(plain, VI_ATTR_TERMCHAR_EN, VI_TRUE);
  ExpectUsable(plain);
}

TEST_F(Locks, ClosingTheResourceManagerReleasesItsSessionsLocks) {
  ViSession rm = VI_NULL, vi = VI_NULL;
  ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
  ASSERT_EQ(viOpen(rm, sim_.TcpResource().c_str(), VI_EXCLUSIVE_LOCK, 0, &vi), VI_SUCCESS);
  const ViSession other = OpenTcp();
  EXPECT_EQ(Lock(other, VI_EXCLUSIVE_LOCK), VI_ERROR_TMO);
  EXPECT_EQ(viClose(rm), VI_SUCCESS);
  EXPECT_EQ(Lock(other, VI_EXCLUSIVE_LOCK), VI_SUCCESS);
}

// ---- another process ----

// visa_lock_holder running on a resource, with its standard input and output on pipes.
class Holder {
 public:
  Holder(const std::string& resource, const char* type, const char* key = nullptr) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    std::vector<const char*> argv = {LOCK_HOLDER, resource.c_str(), type};
    if (key != nullptr) argv.push_back(key);
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      for (const int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      execv(LOCK_HOLDER, const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    output_ = fdopen(out[0], "r");
  }
  ~Holder() {
    End();
    if (output_ != nullptr) fclose(output_);
  }

  // viLock's status in the other process (VI_ERROR_SYSTEM_ERROR when it did not say).
  ViStatus Status() {
    char line[VI_FIND_BUFLEN + 32];
    long status = VI_ERROR_SYSTEM_ERROR;
    if (output_ == nullptr || std::fgets(line, sizeof line, output_) == nullptr ||
        std::sscanf(line, "%ld", &status) != 1)
      return VI_ERROR_SYSTEM_ERROR;
    return static_cast<ViStatus>(status);
  }
  // The process ends without unlocking: gently, or killed.
  void End(bool kill = false) {
    if (pid_ <= 0) return;
    if (kill) ::kill(pid_, SIGKILL);
    if (input_ >= 0) close(input_);
    input_ = -1;
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  FILE* output_ = nullptr;
};

TEST_F(Locks, AnotherProcessHoldsAnExclusiveLockUntilItEnds) {
  for (const bool killed : {false, true}) {
    Holder holder(sim_.TcpResource(), "exclusive");
    ASSERT_EQ(holder.Status(), VI_SUCCESS);
    const ViSession vi = OpenTcp();
    EXPECT_EQ(LockState(vi), static_cast<ViAccessMode>(VI_EXCLUSIVE_LOCK));
    EXPECT_EQ(Lock(vi, VI_EXCLUSIVE_LOCK, 0), VI_ERROR_TMO);
    EXPECT_EQ(Lock(vi, VI_SHARED_LOCK, 50), VI_ERROR_TMO);
    ExpectLockedOut(vi);
    // A wait outlives the other process, which dies holding the lock.
    std::atomic<ViStatus> status{VI_ERROR_SYSTEM_ERROR};
    std::thread waiter([&] { status = Lock(vi, VI_EXCLUSIVE_LOCK, 30000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    holder.End(killed);
    waiter.join();
    EXPECT_EQ(status.load(), VI_SUCCESS) << "killed " << killed;
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    ExpectUsable(vi);
    // Now the other process is the one kept out.
    Holder refused(sim_.TcpResource(), "exclusive");
    EXPECT_EQ(refused.Status(), VI_ERROR_TMO);
    viClose(vi);
  }
}

TEST_F(Locks, ProcessesShareALockWithTheSameKey) {
  Holder holder(sim_.TcpResource(), "shared", "rack-3");
  ASSERT_EQ(holder.Status(), VI_SUCCESS);
  const ViSession sharing = OpenTcp(), outsider = OpenTcp();
  EXPECT_EQ(LockState(outsider), static_cast<ViAccessMode>(VI_SHARED_LOCK));
  ExpectLockedOut(outsider);
  EXPECT_EQ(Lock(outsider, VI_SHARED_LOCK, 50, "rack-4"), VI_ERROR_INV_ACCESS_KEY);
  EXPECT_EQ(Lock(outsider, VI_EXCLUSIVE_LOCK, 50), VI_ERROR_TMO);
  EXPECT_EQ(Lock(sharing, VI_SHARED_LOCK, 0, "rack-3"), VI_SUCCESS);
  ExpectUsable(sharing);
  // While this process shares too, a third one with the key joins and one without does not.
  EXPECT_EQ(Holder(sim_.TcpResource(), "shared", "rack-3").Status(), VI_SUCCESS);
  EXPECT_EQ(Holder(sim_.TcpResource(), "shared", "rack-4").Status(), VI_ERROR_INV_ACCESS_KEY);
  holder.End();
  // This process is the only one left sharing: its key stays the one to join with.
  EXPECT_EQ(Holder(sim_.TcpResource(), "shared", "rack-3").Status(), VI_SUCCESS);
  EXPECT_EQ(viUnlock(sharing), VI_SUCCESS);
  EXPECT_EQ(Lock(outsider, VI_SHARED_LOCK, 0, "rack-4"), VI_SUCCESS);
}

}  // namespace
}  // namespace zor::test
