#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine_test_support.h"
#include "zorbase.h"

namespace zor::test {
namespace {

using SessionTest = EngineTest;

TEST_F(SessionTest, DisposeOfNullAndOfADisposedHandle) {
  EXPECT_EQ(Zor_Dispose(VI_NULL), VI_SUCCESS);
  const ViSession vi = OpenSession();
  EXPECT_EQ(Dispose(vi), VI_SUCCESS);
  EXPECT_EQ(Zor_Dispose(vi), ZOR_ERROR_INVALID_SESSION_HANDLE);
}

TEST_F(SessionTest, ValidateAndAvailabilityAfterDispose) {
  const ViSession vi = OpenSession();
  EXPECT_EQ(Zor_ValidateSession(vi), VI_SUCCESS);
  EXPECT_EQ(Zor_SessionIsAvailable(vi), VI_TRUE);
  ASSERT_EQ(Dispose(vi), VI_SUCCESS);

  Zor_SetErrorInfo(VI_NULL, VI_FALSE, ZOR_ERROR_INVALID_VALUE, 0, "before");
  EXPECT_EQ(Zor_ValidateSession(vi), ZOR_ERROR_INVALID_SESSION_HANDLE);
  ViStatus code = -1;
  EXPECT_EQ(ZorSession_GetError(VI_NULL, 0, &code, nullptr), 1);
  EXPECT_EQ(code, 0) << "Zor_ValidateSession clears the thread's record";

  // A long text survives the availability probe whole.
  const std::string text(1000, 'e');
  Zor_SetErrorInfo(VI_NULL, VI_FALSE, ZOR_ERROR_INVALID_VALUE, 0, text.c_str());
  EXPECT_EQ(Zor_SessionIsAvailable(vi), VI_FALSE);
  ViConstString after = nullptr;
  ASSERT_EQ(ZorThreadError_GetErrorCode(&code), VI_SUCCESS);
  ASSERT_EQ(ZorThreadError_GetErrorDescription(&after), VI_SUCCESS);
  EXPECT_EQ(code, ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(std::string(after), text);
}

TEST_F(SessionTest, LockSessionWithACallerFlag) {
  ViBoolean held = VI_TRUE;
  EXPECT_EQ(Zor_LockSession(vi_, &held), VI_SUCCESS);  // already held: nothing happens
  held = VI_FALSE;
  EXPECT_EQ(Zor_LockSession(vi_, &held), VI_SUCCESS);
  EXPECT_EQ(held, VI_TRUE);
  std::atomic<bool> otherHasIt{false};
  std::thread other([&] {
    EXPECT_EQ(Zor_LockSession(vi_, nullptr), VI_SUCCESS);
    otherHasIt = true;
    EXPECT_EQ(Zor_UnlockSession(vi_, nullptr), VI_SUCCESS);
  });
  EXPECT_FALSE(otherHasIt.load());
  EXPECT_EQ(Zor_UnlockSession(vi_, &held), VI_SUCCESS);
  EXPECT_EQ(held, VI_FALSE);
  EXPECT_EQ(Zor_UnlockSession(vi_, &held), VI_SUCCESS);  // cleared flag: nothing to release
  other.join();
  EXPECT_TRUE(otherHasIt.load());
}

TEST_F(SessionTest, InvalidHandlesAreRecordedOnTheThread) {
  struct Case {
    const char* what;
    ViStatus (*call)(ViSession);
  };
  const Case cases[] = {
      {"lock", [](ViSession vi) { return Zor_LockSession(vi, nullptr); }},
      {"unlock", [](ViSession vi) { return Zor_UnlockSession(vi, nullptr); }},
      {"class lock", [](ViSession vi) { return Zor_LockSession_Class(vi, nullptr); }},
      {"class unlock", [](ViSession vi) { return Zor_UnlockSession_Class(vi, nullptr); }},
      {"set need to check", [](ViSession vi) { return Zor_SetNeedToCheckStatus(vi, VI_FALSE); }},
      {"set link", [](ViSession vi) { return Zor_SetSpecificDriverSession(vi, 5); }},
  };
  for (const auto& c : cases) {
    Zor_ClearErrorInfo(VI_NULL);
    EXPECT_EQ(c.call(0xFFFFF0u), ZOR_ERROR_INVALID_SESSION_HANDLE) << c.what;
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE) << c.what;
  }
}

TEST_F(SessionTest, NeedToCheckStatusAndLinkAccessors) {
  EXPECT_EQ(Zor_NeedToCheckStatus(vi_), VI_TRUE);
  EXPECT_EQ(Zor_SetNeedToCheckStatus(vi_, VI_FALSE), VI_SUCCESS);
  EXPECT_EQ(Zor_NeedToCheckStatus(vi_), VI_FALSE);
  EXPECT_EQ(Zor_NeedToCheckStatus(0xFFFFF0u), VI_FALSE);
  EXPECT_EQ(Zor_SpecificDriverSession(vi_), VI_NULL);
  EXPECT_EQ(Zor_SetSpecificDriverSession(vi_, 42), VI_SUCCESS);
  EXPECT_EQ(Zor_SpecificDriverSession(vi_), 42u);
  EXPECT_EQ(Zor_SetSpecificDriverSession(vi_, VI_NULL), VI_SUCCESS);
  EXPECT_EQ(Zor_SpecificDriverSession(0xFFFFF0u), VI_NULL);
}

// A stand-in for a specific driver's lock functions, as a class session calls them.
std::atomic<int> gSpecificLocks{0};
std::atomic<int> gSpecificUnlocks{0};
ViStatus gUnlockResult = VI_SUCCESS;
ViStatus SpecificLock(ViSession vi, ViBoolean* flag) {
  ++gSpecificLocks;
  return ZorSession_Lock(vi, flag);
}
ViStatus SpecificUnlock(ViSession vi, ViBoolean* flag) {
  ++gSpecificUnlocks;
  ZorSession_Unlock(vi, flag);
  return gUnlockResult;
}

TEST_F(SessionTest, ClassSessionTakesItsSpecificSessionsLockToo) {
  const ViSession specific = OpenSession();
  SessionData& cls = Data(vi_);
  cls.specificDriverSession = specific;
  cls.specificLockSession = &SpecificLock;
  cls.specificUnlockSession = &SpecificUnlock;
  gSpecificLocks = 0;
  gSpecificUnlocks = 0;

  ASSERT_EQ(Zor_LockSession(vi_, nullptr), VI_SUCCESS);
  EXPECT_EQ(gSpecificLocks.load(), 1);
  std::atomic<bool> specificTaken{false};
  std::thread other([&] {
    EXPECT_EQ(ZorSession_Lock(specific, nullptr), VI_SUCCESS);  // waits for the class session
    specificTaken = true;
    ZorSession_Unlock(specific, nullptr);
  });
  EXPECT_FALSE(specificTaken.load());
  EXPECT_EQ(Zor_UnlockSession(vi_, nullptr), VI_SUCCESS);
  other.join();
  EXPECT_EQ(gSpecificUnlocks.load(), 1);

  // A failing unlock of the specific driver is reported, and the class session is not left
  // locked.
  gUnlockResult = ZOR_ERROR_INVALID_VALUE;
  ASSERT_EQ(Zor_LockSession(vi_, nullptr), VI_SUCCESS);
  EXPECT_EQ(Zor_UnlockSession(vi_, nullptr), ZOR_ERROR_INVALID_VALUE);
  gUnlockResult = VI_SUCCESS;
  std::thread prober([&] {
    EXPECT_EQ(ZorSession_Lock(vi_, nullptr), VI_SUCCESS);
    ZorSession_Unlock(vi_, nullptr);
  });
  prober.join();

  // A link made or removed while the class session is held (inside a driver's own lock pair,
  // or from a callback) must not unbalance the specific session's lock: every release gives
  // back what its acquisition took, and the specific session is free again at the end. (The
  // same two sessions as above, so that their locks are always taken in one order.)
  const struct Case {
    const char* what;
    ViSession before;
    ViSession inside;
    int expectedLocks;  // of an outer acquisition and one nested in it, after the change
  } cases[] = {
      {"linked while held", VI_NULL, specific, 1},     // the nested one finds the new link
      {"unlinked while held", specific, VI_NULL, 2},   // both keep the link they started with
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cls.specificDriverSession = c.before;
    gSpecificLocks = 0;
    gSpecificUnlocks = 0;
    ASSERT_EQ(Zor_LockSession(vi_, nullptr), VI_SUCCESS);
    EXPECT_EQ(Zor_SetSpecificDriverSession(vi_, c.inside), VI_SUCCESS);
    ASSERT_EQ(Zor_LockSession(vi_, nullptr), VI_SUCCESS);
    EXPECT_EQ(Zor_UnlockSession(vi_, nullptr), VI_SUCCESS);
    EXPECT_EQ(Zor_UnlockSession(vi_, nullptr), VI_SUCCESS);
    EXPECT_EQ(gSpecificLocks.load(), c.expectedLocks);
    EXPECT_EQ(gSpecificUnlocks.load(), c.expectedLocks);
    std::thread bothFree([&] {  // neither session is left locked
      EXPECT_EQ(ZorSession_Lock(specific, nullptr), VI_SUCCESS);
      ZorSession_Unlock(specific, nullptr);
      EXPECT_EQ(ZorSession_Lock(vi_, nullptr), VI_SUCCESS);
      ZorSession_Unlock(vi_, nullptr);
    });
    bothFree.join();
  }
  // Once nothing is held, acquisitions follow the link as it is.
  gSpecificLocks = 0;
  ASSERT_EQ(Zor_LockSession(vi_, nullptr), VI_SUCCESS);
  EXPECT_EQ(gSpecificLocks.load(), 0);
  EXPECT_EQ(Zor_UnlockSession(vi_, nullptr), VI_SUCCESS);
  cls.specificDriverSession = specific;
  ASSERT_EQ(Zor_LockSession(vi_, nullptr), VI_SUCCESS);
  EXPECT_EQ(gSpecificLocks.load(), 1);
  EXPECT_EQ(Zor_UnlockSession(vi_, nullptr), VI_SUCCESS);
  cls.specificDriverSession = 0;
}

constexpr std::chrono::milliseconds kBrief{20};
constexpr std::chrono::milliseconds kPatient{10000};

// A link made by hand, without lock functions: the class session's acquisitions hold the
// specific session too, so that nothing reached through the link can be disposed of or changed
// by another thread meanwhile.
TEST_F(SessionTest, AHandMadeLinkHoldsTheSpecificSessionWhileTheClassSessionIsHeld) {
  const ViSession specific = OpenSession();
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, specific), VI_SUCCESS);
  ASSERT_EQ(Zor_LockSession(vi_, nullptr), VI_SUCCESS);
  {
    LockAttempt other(specific);  // waits until the class session lets go of the specific one
    EXPECT_FALSE(other.TookItWithin(kBrief));
    EXPECT_EQ(Zor_UnlockSession(vi_, nullptr), VI_SUCCESS);
    EXPECT_TRUE(other.TookItWithin(kPatient));
  }
  EXPECT_EQ(Dispose(specific), VI_SUCCESS);

