// The shared engine on a system whose loader finds no VISA library by name: it falls back to
// the library bundled in zor/ beside its own file.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "zor.h"

namespace {

TEST(VisaBindingBundledLibrary, TheEngineFindsTheLibraryBesideItself) {
  ViSession vi = 0;
  ASSERT_EQ(Zor_SpecificDriverNew("Dmm", "", &vi), VI_SUCCESS);
  // Reading the resource-manager session binds VISA and opens a resource manager through it.
  ViSession rm = 0;
  EXPECT_EQ(Zor_GetAttributeViSession(vi, nullptr, ZOR_ATTR_VISA_RM_SESSION, 0, &rm), VI_SUCCESS);
  EXPECT_NE(rm, 0u);

  void* bundled = dlopen(BUNDLED_VISA_PATH, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(bundled, nullptr) << "the bundled library " << BUNDLED_VISA_PATH << " is not loaded";
  dlclose(bundled);  // drops only the reference taken just now
  EXPECT_EQ(Zor_Dispose(vi), VI_SUCCESS);
}

}  // namespace
