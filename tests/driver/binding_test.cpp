// Class-driver and simulation-driver binding against real driver modules loaded with the
// dynamic loader, with the configuration records a configuration store would deliver.
#include <dlfcn.h>

#include <chrono>
#include <future>
#include <string>

#include "driver/config_store.h"
#include "engine_test_support.h"

namespace zor::test {
namespace {

// Attribute id that the linked-session test registers on the specific session and then reads
// through the class session.
constexpr ViAttr kLevel = 1250001;
// Null-terminated name list handed to Zor_ClassDriverNew. Position 0 is "A" and position 1 is "B".
// The by-id and by-name tests show that the specific module exports only the A function, so any id
// that lands on "B" fails.
const char* const kFunctionNames[] = {"A", "B", nullptr};

// The records a configuration store would deliver.
class TestConfigSource final : public config::ConfigSource {
 public:
  // The name is ignored and only the `resolves` flag decides the answer. The flag starts false, so
  // a simulation-driver session opens only in a test that sets it.
  ViStatus ResolveLogicalName(const char*) override {
    return resolves ? VI_SUCCESS : ZOR_ERROR_CONFIG_SERVER_MISSING;
  }
  // Copies `classConfig` for any class name asked for, so each class session binds by whatever
  // record the test last edited.
  ViStatus FetchClassDriverConfig(const char*, config::ClassDriverConfig* config) override {
    *config = classConfig;
    return VI_SUCCESS;
  }
  // Any session gets the same module and the "Sdrv" prefix. By default that module is the specific
  // driver, so the simulation hooks are read from that same loaded module.
  ViStatus FetchSimulationDriverModule(ViSession, std::string* moduleFile, std::string* prefix) override {
    *moduleFile = simulationModule;
    *prefix = "Sdrv";
    return VI_SUCCESS;
  }

  bool resolves = false;
  config::ClassDriverConfig classConfig;
  // A test points this at a missing file to see the load failure name the module.
  std::string simulationModule = SPECIFIC_DRIVER_PATH;
};

// A hook the test module exports, found in the module the engine has loaded.
template <typename F>
F ModuleHook(const char* path, const char* name) {
  // RTLD_NOLOAD yields a handle only if the module is already loaded, so the hook comes from the
  // copy the engine itself loaded. A null handle means the engine has not loaded the module.
  void* module = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(module, nullptr) << path;
  F hook = module != nullptr ? reinterpret_cast<F>(dlsym(module, name)) : nullptr;
  // This dlclose drops only the reference taken by the dlopen above; the engine's own load keeps
  // the module mapped, so the returned hook stays callable.
  if (module != nullptr) dlclose(module);
  return hook;
}

class BindingTest : public EngineTest {
 protected:
  BindingTest() : EngineTest(First::kNone) {}
  void SetUp() override {
    EngineTest::SetUp();
    // Every test starts from a record that binds the specific driver module under prefix "Sdrv"
    // with a simulation setup. A test changes fields of `source_` before opening sessions.
    source_.classConfig.moduleFile = SPECIFIC_DRIVER_PATH;
    source_.classConfig.prefix = "Sdrv";
    source_.classConfig.simulationSetup = "Setup=1";
  }
  void TearDown() override {
    // The global source points at `source_`, which dies with the fixture. It is removed and the
    // store handle reset before the base teardown, so no later test reaches this one's source.
    config::InstallConfigSource(nullptr);
    Zor_AttachToConfigStoreHandle(0, 0);
    EngineTest::TearDown();
  }
  // A store is there from now on, answering with `source_`.
  void AttachStore() {
    // Handle 1 here and handle 0 in TearDown bracket the store. Tests that skip this call see
    // lookups end with ZOR_ERROR_CONFIG_SERVER_MISSING.
    Zor_AttachToConfigStoreHandle(1, 0);
    config::InstallConfigSource(&source_);
  }
  ViSession OpenClassSession(const char* classPrefix = "AbcDmm") {
    ViSession vi = VI_NULL;
    // The API takes a non-const ViConstString pointer, so the constant name array is cast.
    EXPECT_STATUS(Zor_ClassDriverNew("MyDmm", classPrefix, const_cast<ViConstString*>(kFunctionNames), &vi),
                  VI_SUCCESS);
    // The new handle goes through Keep, which also returns it to the caller.
    return Keep(vi);
  }
  std::string Text(ViSession vi, ViAttr id) {
    char text[256] = "";
    // A null channel reads the session-wide value; sizeof gives the engine the 256-byte bound of
    // the buffer.
    EXPECT_STATUS(Zor_GetAttributeViString(vi, nullptr, id, 0, sizeof text, text), VI_SUCCESS);
    return text;
  }

