// The init-and-get-error wrappers against real driver libraries: the candidate file names,
// drivers that fail or lack entry points, the 512-character message buffer, and the registry
// under several threads.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine_test_support.h"

namespace zor::test {
namespace {

constexpr std::size_t kMessageSize = 512;

struct Opened {
  ViStatus status = 1;
  ViSession vi = 1234;
  std::string message;
};

Opened Open(const std::string& library, const char* resource = "GPIB::1", const char* prefix = "wd") {
  Opened opened;
  char message[kMessageSize + 8];
  std::memset(message, '#', sizeof message);
  message[0] = '\0';
  Zor_InitWithOptionsAndGetError(const_cast<ViRsrc>(resource), "", prefix, library.c_str(), VI_FALSE, VI_FALSE,
                                 &opened.status, message, &opened.vi);
  EXPECT_EQ(std::string(message + kMessageSize, 8), "########") << "written past 512 characters";
  opened.message = message;
  return opened;
}

struct Closed {
  ViStatus status = 1;
  std::string message = "untouched";
};

Closed Close(ViSession vi) {
  Closed closed;
  char message[kMessageSize] = "untouched";
  Zor_CloseAndGetError(vi, &closed.status, message);
  closed.message = message;
  return closed;
}

// The test libraries are found by name, through this program's run path: a directory name
// must not take part in the "_32"/"_64" rules.
// The library is tried as named, then by the second candidate of its name.
TEST(InitAndGetError, CandidateFileNames) {
  struct Case {
    std::string library;
    bool opens;
  };
  const Case cases[] = {
      {"libwrapdrv.so", true},
      {"libwrapdrv_64.so", true},     // _32 in its place (absent), then without it
      {"libwrapdrv_32.so", true},     // as named (absent), then without _32
      {"libwrapalt.so", true},        // as named (absent), then libwrapalt_32.so
      {"libwrapboth_32_64.so", true}, // libwrapboth_32_32.so (absent), then libwrapboth.so
      {"libnothere.so", false},
      {"libnothere", false},
  };
  for (const Case& c : cases) {
    const Opened opened = Open(c.library);
    if (c.opens) {
      EXPECT_STATUS(opened.status, VI_SUCCESS) << c.library << ": " << opened.message;
      EXPECT_NE(opened.vi, VI_NULL);
      EXPECT_STATUS(Close(opened.vi).status, VI_SUCCESS);
    } else {
      EXPECT_EQ(opened.status, ZOR_ERROR_DRIVER_MODULE_LOAD_FAILED) << c.library;
      EXPECT_EQ(opened.vi, VI_NULL);
      EXPECT_EQ(opened.message,
                "Check that the library name (" + c.library + ") and prefix (wd) are correct.");
    }
  }
}

TEST(InitAndGetError, LibrariesThatCannotServe) {
  const std::string library = "libwrapnoerr.so";  // lacks wd_GetError
  for (const std::string& name : {library, std::string(BINDING_TEST_SOURCE), std::string("libwrapdrv.so")}) {
    const char* prefix = name == "libwrapdrv.so" ? "zz" : "wd";  // the last has no zz_ functions
    const Opened opened = Open(name, "GPIB::1", prefix);
    EXPECT_EQ(opened.status, ZOR_ERROR_DRIVER_MODULE_LOAD_FAILED) << name;
    EXPECT_EQ(opened.vi, VI_NULL);
  }
  // Missing and empty names are refused like a library that cannot be loaded.
  for (const char* prefix : {static_cast<const char*>(nullptr), "", " "}) {
    const Opened opened = Open("libwrapdrv.so", "GPIB::1", prefix);
    EXPECT_EQ(opened.status, ZOR_ERROR_DRIVER_MODULE_LOAD_FAILED) << (prefix != nullptr ? prefix : "NULL");
    EXPECT_EQ(opened.vi, VI_NULL);
  }
  EXPECT_EQ(Open("").status, ZOR_ERROR_DRIVER_MODULE_LOAD_FAILED);
  // Names too long for the message are cut inside the 512 characters.
  const std::string longName = std::string(700, 'n') + ".so";
  const Opened opened = Open(longName);
  EXPECT_EQ(opened.status, ZOR_ERROR_DRIVER_MODULE_LOAD_FAILED);
  EXPECT_EQ(opened.message.size(), kMessageSize - 1);
}

TEST(InitAndGetError, DriverFailuresComeWithTheDriversText) {
  const std::string library = "libwrapdrv.so";
  struct Case {
    const char* resource;
    ViStatus status;
    std::string message;
  };
  const Case cases[] = {
      {"fail", static_cast<ViStatus>(0xBFFC0011), "The instrument did not answer *IDN?."},
      {"silent", static_cast<ViStatus>(0xBFFC0011), ""},
      {"overlong", static_cast<ViStatus>(0xBFFC0012), std::string(kMessageSize - 1, 'x')},
  };
  for (const Case& c : cases) {
    const Opened opened = Open(library, c.resource);
    EXPECT_EQ(opened.status, c.status) << c.resource;
    EXPECT_EQ(opened.vi, VI_NULL) << c.resource;
    EXPECT_EQ(opened.message, c.message) << c.resource;
  }
}

TEST(InitAndGetError, ClosingAsTheRegistryKnowsIt) {
  const Opened opened = Open("libwrapdrv.so");
  ASSERT_STATUS(opened.status, VI_SUCCESS);
  Closed closed = Close(opened.vi);
  EXPECT_EQ(closed.status, VI_SUCCESS);
  EXPECT_EQ(closed.message, "");
  closed = Close(opened.vi);
  EXPECT_EQ(closed.status, ZOR_ERROR_NOT_CONNECTED);
  EXPECT_EQ(closed.message, "The session was not initialized with Zor_InitWithOptionsAndGetError.");
  closed = Close(VI_NULL);
  EXPECT_EQ(closed.status, 1) << "nothing is written for VI_NULL";
  EXPECT_EQ(closed.message, "untouched");

  // A close that reports a warning hands over the code and text the driver's GetError tells.
  const Opened failing = Open("libwrapdrv.so", "closefail");
  ASSERT_STATUS(failing.status, VI_SUCCESS);
  closed = Close(failing.vi);
  EXPECT_EQ(closed.status, static_cast<ViStatus>(0xBFFC0001));
  EXPECT_EQ(closed.message, "Close failed.");
}

TEST(InitAndGetError, TheRegistryUnderSeveralThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) {
        // Session numbers of the threads never meet, however often the library is reloaded.
        const std::string resource = "id:" + std::to_string(10000 * (t + 1) + i);
        const Opened opened = Open("libwrapdrv.so", resource.c_str());
        EXPECT_EQ(opened.status, VI_SUCCESS);
        EXPECT_EQ(Close(opened.vi).status, VI_SUCCESS);
        EXPECT_EQ(Close(opened.vi).status, ZOR_ERROR_NOT_CONNECTED);
      }
    });
  }
  for (auto& thread : threads) thread.join();
}

}  // namespace
}  // namespace zor::test
