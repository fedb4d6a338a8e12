// zpwrsim: the simulation driver of the zpwr class driver. While a class session simulates
// without its specific driver's simulation, its measurements come from here: the outputs as
// the class session holds them, into the load the setup names ("Load:<ohms>", 10 ohms when
// not given). The engine loads the module the store names and opens and closes its
// simulation session; the session is an engine session of its own.
#include <visatype.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "zor.h"
#include "zpwr.h"

#define ZPWRSIM_API __attribute__((visibility("default")))

namespace {

// The class session a simulation session answers for, and the load it drives.
constexpr ViAttr kAttrClassSession = 1250951;
constexpr ViAttr kAttrLoad = 1250952;
constexpr double kDefaultLoadOhms = 10.0;

// Reads "Load:<ohms>" entries separated by ';'; false for anything else.
bool ParseSetup(const std::string& setup, double* load) {
  std::string rest = setup;
  while (!rest.empty()) {
    const size_t end = rest.find(';');
    std::string entry = rest.substr(0, end);
    rest = end == std::string::npos ? "" : rest.substr(end + 1);
    entry.erase(0, entry.find_first_not_of(' '));
    entry.erase(entry.find_last_not_of(' ') + 1);
    if (entry.empty()) continue;
    if (entry.rfind("Load:", 0) != 0) return false;
    char* after = nullptr;
    const double value = std::strtod(entry.c_str() + 5, &after);
    if (after == entry.c_str() + 5 || *after != '\0' || !(value > 0.0)) return false;
    *load = value;
  }
  return true;
}

ViStatus Fail(ViSession vi, ViStatus status, const std::string& elaboration) {
  Zor_SetErrorInfo(vi, VI_FALSE, status, 0, elaboration.c_str());
  return status;
}

}  // namespace

extern "C" {

ZPWRSIM_API ViStatus zpwrsim_SimulationInit(ViSession classVi, ViConstString setup, ViSession* simulationVi) {
  try {
    double load = kDefaultLoadOhms;
    const std::string text = setup != nullptr ? setup : "";
    if (!ParseSetup(text, &load)) {
      return Fail(classVi, ZOR_ERROR_INVALID_VALUE, "simulation setup '" + text + "' (use Load:<ohms>)");
    }
    // The simulation session is opened on the class session's logical name, which the store
    // knows.
    ViChar logicalName[256] = "";
    ViStatus status = Zor_GetAttributeViString(classVi, "", ZOR_ATTR_LOGICAL_NAME, 0, sizeof logicalName, logicalName);
    if (status < VI_SUCCESS) return status;
    ViSession vi = VI_NULL;
    status = Zor_SimulationDriverNew(logicalName, &vi);
    if (status < VI_SUCCESS) return status;
    status = Zor_AddAttributeViSession(vi, kAttrClassSession, "ZPWRSIM_ATTR_CLASS_SESSION", classVi,
                                       ZOR_VAL_HIDDEN | ZOR_VAL_ALWAYS_CACHE, nullptr, nullptr);
    if (status >= VI_SUCCESS)
      status = Zor_AddAttributeViReal64(vi, kAttrLoad, "ZPWRSIM_ATTR_LOAD", load, ZOR_VAL_HIDDEN | ZOR_VAL_ALWAYS_CACHE,
                                        nullptr, nullptr, nullptr, 0);
    if (status < VI_SUCCESS) {
      Zor_Dispose(vi);
      return status;
    }
    *simulationVi = vi;
    return VI_SUCCESS;
  } catch (...) {
    return VI_ERROR_ALLOC;
  }
}

ZPWRSIM_API ViStatus zpwrsim_SimulationClose(ViSession simulationVi) { return Zor_Dispose(simulationVi); }

// The outputs as the class session holds them, into the simulated load.
ZPWRSIM_API ViStatus zpwrsim_Measure(ViSession vi, ViConstString channel, ViInt32 measurementType,
                                     ViReal64* measurement) {
  ViSession classVi = VI_NULL;
  ViReal64 load = kDefaultLoadOhms, level = 0.0, limit = 0.0;
  ViBoolean on = VI_FALSE;
  ViStatus status = Zor_GetAttributeViSession(vi, "", kAttrClassSession, 0, &classVi);
  if (status >= VI_SUCCESS) status = Zor_GetAttributeViReal64(vi, "", kAttrLoad, 0, &load);
  if (status < VI_SUCCESS) return status;
  status = Zor_GetAttributeViBoolean(classVi, channel, ZPWR_ATTR_OUTPUT_ENABLED, 0, &on);
  if (status >= VI_SUCCESS) status = Zor_GetAttributeViReal64(classVi, channel, ZPWR_ATTR_VOLTAGE_LEVEL, 0, &level);
  if (status >= VI_SUCCESS) status = Zor_GetAttributeViReal64(classVi, channel, ZPWR_ATTR_CURRENT_LIMIT, 0, &limit);
  if (status < VI_SUCCESS) return status;
  const double volts = on ? std::min(level, limit * load) : 0.0;
  *measurement = measurementType == ZPWR_VAL_MEASURE_VOLTAGE ? volts : volts / load;
  return VI_SUCCESS;
}

}  // extern "C"