  TestConfigSource source_;
};

TEST_F(BindingTest, WithoutAStoreClassAndSimulationSessionsEndAtTheLookup) {
  // The output starts non-null, so each failing constructor is seen to reset it to VI_NULL.
  ViSession vi = 1234;
  EXPECT_EQ(Zor_ClassDriverNew("MyDmm", "AbcDmm", nullptr, &vi), ZOR_ERROR_CONFIG_SERVER_MISSING);
  EXPECT_EQ(vi, VI_NULL);
  // No session exists yet, so the failure is recorded under VI_NULL.
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_CONFIG_SERVER_MISSING);
  vi = 1234;
  EXPECT_EQ(Zor_ClassDriverNewWithOptions("MyDmm", "AbcDmm", nullptr, "Simulate=1", &vi),
            ZOR_ERROR_CONFIG_SERVER_MISSING);
  EXPECT_EQ(vi, VI_NULL);
  vi = 1234;
  EXPECT_EQ(Zor_SimulationDriverNew("MySim", &vi), ZOR_ERROR_CONFIG_SERVER_MISSING);
  EXPECT_EQ(vi, VI_NULL);
  // A null output pointer still yields the lookup failure, because the lookup comes first.
  EXPECT_EQ(Zor_SimulationDriverNew("MySim", nullptr), ZOR_ERROR_CONFIG_SERVER_MISSING);
}

TEST_F(BindingTest, ASuccessfulLookupBindsTheSpecificDriverAndSetsItsAttributes) {
  AttachStore();
  // The record's flag must come back unchanged through Zor_UseSpecificSimulation below.
  source_.classConfig.useSpecificSimulation = VI_FALSE;
  const ViSession vi = OpenClassSession();
  EXPECT_EQ(Text(vi, ZOR_ATTR_SPECIFIC_DRIVER_LOCATOR), SPECIFIC_DRIVER_PATH);
  EXPECT_EQ(Text(vi, ZOR_ATTR_SPECIFIC_DRIVER_PREFIX), "Sdrv");
  EXPECT_EQ(Text(vi, ZOR_ATTR_CLASS_DRIVER_PREFIX), "AbcDmm");
  EXPECT_EQ(Zor_UseSpecificSimulation(vi), VI_FALSE);
  EXPECT_EQ(Data(vi).simulationSetup, "Setup=1");
  // Non-null lock and unlock entries show that the binding looked them up in the specific module.
  EXPECT_NE(Data(vi).specificLockSession, nullptr);
  EXPECT_NE(Data(vi).specificUnlockSession, nullptr);
}

// Function ids follow the ordered array's position rule: -1 is the last name, -2 the first.
TEST_F(BindingTest, FunctionPointersById) {
  AttachStore();
  const ViSession vi = OpenClassSession();
  struct Case {
    ViInt32 id;
    bool found;
    const char* elaboration;
  };
  // Traced against {"A","B"}: 0 and -2 name A, which the module exports. 1 and -1 name B, which it
  // lacks, so the elaboration carries "B". 2, 7, -3 and INT32_MAX fall outside both names and
  // report "<Unknown>". Note the two spaces after the comma.
  const Case cases[] = {
      {0, true, ""},
      {1, false, "FunctionId: 1,  FunctionName: B"},
      {7, false, "FunctionId: 7,  FunctionName: <Unknown>"},
      {2, false, "FunctionId: 2,  FunctionName: <Unknown>"},
      {-1, false, "FunctionId: -1,  FunctionName: B"},
      {-2, true, ""},
      {-3, false, "FunctionId: -3,  FunctionName: <Unknown>"},
      {INT32_MAX, false, "FunctionId: 2147483647,  FunctionName: <Unknown>"},
  };
  for (const Case& c : cases) {
    // The output starts at a non-null value, so a failure is seen to set it to nullptr.
    ViAddr function = reinterpret_cast<ViAddr>(1);
    const ViStatus status = Zor_GetFunctionPtr(vi, c.id, &function);
    if (c.found) {
      EXPECT_STATUS(status, VI_SUCCESS) << c.id;
      ASSERT_NE(function, nullptr) << c.id;
      // The module's A returns 42, so calling the pointer proves it is the real export and not
      // just any address.
      EXPECT_EQ(reinterpret_cast<ViInt32 (*)()>(function)(), 42);
    } else {
      EXPECT_EQ(status, ZOR_ERROR_NOT_SUPPORTED) << c.id;
      EXPECT_EQ(function, nullptr) << c.id;
      EXPECT_EQ(TakeErrorInfo(vi).elaboration, c.elaboration) << c.id;
    }
  }
}

TEST_F(BindingTest, FunctionPointersByNameAndCapabilities) {
  AttachStore();
  const ViSession vi = OpenClassSession();
  ViAddr function = nullptr;
  // With VI_TRUE the bare "A" is found and with VI_FALSE the full "Sdrv_A" is found, so the flag
  // decides whether the specific prefix is added.
  EXPECT_STATUS(Zor_GetFunctionPtrByName(vi, "A", VI_TRUE, &function), VI_SUCCESS);
  EXPECT_NE(function, nullptr);
  function = nullptr;
  EXPECT_STATUS(Zor_GetFunctionPtrByName(vi, "Sdrv_A", VI_FALSE, &function), VI_SUCCESS);
  EXPECT_NE(function, nullptr);
  // A failed name lookup nulls the output and records only the name as given.
  EXPECT_EQ(Zor_GetFunctionPtrByName(vi, "B", VI_TRUE, &function), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(function, nullptr);
  EXPECT_EQ(TakeErrorInfo(vi).elaboration, "B");

  // The table ends at the entry with a null name. Ids 0 and -2 both resolve to A and are listed
  // under the table's own names, "A" and "First". Id 1 (B) is left out and clears allSupported.
  const ZorFunctionTableEntry both[] = {{0, "A"}, {-2, "First"}, {1, "B"}, {0, nullptr}};
  char capabilities[64] = "";
  ViBoolean allSupported = VI_TRUE;
  EXPECT_STATUS(Zor_ClassFunctionCapabilities(vi, both, capabilities, &allSupported), VI_SUCCESS);
  EXPECT_STREQ(capabilities, "A, First");
  EXPECT_EQ(allSupported, VI_FALSE);
  const ZorFunctionTableEntry onlyA[] = {{0, "A"}, {0, nullptr}};
  // Text already in the buffer is kept, and the found names follow after ", ".
  char appended[64] = "Init";
  EXPECT_STATUS(Zor_ClassFunctionCapabilities(vi, onlyA, appended, &allSupported), VI_SUCCESS);
  EXPECT_STREQ(appended, "Init, A");
  // The flag was false from the previous call and is now true, so the call writes it both ways.
  EXPECT_EQ(allSupported, VI_TRUE);

  // The flag starts true, so the unsupported call is seen to clear it as well as fail.
  allSupported = VI_TRUE;
  EXPECT_EQ(Zor_ClassAttributeCapabilities(vi, nullptr, nullptr, &allSupported), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(allSupported, VI_FALSE);
  EXPECT_EQ(TakeErrorInfo(vi).elaboration, "Zor_ClassAttributeCapabilities");
}

// Sessions that are not class sessions, and handles that name nothing.
TEST_F(BindingTest, SessionsWithoutABinding) {
  // An ordinary driver session with no class binding.
  const ViSession vi = OpenDriverSession("");
  ViAddr function = reinterpret_cast<ViAddr>(1);
  EXPECT_EQ(Zor_GetFunctionPtr(vi, 0, &function), ZOR_ERROR_NOT_CONNECTED);
  // A session with no class binding leaves the output alone. A lookup on a bound session that
  // fails nulls its output instead.
  EXPECT_EQ(function, reinterpret_cast<ViAddr>(1)) << "the output stays untouched";
  EXPECT_EQ(TakeErrorInfo(vi).elaboration, "The session is not initialized with the class driver.");
  // By name, an unbound session reports ZOR_ERROR_NOT_SUPPORTED with the name, not
  // ZOR_ERROR_NOT_CONNECTED.
  EXPECT_EQ(Zor_GetFunctionPtrByName(vi, "A", VI_TRUE, &function), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(TakeErrorInfo(vi).elaboration, "A");
  const ZorFunctionTableEntry table[] = {{0, "A"}, {0, nullptr}};
  char capabilities[16] = "";
  EXPECT_EQ(Zor_ClassFunctionCapabilities(vi, table, capabilities, nullptr), ZOR_ERROR_NOT_CONNECTED);
  // A handle that names no session fails each of these calls before any binding is examined.
  EXPECT_EQ(Zor_GetFunctionPtr(kNoSuchSession, 0, &function), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(Zor_GetFunctionPtrByName(kNoSuchSession, "A", VI_TRUE, &function),
            ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(Zor_ClassAttributeCapabilities(kNoSuchSession, nullptr, nullptr, nullptr),
            ZOR_ERROR_INVALID_SESSION_HANDLE);
  // With all arguments null the call still answers ZOR_ERROR_NOT_SUPPORTED.
  EXPECT_EQ(Zor_GetSimulationVInstrName(nullptr, nullptr, nullptr), ZOR_ERROR_NOT_SUPPORTED);
}

// What the configuration's kind asks for: the module itself, an adapter named after the class
// prefix (found through the loader's search path), or nothing.
TEST_F(BindingTest, BindingKindsAndModulesThatCannotBeBound) {
  AttachStore();
  struct Case {
    ViInt32 kind;
    const char* moduleFile;
    const char* classPrefix;
    ViStatus created;
    bool bound;
  };
  // Kind 0 loads moduleFile itself, and an empty path fails as an invalid path name. Kinds 1 and 2
  // ignore moduleFile and load "<class prefix>ComAdapter.so" or "<class prefix>DotNetAdapter.so".
  // Kind 7 creates a session with nothing bound.
  const Case cases[] = {
      {0, SPECIFIC_DRIVER_PATH, "AbcDmm", VI_SUCCESS, true},
      {1, "", "AbcDmm", VI_SUCCESS, true},                               // AbcDmmComAdapter.so
      {2, "", "AbcDmm", ZOR_ERROR_FILE_OPEN_FAILED, false},              // no AbcDmmDotNetAdapter.so
      {1, "", "XyzScope", ZOR_ERROR_FILE_OPEN_FAILED, false},            // no XyzScopeComAdapter.so
      {7, "", "AbcDmm", VI_SUCCESS, false},                              // bind nothing
      {0, "", "AbcDmm", ZOR_ERROR_INVALID_PATH_NAME, false},
      {0, "/nonexistent/driver.so", "AbcDmm", ZOR_ERROR_FILE_OPEN_FAILED, false},
      {0, BINDING_TEST_SOURCE, "AbcDmm", ZOR_ERROR_FILE_OPEN_FAILED, false},  // not a shared library
  };
  for (const Case& c : cases) {
    source_.classConfig.kind = c.kind;
    source_.classConfig.moduleFile = c.moduleFile;
    // Preset non-null so that a failed creation is seen to reset it.
    ViSession vi = 1234;
    EXPECT_EQ(Zor_ClassDriverNew("MyDmm", c.classPrefix, const_cast<ViConstString*>(kFunctionNames), &vi),
              c.created)
        << c.kind << " " << c.moduleFile;
    // Clears the recorded error so that a failure in one case does not carry into the next.
    Zor_ClearErrorInfo(VI_NULL);
    if (c.created < VI_SUCCESS) {
      EXPECT_EQ(vi, VI_NULL);
      continue;
    }
    Keep(vi);
    ViAddr function = nullptr;
    // A session created with nothing bound answers ZOR_ERROR_NOT_CONNECTED, as an unbound driver
    // session does.
    EXPECT_EQ(Zor_GetFunctionPtr(vi, 0, &function), c.bound ? VI_SUCCESS : ZOR_ERROR_NOT_CONNECTED) << c.kind;
    // The lock entry is set exactly when a module was bound.
    EXPECT_EQ(Data(vi).specificLockSession != nullptr, c.bound) << c.kind;
  }
}

// A module that cannot be loaded is named in the error, so that the user knows which entry of
// the store to mend: the class session's specific driver and the simulation driver alike.
TEST_F(BindingTest, AModuleThatCannotBeLoadedIsNamedInTheError) {
  AttachStore();
  source_.classConfig.moduleFile = "/nonexistent/specific.so";
  ViSession vi = 1234;
  EXPECT_EQ(Zor_ClassDriverNew("MyDmm", "AbcDmm", const_cast<ViConstString*>(kFunctionNames), &vi),
            ZOR_ERROR_FILE_OPEN_FAILED);
  EXPECT_EQ(vi, VI_NULL);
  ErrorInfo error = TakeErrorInfo(VI_NULL);
  EXPECT_EQ(error.primary, ZOR_ERROR_FILE_OPEN_FAILED);
  // Only the path is required somewhere in the elaboration; the wording around it is not fixed.
  EXPECT_NE(error.elaboration.find("/nonexistent/specific.so"), std::string::npos) << error.elaboration;

  // A plain driver session loads its simulation driver through FetchSimulationDriverModule, which
  // now returns the missing file.
  source_.simulationModule = "/nonexistent/simulation.so";
  const ViSession simulated = OpenDriverSession("");
  EXPECT_EQ(Zor_LoadSimulationDriver(simulated, nullptr, nullptr), ZOR_ERROR_FILE_OPEN_FAILED);
  error = TakeErrorInfo(simulated);
  EXPECT_EQ(error.primary, ZOR_ERROR_FILE_OPEN_FAILED);
  EXPECT_NE(error.elaboration.find("/nonexistent/simulation.so"), std::string::npos) << error.elaboration;
}

// A class session linked to its specific session reaches the specific driver's attributes, and
// locks the specific session through the specific driver's own LockSession.
TEST_F(BindingTest, ALinkedClassSessionLocksTheSpecificSessionThroughItsDriver) {
  AttachStore();
  const ViSession classVi = OpenClassSession();
  const ViSession specificVi = OpenDriverSession("");
  // The attribute exists only on the specific session, so a successful read through classVi must
  // go through the link.
  ASSERT_STATUS(Zor_AddAttributeViInt32(specificVi, kLevel, "Level", 5, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
  ASSERT_STATUS(Zor_SetSpecificDriverSession(classVi, specificVi), VI_SUCCESS);
  const auto lockCalls = ModuleHook<int (*)()>(SPECIFIC_DRIVER_PATH, "Sdrv_LockCalls");
  const auto unlockCalls = ModuleHook<int (*)()>(SPECIFIC_DRIVER_PATH, "Sdrv_UnlockCalls");
  const auto setLockResult = ModuleHook<void (*)(ViStatus)>(SPECIFIC_DRIVER_PATH, "Sdrv_SetLockResult");
  // These hooks are exported by the test module and read from the copy the engine loaded.
  ASSERT_TRUE(lockCalls && unlockCalls && setLockResult);

  // Counts are compared as differences, so lock calls made earlier in the process do not matter.
  const int locksBefore = lockCalls();
  const int unlocksBefore = unlockCalls();
  ViInt32 level = 0;
  EXPECT_STATUS(Zor_GetAttributeViInt32(classVi, nullptr, kLevel, 0, &level), VI_SUCCESS);
  EXPECT_EQ(level, 5);
  EXPECT_GT(lockCalls(), locksBefore);
  // Each lock taken for the read is matched by one unlock.
  EXPECT_EQ(lockCalls() - locksBefore, unlockCalls() - unlocksBefore);

  // A specific session that cannot be locked fails the call and leaves the class session free.
  const ViStatus refused = static_cast<ViStatus>(0xBFFC0001);
  // The module's LockSession now returns this status, and the attribute read must pass it back
  // unchanged.
  setLockResult(refused);
  EXPECT_EQ(Zor_GetAttributeViInt32(classVi, nullptr, kLevel, 0, &level), refused);
  // Restored at once, so later lock calls in this and other tests succeed.
  setLockResult(VI_SUCCESS);
  // Another thread locks the class session. If the refused read had left it locked, this thread
  // would block, so the wait below is bounded at five seconds.
  auto other = std::async(std::launch::async, [classVi] {
    ViBoolean held = VI_FALSE;
    const ViStatus locked = ZorSession_Lock(classVi, &held);
    if (locked >= VI_SUCCESS) ZorSession_Unlock(classVi, &held);
    return locked;
  });
  ASSERT_EQ(other.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "class session left locked";
  EXPECT_EQ(other.get(), VI_SUCCESS);
  EXPECT_STATUS(Zor_GetAttributeViInt32(classVi, nullptr, kLevel, 0, &level), VI_SUCCESS);
}

TEST_F(BindingTest, SimulationDriverIsLoadedOnceAndOpensAndClosesItsSession) {
  const ViSession vi = OpenDriverSession("");
  // Without a store the first load fails at the lookup and later loads are not retried.
  EXPECT_EQ(Zor_LoadSimulationDriver(vi, nullptr, nullptr), ZOR_ERROR_CONFIG_SERVER_MISSING);
  EXPECT_EQ(Zor_LoadSimulationDriver(vi, nullptr, nullptr), ZOR_ERROR_DRIVER_MODULE_NOT_FOUND);
  ViSession simulation = 99;
  // With no simulation driver the query fails and sets the output to 0, down from 99.
  EXPECT_EQ(Zor_GetSimulationSession(vi, &simulation), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(simulation, 0u);
  // Closing a simulation session that was never opened succeeds.
  EXPECT_STATUS(Zor_CloseSimulationSession(vi), VI_SUCCESS);
  ViAddr function = reinterpret_cast<ViAddr>(1);
  // A lookup with no driver loaded succeeds and gives a null pointer.
  EXPECT_STATUS(Zor_GetSimulationDriverFunctionPtr(vi, "SimulationInit", &function), VI_SUCCESS);
  EXPECT_EQ(function, nullptr);

  AttachStore();
  const ViSession simulated = OpenDriverSession("");
  // Set before loading, so the module's setup hook can show that this string reached the driver.
  Data(simulated).simulationSetup = "Noise=0.1";
  EXPECT_STATUS(Zor_LoadSimulationDriver(simulated, nullptr, nullptr), VI_SUCCESS);
  // A second load on a session that already has its driver succeeds as well.
  EXPECT_STATUS(Zor_LoadSimulationDriver(simulated, nullptr, nullptr), VI_SUCCESS);
  EXPECT_STATUS(Zor_GetSimulationSession(simulated, &simulation), VI_SUCCESS);
  // The session handle the module reports for its simulation. The close hook must receive the same
  // value below.
  EXPECT_EQ(simulation, 4242u);
  EXPECT_STREQ(ModuleHook<const char* (*)()>(SPECIFIC_DRIVER_PATH, "Sdrv_SimulationSetup")(), "Noise=0.1");
  EXPECT_STATUS(Zor_GetSimulationDriverFunctionPtr(simulated, "SimulationClose", &function), VI_SUCCESS);
  EXPECT_NE(function, nullptr);
  EXPECT_STATUS(Zor_CloseSimulationSession(simulated), VI_SUCCESS);
  EXPECT_EQ(ModuleHook<ViSession (*)()>(SPECIFIC_DRIVER_PATH, "Sdrv_ClosedSimulation")(), 4242u);
  // After closing, the session's record of its simulation session is back to 0.
  EXPECT_EQ(Data(simulated).simulationSession, 0u);
}

TEST_F(BindingTest, SimulationDriverSessionsOpenOnceTheStoreResolvesTheirName) {
  AttachStore();
  // Only once the name resolves does Zor_SimulationDriverNew create a session.
  source_.resolves = true;
  ViSession vi = VI_NULL;
  ASSERT_STATUS(Zor_SimulationDriverNew("MySim", &vi), VI_SUCCESS);
  Keep(vi);
  ViInt32 primary = -1;
  // Reading the primary-error attribute shows that the new handle is a working session.
  EXPECT_STATUS(Zor_GetAttributeViInt32(vi, nullptr, ZOR_ATTR_PRIMARY_ERROR, 0, &primary), VI_SUCCESS);
}

}  // namespace
}  // namespace zor::test
