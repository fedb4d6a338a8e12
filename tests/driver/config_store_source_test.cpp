// The configuration store as the engine's lookups see it: sessions opened on logical names,
// the names list, default setups, run-time definitions written out and read back, a store that
// is broken or changes while the program runs.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "driver/config_store.h"
#include "driver/config_store_source.h"
#include "engine_test_support.h"
#include "store_files.h"

namespace zor::config {
namespace {

// Each test has a store file of its own, answered by a store source of its own, so the
// run-time definitions of one test never reach another.
class StoreTest : public test::EngineTest {
 protected:
  // dir_ is declared before path_, and path_ before source_, so each is built in time for the
  // next. The source asks the lambda for its path on each lookup, so it always reads this test's
  // file.
  StoreTest() : EngineTest(First::kNone), path_(dir_.path() + "/config.toml"), source_([this] { return path_; }) {}

  void SetUp() override {
    EngineTest::SetUp();
    // The previous source is kept so TearDown can put it back before the fixture's own source is
    // destroyed.
    previous_ = InstallConfigSource(&source_);
  }
  void TearDown() override {
    InstallConfigSource(previous_);
    EngineTest::TearDown();
  }

  void WriteStore(const std::string& contents) { dir_.Write("config.toml", contents); }

  // A specific-driver session opened as a driver does; VI_NULL when creation failed.
  ViSession Open(const char* options, ViStatus expected = VI_SUCCESS) {
    ViSession vi = VI_NULL;
    // Every session is opened on driver "zdcp". The logical name and other settings come from
    // options.
    EXPECT_STATUS(Zor_SpecificDriverNew("zdcp", options, &vi), expected);
    // Only created sessions are kept. A failed creation leaves vi at VI_NULL.
    if (vi != VI_NULL) Keep(vi);
    return vi;
  }

  static bool Boolean(ViSession vi, ViAttr id) {
    ViBoolean value = VI_FALSE;
    EXPECT_STATUS(Zor_GetAttributeViBoolean(vi, nullptr, id, 0, &value), VI_SUCCESS);
    // Any non-false value counts as true.
    return value != VI_FALSE;
  }
  static std::string Text(ViSession vi, ViAttr id) {
    ViChar value[256] = "";
    EXPECT_STATUS(Zor_GetAttributeViString(vi, nullptr, id, 0, sizeof value, value), VI_SUCCESS);
    return value;
  }

