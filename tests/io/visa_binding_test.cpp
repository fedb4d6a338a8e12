// The VISA binding with the complete fake library first on the loader's search path.
#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "session/session.h"
#include "io/base/visa_binding.h"
#include "loader_spy.h"
#include "zor.h"

namespace zor {
namespace {

using test::LoadedFakeVisa;
using test::VisaLoadAttempts;

// Number of racing threads; the load hook waits until this many threads have counted themselves
// in, so it must match the number of threads started below.
constexpr int kThreads = 8;

// Lets every thread start binding before the first one is allowed to load, so that the others
// meet a load in progress.
struct StartLine {
  // Guards both flags; every wait on `changed` uses it.
  std::mutex mutex;
  std::condition_variable changed;
  // Raised once by the main thread to release all workers together.
  bool go = false;
  // Each worker adds one before it calls BindVisa, so reaching kThreads means every thread is past
  // the start line.
  int entered = 0;
};
// Global because the hook given to SetBeforeVisaLoad is a plain function with no captures, so it
// can only reach shared state this way.
StartLine line;

// Installed as the before-load hook: the thread that gets to load blocks here until all kThreads
// workers have counted themselves in, and only then may the load go ahead.
void HoldFirstLoadUntilAllEntered() {
  std::unique_lock<std::mutex> hold(line.mutex);
  line.changed.wait(hold, [] { return line.entered == kThreads; });
}

// Must be the first binding of the process: it comes first in this file, and each test runs
// in a process of its own under CTest.
TEST(VisaBinding, ThreadsBindingAtOnceLoadTheLibraryOnce) {
  // The expected count of exactly one load only holds if nothing has loaded yet, so an earlier
  // binding makes the test meaningless rather than failed.
  if (VisaLoadAttempts() != 0) GTEST_SKIP() << "VISA was bound earlier in this process";
  ASSERT_EQ(LoadedFakeVisa(), nullptr) << "VISA is loaded before the first use";
  test::SetBeforeVisaLoad(&HoldFirstLoadUntilAllEntered);

  std::array<ViStatus, kThreads> statuses{};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // Each worker waits for `go`, counts itself under the lock, then notifies so a hook already
    // waiting on `entered` re-checks its predicate.
    threads.emplace_back([&statuses, i] {
      {
        std::unique_lock<std::mutex> hold(line.mutex);
        line.changed.wait(hold, [] { return line.go; });
        ++line.entered;
      }
      line.changed.notify_all();
      // Each thread writes only its own slot, so the array needs no lock; join() makes the writes
      // visible before they are read.
      statuses[static_cast<size_t>(i)] = visa::BindVisa();
    });
  }
  {
    std::lock_guard<std::mutex> hold(line.mutex);
    // Set under the lock so a worker cannot check the predicate, miss the change and then sleep
    // forever.
    line.go = true;
  }
  line.changed.notify_all();
  for (auto& thread : threads) thread.join();
  // Cleared after all joins so later bindings in this process are not held.
  test::SetBeforeVisaLoad(nullptr);

  for (ViStatus status : statuses) EXPECT_EQ(status, VI_SUCCESS);
  // Eight concurrent binds, one load attempt: the rest waited for the load in progress instead of
  // starting their own.
  EXPECT_EQ(VisaLoadAttempts(), 1);
  FakeVisaState* fake = LoadedFakeVisa();
  ASSERT_NE(fake, nullptr) << "the library was unloaded after binding";
  // The library's constructor ran once, so it was not loaded, unloaded and loaded again.
  EXPECT_EQ(fake->constructed, 1);

  // Bound for good: later operations neither load again nor unload.
  EXPECT_EQ(visa::BindVisa(), VI_SUCCESS);
  EXPECT_EQ(visa::Close(5), VI_SUCCESS);
  EXPECT_EQ(VisaLoadAttempts(), 1);
  EXPECT_EQ(LoadedFakeVisa(), fake);
  EXPECT_EQ(fake->constructed, 1);
}

// Binds the complete fake, snapshots its whole state and restores it after each test, so results,
// outputs and hooks set by one test do not leak into the next; counters are restored too, which is
// why tests compare call counts against a snapshot.
class VisaForwarding : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(visa::BindVisa(), VI_SUCCESS);
    fake_ = LoadedFakeVisa();
    ASSERT_NE(fake_, nullptr);
    // A full copy of the fake's state struct, taken after binding.
    saved_ = *fake_;
  }
  void TearDown() override { *fake_ = saved_; }

  FakeVisaState* fake_ = nullptr;
  FakeVisaState saved_{};
};

