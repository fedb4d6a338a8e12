// The simulation driver a class session may use instead of an instrument: loading it once,
// opening and closing its simulation session, and the addresses of its functions. They run
// under the session lock, which the simulation driver's own functions are called with.
#include "attribute/attribute.h"
#include "session/error_recording.h"
#include "session/export_guard.h"
#include "session/session.h"
#include "driver/config_store.h"
#include "driver/driver_module.h"
#include "driver/module_binding.h"
#include "zor/attribute_ids.h"
#include "zor/attributes.h"
#include "zor/driver.h"
#include "zor/status_codes.h"

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_LoadSimulationDriver(ViSession vi, ViConstString /*unused*/,
                                             ViConstString functionNames[]) {
  return WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& data) -> ViStatus {
    // One attempt per session: a failed load is not retried.
    if (data.simulationLoadTried != VI_FALSE) {
      return data.simulationBinding ? VI_SUCCESS : ZOR_ERROR_DRIVER_MODULE_NOT_FOUND;
    }
    data.simulationLoadTried = VI_TRUE;
    // The store finds the simulation driver through the session's logical name.
    // A session without the attribute has no logical name; asking would record a failure.
    char logicalName[512] = "";
    if (FindOwnAttribute(data, ZOR_ATTR_LOGICAL_NAME) != nullptr) {
      Zor_GetAttributeViString(vi, nullptr, ZOR_ATTR_LOGICAL_NAME, 0, sizeof logicalName, logicalName);
    }
    std::string moduleFile;
    std::string prefix;
    std::string defaultSetup;
    ViStatus status = config::FetchSimulationDriverModule(vi, &moduleFile, &prefix, logicalName, &defaultSetup);
    if (status < VI_SUCCESS) return status;
    // A setup the class-driver configuration gave wins over the simulation driver's own.
    if (data.simulationSetup.empty()) data.simulationSetup = std::move(defaultSetup);
    status = binding::Bind(moduleFile.c_str(), prefix.c_str(), functionNames, data.simulationBinding);
    if (status == ZOR_ERROR_FILE_OPEN_FAILED) RecordError(vi, status, ("Module: " + moduleFile).c_str());
    return status;
  });
}

ZOR_EXPORT ViStatus Zor_GetSimulationSession(ViSession vi, ViSession* simulationVi) {
  return WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& data) -> ViStatus {
    ViStatus status = VI_SUCCESS;
    if (data.simulationSession == 0) {
      void* found = data.simulationBinding ? binding::FindByName(*data.simulationBinding, "SimulationInit", true)
                                           : nullptr;
      if (found == nullptr) {
        status = ZOR_ERROR_NOT_SUPPORTED;
      } else {
        const auto init = reinterpret_cast<driver_module::SimulationInitFunction>(found);
        status = init(vi, data.simulationSetup.c_str(), &data.simulationSession);
      }
    }
    if (simulationVi != nullptr) *simulationVi = data.simulationSession;
    return status;
  });
}

ZOR_EXPORT ViStatus Zor_GetSimulationDriverFunctionPtr(ViSession vi, ViConstString functionName,
                                                       ViAddr* functionPtr) {
  return WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& session) -> ViStatus {
    if (functionPtr == nullptr) return RefuseNullOutput(vi, NullOutput::kNotRecorded);
    const DriverBinding* binding = session.simulationBinding.get();
    *functionPtr = binding != nullptr && functionName != nullptr ? binding::FindByName(*binding, functionName, true)
                                                                 : nullptr;
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_CloseSimulationSession(ViSession vi) {
  return WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& data) -> ViStatus {
    if (data.simulationSession != 0 && data.simulationBinding) {
      if (void* found = binding::FindByName(*data.simulationBinding, "SimulationClose", true)) {
        reinterpret_cast<driver_module::SimulationCloseFunction>(found)(data.simulationSession);
        data.simulationSession = 0;
      }
    }
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_GetSimulationVInstrName(ViConstString, ViConstString, ViConstString) {
  return ZOR_ERROR_NOT_SUPPORTED;
}

}  // extern "C"
