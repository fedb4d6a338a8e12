// zpwr-demo: drivers opened on logical names of a configuration store. It writes a store into
// a temporary directory of its own (never the user's store), then opens the example driver
// zdcp on the logical name PSU1, opens the class driver zpwr on PSU1 (the store binds zdcp
// behind it), shows a setting going through the class driver and what the interchange check
// says the program left unset, and opens SimPSU, whose measurements come from the simulation
// driver the store names. Exit status 0 when every step did what it said.
//
//   zpwr-demo --resource <VISA resource>   PSU1 is that instrument (the simulator or a real one)
//   zpwr-demo --simulate                   PSU1 is simulated too
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "zdcp.h"
#include "zpwr.h"

namespace {

int gFailures = 0;

void Expect(bool ok, const std::string& what) {
  if (!ok) {
    ++gFailures;
    std::printf("  !! %s\n", what.c_str());
  }
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

std::string Hex(ViStatus code) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  return hex;
}

std::string ClassError(ViSession vi) {
  ViStatus code = 0;
  ViChar text[512] = "";
  zpwr_GetError(vi, &code, sizeof text, text);
  return Hex(code) + " " + text;
}

std::string SpecificError(ViSession vi) {
  ViStatus code = 0;
  ViChar text[512] = "";
  zdcp_GetError(vi, &code, sizeof text, text);
  return Hex(code) + " " + text;
}

// The store of the demo, in a directory removed when the demo ends.
class DemoStore {
 public:
  explicit DemoStore(const char* resource) {
    char dir[] = "/tmp/zor-demo-store-XXXXXX";
    if (mkdtemp(dir) == nullptr) return;
    dir_ = dir;
    path_ = dir_ + "/config.toml";
    std::ofstream file(path_);
    file << "[drivers.zdcp]\nmodule = \"" ZDCP_MODULE "\"\nprefix = \"zdcp\"\n\n"
         << "[sessions.bench_psu]\ndriver = \"zdcp\"\n"
         << (resource != nullptr ? "resource = \"" + std::string(resource) + "\"\n" : "simulate = true\n")
         << "interchange_check = true\n\n"
         << "[sessions.offline_psu]\ndriver = \"zdcp\"\nsimulate = true\n\n"
         << "[logical_names]\nPSU1 = \"bench_psu\"\nSimPSU = \"offline_psu\"\n\n"
         << "[class_drivers.SimPSU]\nmodule = \"" ZDCP_MODULE "\"\nprefix = \"zdcp\"\n"
         << "use_specific_simulation = false\nsimulation_driver = \"zpwr_sim\"\n\n"
         << "[simulation_drivers.zpwr_sim]\nmodule = \"" ZPWR_SIM_MODULE "\"\nprefix = \"zpwrsim\"\n"
         << "default_setup = \"Load:5\"\n";
    if (!file.flush()) path_.clear();
  }
  ~DemoStore() {
    if (!path_.empty()) unlink(path_.c_str());
    if (!dir_.empty()) rmdir(dir_.c_str());
  }
  DemoStore(const DemoStore&) = delete;
  DemoStore& operator=(const DemoStore&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

struct ClassSession {
  ViSession vi = VI_NULL;
  ~ClassSession() {
    if (vi != VI_NULL) zpwr_close(vi);
  }
};

// The example driver on its logical name.
void SpecificDriverByName(const char* resource) {
  ViSession vi = VI_NULL;
  const ViStatus opened = zdcp_InitWithOptions(const_cast<ViRsrc>("PSU1"), VI_TRUE, VI_TRUE, "", &vi);
  if (opened < VI_SUCCESS) {
    Expect(false, "zdcp cannot open PSU1: " + SpecificError(VI_NULL));
    return;
  }
  ViChar model[128] = "";
  ViBoolean simulating = VI_FALSE;
  zdcp_GetAttributeViString(vi, "", 1050512 /* ZOR_ATTR_INSTRUMENT_MODEL */, sizeof model, model);
  zdcp_GetAttributeViBoolean(vi, "", 1050005 /* ZOR_ATTR_SIMULATE */, &simulating);
  if (resource != nullptr) {
    std::printf("Logical name zdcp_InitWithOptions(\"PSU1\") opened %s, the store's resource (%s)\n", resource, model);
    Expect(!simulating && std::strcmp(model, "ZDC-2030") == 0, "PSU1 did not open the instrument");
  } else {
    std::printf("Logical name zdcp_InitWithOptions(\"PSU1\") opened a simulated ZDC-2030, as the store says\n");
    Expect(simulating == VI_TRUE, "PSU1 is not simulated");
  }
  zdcp_close(vi);
}

// The interchange warnings of the session, oldest first, without the sentence's opening.
std::vector<std::string> Warnings(ViSession vi) {
  std::vector<std::string> warnings;
  for (;;) {
    ViChar sentence[512] = "";
    if (zpwr_GetNextInterchangeWarning(vi, sizeof sentence, sentence) < VI_SUCCESS || sentence[0] == '\0') break;
    // "... function. The NAME attribute on CH was not in a user-specified state. WHY" as
    // "NAME on CH: WHY".
    std::string text = sentence;
    const std::string opening = "function. The ", middle = " attribute", state = " was not in a user-specified state. ";
    const size_t start = text.find(opening);
    const size_t name = start != std::string::npos ? text.find(middle, start) : std::string::npos;
    const size_t why = name != std::string::npos ? text.find(state, name) : std::string::npos;
    if (why != std::string::npos) {
      text = text.substr(start + opening.size(), name - start - opening.size()) +
             text.substr(name + middle.size(), why - name - middle.size()) + ": " + text.substr(why + state.size());
    }
    warnings.insert(warnings.begin(), text);
  }
  return warnings;
}

// The class driver on PSU1: the store binds zdcp behind it.
void ClassDriver() {
  ClassSession session;
  if (zpwr_InitWithOptions(const_cast<ViRsrc>("PSU1"), VI_TRUE, VI_TRUE, "", &session.vi) < VI_SUCCESS) {
    Expect(false, "zpwr cannot open PSU1: " + ClassError(VI_NULL));
    return;
  }
  const ViSession vi = session.vi;
  const bool configured = zpwr_ConfigureOutput(vi, "CH1", 5.0, 0.5) >= VI_SUCCESS &&
                          zpwr_ConfigureOutputEnabled(vi, "CH1", VI_TRUE) >= VI_SUCCESS;
  Expect(configured, "configuring CH1 through zpwr: " + ClassError(vi));
  // zdcp's own attribute, reached through the class session's link to zdcp's session.
  ViReal64 level = NAN;
  zpwr_GetAttributeViReal64(vi, "CH1", ZDCP_ATTR_VOLTAGE_LEVEL, &level);
  std::printf("Class driver zpwr_InitWithOptions(\"PSU1\") bound zdcp, as the store's PSU1 session names it\n"
              "             zpwr_ConfigureOutput CH1 5 V, 0.5 A: zdcp's ZDCP_ATTR_VOLTAGE_LEVEL reads %g V\n",
              level);
  Expect(Near(level, 5.0), "the level did not reach zdcp");

  ViReal64 volts = NAN;
  const ViStatus measured = zpwr_Measure(vi, "CH1", ZPWR_VAL_MEASURE_VOLTAGE, &volts);
  Expect(measured >= VI_SUCCESS, "measuring CH1 through zpwr: " + ClassError(vi));
  const std::vector<std::string> warnings = Warnings(vi);
  std::printf("Interchange  zpwr_Measure CH1 (%.3f V); the check (interchange_check = true in the store)\n"
              "             found %zu class setting(s) left to the instrument:\n",
              volts, warnings.size());
  for (const std::string& warning : warnings) std::printf("               %s\n", warning.c_str());
  Expect(warnings.size() == 3, "expected warnings for CH1's current limit behavior and OVP, and CH2's output");
}

// The class driver on SimPSU: simulated, with measurements from the store's simulation driver.
void SimulationDriver() {
  ClassSession session;
  if (zpwr_InitWithOptions(const_cast<ViRsrc>("SimPSU"), VI_FALSE, VI_TRUE, "", &session.vi) < VI_SUCCESS) {
    Expect(false, "zpwr cannot open SimPSU: " + ClassError(VI_NULL));
    return;
  }
  const ViSession vi = session.vi;
  ViReal64 volts = NAN, amps = NAN;
  const bool ok = zpwr_ConfigureOutput(vi, "CH1", 5.0, 0.5) >= VI_SUCCESS &&
                  zpwr_ConfigureOutputEnabled(vi, "CH1", VI_TRUE) >= VI_SUCCESS &&
                  zpwr_Measure(vi, "CH1", ZPWR_VAL_MEASURE_VOLTAGE, &volts) >= VI_SUCCESS &&
                  zpwr_Measure(vi, "CH1", ZPWR_VAL_MEASURE_CURRENT, &amps) >= VI_SUCCESS;
  Expect(ok, "SimPSU: " + ClassError(vi));
  std::printf("Simulation   zpwr_InitWithOptions(\"SimPSU\"): simulated, use_specific_simulation = false, so the\n"
              "             store's simulation driver zpwrsim (setup \"Load:5\") measures: CH1 5 V, 0.5 A into\n"
              "             5 ohm reads %.3f V, %.3f A (zdcp's own simulation would drive 10 ohm)\n",
              volts, amps);
  Expect(Near(volts, 2.5) && Near(amps, 0.5), "the measurement is not the simulation driver's");
}

int Usage() {
  std::printf("usage: zpwr-demo --resource <VISA resource> | --simulate\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const char* resource = nullptr;
  bool simulate = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--resource") == 0 && i + 1 < argc) resource = argv[++i];
    else if (std::strcmp(argv[i], "--simulate") == 0) simulate = true;
    else return Usage();
  }
  if ((resource == nullptr) == !simulate) return Usage();
  const DemoStore store(resource);
  if (store.path().empty()) {
    std::printf("zpwr-demo: cannot write a store file under /tmp; free some space and try again\n");
    return 1;
  }
  setenv("ZOR_CONFIG_FILE", store.path().c_str(), 1);
  std::printf("\nZor demo: drivers opened on logical names of the configuration store\n"
              "Store        %s (written for this demo, removed at the end)\n\n",
              store.path().c_str());
  SpecificDriverByName(resource);
  ClassDriver();
  SimulationDriver();
  if (gFailures == 0) {
    std::printf("\nResult       every step did what it said\n");
    return 0;
  }
  std::printf("\nResult       %d step(s) did not do what they said (see !! above)\n", gFailures);
  return 1;
}