TEST_F(VisaForwarding, EachOperationPassesItsArgumentsAndReturnsTheLibrarysStatus) {
  // The zero at index 2 makes the binary-block case meaningful: a text-style copy would stop after
  // two bytes, while five are expected.
  unsigned char bytes[16] = {'a', 'b', 0, 'c', 'd'};
  ViUInt32 transferred = 0;
  ViUInt32 attributeValue = 0;
  ViSession rm = 0;
  ViChar description[256] = "";
  FakeVisaState& fake = *fake_;

  // `entry` is the single fake entry point the call must reach; `verify` checks the forwarded
  // arguments and outputs.
  struct Case {
    const char* name;
    FakeVisaEntryPoint entry;
    std::function<ViStatus()> call;
    std::function<void()> verify;  // runs after the call
  };
  const std::vector<Case> cases = {
      {"Read", FAKE_VISA_READ, [&] { return visa::Read(11, bytes, 0x80000001u, &transferred); },
       [&] {
         EXPECT_EQ(fake.session, 11u);
         EXPECT_EQ(fake.pointer, bytes);
         // A count with the top bit set must arrive unchanged, not narrowed or sign-extended on
         // the way.
         EXPECT_EQ(fake.count, 0x80000001u);
         EXPECT_EQ(fake.countPointer, &transferred);
         // 7 is the fake's `transferred`, set before the loop.
         EXPECT_EQ(transferred, 7u);
       }},
      {"Write", FAKE_VISA_WRITE, [&] { return visa::Write(12, bytes, 5, &transferred); },
       [&] {
         EXPECT_EQ(fake.session, 12u);
         EXPECT_EQ(fake.pointer, bytes);
         EXPECT_EQ(fake.count, 5u);
         EXPECT_EQ(fake.countPointer, &transferred);
         EXPECT_EQ(transferred, 7u);
       }},
      {"SetAttribute timeout", FAKE_VISA_SET_ATTRIBUTE,
       [&] { return visa::SetAttribute(13, VI_ATTR_TMO_VALUE, 5000); },
       [&] {
         EXPECT_EQ(fake.session, 13u);
         EXPECT_EQ(fake.attribute, VI_ATTR_TMO_VALUE);
         EXPECT_EQ(fake.attributeValue, 5000u);
       }},
      {"SetAttribute pointer-wide value", FAKE_VISA_SET_ATTRIBUTE,
       [&] { return visa::SetAttribute(13, 0x3FFF0123u, ~visa::AttrState{0}); },
       [&] {
         EXPECT_EQ(fake.attribute, 0x3FFF0123u);
         EXPECT_EQ(fake.attributeValue, ~uintptr_t{0});
       }},
      {"GetAttribute", FAKE_VISA_GET_ATTRIBUTE,
       [&] { return visa::GetAttribute(14, VI_ATTR_TMO_VALUE, &attributeValue); },
       [&] {
         EXPECT_EQ(fake.session, 14u);
         EXPECT_EQ(fake.attribute, VI_ATTR_TMO_VALUE);
         EXPECT_EQ(fake.pointer, &attributeValue);
         // 2000 is the fake's `attributeOut`, set before the loop.
         EXPECT_EQ(attributeValue, 2000u);
       }},
      {"Printf text", FAKE_VISA_VPRINTF,
       [&] { return visa::Printf(15, "%s", "*IDN?\n"); },
       [&] {
         EXPECT_EQ(fake.session, 15u);
         EXPECT_STREQ(fake.format, "%s");
         EXPECT_STREQ(fake.printed, "*IDN?\n");
       }},
      {"Printf binary block", FAKE_VISA_VPRINTF,
       [&] { return visa::Printf(16, "%*y", ViInt32{5}, bytes); },
       [&] {
         EXPECT_EQ(fake.session, 16u);
         ASSERT_EQ(fake.printedLength, 5u);
         EXPECT_EQ(std::memcmp(fake.printed, bytes, 5), 0);
       }},
      {"Close", FAKE_VISA_CLOSE, [&] { return visa::Close(17); },
       [&] { EXPECT_EQ(fake.session, 17u); }},
      {"OpenDefaultRM", FAKE_VISA_OPEN_DEFAULT_RM, [&] { return visa::OpenDefaultRM(&rm); },
       [&] {
         EXPECT_EQ(fake.pointer, &rm);
         // 0x1234 is the fake's `resourceManager`, set before the loop.
         EXPECT_EQ(rm, 0x1234u);
       }},
      {"StatusDesc", FAKE_VISA_STATUS_DESC,
       [&] { return visa::StatusDesc(VI_NULL, ViStatus(0xBFFF0015), description); },
       [&] {
         // VI_NULL reaches the library as session 0.
         EXPECT_EQ(fake.session, 0u);
         EXPECT_EQ(fake.status, ViStatus(0xBFFF0015));
         EXPECT_EQ(fake.pointer, description);
         EXPECT_STREQ(description,
                      ("fake description of " + std::to_string(ViStatus(0xBFFF0015))).c_str());
       }},
  };
  // Whatever the library answers comes back unchanged: success, a warning, an error.
  const ViStatus answers[] = {VI_SUCCESS, ViStatus(0x3FFF0006), ViStatus(0xBFFF0015)};

  // The fake's outputs are set once; every verify lambda compares against these.
  fake.transferred = 7;
  fake.attributeOut = 2000;
  fake.resourceManager = 0x1234;
  for (const Case& c : cases) {
    for (ViStatus answer : answers) {
      SCOPED_TRACE(std::string(c.name) + " answering " + std::to_string(answer));
      // Snapshot of every entry point's counter, so exactly one increment, on the chosen entry,
      // can be checked.
      std::array<int, FAKE_VISA_ENTRY_POINTS> before{};
      std::copy(std::begin(fake.calls), std::end(fake.calls), before.begin());
      // Only the exercised entry answers `answer`; it is reset after verify so the next case
      // starts from success.
      fake.result[c.entry] = answer;
      EXPECT_EQ(c.call(), answer);
      for (int entry = 0; entry < FAKE_VISA_ENTRY_POINTS; ++entry) {
        EXPECT_EQ(fake.calls[entry], before[static_cast<size_t>(entry)] + (entry == c.entry))
            << "entry point " << entry;
      }
      // Runs after every answer, including warnings and errors, so arguments and outputs must be
      // forwarded whatever status the library returns.
      c.verify();
      fake.result[c.entry] = VI_SUCCESS;
    }
  }
}

