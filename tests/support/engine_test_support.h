// What the engine tests share: a fixture that opens engine sessions and disposes of them between
// clean error records, one reader of the recorded error, and status assertions that show what
// the engine recorded when a status is not the expected one. Statuses are named by zor.h.
//
// A test program that may use only the exported functions defines ZOR_TEST_EXPORTED_ONLY and
// gets the reader and the assertions without the fixture, which reaches below the exports.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "zor.h"
#include "zorbase.h"
#ifndef ZOR_TEST_EXPORTED_ONLY
#include "session/session.h"
#endif

namespace zor::test {

// A handle that names no session.
constexpr ViSession kNoSuchSession = 0x7FFFFFF0;

// What Zor_GetErrorInfo reports.
struct ErrorInfo {
  ViStatus primary = 0;
  ViStatus secondary = 0;
  std::string elaboration;
};

// The error recorded on `vi`, or on the calling thread for VI_NULL. Reading clears it.
inline ErrorInfo TakeErrorInfo(ViSession vi) {
  ErrorInfo error;
  ViChar elaboration[256] = "";
  EXPECT_EQ(Zor_GetErrorInfo(vi, &error.primary, &error.secondary, elaboration), VI_SUCCESS);
  error.elaboration = elaboration;
  return error;
}

// The bits of a real, to tell apart values that compare equal (0.0 and -0.0) or never do (NaN).
inline std::uint64_t Bits(ViReal64 value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Statuses read best in hex: the severity and the facility show.
inline std::string Hex(ViStatus status) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
  return text;
}

// The session whose record a failed status assertion shows besides the thread's: the
// fixture's first session while a fixture runs, followed when a test opens it anew.
inline std::atomic<const ViSession*>& WatchedSession() {
  static std::atomic<const ViSession*> session{nullptr};
  return session;
}

// The code and text recorded on `vi` (the thread for VI_NULL), read without clearing them so
// that a failed assertion does not change what the rest of the test reads. These reads record
// no failure of their own.
inline std::string PeekError(ViSession vi) {
  ViStatus code = 0;
  ViConstString text = nullptr;
  const bool read = vi == VI_NULL ? ZorThreadError_GetErrorCode(&code) == VI_SUCCESS &&
                                        ZorThreadError_GetErrorDescription(&text) == VI_SUCCESS
                                  : ZorSessionError_GetErrorCode(vi, &code) == VI_SUCCESS &&
                                        ZorSessionError_GetErrorDescription(vi, &text) == VI_SUCCESS;
  if (!read) return "(no session)";
  return Hex(code) + " \"" + (text != nullptr ? text : "") + "\"";
}

// The comparison behind EXPECT_STATUS and ASSERT_STATUS.
inline ::testing::AssertionResult StatusIs(const char* callText, const char* expectedText, ViStatus actual,
                                           ViStatus expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << callText << "\n  returned " << Hex(actual) << "\n  expected " << expectedText << " = "
          << Hex(expected) << "\n  recorded on the thread: " << PeekError(VI_NULL);
  const ViSession* watched = WatchedSession().load();
  if (watched != nullptr && *watched != VI_NULL) {
    failure << "\n  recorded on session " << *watched << ": " << PeekError(*watched);
  }
  return failure;
}

}  // namespace zor::test