  ScratchDir dir_;
  std::string path_;
  StoreConfigSource source_;
  ConfigSource* previous_ = nullptr;
};

const char* const kStore = R"(
[drivers.zdcp]
module = "libzdcp.so"
prefix = "zdcp"

[hardware.bench]
resource = ["TCPIP::10.0.0.5::5025::SOCKET", "ASRL1::INSTR"]

[sessions.bench_psu]
driver = "zdcp"
hardware = "bench"
simulate = true
cache = false
driver_setup = "Model:ZDC-2030"

[sessions.direct]
driver = "zdcp"
resource = "TCPIP::10.0.0.6::5025::SOCKET"
range_check = false

[logical_names]
PSU1 = "bench_psu"
PSU_REAL = { session = "bench_psu", simulate = false }
)";

TEST_F(StoreTest, ASessionOpenedOnALogicalNameStartsFromTheStoredDefaults) {
  WriteStore(kStore);
  struct Case {
    const char* options;
    bool simulate, cache, rangeCheck;
  };
  // PSU1 takes bench_psu's simulate=true and cache=false. Range checking is not set there and
  // reads true. Options given by the program override stored values. PSU_REAL's own simulate=false
  // overrides the session's. The session "direct" sets only range_check=false.
  const Case cases[] = {
      {"LogicalName=PSU1", true, false, true},
      {"LogicalName=psu1", true, false, true},  // names ignore case
      {"Cache=1,LogicalName=PSU1", true, true, true},  // the program's options win
      {"LogicalName=PSU_REAL", false, false, true},  // the name's own simulate wins
      {"LogicalName=direct", false, true, false},  // a session name opens as well
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    const ViSession vi = Open(c.options);
    ASSERT_NE(vi, VI_NULL);
    EXPECT_EQ(Boolean(vi, ZOR_ATTR_SIMULATE), c.simulate);
    EXPECT_EQ(Boolean(vi, ZOR_ATTR_CACHE), c.cache);
    EXPECT_EQ(Boolean(vi, ZOR_ATTR_RANGE_CHECK), c.rangeCheck);
  }
  const ViSession vi = Open("LogicalName=PSU1");
  EXPECT_EQ(Text(vi, ZOR_ATTR_DRIVER_SETUP), "Model:ZDC-2030");
  // The attribute keeps the name as the caller wrote it.
  EXPECT_EQ(Text(vi, ZOR_ATTR_LOGICAL_NAME), "PSU1");
}

TEST_F(StoreTest, ResourceNamesAndLogicalNames) {
  WriteStore(kStore);
  struct Case {
    const char* name;
    bool logical;
    const char* resource;
    const char* options;
  };
  // A name the store knows becomes its resource, and "LogicalName=<name>" is appended to the
  // caller's options after a comma. Any other name passes through unchanged and is reported as not
  // logical.
  const Case cases[] = {
      {"PSU1", true, "TCPIP::10.0.0.5::5025::SOCKET", "Cache=1,LogicalName=PSU1"},
      {"direct", true, "TCPIP::10.0.0.6::5025::SOCKET", "Cache=1,LogicalName=direct"},
      {"TCPIP::10.0.0.9::5025::SOCKET", false, "TCPIP::10.0.0.9::5025::SOCKET", "Cache=1"},
      {"NotInTheStore", false, "NotInTheStore", "Cache=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViChar resource[256] = "";
    ViChar options[256] = "";
    ViBoolean logical = VI_TRUE;
    EXPECT_STATUS(Zor_GetInfoFromResourceName(c.name, "Cache=1", resource, options, &logical), VI_SUCCESS);
    EXPECT_EQ(logical != VI_FALSE, c.logical);
    EXPECT_STREQ(resource, c.resource);
    EXPECT_STREQ(options, c.options);
  }
  // Names the store does not know are passed through without recording an error.
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS) << "a name not in the store is no failure";
}

TEST_F(StoreTest, BadStoresFailTheirLookupsNamingFileLineAndKey) {
  struct Case {
    const char* name;
    std::string contents;  // empty: no file at all
    ViStatus status;
    std::string elaboration;  // how the recorded elaboration starts
  };
  const std::string& path = path_;
  const Case cases[] = {
      {"no file", "", ZOR_ERROR_MASTER_STORE_MISSING, path + ": does not exist"},
      {"not TOML", "[drivers\n", ZOR_ERROR_STORE_DESERIALIZE, path + ":1: is not TOML"},
      {"unknown key", std::string(kStore) + "[sessions.x]\ndriver = \"zdcp\"\ncolour = 1\n",
       ZOR_ERROR_STORE_DESERIALIZE, path + ":26: sessions.x.colour: is not a known key"},
      {"a name not defined", kStore, ZOR_ERROR_NAME_NOT_RESOLVED, path + ": logical_names.Nope: is not defined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no file. A case with empty contents keeps it that way.
    std::remove(path_.c_str());
    if (!c.contents.empty()) WriteStore(c.contents);
    Open("LogicalName=Nope", c.status);
    const test::ErrorInfo error = TakeErrorInfo(VI_NULL);
    EXPECT_EQ(error.primary, c.status);
    EXPECT_EQ(error.elaboration.rfind(c.elaboration, 0), 0u) << error.elaboration;
    // Everything that does not need the store works as without one.
    ViChar resource[256] = "";
    ViChar options[256] = "";
    // A resource that is not a logical name and a session opened without one both succeed whatever
    // state the store is in.
    EXPECT_STATUS(Zor_GetInfoFromResourceName("TCPIP::h::1::SOCKET", "", resource, options, nullptr), VI_SUCCESS);
    EXPECT_NE(Open("Simulate=1"), VI_NULL);
  }
}

TEST_F(StoreTest, TheLogicalNamesList) {
  WriteStore(kStore);
  ViUInt32 list = 7;
  ViUInt32 count = 0;
  EXPECT_STATUS(Zor_GetLogicalNamesList(&list, &count), VI_SUCCESS);
  // The list cannot be returned as a 32-bit value, so the output is 0 while the count is still
  // filled in.
  EXPECT_EQ(list, 0u) << "a list does not fit 32 bits";
  // Only the two logical_names entries are counted. Session names such as "direct" are not.
  EXPECT_EQ(count, 2u);

  ZorLogicalNameEntry* names = nullptr;
  ASSERT_STATUS(Zor_NewLogicalNamesList(&names, &count), VI_SUCCESS);
  EXPECT_EQ(count, 2u);
  std::set<std::pair<std::string, bool>> read;
  // Indices start at 1. Index 3, past the count, succeeds with an empty name, which is skipped.
  // The name buffer starts as "x", so an index that left the buffer untouched would add a wrong
  // entry.
  for (ViInt32 i = 1; i <= 3; ++i) {
    ViChar name[32] = "x";
    ViBoolean simulated = 9;
    EXPECT_STATUS(Zor_GetNthLogicalName(names, i, name, sizeof name, &simulated), VI_SUCCESS);
    if (name[0] != '\0') read.emplace(name, simulated != VI_FALSE);
  }
  Zor_DisposeLogicalNamesList(names);
  EXPECT_EQ(read, (std::set<std::pair<std::string, bool>>{{"PSU1", true}, {"PSU_REAL", false}}))
      << "the flag tells whether the name opens its instrument simulated";
  // A null list pointer is refused, and the recorded error is then discarded.
  EXPECT_STATUS(Zor_NewLogicalNamesList(nullptr, &count), ZOR_ERROR_INVALID_PARAMETER);
  TakeErrorInfo(VI_NULL);
}

// A session with attributes of every type a store can set; writes are logged in order.
class DefaultSetupTest : public StoreTest {
 protected:
  static constexpr ViAttr kRange = 1200001, kLevel = 1200002, kEnabled = 1200003, kLabel = 1200004,
                          kCount = 1200005;

  // Function-local static, because WriteReal is a plain callback with no access to the fixture. It
  // is cleared once the attributes are set up.
  static std::vector<std::string>& Writes() {
    static std::vector<std::string> writes;
    return writes;
  }
  static ViStatus WriteReal(ViSession, ViSession, ViConstString channel, ViAttr id, ViReal64 value) {
    // Logged as "id/channel=value". std::to_string prints six decimals, so 30 appears as
    // "30.000000".
    Writes().push_back(std::to_string(id) + "/" + (channel != nullptr ? channel : "") + "=" + std::to_string(value));
    return VI_SUCCESS;
  }

  ViSession OpenWithAttributes() {
    const ViSession vi = Open("LogicalName=PSU1");
    // The channel table must exist before the channel-based MY_LEVEL is added.
    EXPECT_STATUS(Zor_BuildChannelTable(vi, "CH1,CH2", 0, 0), VI_SUCCESS);
    EXPECT_STATUS(Zor_AddAttributeViReal64(vi, kRange, "MY_RANGE", 8.0, 0, nullptr, WriteReal, nullptr, 0),
                  VI_SUCCESS);
    EXPECT_STATUS(Zor_AddAttributeViReal64(vi, kLevel, "MY_LEVEL", 0.0, ZOR_VAL_CHANNEL_BASED, nullptr, WriteReal,
                                           nullptr, 0),
                  VI_SUCCESS);
    EXPECT_STATUS(Zor_AddAttributeViBoolean(vi, kEnabled, "MY_ENABLED", VI_FALSE, 0, nullptr, nullptr), VI_SUCCESS);
    EXPECT_STATUS(Zor_AddAttributeViString(vi, kLabel, "MY_LABEL", "", 0, nullptr, nullptr), VI_SUCCESS);
    EXPECT_STATUS(Zor_AddAttributeViInt32(vi, kCount, "MY_COUNT", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
    // Clearing here keeps only the writes made by the default setup.
    Writes().clear();
    return vi;
  }

  // The store with `setup` as the default setup of PSU1's session (line 3 onwards).
  void WriteSetup(const std::string& setup) {
    WriteStore("[drivers.zdcp]\nmodule = \"libzdcp.so\"\nprefix = \"zdcp\"\n[sessions.s]\ndriver = \"zdcp\"\n"
               "simulate = false\n[sessions.s.default_setup]\n" +
               setup + "[logical_names]\nPSU1 = \"s\"\n");
  }
};

TEST_F(DefaultSetupTest, SetsTheStoredValuesInTheOrderWritten) {
  WriteSetup("my_range = 30\nMY_LEVEL = { CH2 = 1.5, CH1 = 2.5 }\nMY_ENABLED = true\nMY_LABEL = \"left\"\n"
             "MY_COUNT = 3\n");
  const ViSession vi = OpenWithAttributes();
  EXPECT_STATUS(Zor_ApplyDefaultSetup(vi), VI_SUCCESS);
  // Only the two real attributes have a write callback, so the log holds three writes. MY_LEVEL's
  // channels follow the file order, CH2 before CH1, and lowercase my_range matched MY_RANGE.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"1200001/=30.000000", "1200002/CH2=1.500000",
                                                "1200002/CH1=2.500000"}))
      << "the file's order, integers taken as reals, names ignoring case";
  EXPECT_TRUE(Boolean(vi, kEnabled));
  EXPECT_EQ(Text(vi, kLabel), "left");
  ViInt32 count = 0;
  EXPECT_STATUS(Zor_GetAttributeViInt32(vi, nullptr, kCount, 0, &count), VI_SUCCESS);
  EXPECT_EQ(count, 3);
}

TEST_F(DefaultSetupTest, RefusesWhatTheSessionCannotTake) {
  struct Case {
    const char* setup;
    ViStatus status;
    const char* elaboration;  // after the file's path
  };
  // 5000000000 exceeds the 32-bit maximum of 2147483647. An integer is not a boolean. CH9 is not
  // in the channel table, so the failure comes from setting the attribute and its text is not
  // checked.
  const Case cases[] = {
      {"NO_SUCH = 1\n", ZOR_ERROR_INVALID_DATA_COMPONENT,
       ":8: sessions.s.default_setup.NO_SUCH: the session has no attribute of that name"},
      {"MY_ENABLED = 1\n", ZOR_ERROR_INVALID_DATA_COMPONENT,
       ":8: sessions.s.default_setup.MY_ENABLED: must be true or false"},
      {"MY_COUNT = 5000000000\n", ZOR_ERROR_INVALID_DATA_COMPONENT,
       ":8: sessions.s.default_setup.MY_COUNT: must be a 32-bit integer"},
      {"MY_LEVEL = { CH9 = 1.0 }\n", ZOR_ERROR_UNKNOWN_REPCAP_NAME, nullptr},  // the pipeline's own failure
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup);
    WriteSetup(c.setup);
    const ViSession vi = OpenWithAttributes();
    const ViStatus status = Zor_ApplyDefaultSetup(vi);
    if (c.elaboration == nullptr) {
      EXPECT_LT(status, VI_SUCCESS);
      TakeErrorInfo(vi);
      continue;
    }
    EXPECT_STATUS(status, c.status);
    const test::ErrorInfo error = TakeErrorInfo(vi);
    EXPECT_EQ(error.primary, c.status);
    // For store errors the elaboration is the file path followed by ":<line>: <key>: <reason>".
    EXPECT_EQ(error.elaboration, path_ + c.elaboration);
  }
}

