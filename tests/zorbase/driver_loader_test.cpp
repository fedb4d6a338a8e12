/*
 * Tests the driver loader, which opens a driver module and finds its functions either by a short
 * name, with the loader's prefix added, or by a complete name. Each fixture test gets a loader for
 * TEST_DRIVER_PATH with prefix "ab12" and disposes it afterwards. A name that is not found is not
 * an error: the status is 0 and the output is null. Null outputs, unopenable files and a null
 * prefix are errors.
 */
#include <gtest/gtest.h>

#include "zor.h"
#include "zorbase.h"

namespace zor::test {
namespace {

class DriverLoaderTest : public ::testing::Test {
 protected:
  // The short name "init" and the complete name "ab12_init" must give the same address, so the
  // loader joins the prefix and the short name with an underscore.
  void SetUp() override { ASSERT_EQ(ZorDriverLoader_New(TEST_DRIVER_PATH, "ab12", &loader_), 0); }
  void TearDown() override { ZorDriverLoader_Dispose(loader_); }
  ViAddr loader_ = nullptr;
};

TEST_F(DriverLoaderTest, PrefixedAndCompleteNamesFindTheSameFunction) {
  ViAddr byPrefix = nullptr;
  ViAddr byComplete = nullptr;
  ASSERT_EQ(ZorDriverLoader_GetFunctionPtr(loader_, "init", &byPrefix), 0);
  ASSERT_EQ(ZorDriverLoader_GetFunctionPtrByCompleteName(loader_, "ab12_init", &byComplete), 0);
  ASSERT_NE(byPrefix, nullptr);
  EXPECT_EQ(byPrefix, byComplete);
  // The test driver's ab12_init takes no arguments and returns 1, so calling it shows the address
  // is the real function and not just a non-null value.
  EXPECT_EQ(reinterpret_cast<int (*)()>(byPrefix)(), 1);
}

TEST_F(DriverLoaderTest, MissingNamesAreNotErrors) {
  struct Case {
    bool complete;
    const char* name;
  };
  // A complete-name lookup adds no prefix, so plain "init" is not found there. Names are matched
  // with case, and a null name counts as not found.
  const Case cases[] = {
      {false, "missing"}, {false, "INIT"},       {false, nullptr},  // lookups are case-sensitive
      {true, "init"},     {true, "ab12_Init"},   {true, nullptr},
  };
  for (const auto& c : cases) {
    // A non-null value is written in first, so the check below shows the call wrote null and did
    // not leave the output alone.
    ViAddr found = reinterpret_cast<ViAddr>(0x1);
    const ViStatus status = c.complete
                                ? ZorDriverLoader_GetFunctionPtrByCompleteName(loader_, c.name, &found)
                                : ZorDriverLoader_GetFunctionPtr(loader_, c.name, &found);
    EXPECT_EQ(status, 0) << (c.name ? c.name : "(null)");
    EXPECT_EQ(found, nullptr) << (c.name ? c.name : "(null)");
  }
}

TEST_F(DriverLoaderTest, NullOutputs) {
  EXPECT_EQ(ZorDriverLoader_GetFunctionPtr(loader_, "init", nullptr), ZOR_ERROR_NULL_POINTER);
  EXPECT_EQ(ZorDriverLoader_GetFunctionPtrByCompleteName(loader_, "ab12_init", nullptr), ZOR_ERROR_NULL_POINTER);
}

TEST(DriverLoader, NewFailures) {
  EXPECT_EQ(ZorDriverLoader_New(TEST_DRIVER_PATH, "ab12", nullptr), ZOR_ERROR_NULL_POINTER);
  // A path that does not exist, an empty path and a null path all fail the same way, and each
  // clears the output the caller passed.
  for (const char* file : {"/no/such/driver.so", "", static_cast<const char*>(nullptr)}) {
    ViAddr loader = reinterpret_cast<ViAddr>(0x1);
    EXPECT_EQ(ZorDriverLoader_New(file, "ab12", &loader), ZOR_ERROR_FILE_OPEN_FAILED);
    EXPECT_EQ(loader, nullptr);
  }
  ViAddr loader = reinterpret_cast<ViAddr>(0x1);
  // A valid file with a null prefix is refused as a null pointer, and the output is still set to
  // null.
  EXPECT_EQ(ZorDriverLoader_New(TEST_DRIVER_PATH, nullptr, &loader), ZOR_ERROR_NULL_POINTER);
  EXPECT_EQ(loader, nullptr);
  // Disposing a null loader must simply return.
  ZorDriverLoader_Dispose(nullptr);
}

}  // namespace
}  // namespace zor::test
