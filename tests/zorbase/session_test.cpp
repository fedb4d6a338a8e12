/*
 * Tests session handles. ZorSession_New issues nonzero handles in increasing order. Each session
 * stores a data pointer and has a lock that the same thread can take more than once, with one
 * unlock needed per lock. An optional caller flag pairs each lock with its unlock. Handle
 * functions that fail record their status in the calling thread's error record, but under the
 * precedence rule they never replace an error already stored there. Disposing a session makes its
 * handle invalid everywhere.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "zor.h"
#include "zorbase.h"

namespace zor::test {
namespace {

// Reads the thread record through the raw getter, which does not clear it.
ViStatus ThreadCode() {
  ViStatus code = 0;
  EXPECT_EQ(ZorThreadError_GetErrorCode(&code), 0);
  return code;
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ZorSession_New(&vi_), 0);
    ASSERT_NE(vi_, 0u);
    // Several tests check the thread code after a failure. A stored error would not be replaced,
    // so each test starts with a cleared record.
    ASSERT_EQ(ZorSession_ClearError(0), 0);
  }
  void TearDown() override {
    // A test that disposes the session itself sets vi_ to 0, so it is not disposed twice here.
    if (vi_ != 0) {
      EXPECT_EQ(ZorSession_Dispose(vi_), 0);
    }
    ZorSession_ClearError(0);
  }
  ViSession vi_ = 0;
};

TEST_F(SessionTest, NewWithNullOutputFailsAndIsRecordedInTheThread) {
  EXPECT_EQ(ZorSession_New(nullptr), ZOR_ERROR_NULL_POINTER);
  EXPECT_EQ(ThreadCode(), ZOR_ERROR_NULL_POINTER);
}

TEST_F(SessionTest, HandlesAreNeverReused) {
  ViSession last = vi_;
  for (int i = 0; i < 50; ++i) {
    ViSession vi = 0;
    ASSERT_EQ(ZorSession_New(&vi), 0);
    EXPECT_GT(vi, last);  // issued in increasing order, so never one seen before
    last = vi;
    ASSERT_EQ(ZorSession_Dispose(vi), 0);
  }
}

TEST_F(SessionTest, DataPointerStartsNullAndKeepsWhatIsStored) {
  // A non-null value is written in first, so the check below shows GetDataPtr wrote null.
  ViAddr data = reinterpret_cast<ViAddr>(0x1);
  ASSERT_EQ(ZorSession_GetDataPtr(vi_, &data), 0);
  EXPECT_EQ(data, nullptr);
  int target = 0;
  ASSERT_EQ(ZorSession_SetDataPtr(vi_, &target), 0);
  ASSERT_EQ(ZorSession_GetDataPtr(vi_, &data), 0);
  EXPECT_EQ(data, &target);
  ASSERT_EQ(ZorSession_SetDataPtr(vi_, nullptr), 0);
  ASSERT_EQ(ZorSession_GetDataPtr(vi_, &data), 0);
  EXPECT_EQ(data, nullptr);
}

// GetDataPtr must not take the session lock. If it waited for the holder, this would deadlock,
// because the holder keeps the lock until the main thread has read the pointer.
TEST_F(SessionTest, GetDataPtrDoesNotWaitForTheThreadHoldingTheSession) {
  int target = 0;
  ASSERT_EQ(ZorSession_SetDataPtr(vi_, &target), 0);
  std::promise<void> locked;
  std::promise<void> read;
  std::thread holder([&] {
    ASSERT_EQ(ZorSession_Lock(vi_, nullptr), 0);
    locked.set_value();
    read.get_future().wait();  // held until the main thread has read the pointer
    ZorSession_Unlock(vi_, nullptr);
  });
  locked.get_future().wait();
  ViAddr data = nullptr;
  EXPECT_EQ(ZorSession_GetDataPtr(vi_, &data), 0);
  EXPECT_EQ(data, &target);
  read.set_value();
  holder.join();
}

TEST_F(SessionTest, GetDataPtrWithNullOutputFails) {
  EXPECT_EQ(ZorSession_GetDataPtr(vi_, nullptr), ZOR_ERROR_NULL_POINTER);
  // The null output is also recorded in the thread record.
  EXPECT_EQ(ThreadCode(), ZOR_ERROR_NULL_POINTER);
}

// Every handle function, called with an invalid handle.
const std::vector<std::pair<const char*, std::function<ViStatus(ViSession)>>> kHandleCalls = {
    {"Dispose", [](ViSession vi) { return ZorSession_Dispose(vi); }},
    {"Lock", [](ViSession vi) { return ZorSession_Lock(vi, nullptr); }},
    {"Unlock", [](ViSession vi) { return ZorSession_Unlock(vi, nullptr); }},
    {"GetDataPtr",
     [](ViSession vi) {
       // A non-null value is written in first, to check that a failed call leaves the output
       // unchanged.
       ViAddr data = reinterpret_cast<ViAddr>(0x1);
       ViStatus status = ZorSession_GetDataPtr(vi, &data);
       EXPECT_EQ(data, reinterpret_cast<ViAddr>(0x1)) << "written on failure";
       return status;
     }},
    {"SetDataPtr", [](ViSession vi) { return ZorSession_SetDataPtr(vi, nullptr); }},
};

TEST_F(SessionTest, InvalidHandlesFailAndAreRecordedInTheThread) {
  ViSession disposed = 0;
  ASSERT_EQ(ZorSession_New(&disposed), 0);
  ASSERT_EQ(ZorSession_Dispose(disposed), 0);
  // Handle 0, a disposed handle and two large values, all of which the test expects every call to
  // refuse.
  for (ViSession bad : {ViSession{0}, disposed, ViSession{0xFFFFFFFFu}, ViSession{0x7FFFFFFFu}}) {
    for (const auto& [name, call] : kHandleCalls) {
      // This clears the thread record before each call, so ThreadCode shows only that call's
      // failure.
      ASSERT_EQ(ZorSession_ClearError(0), 0);
      EXPECT_EQ(call(bad), ZOR_ERROR_INVALID_SESSION_HANDLE) << name << " on " << bad;
      EXPECT_EQ(ThreadCode(), ZOR_ERROR_INVALID_SESSION_HANDLE) << name << " on " << bad;
    }
  }
}

TEST_F(SessionTest, RecordedFailureDoesNotReplaceAStoredError) {
  ASSERT_EQ(ZorThreadError_SetErrorCode(ZOR_ERROR_INVALID_VALUE), 0);
  // The thread already holds an error, and a second error does not replace it, so the
  // invalid-handle failure is not seen.
  EXPECT_EQ(ZorSession_Dispose(0), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(ThreadCode(), ZOR_ERROR_INVALID_VALUE);
}

// A Lock with a clear flag locks and sets the flag, and a Lock with a set flag does nothing. An
// Unlock with a clear flag does nothing, and an Unlock with a set flag unlocks and clears the
// flag.
TEST_F(SessionTest, CallerFlagPairsLocksAndUnlocks) {
  struct Case {
    const char* what;
    bool lock;
    ViBoolean flagBefore;
    ViBoolean flagAfter;
  };
  const Case cases[] = {
      {"lock with a clear flag locks and sets it", true, VI_FALSE, VI_TRUE},
      {"lock with a set flag does nothing", true, VI_TRUE, VI_TRUE},
      {"unlock with a clear flag does nothing", false, VI_FALSE, VI_FALSE},
  };
  for (const auto& c : cases) {
    ViBoolean flag = c.flagBefore;
    // Each case starts with the flag state it names, so only the flag decides whether a level is
    // taken or released.
    EXPECT_EQ(c.lock ? ZorSession_Lock(vi_, &flag) : ZorSession_Unlock(vi_, &flag), 0) << c.what;
    EXPECT_EQ(flag, c.flagAfter) << c.what;
    if (c.lock && c.flagBefore == VI_FALSE) {
      EXPECT_EQ(ZorSession_Unlock(vi_, &flag), 0);
      EXPECT_EQ(flag, VI_FALSE);
    }
  }
  // Neither "do nothing" case took or released a level: another thread can lock now.
  std::thread other([&] {
    EXPECT_EQ(ZorSession_Lock(vi_, nullptr), 0);
    EXPECT_EQ(ZorSession_Unlock(vi_, nullptr), 0);
  });
  other.join();
}

// Null flags skip the pairing, so each Lock adds one level and each Unlock removes one.
TEST_F(SessionTest, NullFlagLocksCountAndTheHolderCanUseEverything) {
  ASSERT_EQ(ZorSession_Lock(vi_, nullptr), 0);
  ASSERT_EQ(ZorSession_Lock(vi_, nullptr), 0);
  // Holding the session, the same thread can use every function without blocking itself.
  int target = 0;
  EXPECT_EQ(ZorSession_SetDataPtr(vi_, &target), 0);
  EXPECT_EQ(ZorSession_SetError(vi_, ZOR_ERROR_INVALID_VALUE, "x"), 0);
  ViStatus code = 0;
  EXPECT_EQ(ZorSessionError_GetErrorCode(vi_, &code), 0);
  EXPECT_EQ(code, ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(ZorSession_Unlock(vi_, nullptr), 0);
  EXPECT_EQ(ZorSession_Unlock(vi_, nullptr), 0);
  // Two locks needed two unlocks; a third has nothing to release.
  EXPECT_EQ(ZorSession_Unlock(vi_, nullptr), ZOR_ERROR_UNRECOVERABLE_FAILURE);
}

TEST_F(SessionTest, UnlockByAThreadThatHoldsNoLevelIsRefused) {
  ViBoolean flag = VI_TRUE;  // a caller's flag that claims a lock it never took
  // The refused unlock leaves the caller's flag as it was.
  EXPECT_EQ(ZorSession_Unlock(vi_, &flag), ZOR_ERROR_UNRECOVERABLE_FAILURE);
  EXPECT_EQ(flag, VI_TRUE);
  // The session is still usable by anyone.
  std::thread other([&] { EXPECT_EQ(ZorSession_Lock(vi_, nullptr), 0); ZorSession_Unlock(vi_, nullptr); });
  other.join();
}

// Disposing while holding two levels must release them. Another thread then gets an invalid handle
// at once, instead of blocking forever on a lock nobody will release.
TEST_F(SessionTest, DisposeReleasesLevelsTheDisposingThreadStillHolds) {
  ASSERT_EQ(ZorSession_Lock(vi_, nullptr), 0);
  ASSERT_EQ(ZorSession_Lock(vi_, nullptr), 0);
  ASSERT_EQ(ZorSession_Dispose(vi_), 0);
  const ViSession disposed = vi_;
  // This stops TearDown from disposing a handle that is already gone.
  vi_ = 0;
  std::thread other([&] { EXPECT_EQ(ZorSession_Lock(disposed, nullptr), ZOR_ERROR_INVALID_SESSION_HANDLE); });
  other.join();
}

}  // namespace
}  // namespace zor::test
