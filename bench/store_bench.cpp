// The configuration store: looking a logical name up in stores of 10 and 1,000 names (the
// file read once, then only checked for changes), and the example driver opened by logical
// name next to the same session opened by resource name and option string, its baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "zdcp.h"
#include "zor.h"

namespace {

// Store files of `names` logical names, written once into a folder of their own.
const std::string& StoreFile(int names) {
  static const std::string folder = [] {
    char scratch[] = "/tmp/zor-store-bench-XXXXXX";
    if (mkdtemp(scratch) == nullptr) std::abort();
    return std::string(scratch);
  }();
  static std::string files[2];
  std::string& file = files[names == 10 ? 0 : 1];
  if (file.empty()) {
    file = folder + "/store" + std::to_string(names) + ".toml";
    std::ofstream out(file);
    out << "[drivers.zdcp]\nmodule = \"libzdcp.so\"\nprefix = \"zdcp\"\n";
    for (int i = 0; i < names; ++i) {
      out << "[sessions.s" << i << "]\ndriver = \"zdcp\"\nresource = \"TCPIP::127.0.0.1::" << 5000 + i
          << "::SOCKET\"\nsimulate = true\ndriver_setup = \"Timeout:3000\"\n";
    }
    out << "[logical_names]\n";
    for (int i = 0; i < names; ++i) out << "NAME_" << i << " = \"s" << i << "\"\n";
  }
  return file;
}

void UseStore(int names) { setenv("ZOR_CONFIG_FILE", StoreFile(names).c_str(), 1); }

void LookUp(benchmark::State& state) {
  const int names = static_cast<int>(state.range(0));
  UseStore(names);
  const std::string name = "NAME_" + std::to_string(names / 2);
  ViChar resource[256];
  ViChar options[256];
  ViBoolean logical = VI_FALSE;
  Zor_GetInfoFromResourceName(name.c_str(), "", resource, options, &logical);  // the first load
  if (!logical) state.SkipWithError("the name is not in the store");
  for (auto _ : state) {
    Zor_GetInfoFromResourceName(name.c_str(), "", resource, options, &logical);
    benchmark::DoNotOptimize(resource);
  }
}
BENCHMARK(LookUp)->Arg(10)->Arg(1000);

// The same simulated session both ways: what the store keeps for NAME_500 given directly.
void Open(benchmark::State& state, const char* resource, const char* options) {
  UseStore(1000);
  for (auto _ : state) {
    ViSession vi = VI_NULL;
    if (zdcp_InitWithOptions(const_cast<ViRsrc>(resource), VI_FALSE, VI_FALSE, options, &vi) != VI_SUCCESS) {
      ViStatus code = 0;
      ViChar why[512] = "";
      zdcp_GetError(VI_NULL, &code, sizeof why, why);
      state.SkipWithError(why);
      break;
    }
    zdcp_close(vi);
  }
}
BENCHMARK_CAPTURE(Open, ByResourceAndOptions, "TCPIP::127.0.0.1::5500::SOCKET",
                  "Simulate=1,DriverSetup=Timeout:3000");
BENCHMARK_CAPTURE(Open, ByLogicalName, "NAME_500", "");

}  // namespace
