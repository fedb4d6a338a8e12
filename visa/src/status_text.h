// The description of every VISA status this library knows.
#pragma once

#include "visa.h"

namespace zor::visalib {

// The text for `status`, or nullptr for a code this library does not know.
const char* StatusText(ViStatus status) noexcept;

}  // namespace zor::visalib