// A status check that, on a mismatch, prints both statuses in hex and the recorded errors. The
// texts are taken here, before the status macros of zor.h are expanded to bare numbers.
#define EXPECT_STATUS(call, expected) \
  GTEST_ASSERT_(::zor::test::StatusIs(#call, #expected, (call), (expected)), GTEST_NONFATAL_FAILURE_)
#define ASSERT_STATUS(call, expected) \
  GTEST_ASSERT_(::zor::test::StatusIs(#call, #expected, (call), (expected)), GTEST_FATAL_FAILURE_)

namespace zor::test {

// Another thread taking `vi`'s lock (and giving it back at once): tells whether it got the lock
// within a time, while the test goes on holding or releasing it. A thread still waiting at the
// end is left behind rather than hanging the test; it shares its state, so it outlives us.
class LockAttempt {
 public:
  explicit LockAttempt(ViSession vi) : state_(std::make_shared<State>()) {
    thread_ = std::thread([state = state_, vi] {
      ViBoolean held = VI_FALSE;
      const bool took = ZorSession_Lock(vi, &held) == VI_SUCCESS;
      if (held != VI_FALSE) ZorSession_Unlock(vi, &held);
      std::lock_guard<std::mutex> hold(state->mutex);
      state->took = took;
      state->done = true;
      state->changed.notify_all();
    });
  }
  ~LockAttempt() {
    bool done = false;
    {
      std::lock_guard<std::mutex> hold(state_->mutex);
      done = state_->done;
    }
    if (done) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }
  LockAttempt(const LockAttempt&) = delete;
  LockAttempt& operator=(const LockAttempt&) = delete;

  bool TookItWithin(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> hold(state_->mutex);
    state_->changed.wait_for(hold, wait, [this] { return state_->done; });
    return state_->done && state_->took;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool took = false;
  };
  std::shared_ptr<State> state_;
  std::thread thread_;
};

// True when a thread other than the caller can take the session's lock: no call leaked it.
inline bool SessionIsFree(ViSession vi) { return LockAttempt(vi).TookItWithin(std::chrono::seconds(10)); }

}  // namespace zor::test

#ifndef ZOR_TEST_EXPORTED_ONLY
namespace zor::test {

// Opens sessions the way session creation does and disposes of every one it opened, after
// checking that no call left it locked. The thread's record starts empty and is emptied at the
// end, so that no test sees another's errors.
class EngineTest : public ::testing::Test {
 protected:
  // What SetUp opens as vi_: a bare engine session, a driver session with the inherent
  // attributes, or nothing.
  enum class First { kEngineSession, kDriverSession, kNone };
  explicit EngineTest(First first = First::kEngineSession) : first_(first) {}

  void SetUp() override {
    Zor_ClearErrorInfo(VI_NULL);
    if (first_ == First::kEngineSession) vi_ = OpenSession();
    if (first_ == First::kDriverSession) vi_ = OpenDriverSession("");
    WatchedSession() = &vi_;
    ClearErrors();
  }
  void TearDown() override {
    WatchedSession() = nullptr;
    for (ViSession vi : opened_) {
      EXPECT_TRUE(SessionIsFree(vi)) << "a call left session " << vi << " locked";
      EXPECT_STATUS(Zor_Dispose(vi), VI_SUCCESS) << "session " << vi;
    }
    Zor_ClearErrorInfo(VI_NULL);
  }

  // Another engine session, disposed of with the fixture.
  ViSession OpenSession() {
    ViSession vi = VI_NULL;
    EXPECT_STATUS(NewEngineSession(&vi), VI_SUCCESS);
    return Keep(vi);
  }
  // A session of a driver with prefix "Dmm", as its initialization opens it.
  ViSession OpenDriverSession(const char* optionString) {
    ViSession vi = VI_NULL;
    EXPECT_STATUS(Zor_SpecificDriverNew("Dmm", optionString, &vi), VI_SUCCESS) << optionString;
    return Keep(vi);
  }
  // Lets the fixture dispose of a session opened otherwise.
  ViSession Keep(ViSession vi) {
    if (vi != VI_NULL) opened_.push_back(vi);
    return vi;
  }
  // Disposes of a session the fixture opened before the test ends.
  ViStatus Dispose(ViSession vi) {
    opened_.erase(std::remove(opened_.begin(), opened_.end(), vi), opened_.end());
    return Zor_Dispose(vi);
  }

  // Empties the records of the first session and of the thread.
  void ClearErrors() {
    if (vi_ != VI_NULL) Zor_ClearErrorInfo(vi_);
    Zor_ClearErrorInfo(VI_NULL);
  }
  ErrorInfo TakeErrorInfo() const { return TakeErrorInfo(vi_); }
  static ErrorInfo TakeErrorInfo(ViSession vi) { return ::zor::test::TakeErrorInfo(vi); }

  SessionData& Data(ViSession vi) {
    SessionData* data = nullptr;
    EXPECT_STATUS(LookupSession(vi, &data), VI_SUCCESS);
    return *data;
  }
  // Marks the first session as completely created, as session creation does at its end.
  void CompleteCreation() { Data(vi_).creationComplete = VI_TRUE; }

  // Builds a repeated capability directly (its exported functions are tested elsewhere).
  void BuildTable(ViSession vi, const char* name, const std::vector<std::string>& names) {
    auto table = std::make_unique<RepCapTable>();
    for (const auto& n : names) table->Add(n);
    Data(vi).repCapTables.Insert(name, std::move(table));
  }

  ViSession vi_ = VI_NULL;

 private:
  First first_;
  std::vector<ViSession> opened_;
};

}  // namespace zor::test
#endif