TEST_F(StoreTest, RunTimeDefinitionsLieAboveTheFileAndAreWrittenOut) {
  WriteStore(kStore);
  EXPECT_STATUS(Zor_DefineDriver("bench2", "libother.so", "other"), VI_SUCCESS);
  EXPECT_STATUS(Zor_DefineHardware("rack", "TCPIP::10.0.0.7::5025::SOCKET"), VI_SUCCESS);
  EXPECT_STATUS(Zor_DefineVInstr("rack_psu", "zdcp", "rack", "Simulate=1,Cache=0,DriverSetup=Model:B", "d", nullptr),
                VI_SUCCESS);
  EXPECT_STATUS(Zor_DefineLogicalName("PSU2", "rack_psu"), VI_SUCCESS);
  // A run-time definition hides the file's PSU1 until it is undefined.
  EXPECT_STATUS(Zor_DefineLogicalName("PSU1", "direct"), VI_SUCCESS) << "a definition replaces the file's";
  EXPECT_STATUS(Zor_DefineClass("PSU2", "bench2"), VI_SUCCESS);

  ViChar resource[256] = "";
  ViChar options[256] = "";
  EXPECT_STATUS(Zor_GetInfoFromResourceName("PSU2", "", resource, options, nullptr), VI_SUCCESS);
  EXPECT_STREQ(resource, "TCPIP::10.0.0.7::5025::SOCKET");
  EXPECT_STATUS(Zor_GetInfoFromResourceName("PSU1", "", resource, options, nullptr), VI_SUCCESS);
  EXPECT_STREQ(resource, "TCPIP::10.0.0.6::5025::SOCKET");
  const ViSession vi = Open("LogicalName=PSU2");
  EXPECT_TRUE(Boolean(vi, ZOR_ATTR_SIMULATE));
  EXPECT_FALSE(Boolean(vi, ZOR_ATTR_CACHE));
  EXPECT_EQ(Text(vi, ZOR_ATTR_DRIVER_SETUP), "Model:B");
  ClassDriverConfig config;
  // "psu2" finds the class defined as "PSU2", so class names ignore case.
  EXPECT_STATUS(FetchClassDriverConfig("psu2", &config), VI_SUCCESS);
  EXPECT_EQ(config.moduleFile + " " + config.prefix, "libother.so other");

  struct Refused {
    const char* name;
    ViStatus status;
    ViStatus got;
  };
  // The calls run in order while the array is built. Their errors are cleared together afterwards.
  const Refused refused[] = {
      {"unknown session", ZOR_ERROR_NAME_NOT_RESOLVED, Zor_DefineLogicalName("X", "nothing")},
      {"unknown driver", ZOR_ERROR_NAME_NOT_RESOLVED, Zor_DefineVInstr("v", "nothing", "", "", "", "")},
      {"bad options", ZOR_ERROR_UNKNOWN_OPTION_NAME, Zor_DefineVInstr("v", "zdcp", "", "Colour=1", "", "")},
      {"empty name", ZOR_ERROR_INVALID_PARAMETER, Zor_DefineHardware("", "ASRL1::INSTR")},
      {"unwritable file", ZOR_ERROR_STORE_SERIALIZE, Zor_WriteRunTimeDefinesToFile("/nonexistent/dir/x.toml")},
  };
  for (const Refused& r : refused) {
    EXPECT_STATUS(r.got, r.status) << r.name;
  }
  TakeErrorInfo(VI_NULL);

  // What is written reads back as a store that answers the same.
  const std::string written = dir_.path() + "/defines.toml";
  ASSERT_STATUS(Zor_WriteRunTimeDefinesToFile(written.c_str()), VI_SUCCESS);
  // rack_psu names the file's driver zdcp. A store that names an undefined driver is refused, so
  // this load can succeed only if zdcp is written out too.
  const LoadedStore loaded = LoadStoreFile(written);
  ASSERT_NE(loaded.snapshot, nullptr) << loaded.failure.elaboration;
  const std::optional<ResolvedName> psu2 = loaded.snapshot->Resolve("PSU2");
  ASSERT_TRUE(psu2);
  EXPECT_EQ(psu2->resource, "TCPIP::10.0.0.7::5025::SOCKET");
  EXPECT_EQ(psu2->defaults.driverSetup, "Model:B");
  EXPECT_EQ(psu2->defaults.simulate, true);
  EXPECT_EQ(loaded.snapshot->FindClassDriver("PSU2")->config.prefix, "other");

  Zor_UndefLogicalName("PSU2");
  // Undefined in lower case, so undefining also ignores case.
  Zor_UndefLogicalName("psu1");
  ViBoolean logical = VI_TRUE;
  EXPECT_STATUS(Zor_GetInfoFromResourceName("PSU2", "", resource, options, &logical), VI_SUCCESS);
  EXPECT_FALSE(logical);
  EXPECT_STATUS(Zor_GetInfoFromResourceName("PSU1", "", resource, options, nullptr), VI_SUCCESS);
  // With the definition gone, PSU1 resolves to bench_psu again and gets the first bench resource.
  EXPECT_STREQ(resource, "TCPIP::10.0.0.5::5025::SOCKET") << "the file's entry shows again";
}

