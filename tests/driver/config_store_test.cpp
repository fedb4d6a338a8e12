/*
 * Exercises the configuration-store facade. A handle can be attached and read back, but every
 * lookup reports a missing config server whether or not a handle is attached, and every definition
 * call reports not supported. Resource names come back unchanged and are never logical.
 * Logical-name lists are built on the C heap and released through Zor_DisposeLogicalNamesList.
 * Each test reads TakeErrorInfo to show which calls leave a status in the thread's error record.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "driver/config_store.h"
#include "engine_test_support.h"

namespace zor::config {
namespace {

// The store needs no session: the fixture keeps the thread's record clean and detaches the
// store after each test.
class ConfigStoreTest : public test::EngineTest {
 protected:
  ConfigStoreTest() : EngineTest(First::kNone) {}
  void TearDown() override {
    // A handle of 0 counts as detached, so the next test starts with the getter reporting
    // ZOR_ERROR_CONFIG_SERVER_MISSING.
    Zor_AttachToConfigStoreHandle(0, 0);
    EngineTest::TearDown();
  }
};

TEST_F(ConfigStoreTest, StoreHandle) {
  ViUInt32 handle = 99;
  // With no handle attached the getter fails and still writes 0 over the caller's 99.
  EXPECT_EQ(Zor_GetConfigStoreHandle(&handle), ZOR_ERROR_CONFIG_SERVER_MISSING);
  EXPECT_EQ(handle, 0u);
  // A null output pointer succeeds even with no store, so only the pointer-filling path reports
  // the missing server.
  EXPECT_EQ(Zor_GetConfigStoreHandle(nullptr), VI_SUCCESS);

  // The second argument is accepted but has no visible effect: the getter hands back only the
  // first value.
  EXPECT_EQ(Zor_AttachToConfigStoreHandle(0x1234, 7), VI_SUCCESS);
  EXPECT_EQ(Zor_GetConfigStoreHandle(&handle), VI_SUCCESS);
  EXPECT_EQ(handle, 0x1234u);

  EXPECT_EQ(Zor_AttachToConfigStoreHandle(0, 0), VI_SUCCESS);
  handle = 99;
  EXPECT_EQ(Zor_GetConfigStoreHandle(&handle), ZOR_ERROR_CONFIG_SERVER_MISSING);
  EXPECT_EQ(handle, 0u);
  // Neither the missing-server failures nor the successes above leave anything in the thread's
  // error record.
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS) << "the facade's answers are not recorded";
}

TEST_F(ConfigStoreTest, HandleChangesFromSeveralThreads) {
  std::vector<std::thread> threads;
  for (ViUInt32 t = 1; t <= 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) {
        // Even iterations attach the thread's own number and odd ones detach, so four threads race
        // on one shared handle.
        Zor_AttachToConfigStoreHandle(i % 2 == 0 ? t : 0, 0);
        ViUInt32 handle = 99;
        const ViStatus status = Zor_GetConfigStoreHandle(&handle);
        // Whoever attached last: a handle of one of the threads, or none.
        if (status == VI_SUCCESS) {
          // Any successful read must see a whole value that one of the threads attached, never a
          // number outside 1 to 4.
          EXPECT_TRUE(handle >= 1 && handle <= 4) << handle;
        } else {
          EXPECT_EQ(status, ZOR_ERROR_CONFIG_SERVER_MISSING);
          EXPECT_EQ(handle, 0u);
        }
        // Resolution fails on every iteration, whichever handle happens to be attached.
        EXPECT_EQ(ResolveLogicalName("MyDmm"), ZOR_ERROR_CONFIG_SERVER_MISSING);
      }
    });
  }
  for (auto& thread : threads) thread.join();
}

TEST_F(ConfigStoreTest, EveryLookupFindsNoStoreAttachedOrNot) {
  // The first pass runs with the store detached and the second with an arbitrary handle attached,
  // and both must give identical results.
  for (const ViUInt32 attached : {0u, 0x77u}) {
    SCOPED_TRACE(attached);
    Zor_AttachToConfigStoreHandle(attached, 0);
    ViUInt32 list = 5;
    ViUInt32 count = 5;
    EXPECT_EQ(Zor_GetLogicalNamesList(&list, &count), ZOR_ERROR_CONFIG_SERVER_MISSING);
    // On failure the list and the count are zeroed, not left at 5.
    EXPECT_EQ(list, 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(Zor_GetLogicalNamesList(nullptr, nullptr), ZOR_ERROR_CONFIG_SERVER_MISSING);

    EXPECT_EQ(ResolveLogicalName("MyDmm"), ZOR_ERROR_CONFIG_SERVER_MISSING);
    ClassDriverConfig config;
    config.prefix = "untouched";
    EXPECT_EQ(FetchClassDriverConfig("MyDmm", &config), ZOR_ERROR_CONFIG_SERVER_MISSING);
    // Unlike the list outputs, a failed fetch leaves the config untouched.
    EXPECT_EQ(config.prefix, "untouched");
    EXPECT_EQ(ApplyDefaultSetup("MyDmm"), ZOR_ERROR_CONFIG_SERVER_MISSING);
    EXPECT_EQ(FetchSimulationDefaultSetup("Setup"), ZOR_ERROR_CONFIG_SERVER_MISSING);
    std::string module = "m";
    std::string prefix = "p";
    EXPECT_EQ(FetchSimulationDriverModule(1, &module, &prefix), ZOR_ERROR_CONFIG_SERVER_MISSING);
    // Module and prefix keep their old values, so the concatenation stays "mp".
    EXPECT_EQ(module + prefix, "mp");
    // Only this question turns the missing store into an answer.
    bool isLogical = true;
    EXPECT_EQ(LookUpResourceName("MyDmm", &isLogical, &module), VI_SUCCESS);
    EXPECT_FALSE(isLogical);
    // The failures above, like the successes, record nothing in the thread's error record.
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);
  }
}

TEST_F(ConfigStoreTest, DefinitionsAreNotSupportedAndRecordNothing) {
  EXPECT_EQ(Zor_DefineVInstr("v", "d", "r", "o", "x", "y"), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(Zor_DefineLogicalName("l", "v"), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(Zor_DefineClass("c", "p"), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(Zor_DefineHardware("h", "r"), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(Zor_DefineDriver("d", "m", "p"), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(Zor_WriteRunTimeDefinesToFile("file"), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(Zor_GetZorIniDir(nullptr), ZOR_ERROR_NOT_SUPPORTED);
  EXPECT_EQ(Zor_SetZorIniDir("dir"), ZOR_ERROR_NOT_SUPPORTED);
  // The Undef calls return nothing the test checks, and a null class name is accepted; the final
  // check shows that none of them records an error.
  Zor_UndefVInstr("v");
  Zor_UndefLogicalName("l");
  Zor_UndefClass(nullptr);
  Zor_UndefDriver("d");
  Zor_UndefHardware("h");
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);
}

// A list as a store would hand it out: entries and names from the process heap.
ZorLogicalNameEntry* NewList(std::initializer_list<std::pair<const char*, ViBoolean>> entries) {
  // One more entry than requested is allocated and zeroed by calloc, so it ends the list;
  // NewList({}) yields only that terminator.
  auto* list = static_cast<ZorLogicalNameEntry*>(std::calloc(entries.size() + 1, sizeof(ZorLogicalNameEntry)));
  std::size_t i = 0;
  for (const auto& [name, flag] : entries) {
    list[i].name = strdup(name);
    list[i].flag = flag;
    ++i;
  }
  return list;
}

TEST_F(ConfigStoreTest, NthLogicalName) {
  ZorLogicalNameEntry* list = NewList({{"FirstDmm", VI_TRUE}, {"Scope", VI_FALSE}});
  char buffer[32];
  ViBoolean flag = 99;

  // Indexes start at 1. A buffer of size n receives at most n-1 characters plus the terminator, so
  // size 4 gives "Fir" and size 1 gives "". Sizes of 0 or below write nothing, yet the flag is
  // still set. An index past the end succeeds with an empty text and leaves the flag untouched.
  const struct {
    ViInt32 index;
    ViInt32 bufferSize;
    ViStatus status;
    const char* text;
    ViBoolean flag;  // 99: untouched
  } cases[] = {
      {1, sizeof buffer, VI_SUCCESS, "FirstDmm", VI_TRUE},
      {2, sizeof buffer, VI_SUCCESS, "Scope", VI_FALSE},
      {1, 4, VI_SUCCESS, "Fir", VI_TRUE},       // cut to the buffer
      {1, 1, VI_SUCCESS, "", VI_TRUE},
      {1, 0, VI_SUCCESS, "unchanged", VI_TRUE},  // no room: nothing written
      {1, -5, VI_SUCCESS, "unchanged", VI_TRUE},
      {3, sizeof buffer, VI_SUCCESS, "", 99},   // past the end: empty, flag untouched
      {300, sizeof buffer, VI_SUCCESS, "", 99},
      {0, sizeof buffer, ZOR_ERROR_INDEX_ONE_BASED, "", 99},
      {-1, sizeof buffer, ZOR_ERROR_INDEX_ONE_BASED, "", 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.bufferSize));
    std::strcpy(buffer, "unchanged");
    flag = 99;
    EXPECT_EQ(Zor_GetNthLogicalName(list, c.index, buffer, c.bufferSize, &flag), c.status);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(flag, c.flag);
    // In each case the recorded primary status equals the returned status.
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, c.status);
  }
  // Optional outputs.
  EXPECT_EQ(Zor_GetNthLogicalName(list, 2, buffer, sizeof buffer, nullptr), VI_SUCCESS);
  EXPECT_STREQ(buffer, "Scope");
  // A null buffer with a nonzero size is accepted, and the flag is still written.
  EXPECT_EQ(Zor_GetNthLogicalName(list, 2, nullptr, 10, &flag), VI_SUCCESS);
  EXPECT_EQ(flag, VI_FALSE);
  EXPECT_EQ(Zor_GetNthLogicalName(list, 1, nullptr, 0, nullptr), VI_SUCCESS);

  // No list: the buffer is emptied first, then the failure recorded.
  std::strcpy(buffer, "unchanged");
  // Without a list the call fails, but a supplied buffer is emptied first.
  EXPECT_EQ(Zor_GetNthLogicalName(nullptr, 1, buffer, sizeof buffer, &flag), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Zor_GetNthLogicalName(nullptr, 1, nullptr, 10, nullptr), ZOR_ERROR_INVALID_PARAMETER);

  Zor_DisposeLogicalNamesList(list);
  // Disposing a null list is accepted.
  Zor_DisposeLogicalNamesList(nullptr);
  Zor_DisposeLogicalNamesList(NewList({}));
}

TEST_F(ConfigStoreTest, ResourceNamesAreNeverLogicalNames) {
  char resource[256];
  char options[256];
  ViBoolean isLogical = 99;
  EXPECT_EQ(Zor_GetInfoFromResourceName("GPIB0::22::INSTR", "Simulate=1", resource, options, &isLogical),
            VI_SUCCESS);
  EXPECT_STREQ(resource, "GPIB0::22::INSTR");
  EXPECT_STREQ(options, "Simulate=1");
  // The name passes straight through, so the flag reports a physical resource.
  EXPECT_EQ(isLogical, VI_FALSE);

  // Even a handle attached changes nothing; NULL options give an empty text; the flag is optional.
  Zor_AttachToConfigStoreHandle(5, 0);
  // The flag pointer may be null.
  EXPECT_EQ(Zor_GetInfoFromResourceName("MyDmm", nullptr, resource, options, nullptr), VI_SUCCESS);
  EXPECT_STREQ(resource, "MyDmm");
  EXPECT_STREQ(options, "");

  // Both texts are cut to 255 characters.
  const std::string longResource(300, 'r');
  const std::string longOptions(400, 'o');
  EXPECT_EQ(Zor_GetInfoFromResourceName(longResource.c_str(), longOptions.c_str(), resource, options,
                                        &isLogical),
            VI_SUCCESS);
  // The buffers hold 256 bytes, which leaves room for 255 characters plus the terminator.
  EXPECT_EQ(std::string(resource), longResource.substr(0, 255));
  EXPECT_EQ(std::string(options), longOptions.substr(0, 255));
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);

  const struct {
    const char* resourceName;
    char* newResource;
    char* newOptions;
    const char* elaboration;
  } nulls[] = {
      {nullptr, resource, options, "Null string for Resource Name."},
      {nullptr, nullptr, nullptr, "Null string for Resource Name."},
      {"r", nullptr, options, "Null address for New Resource Name"},
      {"r", nullptr, nullptr, "Null address for New Resource Name"},
      {"r", resource, nullptr, "Null address for New Option String"},
  };
  // The null resource name is checked first and the new-resource buffer second, so a call with
  // every pointer null names the resource name. A failed call leaves both the buffer and the flag
  // untouched.
  for (const auto& n : nulls) {
    SCOPED_TRACE(n.elaboration);
    std::strcpy(resource, "unchanged");
    isLogical = 99;
    EXPECT_EQ(Zor_GetInfoFromResourceName(n.resourceName, "o", n.newResource, n.newOptions, &isLogical),
              ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_STREQ(resource, "unchanged");
    EXPECT_EQ(isLogical, 99);
    const test::ErrorInfo error = TakeErrorInfo(VI_NULL);
    EXPECT_EQ(error.primary, ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(error.elaboration, n.elaboration);
  }
}

TEST_F(ConfigStoreTest, SpyingIsOnForEveryLogicalName) {
  // Empty and null names also report spying on.
  for (const char* name : {"MyDmm", "", static_cast<const char*>(nullptr)}) {
    ViBoolean spying = VI_FALSE;
    EXPECT_EQ(Zor_GetSpyingFromLogicalName(name, &spying), VI_SUCCESS);
    EXPECT_EQ(spying, VI_TRUE);
  }
  // A null output pointer is accepted.
  EXPECT_EQ(Zor_GetSpyingFromLogicalName("MyDmm", nullptr), VI_SUCCESS);
}

}  // namespace
}  // namespace zor::config
