#include "session/error_recording.h"

#include <cstdint>

#include "session/engine_startup.h"
#include "zorbase.h"
#include "zor/errors.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {


}  // namespace

namespace detail {

SavedThreadError::SavedThreadError() noexcept {
  saved_ = ZorSession_GetError(VI_NULL, static_cast<ViInt32>(sizeof text_), &code_, text_) >= VI_SUCCESS;
}

void SavedThreadError::Restore() const noexcept {
  ZorSession_ClearError(VI_NULL);
  ZorSession_SetError(VI_NULL, code_, text_);
}

}  // namespace detail

// The secondary error lives in the thread-local value the engine creates at start-up, as a
// status stored in the pointer-sized slot (NULL, which is 0, in every new thread). Without it
// (a failed start-up) nothing is kept and every thread reads 0.
ViStatus ThreadSecondaryError() noexcept {
  const ViAddr var = ThreadSecondaryErrorVar();
  ViAddr value = nullptr;
  if (var != nullptr) ZorThreadVar_GetValueViAddr(var, &value);
  return static_cast<ViStatus>(reinterpret_cast<std::intptr_t>(value));
}

void SetThreadSecondaryError(ViStatus status) noexcept {
  const ViAddr var = ThreadSecondaryErrorVar();
  if (var != nullptr) ZorThreadVar_SetValueViAddr(var, reinterpret_cast<ViAddr>(static_cast<std::intptr_t>(status)));
}

ViStatus RecordError(ViSession vi, ViStatus status, const char* elaboration,
                     ViStatus secondary) noexcept {
  Zor_SetErrorInfo(vi, VI_FALSE, status, secondary, elaboration);
  return status;
}

ViStatus RefuseNullOutput(ViSession vi, NullOutput recording) noexcept {
  if (recording == NullOutput::kRecorded) return RecordError(vi, ZOR_ERROR_INVALID_PARAMETER);
  return ZOR_ERROR_INVALID_PARAMETER;
}

}  // namespace zor
