// The instrument-specific error queue, as the session record holds it.
#pragma once

#include "zor/visa_types.h"

namespace zor {

struct QueuedInstrError {
  ViInt32 code = 0;
  char message[256] = {};
};

constexpr ViInt32 kInstrErrorQueueCapacity = 10;

}  // namespace zor
