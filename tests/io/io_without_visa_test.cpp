// Instrument I/O in a process where the loader finds no VISA library by name, and then finds
// one: every call that needs VISA fails with VI_ERROR_SYSTEM_ERROR until the library appears.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "loader_spy.h"
#include "zor.h"

namespace zor::test {
namespace {

// One VISA-dependent entry point: a name for the trace, a call on a given driver session, and
// whether a failure is recorded in that session's error info (records) or not.
struct Call {
  const char* name;
  std::function<ViStatus(ViSession vi)> call;
  bool records;  // on the session
};

unsigned char gBytes[16] = "abc";
const char* gFile = nullptr;
// Stays 0 for the pass without the library and is set to 10 before the pass with it, matching the
// ten bytes SetUp writes to the file.
ViInt32 gExpectedCount = 0;  // what the file transfers report

// Built once on first use; the order matters, because the simulation pass runs only the first four
// entries, the raw reads and writes.
const std::vector<Call>& VisaCalls() {
  static const std::vector<Call> calls = {
      {"Zor_viWrite", [](ViSession vi) { return Zor_viWrite(vi, gBytes, 3, nullptr); }, true},
      {"Zor_viRead", [](ViSession vi) { return Zor_viRead(vi, 16, gBytes, nullptr); }, true},
      {"Zor_WriteInstrData", [](ViSession vi) { return Zor_WriteInstrData(vi, "x"); }, true},
      {"Zor_ReadInstrData", [](ViSession vi) { return Zor_ReadInstrData(vi, 16, gBytes, nullptr); },
       true},
      {"Zor_ReadToFile",
       [](ViSession vi) {
         ViInt32 count = -1;
         // The count is checked inside the call, so each pass can expect its own value through
         // gExpectedCount.
         const ViStatus status = Zor_ReadToFile(vi, gFile, 10, 1, &count);
         EXPECT_EQ(count, gExpectedCount);
         return status;
       },
       true},
      {"Zor_WriteFromFile",
       [](ViSession vi) {
         ViInt32 count = -1;
         const ViStatus status = Zor_WriteFromFile(vi, gFile, 10, 0, &count);
         EXPECT_EQ(count, gExpectedCount);
         return status;
       },
       true},
      {"Zor_BufWrite", [](ViSession) { return Zor_BufWrite(5, gBytes, 3, nullptr); }, false},
  };
  return calls;
}

class WithoutVisa : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test relies on the loader finding no VISA library at first, so a process that already
    // has one loaded cannot run it.
    if (LoadedFakeVisa() != nullptr) GTEST_SKIP() << "a VISA library is loaded in this process";
    char path[] = "/tmp/zor-novisa-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Exactly ten bytes, so the ten-byte file transfers move the whole file once the library is
    // bound.
    ASSERT_EQ(write(fd, "0123456789", 10), 10);
    close(fd);
    file_ = path;
    gFile = file_.c_str();
    ASSERT_EQ(Zor_SpecificDriverNew("io02", "", &vi_), VI_SUCCESS);
    // Drops any error info left without a session, so the checks below see only what the calls
    // record.
    Zor_ClearErrorInfo(VI_NULL);
  }
  void TearDown() override {
    Zor_Dispose(vi_);
    std::remove(file_.c_str());
  }
  ViSession vi_ = VI_NULL;
  std::string file_;
};

TEST_F(WithoutVisa, EveryCallFailsWithTheSystemErrorUntilTheLibraryAppears) {
  for (const Call& c : VisaCalls()) {
    SCOPED_TRACE(c.name);
    // The attempt counter must rise on every call: a failed load is retried each time.
    const int attempts = VisaLoadAttempts();
    EXPECT_EQ(c.call(vi_), VI_ERROR_SYSTEM_ERROR);
    EXPECT_GT(VisaLoadAttempts(), attempts);
    // Zor_BufWrite takes a bare VISA session rather than the driver session, so the driver
    // session's error info stays empty for it.
    EXPECT_EQ(TakeErrorInfo(vi_).primary, c.records ? VI_ERROR_SYSTEM_ERROR : VI_SUCCESS);
  }
  char message[256] = "";
  // Without a library, the message lookup answers with a warning and a fixed text.
  EXPECT_EQ(Zor_GetErrorMessage(static_cast<ViStatus>(0xBFFF0011), message), VI_WARN_UNKNOWN_STATUS);
  EXPECT_STREQ(message, "Unknown status code");

  // A simulating session needs no VISA for the raw calls.
  ASSERT_EQ(Zor_SetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_SIMULATE, 0, VI_TRUE), VI_SUCCESS);
  // The file transfers and Zor_BufWrite are not tried here.
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(VisaCalls()[i].name);
    EXPECT_EQ(VisaCalls()[i].call(vi_), VI_SUCCESS);
  }
  // Simulation is switched off again so the last pass reaches the library.
  ASSERT_EQ(Zor_SetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_SIMULATE, 0, VI_FALSE), VI_SUCCESS);

  // The library turns up: the next calls bind it and succeed.
  void* installed = dlopen(FAKE_VISA_PATH, RTLD_NOW | RTLD_LOCAL);
  // Loading it here only makes the library present in the process; the calls below are expected to
  // bind it themselves.
  ASSERT_NE(installed, nullptr) << dlerror();
  FakeVisaState* fake = LoadedFakeVisa();
  ASSERT_NE(fake, nullptr);
  fake->modelled = 1;
  // Modelled with a large readLength so the 16-byte reads and the ten-byte file read all get data.
  fake->readLength = 1u << 20;
  gExpectedCount = 10;
  for (const Call& c : VisaCalls()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(vi_), VI_SUCCESS);
  }
  EXPECT_EQ(Zor_GetErrorMessage(static_cast<ViStatus>(0xBFFF0011), message), VI_SUCCESS);
  // The fake's own description text shows that the message now comes from the bound library.
  EXPECT_EQ(std::string(message), "fake description of " + std::to_string(ViStatus(0xBFFF0011)));
  dlclose(installed);
}

}  // namespace
}  // namespace zor::test
