// The boundary of every exported engine function: nothing thrown inside may leave the library.
// Running out of memory becomes the engine's usual out-of-memory status (0xBFFF003C), anything
// else 0xBFFA0000; both are recorded on the session (or the thread, for VI_NULL), except that
// some functions' contracts say an out-of-memory status is only returned.
#pragma once

#include <new>

#include "session/error_recording.h"
#include "session/session.h"
#include "zor/status_codes.h"

namespace zor {

// Whether an exported function records running out of memory, or only returns it.
enum class OutOfMemory { kRecorded, kReturned };

// The guard sits on every hot path and must cost nothing: the policy is a template argument,
// and the guard is always inlined into its exported function.
template <OutOfMemory kOutOfMemory = OutOfMemory::kRecorded, typename Body>
[[gnu::always_inline]] inline ViStatus ExportGuard(ViSession vi, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    if constexpr (kOutOfMemory == OutOfMemory::kRecorded) return RecordError(vi, VI_ERROR_ALLOC);
    return VI_ERROR_ALLOC;
  } catch (...) {
    return RecordError(vi, ZOR_ERROR_UNRECOVERABLE_FAILURE);
  }
}

// What an exported function does when `vi` cannot be acquired. Each policy is called as
// `policy(vi, status)` and gives what the function returns:
// - RecordNotAcquired, the usual case: the failure is recorded on the session (or the thread,
//   for VI_NULL) and returned;
// - RecordNotAcquiredOnThread: recorded on the calling thread only and returned, for the
//   instrument I/O, whose session record stays as it was when the session could not be locked;
// - ReturnNotAcquired: only returned, for functions whose contract says so, for those that
//   record their result themselves once the boundary is left, and for probes (answering
//   VI_FALSE inside ProbeKeepingThreadError, which leaves the thread's record as it was);
// - a function's own callable, for functions that record the failure as they record the rest
//   of their failures (an attribute call elaborates it with the attribute).
struct RecordNotAcquired {
  ViStatus operator()(ViSession vi, ViStatus status) const noexcept { return RecordError(vi, status); }
};
struct RecordNotAcquiredOnThread {
  ViStatus operator()(ViSession, ViStatus status) const noexcept { return RecordError(VI_NULL, status); }
};
struct ReturnNotAcquired {
  ViStatus operator()(ViSession, ViStatus status) const noexcept { return status; }
};

// The one skeleton of an exported function that works on a session: runs `body(SessionData&)`
// inside the boundary with `vi` acquired for the whole call, and leaves a failed acquisition to
// `onNotAcquired`. Policies are template arguments or inlined callables, so the attribute gets
// and sets pay nothing for them. The session is held until the body returns: a function that
// has to give it back earlier, or whose result includes the release's status, keeps its own
// SessionGuard.
template <OutOfMemory kOutOfMemory = OutOfMemory::kRecorded, typename OnNotAcquired = RecordNotAcquired,
          typename Body>
[[gnu::always_inline]] inline ViStatus WithAcquiredSession(ViSession vi, Body&& body,
                                                           OnNotAcquired&& onNotAcquired = {}) noexcept {
  return ExportGuard<kOutOfMemory>(vi, [&] {
    SessionGuard guard(vi);
    if (!guard.acquired()) return static_cast<ViStatus>(onNotAcquired(vi, guard.status()));
    return static_cast<ViStatus>(body(guard.data()));
  });
}

}  // namespace zor
