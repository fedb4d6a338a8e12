// Applying a session's default setup from the configuration store: each stored value set on
// the attribute of that name, through the set pipeline, in the order the store gives.
#pragma once

#include <vector>

#include "driver/config_store.h"
#include "zor/visa_types.h"

namespace zor::config {

// Sets each value of `setup` on session `vi` (held by the caller) with option flags 0. Stops at
// the first error; otherwise returns the first warning. A name the session has no attribute
// for, or a value of the wrong type, is ZOR_ERROR_INVALID_DATA_COMPONENT, recorded with an
// elaboration naming the store file, line and key.
ViStatus ApplySetup(ViSession vi, const std::vector<SetupValue>& setup) noexcept;

}  // namespace zor::config