  // The link now names a session that is gone: the class session still works on its own, and
  // its acquisitions leave no trace of the dead link on the thread.
  ClearErrors();
  ASSERT_EQ(Zor_LockSession(vi_, nullptr), VI_SUCCESS);
  EXPECT_EQ(Zor_UnlockSession(vi_, nullptr), VI_SUCCESS);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);
  EXPECT_TRUE(LockAttempt(vi_).TookItWithin(kPatient));
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, VI_NULL), VI_SUCCESS);
}

// Disposing of a session from inside its own acquisitions gives back the links they hold: the
// specific session is not left locked by a record that is gone.
TEST_F(SessionTest, DisposingAHeldClassSessionReleasesItsSpecificSession) {
  const ViSession cls = OpenSession();
  const ViSession specific = OpenSession();
  ASSERT_EQ(Zor_SetSpecificDriverSession(cls, specific), VI_SUCCESS);
  ASSERT_EQ(Zor_LockSession(cls, nullptr), VI_SUCCESS);
  ASSERT_EQ(Zor_LockSession(cls, nullptr), VI_SUCCESS);
  LockAttempt other(specific);
  EXPECT_FALSE(other.TookItWithin(kBrief));
  EXPECT_EQ(Dispose(cls), VI_SUCCESS);
  EXPECT_TRUE(other.TookItWithin(kPatient));
  Zor_ClearErrorInfo(VI_NULL);
}

