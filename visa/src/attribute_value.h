// Attribute values between the caller's memory and a session's settings.
#pragma once

#include <cstring>

#include "visa.h"

namespace zor::visalib {

// Writes `value` where the caller's pointer says, in the attribute's own width.
template <typename T>
ViStatus Put(void* out, T value) {
  if (out == nullptr) return VI_ERROR_USER_BUF;
  std::memcpy(out, &value, sizeof value);
  return VI_SUCCESS;
}

inline ViStatus PutBoolean(void* out, bool value) { return Put<ViBoolean>(out, value ? VI_TRUE : VI_FALSE); }

// A boolean attribute value must be VI_TRUE or VI_FALSE.
inline bool ToBoolean(ViAttrState value, bool* out) {
  if (value != VI_TRUE && value != VI_FALSE) return false;
  *out = value == VI_TRUE;
  return true;
}

// A boolean attribute that takes effect through `apply` (false when the line refuses it) and
// is then kept in `*stored`.
template <typename Apply>
ViStatus SetBoolean(ViAttrState value, bool* stored, Apply apply) {
  bool flag = false;
  if (!ToBoolean(value, &flag) || !apply(flag)) return VI_ERROR_NSUP_ATTR_STATE;
  *stored = flag;
  return VI_SUCCESS;
}

}  // namespace zor::visalib
