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

// Runs `body(SessionData&)` inside the boundary with `vi` acquired for the whole call; a failed
// acquisition is recorded and returned.
template <OutOfMemory kOutOfMemory, typename Body>
ViStatus WithAcquiredSession(ViSession vi, Body&& body) noexcept {
  return ExportGuard<kOutOfMemory>(vi, [&] {
    SessionGuard guard(vi);
    if (!guard.acquired()) return RecordError(vi, guard.status());
    return body(guard.data());
  });
}

}  // namespace zor
