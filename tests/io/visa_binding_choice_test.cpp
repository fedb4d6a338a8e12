// The VISA binding when ZOR_VISA_LIBRARY names the library: that one is bound, and the loader
// is never asked for "libvisa.so".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "io/base/visa_binding.h"
#include "loader_spy.h"
#include "zor.h"

namespace zor {
namespace {

TEST(VisaBindingChosenLibrary, BindsTheNamedLibraryOnly) {
  const char* chosen = std::getenv("ZOR_VISA_LIBRARY");
  ASSERT_NE(chosen, nullptr);
  ASSERT_EQ(visa::BindVisa(), VI_SUCCESS) << chosen;
  EXPECT_EQ(test::VisaLoadAttempts(), 0);
  FakeVisaState* fake = test::LoadedFakeVisa();
  ASSERT_NE(fake, nullptr) << "the named fake library is not the one bound";
  fake->resourceManager = 0x55;
  ViSession rm = 0;
  EXPECT_EQ(visa::OpenDefaultRM(&rm), VI_SUCCESS);
  EXPECT_EQ(rm, 0x55u);
}

}  // namespace
}  // namespace zor