// The resource manager a session opened is closed when the session is disposed: after the
// record has left the live set, while it still holds its attributes.
struct CloseWitness {
  // Session handle looked up from inside the close hook.
  ViSession vi = 0;
  // Record pointer read from inside the close hook; it must still be valid while the resource
  // manager is closed.
  SessionData* data = nullptr;
  ViStatus lookupDuringClose = VI_SUCCESS;
  size_t attributesDuringClose = 0;
};
// Global because `onClose` is a plain function pointer that cannot capture test state.
CloseWitness witness;

// Called by the fake during its close: records whether the session can still be found and how many
// attributes its record holds at that moment.
void WitnessClose(uint32_t) {
  SessionData* found = nullptr;
  witness.lookupDuringClose = LookupSession(witness.vi, &found);
  witness.attributesDuringClose = static_cast<size_t>(witness.data->attributes.count());
}

TEST_F(VisaForwarding, DisposingASessionClosesTheResourceManagerItOpened) {
  fake_->resourceManager = 0x4242;
  // The close fails, yet disposal still reports success below.
  fake_->result[FAKE_VISA_CLOSE] = ViStatus(0xBFFF000E);  // a failed close changes nothing
  fake_->onClose = &WitnessClose;

  ViSession vi = 0;
  ASSERT_EQ(NewEngineSession(&vi), VI_SUCCESS);
  SessionData* data = nullptr;
  ASSERT_EQ(LookupSession(vi, &data), VI_SUCCESS);
  // Writes the resource manager straight into the session's record, which is the field disposal
  // closes.
  ASSERT_EQ(visa::OpenDefaultRM(&data->visaRMSession), VI_SUCCESS);
  ASSERT_EQ(data->visaRMSession, 0x4242u);
  // One attribute is added so the witness can see that attributes still exist during the close.
  ASSERT_EQ(Zor_AddAttributeViInt32(vi, 1200001, "attr", 0, 0, nullptr, nullptr, nullptr),
            VI_SUCCESS);
  witness = {vi, data, VI_SUCCESS, 0};
  const int closesBefore = fake_->calls[FAKE_VISA_CLOSE];

  EXPECT_EQ(Zor_Dispose(vi), VI_SUCCESS);
  EXPECT_EQ(fake_->calls[FAKE_VISA_CLOSE], closesBefore + 1);
  // The handle passed to close is the resource manager, not the session handle.
  EXPECT_EQ(fake_->session, 0x4242u);
  // The lookup fails during the close: the record has already left the live set.
  EXPECT_EQ(witness.lookupDuringClose, ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_GT(witness.attributesDuringClose, 0u);
}

// A session with no stored resource manager disposes without any call to close.
TEST_F(VisaForwarding, ASessionThatOpenedNoResourceManagerClosesNothing) {
  ViSession vi = 0;
  ASSERT_EQ(NewEngineSession(&vi), VI_SUCCESS);
  const int closesBefore = fake_->calls[FAKE_VISA_CLOSE];
  EXPECT_EQ(Zor_Dispose(vi), VI_SUCCESS);
  EXPECT_EQ(fake_->calls[FAKE_VISA_CLOSE], closesBefore);
}

}  // namespace
}  // namespace zor
