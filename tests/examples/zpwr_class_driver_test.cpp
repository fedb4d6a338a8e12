// Drivers opened on logical names of a configuration store that each test writes into a
// directory of its own: the example driver zdcp, the class driver zpwr with zdcp bound behind
// it, the class interchange check on the class session, the simulation driver the store names,
// and what is left (nothing) when opening fails.
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "zdcp_support.h"
#include "zpwr.h"

namespace zdcp_test {
namespace {

// A store file in a directory of its own, which ZOR_CONFIG_FILE names while the store lives.
class StoreFile {
 public:
  // mkdtemp replaces the XXXXXX with a unique suffix in the array itself. The previous
  // ZOR_CONFIG_FILE is saved for the destructor, and the variable is then overwritten so that
  // drivers opened in the test read this store.
  StoreFile() {
    char dir[] = "/tmp/zor-class-store-XXXXXX";
    if (mkdtemp(dir) != nullptr) dir_ = dir;
    path_ = dir_ + "/config.toml";
    if (const char* old = std::getenv("ZOR_CONFIG_FILE")) old_ = old;
    setenv("ZOR_CONFIG_FILE", path_.c_str(), 1);
  }
  // Restores the saved variable and removes the whole directory with the store in it.
  ~StoreFile() {
    setenv("ZOR_CONFIG_FILE", old_.c_str(), 1);
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // Each write truncates the file, so a test case's store replaces the previous one completely.
  // The temporary stream is flushed and closed at the end of the statement.
  void Write(const std::string& contents) const { std::ofstream(path_, std::ios::trunc) << contents; }
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
  std::string old_;
};

// The store of most tests: PSU1 is the zdcp session `psu1` (simulated unless a resource is
// given), checked for interchangeability as `interchange` says; SimPSU is simulated and its
// class driver measures through the simulation driver zpwr_sim. `extra` is appended.
struct StoreText {
  // An empty resource makes psu1 a simulated session.
  std::string psu1Resource;
  bool interchange = true;
  std::string classEntry;  // the [class_drivers.PSU1] table's keys; empty: no entry
  std::string simulationSetup;
  bool useSpecificSimulation = false;
  // Tests point this at a module that cannot be loaded to see opening fail.
  std::string simulationModule = ZPWR_SIM_MODULE_PATH;
  std::string extra;

  std::string Text() const {
    std::string text = "[drivers.zdcp]\nmodule = \"" ZDCP_MODULE_PATH "\"\nprefix = \"zdcp\"\n\n[sessions.psu1]\n"
                       "driver = \"zdcp\"\ndriver_setup = \"Timeout:300\"\nquery_instrument_status = true\n";
    // An empty resource gives "simulate = true" for psu1. Otherwise the session names the given
    // resource.
    text += psu1Resource.empty() ? "simulate = true\n" : "resource = \"" + psu1Resource + "\"\n";
    text += std::string("interchange_check = ") + (interchange ? "true" : "false") + "\n\n";
    text += "[sessions.offline]\ndriver = \"zdcp\"\nsimulate = true\n\n";
    // PSU1_SIM is an inline table: the same psu1 session with simulation forced on.
    text += "[logical_names]\nPSU1 = \"psu1\"\nSimPSU = \"offline\"\nPSU1_SIM = { session = \"psu1\", simulate = true }\n\n";
    if (!classEntry.empty()) text += "[class_drivers.PSU1]\n" + classEntry + "\n";
    // SimPSU always has its class entry, binding zdcp and naming zpwr_sim as the simulation
    // driver.
    text += "[class_drivers.SimPSU]\nmodule = \"" ZDCP_MODULE_PATH "\"\nprefix = \"zdcp\"\n";
    text += std::string("use_specific_simulation = ") + (useSpecificSimulation ? "true" : "false") + "\n";
    if (!simulationSetup.empty()) text += "simulation_setup = \"" + simulationSetup + "\"\n";
    text += "simulation_driver = \"zpwr_sim\"\n\n";
    // The default setup "Load:5" gives the 5 ohm load of the simulation-driver test's first case.
    text += "[simulation_drivers.zpwr_sim]\nmodule = \"" + simulationModule +
            "\"\nprefix = \"zpwrsim\"\ndefault_setup = \"Load:5\"\n";
    return text + extra;
  }
};

// The class driver keeps its own errors, so they are read through zpwr_GetError.
Error TakeClassError(ViSession vi) { return TakeError(vi, zpwr_GetError); }

// A class session, closed when it goes.
class ClassDriver {
 public:
  // Always asks for the id query and reset. The status is kept for the test to assert on.
  ClassDriver(const char* logicalName, const char* options = "") {
    status_ = zpwr_InitWithOptions(const_cast<ViRsrc>(logicalName), VI_TRUE, VI_TRUE, options, &vi_);
  }
  // Closes only a session that opened, and the close is expected to succeed.
  ~ClassDriver() {
    if (vi_ != VI_NULL) {
      EXPECT_EQ(zpwr_close(vi_), VI_SUCCESS);
    }
  }
  ClassDriver(const ClassDriver&) = delete;
  ClassDriver& operator=(const ClassDriver&) = delete;
  ViSession vi() const { return vi_; }
  ViStatus status() const { return status_; }
  // The handle of the zdcp session that the class session is bound to.
  ViSession specific() const { return Zor_SpecificDriverSession(vi_); }

