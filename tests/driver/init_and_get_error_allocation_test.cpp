// The init-and-get-error wrappers when memory runs out at any allocation of an open: either the
// session is open and registered, or the call fails with no session left open in the driver.
// Replaces the global allocation functions, so it needs a program of its own.
#include <dlfcn.h>

#include "engine_test_support.h"
#include "replaced_allocation.h"

namespace zor::test {
namespace {

TEST(InitAndGetErrorAllocation, AFailedOpenLeavesNoSessionOpen) {
  // Held loaded by the test as well, so that the driver's count of open sessions survives the
  // wrappers unloading it after a failure.
  void* module = dlopen("libwrapdrv.so", RTLD_NOW);
  ASSERT_NE(module, nullptr) << dlerror();
  using Count = int (*)();
  const auto openSessions = reinterpret_cast<Count>(dlsym(module, "wd_OpenSessionCount"));
  ASSERT_NE(openSessions, nullptr);

  bool opened = false;
  for (long allowed = 0; !opened && allowed < 10000; ++allowed) {
    SCOPED_TRACE(allowed);
    ViStatus status = 1;
    ViSession vi = 1234;
    char message[512] = "untouched";
    gAllocationsLeft = allowed;
    Zor_InitWithOptionsAndGetError(const_cast<ViRsrc>("GPIB::1"), "", "wd", "libwrapdrv.so", VI_FALSE,
                                   VI_FALSE, &status, message, &vi);
    gAllocationsLeft = -1;
    opened = status == VI_SUCCESS;
    if (opened) {
      EXPECT_EQ(openSessions(), 1);
      Zor_CloseAndGetError(vi, &status, message);
      EXPECT_EQ(status, VI_SUCCESS);
    } else {
      EXPECT_EQ(status, VI_ERROR_ALLOC);
      EXPECT_EQ(vi, VI_NULL);
    }
    EXPECT_EQ(openSessions(), 0);
  }
  EXPECT_TRUE(opened);
  dlclose(module);
  Zor_ClearErrorInfo(VI_NULL);
}

}  // namespace
}  // namespace zor::test
