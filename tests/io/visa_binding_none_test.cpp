// The VISA binding when ZOR_VISA_LIBRARY is set but empty: no library is bound, as on a system
// without VISA; neither the name nor the bundled library is tried.
#include <gtest/gtest.h>

#include "io/base/visa_binding.h"
#include "loader_spy.h"
#include "zor.h"

namespace zor {
namespace {

TEST(VisaBindingNoLibrary, EveryCallFailsWithoutTryingALoad) {
  for (int call = 0; call < 2; ++call) {
    ViSession rm = 99;
    EXPECT_EQ(visa::BindVisa(), VI_ERROR_SYSTEM_ERROR);
    EXPECT_EQ(visa::OpenDefaultRM(&rm), VI_ERROR_SYSTEM_ERROR);
    EXPECT_EQ(rm, 99u);
  }
  EXPECT_EQ(test::VisaLoadAttempts(), 0);
  EXPECT_EQ(test::LoadedFakeVisa(), nullptr);
}

}  // namespace
}  // namespace zor
