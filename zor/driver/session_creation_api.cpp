// Opening engine sessions: a specific driver's (prefix and option string), a class driver's
// (logical name and class prefix) and a simulation driver's. Every path issues a handle, builds
// the record with the switch group of inherent attributes, publishes it and hangs it on the
// handle; then adds what its kind of session carries. Creation is all or nothing: a failure
// disposes of the session, so no handle, record or memory is left behind.
#include <memory>
#include <new>
#include <string>

#include "attribute/inherent_attributes.h"
#include "session/session.h"
#include "common/text.h"
#include "driver/config_store.h"
#include "driver/module_binding.h"
#include "driver/option_string.h"
#include "session/error_recording.h"
#include "zor/attribute_ids.h"
#include "zor/attributes.h"
#include "zor/driver.h"
#include "zor/sessions.h"
#include "zor/status_codes.h"

namespace zor {
namespace {

ViStatus SpecificDriverSteps(ViSession vi, const char* prefix, const char* optionString) {
  options::InitOptions options;
  ViStatus status = AddInherentAttributes(vi, nullptr);
  if (status < VI_SUCCESS) return status;
  status = Zor_SetAttributeViString(vi, "", ZOR_ATTR_SPECIFIC_DRIVER_PREFIX, 0, prefix);
  if (status < VI_SUCCESS) return status;

  char logicalName[options::kLogicalNameSize];
  options::ExtractLogicalName(optionString, logicalName);
  if (logicalName[0] != '\0') {
    status = Zor_SetAttributeViString(vi, nullptr, ZOR_ATTR_LOGICAL_NAME, 0, logicalName);
    if (status < VI_SUCCESS) return status;
    config::ResolvedSession stored;
    status = config::ResolveLogicalName(logicalName, &stored);
    if (status < VI_SUCCESS) return status;
    // The session's stored defaults come first; the option string overrides them.
    options::ApplyStoredDefaults(stored.defaults, &options);
  }
  status = options::ParseOptionString(vi, optionString, &options);
  if (status < VI_SUCCESS) return status;
  // Only what applying the options says reaches the driver; earlier warnings are dropped.
  return options::ApplyInitOptions(vi, options);
}

// Sets the attributes the class driver's configuration gives; the session takes its setup for
// the simulation driver.
ViStatus ApplyClassDriverConfig(ViSession vi, config::ClassDriverConfig& config) {
  ViStatus kept = VI_SUCCESS;
  if (KeepFirstWarning(&kept, Zor_SetAttributeViBoolean(vi, nullptr, ZOR_ATTR_USE_SPECIFIC_SIMULATION, 0,
                                                        config.useSpecificSimulation))) {
    return kept;
  }
  {
    SessionGuard guard(vi);
    if (!guard.acquired()) return guard.status();
    guard.data().simulationSetup.swap(config.simulationSetup);
  }
  const std::string& locator = !config.moduleFile.empty() ? config.moduleFile : config.locator;
  if (!locator.empty() &&
      KeepFirstWarning(&kept, Zor_SetAttributeViString(vi, nullptr, ZOR_ATTR_SPECIFIC_DRIVER_LOCATOR, 0,
                                                       locator.c_str()))) {
    return kept;
  }
  if (!config.prefix.empty()) {
    KeepFirstWarning(&kept, Zor_SetAttributeViString(vi, nullptr, ZOR_ATTR_SPECIFIC_DRIVER_PREFIX, 0,
                                                     config.prefix.c_str()));
  }
  return kept;
}

// Binds the module the configuration's kind asks for, then finds the specific driver's own
// session lock in it, through which a linked class session locks the specific session.
ViStatus BindSpecificDriver(ViSession vi, const char* classPrefix, const char* const* functionNames,
                            const config::ClassDriverConfig& config) {
  SessionGuard guard(vi);
  if (!guard.acquired()) return guard.status();
  SessionData& data = guard.data();
  ViStatus status = VI_SUCCESS;
  std::string moduleFile;  // the module tried, named when it cannot be loaded
  switch (static_cast<config::BindingKind>(config.kind)) {
    case config::BindingKind::kSpecificModule:
      moduleFile = config.moduleFile;
      status = binding::Bind(moduleFile.c_str(), config.prefix.c_str(), functionNames, data.driverBinding);
      break;
    case config::BindingKind::kComAdapter:
    case config::BindingKind::kDotNetAdapter: {
      std::unique_ptr<binding::AdapterNaming> naming;
      if (config.kind == static_cast<ViInt32>(config::BindingKind::kComAdapter)) {
        naming = std::make_unique<binding::ComAdapterNaming>();
      } else {
        naming = std::make_unique<binding::DotNetAdapterNaming>();
      }
      if (!naming->Build(classPrefix)) return ZOR_ERROR_OUT_OF_MEMORY;
      moduleFile = naming->moduleFile();
      status = binding::Bind(naming->moduleFile().c_str(), naming->prefix().c_str(), functionNames,
                             data.driverBinding);
      break;
    }
    default:
      break;  // nothing to bind
  }
  if (status < VI_SUCCESS) {
    // Recorded first, the module's name stays with the failure that creation records.
    if (status == ZOR_ERROR_FILE_OPEN_FAILED) RecordError(VI_NULL, status, ("Module: " + moduleFile).c_str());
    return status;
  }
  if (data.driverBinding) {
    data.specificLockSession =
        reinterpret_cast<SessionLockFunction>(binding::FindByName(*data.driverBinding, "LockSession", true));
    data.specificUnlockSession =
        reinterpret_cast<SessionLockFunction>(binding::FindByName(*data.driverBinding, "UnlockSession", true));
  }
  return status;
}

ViStatus ClassDriverSteps(ViSession vi, const char* logicalName, const char* classPrefix,
                          const char* const* functionNames) {
  ViStatus kept = VI_SUCCESS;
  if (KeepFirstWarning(&kept, AddInherentAttributes(vi, logicalName))) return kept;
  config::ClassDriverConfig config;
  if (KeepFirstWarning(&kept, AddClassDriverAttributes(vi))) return kept;
  if (KeepFirstWarning(&kept, Zor_SetAttributeViString(vi, nullptr, ZOR_ATTR_CLASS_DRIVER_PREFIX, 0,
                                            classPrefix))) {
    return kept;
  }
  // Without a configuration store the lookup answers "not present" and creation ends here.
  if (KeepFirstWarning(&kept, config::FetchClassDriverConfig(logicalName, &config))) return kept;
  if (KeepFirstWarning(&kept, ApplyClassDriverConfig(vi, config))) return kept;
  KeepFirstWarning(&kept, BindSpecificDriver(vi, classPrefix, functionNames, config));
  return kept;
}

ViStatus SimulationDriverSteps(ViSession vi, const char* simulationName) {
  ViStatus kept = VI_SUCCESS;
  if (KeepFirstWarning(&kept, AddErrorInfoAttributes(vi))) return kept;
  if (KeepFirstWarning(&kept, config::ResolveSimulationName(simulationName))) return kept;
  return kept;
}

// Opens the session, runs `steps` on it and ends creation: on success the session is marked
// complete and handed out; on failure the status is recorded on the thread, the session
// disposed of and VI_NULL handed out.
template <typename Steps>
ViStatus Create(ViSession* newVi, Steps steps) noexcept {
  ViSession vi = VI_NULL;
  ViStatus status = NewEngineSession(&vi, &AddSessionSwitchAttributes);
  if (status >= VI_SUCCESS) {
    try {
      status = steps(vi);
    } catch (const std::bad_alloc&) {
      status = VI_ERROR_ALLOC;
    } catch (...) {
      status = ZOR_ERROR_UNRECOVERABLE_FAILURE;
    }
  }
  SessionData* data = nullptr;
  if (status >= VI_SUCCESS) {
    const ViStatus found = LookupSession(vi, &data);
    if (found < VI_SUCCESS) status = found;
  }
  if (status < VI_SUCCESS) {
    RecordError(VI_NULL, status);
    Zor_Dispose(vi);
    if (newVi != nullptr) *newVi = VI_NULL;
    return status;
  }
  data->creationComplete = VI_TRUE;
  if (newVi != nullptr) *newVi = vi;
  return status;
}

// A creation's warning goes to the new session, its failure to the thread.
ViStatus RecordResult(ViSession vi, ViStatus status) noexcept {
  if (status != VI_SUCCESS) RecordError(status > VI_SUCCESS ? vi : VI_NULL, status);
  return status;
}

}  // namespace
}  // namespace zor

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_SpecificDriverNew(ViConstString prefix, ViConstString optionString,
                                          ViSession* newVi) {
  if (text::IsBlank(prefix)) return RecordError(VI_NULL, ZOR_ERROR_INVALID_PARAMETER, "Prefix");
  if (newVi == nullptr) return RecordError(VI_NULL, ZOR_ERROR_INVALID_PARAMETER, "Session");
  const ViStatus status =
      Create(newVi, [&](ViSession vi) { return SpecificDriverSteps(vi, prefix, optionString); });
  return RecordResult(*newVi, status);
}