TEST_F(StoreTest, SimulationDriversAndTheirSetups) {
  WriteStore(std::string(kStore) +
             "[simulation_drivers.sim]\nmodule = \"sim.so\"\nprefix = \"simp\"\ndefault_setup = \"Load:10\"\n"
             "[class_drivers.PSU1]\nmodule = \"libzdcp.so\"\nprefix = \"zdcp\"\nsimulation_driver = \"sim\"\n");
  ViSession sim = VI_NULL;
  // "SIM" finds the entry named "sim".
  EXPECT_STATUS(Zor_SimulationDriverNew("SIM", &sim), VI_SUCCESS);
  Keep(sim);
  ViSession none = VI_NULL;
  EXPECT_STATUS(Zor_SimulationDriverNew("nothing", &none), ZOR_ERROR_NAME_NOT_RESOLVED);
  EXPECT_EQ(none, VI_NULL);
  TakeErrorInfo(VI_NULL);

  std::string module, prefix, setup;
  // The class name psu1 leads to class_drivers.PSU1. Its simulation_driver "sim" supplies the
  // module, the prefix and the default setup.
  EXPECT_STATUS(FetchSimulationDriverModule(VI_NULL, &module, &prefix, "psu1", &setup), VI_SUCCESS);
  EXPECT_EQ(module + " " + prefix + " " + setup, "sim.so simp Load:10");
  // PSU_REAL has no class-driver entry, so no simulation driver is found.
  EXPECT_STATUS(FetchSimulationDriverModule(VI_NULL, &module, &prefix, "PSU_REAL", &setup),
                ZOR_ERROR_NOT_IN_COLLECTION);
  TakeErrorInfo(VI_NULL);

  const ViSession vi = Open("LogicalName=PSU1");
  EXPECT_STATUS(Zor_ApplySimulationDriverDefaultSetup(vi, "sim"), VI_SUCCESS);
  // The simulation driver's default setup is copied into the session's simulation setup.
  EXPECT_EQ(Data(vi).simulationSetup, "Load:10");
  EXPECT_STATUS(Zor_ApplySimulationDriverDefaultSetup(vi, "other"), ZOR_ERROR_NOT_IN_COLLECTION);
  EXPECT_EQ(TakeErrorInfo(vi).elaboration, path_ + ": simulation_drivers.other: is not defined");
}