 private:
  ViSession vi_ = VI_NULL;
  ViStatus status_ = VI_SUCCESS;
};

// Reads an attribute from the zdcp session directly, starting from NAN as the fixture's Real does.
double SpecificReal(ViSession specific, const char* channel, ViAttr attribute) {
  ViReal64 value = NAN;
  EXPECT_EQ(zdcp_GetAttributeViReal64(specific, channel, attribute, &value), VI_SUCCESS) << TakeError(specific).text;
  return value;
}

// ---- The example driver on a logical name ---------------------------------------------------

TEST(LogicalName, TheExampleDriverOpensTheSessionTheStoreGives) {
  SimulatedSupply supply;
  const StoreFile store;
  struct Case {
    const char* title;
    const char* name;
    bool real;  // PSU1's session names the simulated supply
    const char* options;
    bool simulating;
  };
  // Only cases with real set give psu1 the loopback resource. The last case shows that the option
  // string's Simulate=1 overrides the store's resource.
  const Case cases[] = {
      {"simulated session", "PSU1", false, "", true},
      {"the instrument on loopback", "PSU1", true, "", false},
      {"the logical name simulates the same session", "PSU1_SIM", true, "", true},
      {"the option string overrides the store", "PSU1", true, "Simulate=1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // A fresh StoreText per case keeps a resource from an earlier case out of this one.
    StoreText text;
    if (c.real) text.psu1Resource = supply.resource();
    store.Write(text.Text());
    // The logical name is passed where a resource name would go.
    Driver driver(c.name, c.options);
    ASSERT_EQ(driver.status(), VI_SUCCESS) << TakeError(VI_NULL).text;
    ViBoolean simulating = VI_FALSE, checking = VI_FALSE;
    ViChar logicalName[64] = "";
    EXPECT_EQ(zdcp_GetAttributeViBoolean(driver.vi(), "", ZOR_ATTR_SIMULATE, &simulating), VI_SUCCESS);
    EXPECT_EQ(zdcp_GetAttributeViBoolean(driver.vi(), "", ZOR_ATTR_INTERCHANGE_CHECK, &checking), VI_SUCCESS);
    EXPECT_EQ(zdcp_GetAttributeViString(driver.vi(), "", ZOR_ATTR_LOGICAL_NAME, sizeof logicalName, logicalName),
              VI_SUCCESS);
    EXPECT_EQ(simulating, c.simulating ? VI_TRUE : VI_FALSE);
    // StoreText defaults interchange_check to true.
    EXPECT_EQ(checking, VI_TRUE) << "the store's interchange_check";
    EXPECT_STREQ(logicalName, c.name);
    ASSERT_EQ(zdcp_ConfigureOutput(driver.vi(), "CH2", 7.5, 1.25), VI_SUCCESS) << TakeError(driver.vi()).text;
    // Only a session that is not simulating sends the setting to the supply.
    if (!c.simulating) {
      EXPECT_EQ(supply.Ask("VOLT? (@2);CURR? (@2)"), "7.5;1.25");
    }
  }
}

// ---- The class driver ---------------------------------------------------------------------

TEST(ClassDriverBinding, BindsZdcpAndForwardsEachClassFunction) {
  SimulatedSupply supply;
  const StoreFile store;
  const std::string classEntry = "module = \"" ZDCP_MODULE_PATH "\"\nprefix = \"zdcp\"\n";
  // The empty entry leaves the [class_drivers.PSU1] table out, so the class driver finds zdcp
  // through the psu1 session's driver. The other entry names the module and prefix explicitly.
  for (const std::string& entry : {std::string(), classEntry}) {
    SCOPED_TRACE(entry.empty() ? "bound through the logical name's session" : "bound by the class_drivers entry");
    StoreText text;
    text.psu1Resource = supply.resource();
    text.classEntry = entry;
    store.Write(text.Text());
    // Declared inside the loop, so the class session closes before the next pass rewrites the
    // store.
    const ClassDriver driver("PSU1");
    ASSERT_EQ(driver.status(), VI_SUCCESS) << TakeClassError(VI_NULL).text;
    const ViSession vi = driver.vi(), specific = driver.specific();
    ASSERT_NE(specific, VI_NULL) << "the class session is linked to zdcp's";

    EXPECT_EQ(zpwr_ConfigureOutput(vi, "CH2", 12.0, 1.5), VI_SUCCESS) << TakeClassError(vi).text;
    EXPECT_EQ(zpwr_ConfigureOutputEnabled(vi, "CH2", VI_TRUE), VI_SUCCESS) << TakeClassError(vi).text;
    EXPECT_EQ(zpwr_ConfigureOVP(vi, "CH2", VI_TRUE, 20.0), VI_SUCCESS) << TakeClassError(vi).text;
    // The class calls reached zdcp and the instrument on CH2 with level, limit, output and
    // protection as asked.
    EXPECT_EQ(supply.Ask("VOLT? (@2);CURR? (@2);OUTP? (@2);VOLT:PROT? (@2)"), "12;1.5;1;20");
    EXPECT_DOUBLE_EQ(SpecificReal(specific, "CH2", ZDCP_ATTR_VOLTAGE_LEVEL), 12.0);
    EXPECT_DOUBLE_EQ(SpecificReal(specific, "CH2", ZDCP_ATTR_CURRENT_LIMIT), 1.5);
    EXPECT_DOUBLE_EQ(SpecificReal(specific, "CH2", ZDCP_ATTR_OVP_LIMIT), 20.0);

    // Class reads ask zdcp: a change made there shows through the class session.
    ASSERT_EQ(zdcp_SetAttributeViReal64(specific, "CH2", ZDCP_ATTR_VOLTAGE_LEVEL, 9.0), VI_SUCCESS);
    ViReal64 level = NAN;
    ViBoolean on = VI_FALSE;
    EXPECT_EQ(zpwr_GetAttributeViReal64(vi, "CH2", ZPWR_ATTR_VOLTAGE_LEVEL, &level), VI_SUCCESS);
    EXPECT_DOUBLE_EQ(level, 9.0);
    EXPECT_EQ(zpwr_GetAttributeViBoolean(vi, "CH2", ZPWR_ATTR_OUTPUT_ENABLED, &on), VI_SUCCESS);
    EXPECT_EQ(on, VI_TRUE);

    ViReal64 volts = NAN, amps = NAN;
    EXPECT_EQ(zpwr_Measure(vi, "CH2", ZPWR_VAL_MEASURE_VOLTAGE, &volts), VI_SUCCESS) << TakeClassError(vi).text;
    EXPECT_EQ(zpwr_Measure(vi, "CH2", ZPWR_VAL_MEASURE_CURRENT, &amps), VI_SUCCESS) << TakeClassError(vi).text;
    EXPECT_DOUBLE_EQ(volts, 9.0);  // into the simulator's 10 ohm
    // 9 V into the simulator's 10 ohm gives 0.9 A.
    EXPECT_DOUBLE_EQ(amps, 0.9);

    // Without a switch on the supply, protection off is the highest limit zdcp allows.
    EXPECT_EQ(zpwr_ConfigureOVP(vi, "CH2", VI_FALSE, 20.0), VI_SUCCESS) << TakeClassError(vi).text;
    // 33 is the highest protection limit zdcp accepts, since 34 is refused in the driver test.
    EXPECT_EQ(supply.Ask("VOLT:PROT? (@2)"), "33");
    ViReal64 limit = NAN;
    EXPECT_EQ(zpwr_GetAttributeViReal64(vi, "CH2", ZPWR_ATTR_OVP_LIMIT, &limit), VI_SUCCESS);
    EXPECT_DOUBLE_EQ(limit, 20.0) << "the class session keeps the limit the program asked for";
  }
}

TEST(ClassDriverBinding, RefusalsOfZdcpAndOfTheClassReachTheProgram) {
  const StoreFile store;
  // The default store makes psu1 simulated, so no supply is needed.
  store.Write(StoreText().Text());
  const ClassDriver driver("PSU1");
  ASSERT_EQ(driver.status(), VI_SUCCESS) << TakeClassError(VI_NULL).text;
  const ViSession vi = driver.vi();
  struct Case {
    const char* title;
    // Captureless lambdas convert to this plain function pointer.
    ViStatus (*call)(ViSession);
    ViStatus expected;
    const char* text;  // in the class session's error
  };
  // The first two cases are refused by zdcp, so their texts name zdcp's attribute or the channel.
  // The trip behaviour and measurement type 7 are refused by the class driver itself.
  const Case cases[] = {
      {"a level zdcp refuses", [](ViSession s) { return zpwr_ConfigureOutput(s, "CH1", 50.0, 1.0); },
       ZOR_ERROR_INVALID_VALUE, "ZDCP_ATTR_VOLTAGE_LEVEL"},
      {"a channel zdcp lacks", [](ViSession s) { return zpwr_ConfigureOutputEnabled(s, "CH9", VI_TRUE); },
       ZOR_ERROR_UNKNOWN_REPCAP_NAME, "CH9"},
      {"tripping, which the class driver does not offer",
       [](ViSession s) { return zpwr_ConfigureCurrentLimitBehavior(s, "CH1", ZPWR_VAL_CURRENT_TRIP); },
       ZOR_ERROR_INVALID_VALUE, "ZPWR_ATTR_CURRENT_LIMIT_BEHAVIOR"},
      {"an unknown measurement",
       [](ViSession s) {
         ViReal64 measured = 0.0;
         return zpwr_Measure(s, "CH1", 7, &measured);
       },
       ZOR_ERROR_INVALID_VALUE, "Measurement type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.call(vi), c.expected);
    const Error error = TakeClassError(vi);
    EXPECT_EQ(error.code, c.expected);
    EXPECT_NE(error.text.find(c.text), std::string::npos) << error.text;
  }
  // Regulating is accepted, so only tripping is refused.
  EXPECT_EQ(zpwr_ConfigureCurrentLimitBehavior(vi, "CH1", ZPWR_VAL_CURRENT_REGULATE), VI_SUCCESS);
}

// ---- The class interchange check -----------------------------------------------------------

// The warnings of the session in logging order, each as NAME@CHANNEL (NAME without
// ZPWR_ATTR_); anything else whole.
std::vector<std::string> Warnings(ViSession vi) {
  std::vector<std::string> tokens;
  // These two strings frame each warning sentence. What lies between them is the attribute name
  // without its ZPWR_ATTR_ prefix and the channel.
  const std::string opening = "Interchange Warning in zpwr_Measure function. The ZPWR_ATTR_";
  const std::string unset = " was not in a user-specified state. The application never set the attribute.";
  for (;;) {
    ViChar sentence[512] = "";
    // Each call hands out one warning. An empty sentence ends the loop.
    EXPECT_EQ(zpwr_GetNextInterchangeWarning(vi, sizeof sentence, sentence), VI_SUCCESS);
    std::string text = sentence;
    if (text.empty()) break;
    const size_t on = text.find(" attribute on ");
    const size_t end = text.find(unset);
    if (text.compare(0, opening.size(), opening) == 0 && on != std::string::npos && end != std::string::npos) {
      // 14 is the length of " attribute on ". For example, "...The ZPWR_ATTR_OVP_ENABLED attribute
      // on CH1 was not in..." becomes "OVP_ENABLED@CH1". Sentences that do not match are kept
      // whole.
      text = text.substr(opening.size(), on - opening.size()) + "@" + text.substr(on + 14, end - on - 14);
    }
    // Putting each warning at the front reverses the order in which they were handed out.
    tokens.insert(tokens.begin(), text);
  }
  return tokens;
}

TEST(ClassInterchangeCheck, ReportsTheClassSettingsTheProgramLeftUnset) {
  const StoreFile store;
  using Steps = void (*)(ViSession);
  struct Case {
    const char* title;
    bool storeSaysCheck;
    const char* options;
    Steps steps;
    std::vector<std::string> warnings;
  };
  // Switching CH1 on and then measuring it warns about each of CH1's settings that were left
  // unset, and about CH2's output state.
  const std::vector<std::string> everythingOnCh1 = {"VOLTAGE_LEVEL@CH1", "CURRENT_LIMIT@CH1",
                                                     "CURRENT_LIMIT_BEHAVIOR@CH1", "OVP_ENABLED@CH1",
                                                     "OUTPUT_ENABLED@CH2"};
  // With nothing set, only the two output states are reported. Setting everything but CH1's
  // protection leaves only OVP_ENABLED. The option string's InterchangeCheck overrides the store
  // in either direction.
  const Case cases[] = {
      {"nothing set", true, "", [](ViSession) {}, {"OUTPUT_ENABLED@CH1", "OUTPUT_ENABLED@CH2"}},
      {"CH1 switched on and nothing else", true, "",
       [](ViSession vi) { zpwr_ConfigureOutputEnabled(vi, "CH1", VI_TRUE); }, everythingOnCh1},
      {"CH1 configured but for its protection", true, "",
       [](ViSession vi) {
         zpwr_ConfigureOutput(vi, "CH1", 5.0, 0.5);
         zpwr_ConfigureCurrentLimitBehavior(vi, "CH1", ZPWR_VAL_CURRENT_REGULATE);
         zpwr_ConfigureOutputEnabled(vi, "CH1", VI_TRUE);
         zpwr_ConfigureOutputEnabled(vi, "CH2", VI_FALSE);
       },
       {"OVP_ENABLED@CH1"}},
      {"everything set", true, "",
       [](ViSession vi) {
         zpwr_ConfigureOutput(vi, "CH1", 5.0, 0.5);
         zpwr_ConfigureCurrentLimitBehavior(vi, "CH1", ZPWR_VAL_CURRENT_REGULATE);
         zpwr_ConfigureOVP(vi, "CH1", VI_TRUE, 6.0);
         zpwr_ConfigureOutputEnabled(vi, "CH1", VI_TRUE);
         zpwr_ConfigureOutputEnabled(vi, "CH2", VI_FALSE);
       },
       {}},
      {"checking off in the store", false, "", [](ViSession vi) { zpwr_ConfigureOutputEnabled(vi, "CH1", VI_TRUE); },
       {}},
      {"the option string switches it on", false, "InterchangeCheck=1",
       [](ViSession vi) { zpwr_ConfigureOutputEnabled(vi, "CH1", VI_TRUE); }, everythingOnCh1},
      {"the option string switches it off", true, "InterchangeCheck=0",
       [](ViSession vi) { zpwr_ConfigureOutputEnabled(vi, "CH1", VI_TRUE); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    StoreText text;
    text.interchange = c.storeSaysCheck;
    store.Write(text.Text());
    // The option string is passed to zpwr_InitWithOptions on top of the store's setting.
    const ClassDriver driver("PSU1", c.options);
    ASSERT_EQ(driver.status(), VI_SUCCESS) << TakeClassError(VI_NULL).text;
    // The steps' return values are not checked. Only the warnings they leave behind matter.
    c.steps(driver.vi());
    ViReal64 volts = NAN;
    // The warnings checked below are the ones raised in zpwr_Measure, as their opening sentence
    // says.
    ASSERT_EQ(zpwr_Measure(driver.vi(), "CH1", ZPWR_VAL_MEASURE_VOLTAGE, &volts), VI_SUCCESS)
        << TakeClassError(driver.vi()).text;
    EXPECT_EQ(Warnings(driver.vi()), c.warnings);
  }
}

// ---- The simulation driver -----------------------------------------------------------------

TEST(SimulationDriver, TheStoresSimulationDriverMeasuresWhileSimulating) {
  const StoreFile store;
  struct Case {
    const char* title;
    std::string setup;  // the class entry's simulation_setup
    bool useSpecific;
    double volts, amps;  // CH1 at 5 V, 0.5 A
  };
  // CH1 is set to 5 V with a 0.5 A limit. Into 5 ohm it would draw 1 A, so it is held at 0.5 A × 5
  // ohm = 2.5 V. Into 20 ohm it draws 0.25 A at 5 V. zdcp's own 10 ohm gives exactly 0.5 A at 5 V.
  const Case cases[] = {
      {"the simulation driver's default setup: 5 ohm", "", false, 2.5, 0.5},
      {"the class entry's setup wins: 20 ohm", "Load:20", false, 5.0, 0.25},
      {"the specific driver's simulation: 10 ohm", "", true, 5.0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    StoreText text;
    text.simulationSetup = c.setup;
    text.useSpecificSimulation = c.useSpecific;
    store.Write(text.Text());
    // Declared outside the block so the handle can be checked after the class session has closed.
    ViSession simulation = VI_NULL;
    {
      // The inner block closes the class session before the check at the end of the loop.
      const ClassDriver driver("SimPSU");
      ASSERT_EQ(driver.status(), VI_SUCCESS) << TakeClassError(VI_NULL).text;
      const ViSession vi = driver.vi();
      EXPECT_EQ(Zor_Simulating(vi), VI_TRUE);
      EXPECT_EQ(Zor_UseSpecificSimulation(vi), c.useSpecific ? VI_TRUE : VI_FALSE);
      // With the specific driver's simulation there is no separate simulation session to get, so
      // the call fails.
      EXPECT_EQ(Zor_GetSimulationSession(vi, &simulation), c.useSpecific ? ZOR_ERROR_NOT_SUPPORTED : VI_SUCCESS);
      // Clears the error that the refused call records.
      Zor_ClearErrorInfo(vi);
      EXPECT_EQ(Zor_SessionIsAvailable(simulation), c.useSpecific ? VI_FALSE : VI_TRUE);
      ViReal64 volts = NAN, amps = NAN;
      ASSERT_EQ(zpwr_ConfigureOutput(vi, "CH1", 5.0, 0.5), VI_SUCCESS) << TakeClassError(vi).text;
      ASSERT_EQ(zpwr_ConfigureOutputEnabled(vi, "CH1", VI_TRUE), VI_SUCCESS) << TakeClassError(vi).text;
      EXPECT_EQ(zpwr_Measure(vi, "CH1", ZPWR_VAL_MEASURE_VOLTAGE, &volts), VI_SUCCESS) << TakeClassError(vi).text;
      EXPECT_EQ(zpwr_Measure(vi, "CH1", ZPWR_VAL_MEASURE_CURRENT, &amps), VI_SUCCESS) << TakeClassError(vi).text;
      EXPECT_DOUBLE_EQ(volts, c.volts);
      EXPECT_DOUBLE_EQ(amps, c.amps);
    }
    // Asking about a handle that names no session records an error on the thread, which the next
    // line clears.
    EXPECT_EQ(Zor_SessionIsAvailable(simulation), VI_FALSE) << "closing the class session closes the simulation session";
    Zor_ClearErrorInfo(VI_NULL);
  }
}

// ---- Failures leave nothing behind ---------------------------------------------------------

// Every handle issued between two probe sessions must name no session any more.
template <typename Open>
void ExpectNothingLeft(Open open) {
  ViSession before = VI_NULL, after = VI_NULL;
  // The two probe sessions bracket the handles issued during open(). At least one handle must lie
  // between them.
  ASSERT_EQ(Zor_SpecificDriverNew("Probe", "", &before), VI_SUCCESS);
  open();
  ASSERT_EQ(Zor_SpecificDriverNew("Probe", "", &after), VI_SUCCESS);
  EXPECT_GT(after, before + 1) << "opening was issued no handle";
  // Every handle issued in between must be gone after the failed open.
  for (ViSession vi = before + 1; vi < after; ++vi) EXPECT_EQ(Zor_SessionIsAvailable(vi), VI_FALSE) << vi;
  // Releases both probe handles.
  Zor_Dispose(before);
  Zor_Dispose(after);
  // Asking about a handle that names no session records that on the thread.
  Zor_ClearErrorInfo(VI_NULL);
}

TEST(ClassDriverFailures, OpeningFailsWithTheReasonAndLeavesNoSession) {
  const StoreFile store;
  struct Case {
    const char* title;
    StoreText text;
    const char* name;
    ViStatus expected;
    std::vector<std::string> inError;  // parts of the error text; "{store}" is the store file
  };
  StoreText unloadable;
  unloadable.classEntry = "module = \"/nonexistent/libnothing.so\"\nprefix = \"zdcp\"\n";
  StoreText badSetup;
  badSetup.simulationSetup = "Load:plenty";
  StoreText noSimulationModule;
  noSimulationModule.simulationModule = "/nonexistent/libzpwr_sim.so";
  StoreText absentInstrument;
  absentInstrument.psu1Resource = "TCPIP::127.0.0.1::1::SOCKET";
  const Case cases[] = {
      {"a logical name the store lacks", StoreText(), "NoSuchPSU", ZOR_ERROR_NAME_NOT_RESOLVED,
       {"{store}", "NoSuchPSU"}},
      {"a class entry whose module cannot be loaded", unloadable, "PSU1", ZOR_ERROR_FILE_OPEN_FAILED,
       {"/nonexistent/libnothing.so"}},
      {"a simulation setup the simulation driver refuses", badSetup, "SimPSU", ZOR_ERROR_INVALID_VALUE,
       {"Load:plenty"}},
      {"a simulation driver module that cannot be loaded", noSimulationModule, "SimPSU",
       ZOR_ERROR_FILE_OPEN_FAILED, {"/nonexistent/libzpwr_sim.so"}},
      {"the instrument does not answer", absentInstrument, "PSU1", VI_ERROR_RSRC_NFOUND, {"TCPIP::127.0.0.1::1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    store.Write(c.text.Text());
    // Starting from 1234 shows that a failed init writes VI_NULL to the handle itself.
    ViSession vi = 1234;
    ViStatus status = VI_SUCCESS;
    Error error;
    ExpectNothingLeft([&] {
      status = zpwr_InitWithOptions(const_cast<ViRsrc>(c.name), VI_TRUE, VI_TRUE, "", &vi);
      // The error is taken inside the lambda because ExpectNothingLeft clears the thread's error
      // when it finishes.
      error = TakeClassError(VI_NULL);
    });
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(vi, VI_NULL);
    EXPECT_EQ(error.code, c.expected);
    // The part is taken by value, so putting in the store path leaves the case unchanged.
    for (std::string part : c.inError) {
      if (part == "{store}") part = store.path();
      EXPECT_NE(error.text.find(part), std::string::npos) << part << " in: " << error.text;
    }
  }
}

}  // namespace
}  // namespace zdcp_test