ZOR_EXPORT ViStatus Zor_ClassDriverNew(ViConstString logicalName, ViConstString classPrefix,
                                       ViConstString functionNames[], ViSession* newVi) {
  if (text::IsBlank(logicalName) || text::IsBlank(classPrefix)) {
    if (newVi != nullptr) *newVi = VI_NULL;
    return RecordError(VI_NULL, ZOR_ERROR_INVALID_PARAMETER);
  }
  ViSession vi = VI_NULL;
  const ViStatus status =
      Create(&vi, [&](ViSession s) { return ClassDriverSteps(s, logicalName, classPrefix, functionNames); });
  if (newVi != nullptr) *newVi = vi;
  return RecordResult(vi, status);
}

ZOR_EXPORT ViStatus Zor_ClassDriverNewWithOptions(ViConstString logicalName, ViConstString classPrefix,
                                                  ViConstString functionNames[],
                                                  ViConstString /*optionString*/, ViSession* newVi) {
  return Zor_ClassDriverNew(logicalName, classPrefix, functionNames, newVi);
}

ZOR_EXPORT ViStatus Zor_SimulationDriverNew(ViConstString simulationName, ViSession* vi) {
  return Create(vi, [&](ViSession s) { return SimulationDriverSteps(s, simulationName); });
}

}  // extern "C"
