#include "session/error_recording.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/text.h"
#include "session/engine_startup.h"
#include "zorbase.h"

namespace zor {
namespace {

constexpr std::size_t kElaborationSize = 256;  // what Zor_GetErrorInfo hands out, NUL included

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

ViStatus SetAttributeErrorInfo(ViSession vi, ViStatus status, ViAttr attributeId,
                               const char* repCapName) noexcept {
  char elaboration[kElaborationSize] = "";
  if (attributeId != kNoAttribute) {
    char name[128] = "";
    const ViStatus found = Zor_GetAttributeName(vi, attributeId, name, sizeof name);
    if (found < VI_SUCCESS) return found;
    std::snprintf(elaboration, sizeof elaboration, "Attribute: %s", name);
  }
  if (repCapName != nullptr && !text::IsBlank(repCapName)) {
    std::size_t used = std::strlen(elaboration);
    // Cut so that the whole elaboration fits 255 characters.
    std::snprintf(elaboration + used, sizeof elaboration - used, "%sChannel: %s",
                  used > 0 ? ", " : "", repCapName);
  }
  const ViStatus recorded = Zor_SetErrorInfo(vi, VI_FALSE, status, 0, elaboration);
  return recorded < VI_SUCCESS ? recorded : VI_SUCCESS;
}

ViStatus RecordAttributeFailure(ViSession vi, ViStatus status, ViAttr attributeId,
                                const char* repCapName, ViInt32 optionFlags) noexcept {
  if (status == VI_SUCCESS) return status;
  RecordError(vi, status);
  if (status < VI_SUCCESS && (optionFlags & ZOR_VAL_USER_CALL) != 0) {
    SetAttributeErrorInfo(vi, status, attributeId, repCapName);
  }
  return status;
}

ViStatus RefuseNullOutput(ViSession vi, NullOutput recording) noexcept {
  if (recording == NullOutput::kRecorded) return RecordError(vi, ZOR_ERROR_INVALID_PARAMETER);
  return ZOR_ERROR_INVALID_PARAMETER;
}

}  // namespace zor
