// Error information per session and per thread: a primary status, a secondary status and an
// elaboration. Primary and elaboration live in the support library's error records; the
// secondary lives in SessionData (per session) and in a thread-local value (per thread).
#include "session/engine_state.h"
#include "session/error_recording.h"
#include "session/session.h"
#include "zorbase.h"
#include "zor/errors.h"
#include "zor/status_codes.h"

namespace zor {
namespace {

constexpr std::size_t kElaborationSize = 256;  // what Zor_GetErrorInfo hands out, NUL included

struct Stored {
  ViStatus primary;
  ViStatus secondary;
  bool elaborationEmpty;
};

struct Decision {
  bool primary;
  bool secondary;
  bool elaboration;
};

// The store rule: the first error stays; an error replaces a warning; a call whose primary is
// 0 or the stored one only fills in what is still empty.
Decision Decide(const Stored& stored, ViStatus p, bool overwrite) {
  Decision d{};
  d.primary = p != stored.primary &&
              (overwrite || stored.primary == 0 || (stored.primary > 0 && p < 0));
  const bool sameOrNone = p == 0 || p == stored.primary;
  d.secondary = overwrite || d.primary || (stored.secondary == 0 && sameOrNone);
  d.elaboration = overwrite || d.primary || (stored.elaborationEmpty && sameOrNone);
  return d;
}

ViStatus StoreInThread(bool overwrite, ViStatus p, ViStatus s, const char* e) {
  ViStatus primary = 0;
  ViStatus status = ZorThreadError_GetErrorCode(&primary);
  if (status < VI_SUCCESS) return status;
  ViConstString elaboration = nullptr;
  status = ZorThreadError_GetErrorDescription(&elaboration);
  if (status < VI_SUCCESS) return status;
  const ViStatus secondary = ThreadSecondaryError();
  const Decision d = Decide({primary, secondary, elaboration[0] == '\0'}, p, overwrite);
  if (d.primary && (status = ZorThreadError_SetErrorCode(p)) < VI_SUCCESS) return status;
  // A stored error secondary is never replaced, not even when overwriting.
  if (d.secondary && (secondary == 0 || (secondary > 0 && s < 0))) SetThreadSecondaryError(s);
  if (d.elaboration && (status = ZorThreadError_SetErrorDescription(e)) < VI_SUCCESS) return status;
  return VI_SUCCESS;
}

ViStatus StoreInSession(ViSession vi, SessionData& data, bool overwrite, ViStatus p, ViStatus s,
                        const char* e) {
  ViStatus primary = 0;
  ViStatus status = ZorSessionError_GetErrorCode(vi, &primary);
  if (status < VI_SUCCESS) return status;
  ViConstString elaboration = nullptr;
  status = ZorSessionError_GetErrorDescription(vi, &elaboration);
  if (status < VI_SUCCESS) return status;
  const Decision d = Decide({primary, data.secondaryError, elaboration[0] == '\0'}, p, overwrite);
  if (d.primary && (status = ZorSessionError_SetErrorCode(vi, p)) < VI_SUCCESS) return status;
  if (d.secondary) data.secondaryError = s;
  if (d.elaboration && (status = ZorSessionError_SetErrorDescription(vi, e != nullptr ? e : "")) < VI_SUCCESS) {
    return status;
  }
  return VI_SUCCESS;
}

}  // namespace

}  // namespace zor

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_SetErrorInfo(ViSession vi, ViBoolean overwrite, ViStatus primaryError,
                                     ViStatus secondaryError, ViConstString errorElaboration) {
  if (EngineUnloading()) return ZOR_ERROR_UNRECOVERABLE_FAILURE;
  const bool force = overwrite != VI_FALSE;
  ViStatus status = StoreInThread(force, primaryError, secondaryError, errorElaboration);
  if (status < VI_SUCCESS || vi == VI_NULL) return status;
  SessionGuard guard(vi);
  if (!guard.acquired()) return guard.status();
  status = StoreInSession(vi, guard.data(), force, primaryError, secondaryError, errorElaboration);
  const ViStatus released = guard.Release();
  if (status < VI_SUCCESS) return status;
  return released < VI_SUCCESS ? released : VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_GetErrorInfo(ViSession vi, ViStatus* primaryError,
                                     ViStatus* secondaryError, ViChar errorElaboration[256]) {
  // Failures of the read are ignored: the caller gets what could be read (nothing at all for
  // a handle that names no session).
  ZorSession_GetError(vi, static_cast<ViInt32>(kElaborationSize), primaryError, errorElaboration);
  if (secondaryError != nullptr) {
    *secondaryError = 0;
    if (vi == VI_NULL) {
      *secondaryError = ThreadSecondaryError();
    } else {
      SessionGuard guard(vi);
      if (guard.acquired()) {
        *secondaryError = guard.data().secondaryError;
        guard.data().secondaryError = 0;
      }
    }
  }
  Zor_ClearErrorInfo(vi);
  return VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_ClearErrorInfo(ViSession vi) {
  if (vi == VI_NULL) {
    ZorSession_ClearError(VI_NULL);
    SetThreadSecondaryError(0);
    return VI_SUCCESS;
  }
  SessionGuard guard(vi);
  if (!guard.acquired()) return guard.status();
  const ViStatus cleared = ZorSession_ClearError(vi);
  guard.data().secondaryError = 0;
  const ViStatus released = guard.Release();
  if (cleared < VI_SUCCESS) return cleared;
  return released < VI_SUCCESS ? released : VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_ParamPositionError(ViInt32 parameterPosition) {
  if (parameterPosition < 1 || parameterPosition > 8) return ZOR_ERROR_INVALID_PARAMETER;
  return ZOR_ERROR_PARAMETER1 + (parameterPosition - 1);
}

}  // extern "C"
