// Exported class interchange checks of the five instrument classes, and the extension-group
// functions the engine gives no behaviour.

#include "interchange/class_checks.h"
#include "zor/interchange.h"

namespace zor {
namespace {

// The one implementation behind the three DisableUnusedExtensions functions: nothing is read,
// written or logged.
ViStatus DisableUnusedExtensions(ViSession, ViInt32) noexcept { return VI_SUCCESS; }

}  // namespace
}  // namespace zor

using zor::InstrumentClass;
using zor::RunClassCheck;

extern "C" {

ZOR_EXPORT ViStatus ZorDCPwr_InterchangeCheck(ViSession vi, ViConstString functionName) {
  return RunClassCheck(InstrumentClass::kDCPwr, vi, functionName);
}

ZOR_EXPORT ViStatus ZorDmm_InterchangeCheck(ViSession vi, ViConstString functionName) {
  return RunClassCheck(InstrumentClass::kDmm, vi, functionName);
}

ZOR_EXPORT ViStatus ZorFgen_InterchangeCheck(ViSession vi, ViConstString functionName) {
  return RunClassCheck(InstrumentClass::kFgen, vi, functionName);
}

ZOR_EXPORT ViStatus ZorScope_InterchangeCheck(ViSession vi, ViConstString functionName) {
  return RunClassCheck(InstrumentClass::kScope, vi, functionName);
}

ZOR_EXPORT ViStatus ZorSwtch_InterchangeCheck(ViSession vi, ViConstString functionName) {
  return RunClassCheck(InstrumentClass::kSwtch, vi, functionName);
}

ZOR_EXPORT ViStatus ZorDmm_DisableUnusedExtensions(ViSession vi, ViInt32 reserved) {
  return zor::DisableUnusedExtensions(vi, reserved);
}

ZOR_EXPORT ViStatus ZorFgen_DisableUnusedExtensions(ViSession vi, ViInt32 reserved) {
  return zor::DisableUnusedExtensions(vi, reserved);
}

ZOR_EXPORT ViStatus ZorScope_DisableUnusedExtensions(ViSession vi, ViInt32 reserved) {
  return zor::DisableUnusedExtensions(vi, reserved);
}

}  // extern "C"
