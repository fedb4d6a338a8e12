// The small exported functions around a driver's initialization: resource names and option
// strings, default setups, spying.
#include <cstring>
#include <string>

#include "common/text.h"
#include "session/error_recording.h"
#include "session/export_guard.h"
#include "session/session.h"
#include "driver/config_store.h"
#include "driver/option_string.h"
#include "zor/attribute_ids.h"
#include "zor/attributes.h"
#include "zor/driver.h"
#include "zor/status_codes.h"

using namespace zor;

namespace {

constexpr ViInt32 kResourceTextSize = 256;  // the callers' buffers hold at least this much

}  // namespace

extern "C" {

// Resolves the resource name through the configuration store. A logical name yields the resource
// it stands for, and the option string gains a ",LogicalName=<name>" entry from which the specific
// driver's session creation later recovers the name: "Simulate=1" with logical name "Scope1" gives
// "Simulate=1,LogicalName=Scope1". Any other name and the options pass through unchanged.
ZOR_EXPORT ViStatus Zor_GetInfoFromResourceName(ViConstString resourceName,
                                                ViConstString optionString,
                                                ViChar newResourceName[],
                                                ViChar newOptionString[],
                                                ViBoolean* isLogicalName) {
  // These checks run before the guard because no session exists yet, so failures are recorded on
  // VI_NULL; only isLogicalName may be NULL.
  if (resourceName == nullptr) {
    return RecordError(VI_NULL, ZOR_ERROR_INVALID_PARAMETER, "Null string for Resource Name.");
  }
  if (newResourceName == nullptr) {
    return RecordError(VI_NULL, ZOR_ERROR_INVALID_PARAMETER, "Null address for New Resource Name");
  }
  if (newOptionString == nullptr) {
    return RecordError(VI_NULL, ZOR_ERROR_INVALID_PARAMETER, "Null address for New Option String");
  }
  return ExportGuard(VI_NULL, [&] {
    bool logical = false;
    std::string resource;
    const ViStatus status = config::LookUpResourceName(resourceName, &logical, &resource);
    if (status < VI_SUCCESS) return status;
    // A NULL option string counts as empty, so a logical name's option string then begins with the
    // comma.
    const char* options = optionString != nullptr ? optionString : "";
    if (logical) {
      text::CopyBounded(resource.c_str(), newResourceName, kResourceTextSize);
      const std::string joined = std::string(options) + ",LogicalName=" + resourceName;
      text::CopyBounded(joined.c_str(), newOptionString, kResourceTextSize);
    } else {
      text::CopyBounded(resourceName, newResourceName, kResourceTextSize);
      text::CopyBounded(options, newOptionString, kResourceTextSize);
    }
    if (isLogicalName != nullptr) *isLogicalName = logical ? VI_TRUE : VI_FALSE;
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_ApplyDefaultSetup(ViSession vi) {
  return WithAcquiredSession(vi, [&](SessionData&) {
    // A logical name cut to 511 characters still names the setup to apply.
    char logicalName[512] = "";
    const ViStatus read =
        Zor_GetAttributeViString(vi, nullptr, ZOR_ATTR_LOGICAL_NAME, 0, 511, logicalName);
    // Every non-success status is recorded on the session, but only an error stops here.
    if (read != VI_SUCCESS) RecordError(vi, read);
    if (read < VI_SUCCESS) return read;
    ViStatus result = read;
    // An empty logical name leaves nothing to apply, and the read's status stands.
    if (logicalName[0] != '\0') {
      const ViStatus answer = config::ApplyDefaultSetup(logicalName, vi);
      if (answer != VI_SUCCESS) RecordError(vi, answer);
      // An apply error always wins; an apply warning replaces the result only when the read was
      // clean, so the first warning is the one returned.
      if (answer < VI_SUCCESS || (answer > VI_SUCCESS && read == VI_SUCCESS)) result = answer;
    }
    return result;
  });
}

ZOR_EXPORT ViStatus Zor_ApplySimulationDriverDefaultSetup(ViSession vi, ViConstString setupName) {
  return WithAcquiredSession(vi, [&](SessionData& data) {
    // With no setup name, the session's setup stays as it is.
    if (setupName == nullptr || setupName[0] == '\0') return VI_SUCCESS;
    // The setup is what the session's simulation driver is opened with.
    std::string setup;
    const ViStatus answer = config::FetchSimulationDefaultSetup(setupName, &setup, vi);
    // The setup is kept on warnings too; Zor_LoadSimulationDriver then prefers it to the
    // simulation driver's own, and SimulationInit is opened with it.
    if (answer >= VI_SUCCESS) data.simulationSetup = std::move(setup);
    if (answer != VI_SUCCESS) RecordError(vi, answer);
    return answer;
  });
}

ZOR_EXPORT ViStatus Zor_GetSpyingFromLogicalName(ViConstString /*logicalName*/, ViBoolean* spying) {
  // Spying is on for every logical name: no store says otherwise.
  if (spying != nullptr) *spying = VI_TRUE;
  return VI_SUCCESS;
}

}  // extern "C"
