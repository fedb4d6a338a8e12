/*
 * Builds and records error elaborations for failed calls on one attribute instance.
 * RecordAttributeFailure records every status other than VI_SUCCESS through RecordError. For
 * errors made on the user's behalf, it also calls SetAttributeErrorInfo, which looks up the
 * attribute's name and records the combined text through Zor_SetErrorInfo.
 */
#include "attribute/attribute_errors.h"

#include <cstdio>
#include <cstring>

#include "common/text.h"
#include "session/error_recording.h"
#include "zor/attributes.h"
#include "zor/errors.h"

namespace zor {
namespace {

constexpr std::size_t kElaborationSize = 256;  // what Zor_GetErrorInfo hands out, NUL included

}  // namespace

ViStatus SetAttributeErrorInfo(ViSession vi, ViStatus status, ViAttr attributeId,
                               const char* repCapName) noexcept {
  char elaboration[kElaborationSize] = "";
  if (attributeId != kNoAttribute) {
    char name[128] = "";
    const ViStatus found = Zor_GetAttributeName(vi, attributeId, name, sizeof name);
    // A failed name lookup returns at once, before anything is recorded.
    if (found < VI_SUCCESS) return found;
    std::snprintf(elaboration, sizeof elaboration, "Attribute: %s", name);
  }
  // The ", " separator appears only after an attribute part, giving for example "Attribute: X,
  // Channel: CH1", or just "Channel: CH1".
  if (repCapName != nullptr && !text::IsBlank(repCapName)) {
    std::size_t used = std::strlen(elaboration);
    // Cut so that the whole elaboration fits 255 characters.
    std::snprintf(elaboration + used, sizeof elaboration - used, "%sChannel: %s",
                  used > 0 ? ", " : "", repCapName);
  }
  const ViStatus recorded = Zor_SetErrorInfo(vi, VI_FALSE, status, 0, elaboration);
  // A warning from the recording is not passed on; only its errors are.
  return recorded < VI_SUCCESS ? recorded : VI_SUCCESS;
}

ViStatus RecordAttributeFailure(ViSession vi, ViStatus status, ViAttr attributeId,
                                const char* repCapName, ViInt32 optionFlags) noexcept {
  if (status == VI_SUCCESS) return status;
  RecordError(vi, status);
  // Warnings (positive statuses) are recorded but never elaborated. The elaboration's own status
  // is ignored, so the caller always gets `status` back.
  if (status < VI_SUCCESS && (optionFlags & ZOR_VAL_USER_CALL) != 0) {
    SetAttributeErrorInfo(vi, status, attributeId, repCapName);
  }
  return status;
}

}  // namespace zor