// A driver asks for the resource and then opens its session on the name: both answers come
// from the version of the store the first one read, even when the file changes in between.
TEST_F(StoreTest, OneOpeningSeesOneVersionOfTheStore) {
  WriteStore(kStore);
  ViChar resource[256] = "";
  ViChar options[256] = "";
  // Afterwards `options` holds "LogicalName=PSU1" and is used for both openings below.
  EXPECT_STATUS(Zor_GetInfoFromResourceName("PSU1", "", resource, options, nullptr), VI_SUCCESS);
  std::string changed = kStore;
  // 13 is the length of "cache = false".
  changed.replace(changed.find("cache = false"), 13, "cache = true");
  WriteStore(changed);
  // The first opening still reads cache=false from the version the resource lookup used.
  EXPECT_FALSE(Boolean(Open(options), ZOR_ATTR_CACHE)) << "the version the resource came from";
  EXPECT_TRUE(Boolean(Open(options), ZOR_ATTR_CACHE)) << "the next opening asks the store again";
}

// Lookups while the file is replaced see one whole version or the other, never a failure.
TEST_F(StoreTest, AStoreReplacedWhileLookupsRun) {
  // Each version names resource "R<n>", so every good lookup returns a resource starting with 'R'.
  auto version = [](int n) {
    return "[drivers.d]\nmodule = \"d.so\"\nprefix = \"d\"\n[sessions.s]\ndriver = \"d\"\nresource = \"R" +
           std::to_string(n) + "\"\n[logical_names]\nX = \"s\"\n";
  };
  WriteStore(version(0));
  std::atomic<bool> done{false};
  std::atomic<int> faults{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 2; ++t) {
    readers.emplace_back([&] {
      while (!done) {
        ViChar resource[256] = "";
        ViChar options[256] = "";
        ViBoolean logical = VI_FALSE;
        const ViStatus status = Zor_GetInfoFromResourceName("X", "", resource, options, &logical);
        // A failed status, a name not reported as logical, or any other resource counts as a
        // fault.
        if (status != VI_SUCCESS || !logical || resource[0] != 'R') ++faults;
      }
    });
  }
  for (int n = 1; n <= 40; ++n) {
    // A new file renamed over the old one, as editors and zor-config replace it.
    const std::string next = dir_.Write("next.toml", version(n));
    ASSERT_EQ(std::rename(next.c_str(), path_.c_str()), 0);
    // The short pause lets readers run lookups between replacements.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  done = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(faults.load(), 0);
  ViChar resource[256] = "";
  ViChar options[256] = "";
  EXPECT_STATUS(Zor_GetInfoFromResourceName("X", "", resource, options, nullptr), VI_SUCCESS);
  // Once the readers have stopped, the next lookup returns the 40th version.
  EXPECT_STREQ(resource, "R40") << "the next lookup sees the last version";
}

}  // namespace
}  // namespace zor::config
