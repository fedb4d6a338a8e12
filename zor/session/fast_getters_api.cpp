// The fast getters: one field of a session's record each, read without taking the session
// lock, for drivers that ask on every I/O call and from inside callbacks.
#include "session/engine_state.h"
#include "session/error_recording.h"
#include "session/session.h"
#include "zorbase.h"
#include "zor/sessions.h"
#include "zor/types.h"

namespace zor {
namespace {

// Runs `read(record)` on the live record of `vi` without the session lock. A handle that names
// no session must not leave a trace in the calling thread's error record, yet the common case
// (a live session) must stay cheap.
template <typename Read>
void ReadQuietly(ViSession vi, Read read) noexcept {
  if (EngineUnloading()) return;
  AttemptKeepingThreadError([&] {
    const UnlockedRead guard(vi);
    if (guard.record() == nullptr) return false;
    read(*guard.record());
    return true;
  });
}

template <typename T, auto Field>
T FastGet(ViSession vi) noexcept {
  T value{};
  ReadQuietly(vi, [&](const SessionData& data) { value = data.*Field; });
  return value;
}

}  // namespace
}  // namespace zor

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
