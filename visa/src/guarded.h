// The C entry points' guard: no C++ exception crosses into the caller; each becomes a status.
#pragma once

#include <new>

#include "visa.h"

namespace zor::visalib {

template <typename Body>
ViStatus Guarded(Body body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return VI_ERROR_ALLOC;
  } catch (...) {
    return VI_ERROR_SYSTEM_ERROR;
  }
}

}  // namespace zor::visalib
