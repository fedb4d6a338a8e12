// The engine revision text: the engine's version, the compiler that built it and the VISA
// standard version the engine follows.
#include <cstdio>

#include "attribute/inherent_callbacks.h"
#include "zor/types.h"

namespace zor::inherent {
namespace {

const char* CompilerName() noexcept {
#if defined(__clang__)
  return "Clang";
#elif defined(__GNUC__)
  return "GCC";
#else
  return "C++";
#endif
}

// The compiler's major.minor version as a number: 12.2 for GCC 12.2.
double CompilerVersion() noexcept {
#if defined(__clang__)
  double minor = __clang_minor__;
  const double major = __clang_major__;
#elif defined(__GNUC__)
  double minor = __GNUC_MINOR__;
  const double major = __GNUC__;
#else
  double minor = 0;
  const double major = 0;
#endif
  while (minor >= 1.0) minor /= 10.0;
  return major + minor;
}

}  // namespace

ViStatus ReadEngineRevision(ViSession vi, ViSession, ViConstString, ViAttr attributeId,
                            ViConstString) {
  char revision[256];
  std::snprintf(revision, sizeof revision,
                "Engine: ZOR %.2f, Compiler: %s %.2f, Components: VISA-Spec %.2f",
                static_cast<double>(kEngineMajorVersion) + kEngineMinorVersion / 10.0,
                CompilerName(), CompilerVersion(), kVisaSpecVersion);
  return DeliverText(vi, attributeId, revision);
}


}  // namespace zor::inherent
