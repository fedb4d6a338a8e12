// Exported session functions: disposal, locking, validation, the need-to-check-status flag and
// the link to a specific driver's session.
#include <cstring>

#include "session/engine_state.h"
#include "session/session.h"
#include "session/error_recording.h"
#include "zorbase.h"
#include "zor/sessions.h"
#include "zor/status_codes.h"

using namespace zor;

namespace {

// A field of `vi`'s record read without the session lock; `absent` when there is no record.
template <typename T, typename Field>
T ReadUnlocked(ViSession vi, Field SessionData::*field, T absent) noexcept {
  // The guard announces this thread as a reader, so the record cannot be freed while the field is
  // copied; a handle with no live record gives `absent`.
  const UnlockedRead read(vi);
  return read.record() != nullptr ? static_cast<T>(read.record()->*field) : absent;
}

// A field of `vi`'s record written without the session lock; a missing record is recorded.
template <typename Field, typename T>
ViStatus WriteUnlocked(ViSession vi, Field SessionData::*field, T value) noexcept {
  ViStatus status = VI_SUCCESS;
  {
    // The store happens inside the guard's scope, so the announcement is withdrawn before
    // RecordError runs; a lookup warning counts as VI_SUCCESS.
    const UnlockedRead read(vi);
    status = read.status();
    if (read.record() != nullptr) read.record()->*field = value;
  }
  return status < VI_SUCCESS ? RecordError(vi, status) : VI_SUCCESS;
}

}  // namespace

extern "C" {

ZOR_EXPORT ViStatus Zor_Dispose(ViSession vi) {
  if (vi == VI_NULL) return VI_SUCCESS;
  // Taking the session's own lock first means no acquirer is inside the record while
  // DestroySessionData frees it.
  const ViStatus locked = ZorSession_Lock(vi, nullptr);
  if (locked < VI_SUCCESS) return locked;
  ViAddr record = nullptr;
  if (ZorSession_GetDataPtr(vi, &record) >= VI_SUCCESS && record != nullptr) {
    DestroySessionData(std::unique_ptr<SessionData>(static_cast<SessionData*>(record)));
    ZorSession_SetDataPtr(vi, nullptr);
  }
  ZorSession_Unlock(vi, nullptr);
  // VI_SUCCESS is returned whatever the unlock or dispose calls report.
  ZorSession_Dispose(vi);
  return VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_ValidateSession(ViSession vi) {
  ViStatus status = VI_SUCCESS;
  {
    const UnlockedRead read(vi);
    status = read.status();
  }
  // A failed check also calls ZorSession_ClearError; a lookup warning is reported as VI_SUCCESS.
  if (status < VI_SUCCESS) ZorSession_ClearError(VI_NULL);
  return status < VI_SUCCESS ? status : VI_SUCCESS;
}

ZOR_EXPORT ViBoolean Zor_SessionIsAvailable(ViSession vi) {
  return ProbeKeepingThreadError([&] {
    // True only if the handle has a live record at this moment; the answer can be stale once the
    // guard goes.
    const UnlockedRead read(vi);
    return read.record() != nullptr;
  });
}

ZOR_EXPORT ViStatus Zor_LockSession(ViSession vi, ViBoolean* callerHasLock) {
  // A flag already true means this caller holds the lock, so no further level is taken.
  if (callerHasLock != nullptr && *callerHasLock != VI_FALSE) return VI_SUCCESS;
  SessionData* data = nullptr;
  const ViStatus status = AcquireSession(vi, &data);
  if (status < VI_SUCCESS) return RecordError(VI_NULL, status);
  // The flag is set only on success, so releasing through the same flag gives back exactly one
  // acquisition.
  if (callerHasLock != nullptr) *callerHasLock = VI_TRUE;
  return VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_UnlockSession(ViSession vi, ViBoolean* callerHasLock) {
  if (EngineUnloading()) return ZOR_ERROR_UNRECOVERABLE_FAILURE;
  if (callerHasLock != nullptr && *callerHasLock == VI_FALSE) return VI_SUCCESS;
  // No record is passed, so ReleaseSession looks the handle up again and gives back a link only if
  // this thread counted an acquisition.
  const ViStatus status = ReleaseSession(vi, callerHasLock);
  if (status < VI_SUCCESS) return RecordError(VI_NULL, status);
  if (callerHasLock != nullptr) *callerHasLock = VI_FALSE;
  return VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_LockSession_Class(ViSession vi, ViBoolean* callerHasLock) {
  // Only the session's own lock: no link is locked, so a later ReleaseSession on this thread gives
  // back no link.
  const ViStatus status = ZorSession_Lock(vi, callerHasLock);
  return status < VI_SUCCESS ? RecordError(VI_NULL, status) : VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_UnlockSession_Class(ViSession vi, ViBoolean* callerHasLock) {
  if (EngineUnloading()) return ZOR_ERROR_UNRECOVERABLE_FAILURE;
  const ViStatus status = ZorSession_Unlock(vi, callerHasLock);
  return status < VI_SUCCESS ? RecordError(VI_NULL, status) : VI_SUCCESS;
}

// The flag and link functions below reach the record without the session lock.

ZOR_EXPORT ViBoolean Zor_NeedToCheckStatus(ViSession vi) {
  return ReadUnlocked<ViBoolean>(vi, &SessionData::needToCheckStatus, VI_FALSE);
}

ZOR_EXPORT ViStatus Zor_SetNeedToCheckStatus(ViSession vi, ViBoolean needToCheckStatus) {
  return WriteUnlocked(vi, &SessionData::needToCheckStatus, needToCheckStatus);
}

ZOR_EXPORT ViSession Zor_SpecificDriverSession(ViSession vi) {
  return ReadUnlocked<ViSession>(vi, &SessionData::specificDriverSession, VI_NULL);
}

ZOR_EXPORT ViStatus Zor_SetSpecificDriverSession(ViSession vi, ViSession linkedVi) {
  // Written without the lock, but links already held keep what their first acquisition saw; the
  // new link applies once the acquisition count is back at 0.
  return WriteUnlocked(vi, &SessionData::specificDriverSession, linkedVi);
}

}  // extern "C"
