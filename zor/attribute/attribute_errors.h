// The failure rule of calls on one attribute instance, whose elaborations name the attribute
// and the instance; built on the session's error recording.
#pragma once

#include "zor/types.h"

namespace zor {

// Records `status` on `vi` with an elaboration naming the attribute (kNoAttribute for none)
// and the repeated-capability instance: "Attribute: NAME, Channel: NAME". Returns the
// recording's failure, or VI_SUCCESS.
constexpr ViAttr kNoAttribute = static_cast<ViAttr>(-1);
ViStatus SetAttributeErrorInfo(ViSession vi, ViStatus status, ViAttr attributeId,
                               const char* repCapName) noexcept;

// The failure rule of calls on one attribute instance: any status other than VI_SUCCESS is
// recorded; an error made on the end user's behalf (ZOR_VAL_USER_CALL in `optionFlags`) is
// recorded once more with the elaboration naming the attribute and the instance. Functions
// that take no options and always elaborate pass ZOR_VAL_USER_CALL. Returns `status`.
ViStatus RecordAttributeFailure(ViSession vi, ViStatus status, ViAttr attributeId,
                                const char* repCapName, ViInt32 optionFlags) noexcept;

// That rule for one call, as a failed-acquisition policy of WithAcquiredSession and as the
// record of the call's own result: `failure(vi, status)` returns `status`.
struct AttributeFailure {
  ViAttr attributeId;
  const char* repCapName;
  ViInt32 optionFlags;
  ViStatus operator()(ViSession vi, ViStatus status) const noexcept {
    return RecordAttributeFailure(vi, status, attributeId, repCapName, optionFlags);
  }
};

}  // namespace zor
