/*
 * Destroying a binding hands its owned loader back to the support library for disposal.
 */
#include "driver/base/driver_binding.h"

#include "zorbase.h"

namespace zor {

DriverBinding::~DriverBinding() { ZorDriverLoader_Dispose(loader); }

}  // namespace zor
