/*
 * Tests WithAcquiredSession. The wrapper acquires a session, passes its SessionData to the body,
 * and returns the body's status after releasing the session. If acquisition fails, the body is
 * skipped and a policy receives the handle and the failure; the policy's return value becomes the
 * result. The three named policies differ only in where they record the failure. Exceptions from
 * the body become statuses: bad_alloc becomes VI_ERROR_ALLOC and is recorded unless
 * OutOfMemory::kReturned is chosen, and any other exception becomes
 * ZOR_ERROR_UNRECOVERABLE_FAILURE and is recorded. The session is released afterwards in the shown
 * success and exception cases.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "session/export_guard.h"
#include "engine_test_support.h"
#include "zor/status_codes.h"

namespace zor::test {
namespace {

using ExportGuardTest = EngineTest;

// What the session's own record holds, read without acquiring it.
ViStatus SessionRecord(ViSession vi) {
  ViStatus code = 0;
  EXPECT_EQ(ZorSessionError_GetErrorCode(vi, &code), VI_SUCCESS);
  return code;
}

TEST_F(ExportGuardTest, AcquiredSessionReachesTheBodyAndIsReleased) {
  bool policyCalled = false;
  SessionData* seen = nullptr;
  // A warning from the body is returned unchanged, and the policy runs only when acquisition
  // fails.
  const ViStatus status = WithAcquiredSession(
      vi_,
      [&](SessionData& session) {
        seen = &session;
        return ZOR_WARN_RESET_UNSUPPORTED;
      },
      [&](ViSession, ViStatus failed) {
        policyCalled = true;
        return failed;
      });
  EXPECT_STATUS(status, ZOR_WARN_RESET_UNSUPPORTED);
  EXPECT_EQ(seen, &Data(vi_));
  EXPECT_FALSE(policyCalled);
  EXPECT_TRUE(SessionIsFree(vi_));
}

// Each named policy given a failure on an existing session: it returns the failure, and
// records it where it says.
struct PolicyCase {
  // sessionRecorded is checked through SessionRecord and threadRecorded through the thread's
  // record.
  const char* what;
  ViStatus (*policy)(ViSession vi, ViStatus status);
  bool sessionRecorded;
  bool threadRecorded;
};

// Each captureless lambda wraps a policy object so that it converts to the plain function pointer
// the struct holds.
const PolicyCase kPolicyCases[] = {
    {"recorded", [](ViSession vi, ViStatus status) { return RecordNotAcquired{}(vi, status); }, true, true},
    {"recorded on the thread",
     [](ViSession vi, ViStatus status) { return RecordNotAcquiredOnThread{}(vi, status); }, false, true},
    {"only returned", [](ViSession vi, ViStatus status) { return ReturnNotAcquired{}(vi, status); }, false, false},
};

TEST_F(ExportGuardTest, NamedPoliciesRecordWhereTheySay) {
  constexpr ViStatus kFailure = ZOR_ERROR_INVALID_PARAMETER;
  for (const auto& c : kPolicyCases) {
    // Both records are cleared each time, so a failure recorded by the previous policy cannot show
    // up in this case.
    ClearErrors();
    EXPECT_STATUS(c.policy(vi_, kFailure), kFailure) << c.what;
    EXPECT_EQ(SessionRecord(vi_), c.sessionRecorded ? kFailure : VI_SUCCESS) << c.what;
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, c.threadRecorded ? kFailure : VI_SUCCESS) << c.what;
  }
}

TEST_F(ExportGuardTest, OwnPolicyGetsTheFailureAndGivesTheResult) {
  ViStatus given = VI_SUCCESS;
  bool bodyRan = false;
  // Acquisition of kNoSuchSession fails with ZOR_ERROR_INVALID_SESSION_HANDLE, which goes to the
  // policy, and the policy's own status becomes the result.
  const ViStatus status = WithAcquiredSession(
      kNoSuchSession,
      [&](SessionData&) {
        bodyRan = true;
        return VI_SUCCESS;
      },
      [&](ViSession vi, ViStatus failed) {
        EXPECT_EQ(vi, kNoSuchSession);
        given = failed;
        return ZOR_ERROR_INVALID_VALUE;
      });
  EXPECT_STATUS(status, ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(given, ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_FALSE(bodyRan);
}

// What leaves the body by an exception: the status returned and whether the session records it.
struct ThrownCase {
  const char* what;
  ViStatus (*run)(ViSession vi);
  ViStatus status;
  bool recorded;
};

// OutOfMemory::kReturned only stops recording for bad_alloc: a runtime_error is still recorded as
// an unrecoverable failure.
const ThrownCase kThrownCases[] = {
    {"out of memory, recorded",
     [](ViSession vi) {
       return WithAcquiredSession(vi, [](SessionData&) -> ViStatus { throw std::bad_alloc(); });
     },
     VI_ERROR_ALLOC, true},
    {"out of memory, only returned",
     [](ViSession vi) {
       return WithAcquiredSession<OutOfMemory::kReturned>(vi,
                                                          [](SessionData&) -> ViStatus { throw std::bad_alloc(); });
     },
     VI_ERROR_ALLOC, false},
    {"anything else",
     [](ViSession vi) {
       return WithAcquiredSession<OutOfMemory::kReturned>(
           vi, [](SessionData&) -> ViStatus { throw std::runtime_error("broken"); });
     },
     ZOR_ERROR_UNRECOVERABLE_FAILURE, true},
};

TEST_F(ExportGuardTest, ThrownFailuresBecomeStatusesAndReleaseTheSession) {
  for (const auto& c : kThrownCases) {
    ClearErrors();
    EXPECT_STATUS(c.run(vi_), c.status) << c.what;
    EXPECT_EQ(TakeErrorInfo().primary, c.recorded ? c.status : VI_SUCCESS) << c.what;
    // The session must be free after an exception too, or the next case could not acquire it.
    EXPECT_TRUE(SessionIsFree(vi_)) << c.what;
  }
}

}  // namespace
}  // namespace zor::test
