// Records of interchangeability findings kept per session and per attribute.
#pragma once

#include <cstddef>

#include "attribute/base/value.h"
#include "zor/types.h"

namespace zor {

struct AttributeRecord;

// One coercion a coerce callback made: what was asked for and what it became.
struct CoercionRecord {
  Value requestedValue;
  Value coercedValue;
  ViInt32 instanceIndex = 0;
  ViInt32 type = 0;
};

// One place where the program relies on instrument-specific behaviour. The attribute is kept
// by id, not by record: the record (or the linked session holding it) may be gone by the time
// the warning is read, and the reader looks it up again.
struct InterchangeWarning {
  static constexpr std::size_t kTextSize = 256;          // 255 characters and a NUL
  static constexpr std::size_t kFunctionNameSize = 92;   // 91 characters and a NUL

  ViInt32 kind = 0;
  ViInt32 functionId = -1;      // position in the driver binding's names, -1: functionName
  ViInt32 instanceIndex = 1;
  bool hasAttribute = false;    // false: a warning about no attribute
  ViAttr attributeId = 0;
  char text[kTextSize] = {};
  char functionName[kFunctionNameSize] = {};
};

}  // namespace zor
