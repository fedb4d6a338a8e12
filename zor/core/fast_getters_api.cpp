// The fast getters: one field of a session's record each, read without taking the session
// lock, for drivers that ask on every I/O call and from inside callbacks.
#include "core/engine_state.h"
#include "core/error_recording.h"
#include "core/session.h"
#include "zorbase.h"

namespace zor {
namespace {

SessionData* LookupQuietly(ViSession vi) noexcept {
  if (EngineUnloading()) return nullptr;
  ViStatus before = 0;
  ViConstString text = nullptr;
  if (ZorThreadError_GetErrorCode(&before) < VI_SUCCESS ||
      ZorThreadError_GetErrorDescription(&text) < VI_SUCCESS) {
    // No record for this thread: nothing can be recorded either.
    SessionData* data = nullptr;
    return LookupSession(vi, &data) >= VI_SUCCESS ? data : nullptr;
  }
  SessionData* data = nullptr;
  if (before < VI_SUCCESS) {
    // A stored error is never replaced by a later one.
    return LookupSession(vi, &data) >= VI_SUCCESS ? data : nullptr;
  }
  if (before == VI_SUCCESS && text[0] == '\0') {
    if (LookupSession(vi, &data) >= VI_SUCCESS) return data;
    ZorSession_ClearError(VI_NULL);  // back to the empty record it was
    return nullptr;
  }
  // A warning or a text is stored: keep it exactly.
  ProbeKeepingThreadError([&] { return LookupSession(vi, &data) >= VI_SUCCESS; });
  return data;
}

template <typename T, T SessionData::*Field>
T FastGet(ViSession vi) noexcept {
  const SessionData* data = LookupQuietly(vi);
  return data != nullptr ? data->*Field : T{};
}


}  // namespace
}  // namespace zor

using namespace zor;

using namespace zor;

extern "C" {

ZOR_EXPORT ViSession Zor_IOSession(ViSession vi) {
  return FastGet<ViSession, &SessionData::ioSession>(vi);
}
ZOR_EXPORT ViBoolean Zor_RangeChecking(ViSession vi) {
  return FastGet<ViBoolean, &SessionData::rangeCheckEnabled>(vi);
}
ZOR_EXPORT ViBoolean Zor_QueryInstrStatus(ViSession vi) {
  return FastGet<ViBoolean, &SessionData::queryInstrStatus>(vi);
}
ZOR_EXPORT ViBoolean Zor_Simulating(ViSession vi) {
  return FastGet<ViBoolean, &SessionData::simulate>(vi);
}
ZOR_EXPORT ViBoolean Zor_UseSpecificSimulation(ViSession vi) {
  return FastGet<ViBoolean, &SessionData::useSpecificSimulation>(vi);
}
ZOR_EXPORT ViBoolean Zor_Spying(ViSession vi) { return FastGet<ViBoolean, &SessionData::spy>(vi); }
ZOR_EXPORT ViBoolean Zor_InterchangeCheck(ViSession vi) {
  return FastGet<ViBoolean, &SessionData::interchangeCheck>(vi);
}

}  // extern "C"
