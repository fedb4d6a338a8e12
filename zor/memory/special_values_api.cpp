// The IEEE special values handed to drivers, and the classification of a double.
#include "session/error_recording.h"
#include "memory/base/special_values.h"
#include "zornum.h"
#include "zor/memory.h"
#include "zor/types.h"

extern "C" {

ZOR_EXPORT const ViReal64* Zor_GetPtrToSpecialViReal64Value(ViInt32 valueType) {
  switch (valueType) {
    case ZOR_FLOAT_POS_INF:
      return &zor::EnginePosInf();
    case ZOR_FLOAT_NEG_INF:
      return &zor::EngineNegInf();
    default:
      return &zor::EngineNaN();
  }
}

ZOR_EXPORT ViStatus Zor_GetViReal64Type(ViReal64 value, ViInt32* valueType) {
  if (valueType == nullptr) return zor::RefuseNullOutput(VI_NULL, zor::NullOutput::kNotRecorded);
  *valueType = ZorFloat_GetType(value);
  return VI_SUCCESS;
}

}  // extern "C"
