// The built-in interchange checks of the five instrument classes. A check walks the class
// attributes that matter for the operation about to run and logs a warning for each one the
// application left to the instrument or the specific driver lacks. The checks reach the
// session only through exported engine functions (each takes the session lock for itself),
// change no attribute, and leave the session's error information empty once an attribute has
// been checked.
#pragma once

#include "interchange/class_tables.h"
#include "zor/visa_types.h"

namespace zor {

// Runs the check of `instrumentClass` for the class function `functionName` (may be NULL),
// when the session's interchange-check switch is on. Returns the status of reading the
// switch when it cannot be read, else VI_SUCCESS; the findings are the logged warnings.
ViStatus RunClassCheck(InstrumentClass instrumentClass, ViSession vi, const char* functionName) noexcept;

}  // namespace zor