// Sessions linked by hand in a ring, entered from both ends by two threads at once: the locks
// of a ring are taken in one order whichever session a call starts from, so neither thread
// waits for the other forever (taking them along the links deadlocked here).
TEST_F(SessionTest, ARingOfHandMadeLinksEnteredFromBothEnds) {
  const ViSession a = OpenSession();
  const ViSession b = OpenSession();
  ASSERT_EQ(Zor_SetSpecificDriverSession(a, b), VI_SUCCESS);
  ASSERT_EQ(Zor_SetSpecificDriverSession(b, a), VI_SUCCESS);
  std::vector<std::thread> users;
  for (const ViSession start : {a, b}) {
    users.emplace_back([start] {
      for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(Zor_LockSession(start, nullptr), VI_SUCCESS);
        ASSERT_EQ(Zor_LockSession(start, nullptr), VI_SUCCESS);  // nested: the held link again
        EXPECT_EQ(Zor_UnlockSession(start, nullptr), VI_SUCCESS);
        EXPECT_EQ(Zor_UnlockSession(start, nullptr), VI_SUCCESS);
      }
    });
  }
  for (auto& user : users) user.join();
  EXPECT_TRUE(LockAttempt(a).TookItWithin(kPatient));
  EXPECT_TRUE(LockAttempt(b).TookItWithin(kPatient));
  ASSERT_EQ(Zor_SetSpecificDriverSession(a, VI_NULL), VI_SUCCESS);
  ASSERT_EQ(Zor_SetSpecificDriverSession(b, VI_NULL), VI_SUCCESS);
}

