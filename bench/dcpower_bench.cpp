// The zdcp driver against the simulated supply on loopback: a sweep of 1,000 voltage settings
// through the driver with the engine's cache on and off, next to the same sweep written by
// hand as a loop of viPrintf calls on the same simulator, and one instrument round trip (a
// viQueryf of the level) as the yardstick for the engine's cost per setting.
//
// Each step of the sweep is zdcp_ConfigureOutput(level, 1 A): the current limit is asserted
// again at every step, as test programs do. With the cache on only the changed level reaches
// the instrument; with it off both do. Every sweep ends with *OPC?, so the time includes the
// instrument taking every command. "commands" counts the settings the instrument received
// per sweep. Timed on the wall clock: I/O is mostly waiting.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dcpower_model.h"
#include "simulator.h"
#include "visa.h"
#include "zdcp.h"
#include "zor.h"

namespace {

constexpr int kSweep = 1000;

zor::sim::Simulator& Simulator() {
  static zor::sim::Simulator simulator(std::make_unique<zor::sim::DcPowerModel>());
  static const bool listening = simulator.ListenTcp();
  if (!listening) std::abort();
  return simulator;
}

long SettingsReceived() { return std::stol(Simulator().instrument().Execute("DIAG:SETT:COUN?")); }

// The level at step i: 0 to 9.9 V in 0.1 V steps, ten times over.
double Level(int i) { return (i % 100) * 0.1; }

// Waits until the instrument has taken every command sent so far.
void WaitForInstrument(ViSession io, benchmark::State& state) {
  ViInt32 done = 0;
  if (viQueryf(io, "*OPC?\n", "%d", &done) != VI_SUCCESS) state.SkipWithError("*OPC? failed");
}

void DriverSweep(benchmark::State& state, ViBoolean cache) {
  ViSession vi = VI_NULL;
  const std::string resource = Simulator().TcpResource();
  if (zdcp_InitWithOptions(const_cast<ViRsrc>(resource.c_str()), VI_TRUE, VI_TRUE, "", &vi) != VI_SUCCESS) {
    state.SkipWithError("cannot open the driver");
    return;
  }
  zdcp_SetAttributeViBoolean(vi, "", ZOR_ATTR_CACHE, cache);
  const long before = SettingsReceived();
  for (auto _ : state) {
    for (int i = 0; i < kSweep; ++i) {
      if (zdcp_ConfigureOutput(vi, "CH1", Level(i), 1.0) != VI_SUCCESS) state.SkipWithError("setting failed");
    }
    WaitForInstrument(Zor_IOSession(vi), state);
  }
  state.counters["commands"] =
      benchmark::Counter(static_cast<double>(SettingsReceived() - before), benchmark::Counter::kAvgIterations);
  zdcp_close(vi);
}

// The engine's and the driver's own share of the cached sweep, without the instrument: the
// same calls on a simulating session, where nothing is formatted or sent. Divided by the 1,000
// settings it is the cost per setting to hold against one round trip; the difference of the
// two sweeps above says the same but carries the instrument's noise.
void BM_Driver_Sweep_Simulated(benchmark::State& state) {
  ViSession vi = VI_NULL;
  if (zdcp_InitWithOptions(const_cast<ViRsrc>("TCPIP::127.0.0.1::1::SOCKET"), VI_TRUE, VI_TRUE, "Simulate=1",
                           &vi) != VI_SUCCESS) {
    state.SkipWithError("cannot open the driver in simulation");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < kSweep; ++i) {
      if (zdcp_ConfigureOutput(vi, "CH1", Level(i), 1.0) != VI_SUCCESS) state.SkipWithError("setting failed");
    }
  }
  zdcp_close(vi);
}

void BM_Driver_Sweep_CacheOn(benchmark::State& state) { DriverSweep(state, VI_TRUE); }
void BM_Driver_Sweep_CacheOff(benchmark::State& state) { DriverSweep(state, VI_FALSE); }

// A driver session whose VISA session the hand-written cases borrow: the same connection,
// the same VISA library, no engine in between.
class BorrowedIo {
 public:
  BorrowedIo() {
    const std::string resource = Simulator().TcpResource();
    if (zdcp_InitWithOptions(const_cast<ViRsrc>(resource.c_str()), VI_TRUE, VI_TRUE, "", &vi_) != VI_SUCCESS) std::abort();
  }
  ~BorrowedIo() { zdcp_close(vi_); }
  BorrowedIo(const BorrowedIo&) = delete;
  BorrowedIo& operator=(const BorrowedIo&) = delete;
  ViSession vi() const { return Zor_IOSession(vi_); }

 private:
  ViSession vi_ = VI_NULL;
};

// What the cached sweep sends, by hand: the limit once, then one level command a step.
void BM_Baseline_Sweep_viPrintf(benchmark::State& state) {
  BorrowedIo session;
  viPrintf(session.vi(), "CURR 1,(@1)\n");
  const long before = SettingsReceived();
  for (auto _ : state) {
    for (int i = 0; i < kSweep; ++i) {
      if (viPrintf(session.vi(), "VOLT %.9g,(@1)\n", Level(i)) != VI_SUCCESS) state.SkipWithError("write failed");
    }
    WaitForInstrument(session.vi(), state);
  }
  state.counters["commands"] =
      benchmark::Counter(static_cast<double>(SettingsReceived() - before), benchmark::Counter::kAvgIterations);
}

// One instrument round trip: what a setting costs when it must be confirmed.
void BM_Baseline_RoundTrip_viQueryf(benchmark::State& state) {
  BorrowedIo session;
  ViReal64 level = 0;
  for (auto _ : state) {
    if (viQueryf(session.vi(), "VOLT? (@1)\n", "%lf", &level) != VI_SUCCESS) state.SkipWithError("query failed");
    benchmark::DoNotOptimize(level);
  }
}

double Fastest(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

}  // namespace

BENCHMARK(BM_Driver_Sweep_CacheOn)->UseRealTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Driver_Sweep_CacheOff)->UseRealTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Driver_Sweep_Simulated)->UseRealTime()->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Baseline_Sweep_viPrintf)->UseRealTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Baseline_RoundTrip_viQueryf)->UseRealTime()->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);