// A long chain of links made by hand: a call takes the locks only as far as a walk along
// links can reach (the first 32 sessions), so neither the depth of its lock calls nor their
// cost grows with the chain. Seen from inside a read callback of the 32nd session: the 33rd is
// held, the 34th is free. An attribute of the 33rd session is out of a walk's reach.
std::vector<ViSession> gChain;
bool gHeldAsFarAsAWalkReaches = false;
ViStatus ReadWhileTheChainIsHeld(ViSession, ViSession, ViConstString, ViAttr, ViInt32* value) {
  gHeldAsFarAsAWalkReaches =
      !LockAttempt(gChain[32]).TookItWithin(kBrief) && LockAttempt(gChain[33]).TookItWithin(kPatient);
  *value = 1;
  return VI_SUCCESS;
}

TEST_F(SessionTest, ALongChainOfHandMadeLinksIsHeldOnlyAsFarAsAWalkReaches) {
  constexpr ViAttr kNear = 1260001;
  constexpr ViAttr kFar = 1260002;
  gChain = {vi_};
  for (int i = 1; i < 100; ++i) gChain.push_back(OpenSession());
  // Added before the links are made: an add on a linked session places its record at the
  // chain's end.
  ASSERT_EQ(Zor_AddAttributeViInt32(gChain[31], kNear, "near", 0, 0, &ReadWhileTheChainIsHeld, nullptr, nullptr),
            VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeViInt32(gChain[32], kFar, "far", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
  for (std::size_t i = 0; i + 1 < gChain.size(); ++i) {
    ASSERT_EQ(Zor_SetSpecificDriverSession(gChain[i], gChain[i + 1]), VI_SUCCESS);
  }
  ViInt32 value = 0;
  ASSERT_EQ(Zor_GetAttributeViInt32(vi_, nullptr, kNear, 0, &value), VI_SUCCESS);
  EXPECT_TRUE(gHeldAsFarAsAWalkReaches);
  ViInt32 type = 0;
  EXPECT_EQ(Zor_GetAttributeType(vi_, kFar, &type), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  ClearErrors();
  for (const ViSession vi : gChain) ASSERT_EQ(Zor_SetSpecificDriverSession(vi, VI_NULL), VI_SUCCESS);
  gChain.clear();
}

TEST_F(SessionTest, ThreadsUsingASessionWhileItIsDisposed) {
  for (int round = 0; round < 20; ++round) {
    const ViSession vi = OpenSession();
    std::atomic<bool> go{false};
    std::vector<std::thread> users;
    for (int t = 0; t < 3; ++t) {
      users.emplace_back([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 50; ++i) {
          const ViStatus locked = Zor_LockSession(vi, nullptr);
          ASSERT_TRUE(locked == VI_SUCCESS || locked == ZOR_ERROR_INVALID_SESSION_HANDLE) << std::hex << locked;
          if (locked == VI_SUCCESS) {
            EXPECT_EQ(Zor_SetNeedToCheckStatus(vi, VI_FALSE), VI_SUCCESS);
            Zor_UnlockSession(vi, nullptr);
          }
        }
      });
    }
    go = true;
    const ViStatus disposed = Dispose(vi);
    EXPECT_TRUE(disposed == VI_SUCCESS) << std::hex << disposed;
    for (auto& user : users) user.join();
    EXPECT_EQ(Zor_ValidateSession(vi), ZOR_ERROR_INVALID_SESSION_HANDLE);
  }
}

}  // namespace
}  // namespace zor::test
