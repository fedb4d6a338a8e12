// Instrument I/O against a fake VISA library that copies memory, next to the least the same
// work can cost: a plain loop of 4096-byte VISA reads and fwrite (or fread and VISA writes),
// and a direct call of the library's viWrite.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_visa.h"
#include "io/base/visa_binding.h"
#include "zor.h"

namespace {

constexpr size_t kTransfer = 16u << 20;
// The engine session stores this handle as its I/O session, and the baseline loops pass it to the
// fake library directly, so both sides address the same fake instrument.
constexpr ViSession kIo = 0x77;

using ReadFunction = ViStatus (*)(ViSession, ViBuf, ViUInt32, ViUInt32*);
using WriteFunction = ViStatus (*)(ViSession, ViBuf, ViUInt32, ViUInt32*);

// The fake library, loaded by its path so that the engine's binding finds it by its soname.
struct FakeVisa {
  FakeVisa() {
    library = dlopen(FAKE_VISA_PATH, RTLD_NOW | RTLD_LOCAL);
    // Aborting here ends the whole run, because every case depends on the fake library being
    // loaded and bound.
    if (library == nullptr || zor::visa::BindVisa() != VI_SUCCESS) std::abort();
    // The state block returned here is shared with the library; the fields set below steer the
    // reads and writes it serves to both the engine and the baseline loops.
    state = reinterpret_cast<FakeVisaStateFunction>(dlsym(library, FAKE_VISA_STATE_SYMBOL))();
    read = reinterpret_cast<ReadFunction>(dlsym(library, "viRead"));
    write = reinterpret_cast<WriteFunction>(dlsym(library, "viWrite"));
    // The source holds 16 MiB of 0x5A for reads to hand out, and the sink is just as large, so one
    // full-size write fits.
    source.assign(kTransfer, 0x5A);
    sink.assign(kTransfer, 0);
    state->modelled = 1;
    state->readSource = source.data();
    state->readLength = source.size();
    state->writeSink = sink.data();
    state->writeSinkSize = sink.size();
  }
  // A fresh instrument: everything to send again, nothing received yet.
  void Rewind() {
    state->readOffset = 0;
    state->written = 0;
  }
  void* library;
  FakeVisaState* state;
  ReadFunction read;
  WriteFunction write;
  std::vector<unsigned char> source;
  std::vector<unsigned char> sink;
};

// As a function-local static, the fake is loaded and configured once, on first call, and every
// case shares it.
FakeVisa& Fake() {
  static FakeVisa fake;
  return fake;
}

struct Session {
  Session() {
    // Fake() is called first so the library is loaded and bound before the engine creates the
    // driver session that will call into it.
    Fake();
    if (Zor_SpecificDriverNew("bench", "", &vi) != VI_SUCCESS) std::abort();
    // The driver stores the I/O session it opened.
    if (Zor_SetAttributeViSession(vi, nullptr, ZOR_ATTR_SYSTEM_IO_SESSION, 0, kIo) != VI_SUCCESS) {
      std::abort();
    }
  }
  ~Session() { Zor_Dispose(vi); }
  ViSession vi = 0;
};

std::string ScratchFile(const char* name) {
  // Uses $TMPDIR when it is set and /tmp otherwise; for example, TMPDIR=/var/tmp and the name
  // x.bin give /var/tmp/x.bin.
  return std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/" + name;
}

void BM_ReadToFile16MB(benchmark::State& state) {
  Session session;
  const std::string path = ScratchFile("zor-bench-read.bin");
  for (auto _ : state) {
    // Rewinding in every iteration makes each 16 MiB transfer start from the beginning instead of
    // continuing where the previous one stopped.
    Fake().Rewind();
    ViInt32 count = 0;
    if (Zor_ReadToFile(session.vi, path.c_str(), static_cast<ViInt32>(kTransfer), 1, &count) != VI_SUCCESS) {
      state.SkipWithError("transfer failed");
    }
  }
  // Throughput is iterations times 16 MiB over wall-clock time, so the result can be compared
  // directly with the baseline loop below.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTransfer));
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadToFile16MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineReadFwriteLoop16MB(benchmark::State& state) {
  FakeVisa& fake = Fake();
  const std::string path = ScratchFile("zor-bench-baseline-read.bin");
  unsigned char block[4096];
  for (auto _ : state) {
    fake.Rewind();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Adds up whatever each 4096-byte read returns until 16 MiB has arrived; full blocks take
    // 16,777,216 / 4096 = 4096 reads.
    for (size_t done = 0; done < kTransfer;) {
      ViUInt32 received = 0;
      fake.read(kIo, block, sizeof block, &received);
      std::fwrite(block, 1, received, file);
      done += received;
    }
    std::fclose(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTransfer));
  std::remove(path.c_str());
}
BENCHMARK(BM_BaselineReadFwriteLoop16MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes the 16 MiB source once to a scratch file, outside the timed loop; both write cases read
// it as their input.
std::string SourceFile() {
  const std::string path = ScratchFile("zor-bench-source.bin");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(Fake().source.data(), 1, kTransfer, file);
  std::fclose(file);
  return path;
}

void BM_WriteFromFile16MB(benchmark::State& state) {
  Session session;
  const std::string path = SourceFile();
  for (auto _ : state) {
    Fake().Rewind();
    ViInt32 count = 0;
    if (Zor_WriteFromFile(session.vi, path.c_str(), static_cast<ViInt32>(kTransfer), 0, &count) !=
        VI_SUCCESS) {
      state.SkipWithError("transfer failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTransfer));
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteFromFile16MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineFreadWriteLoop16MB(benchmark::State& state) {
  FakeVisa& fake = Fake();
  const std::string path = SourceFile();
  unsigned char block[4096];
  for (auto _ : state) {
    fake.Rewind();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // fread returns 0 at end of file, which ends the loop; the 16 MiB file yields 4096 full
    // blocks.
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
      ViUInt32 written = 0;
      fake.write(kIo, block, static_cast<ViUInt32>(got), &written);
    }
    std::fclose(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kTransfer));
  std::remove(path.c_str());
}
BENCHMARK(BM_BaselineFreadWriteLoop16MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_viWrite16Bytes(benchmark::State& state) {
  Session session;
  // The literal fills 11 bytes and the remaining five are zero; all 16 bytes are sent on every
  // call.
  unsigned char bytes[16] = "*TRG;*OPC?\n";
  // The sink is cleared for this case and restored after the loop, so the later cases see the sink
  // they started with.
  Fake().state->writeSink = nullptr;
  for (auto _ : state) {
    ViInt64 count = 0;
    // Set against the direct viWrite case that follows, this isolates what the engine adds over a
    // single library call.
    benchmark::DoNotOptimize(Zor_viWrite(session.vi, bytes, 16, &count));
  }
  Fake().state->writeSink = Fake().sink.data();
}
BENCHMARK(BM_viWrite16Bytes);

void BM_BaselineDirectViWrite16Bytes(benchmark::State& state) {
  FakeVisa& fake = Fake();
  unsigned char bytes[16] = "*TRG;*OPC?\n";
  fake.state->writeSink = nullptr;
  for (auto _ : state) {
    ViUInt32 count = 0;
    benchmark::DoNotOptimize(fake.write(kIo, bytes, 16, &count));
  }
  fake.state->writeSink = fake.sink.data();
}
BENCHMARK(BM_BaselineDirectViWrite16Bytes);

// What every call on a session pays before any work: taking and releasing its lock.
void BM_SessionLockAndUnlock(benchmark::State& state) {
  Session session;
  for (auto _ : state) {
    ViBoolean held = VI_FALSE;
    // The same held flag is passed to both calls, so unlock sees what lock recorded in it.
    Zor_LockSession(session.vi, &held);
    benchmark::DoNotOptimize(Zor_UnlockSession(session.vi, &held));
  }
}
BENCHMARK(BM_SessionLockAndUnlock);

// What every successful write must do besides: distrust every cached value of the session
// (a driver session carries the engine's inherent attributes).
void BM_InvalidateAllAttributes(benchmark::State& state) {
  Session session;
  for (auto _ : state) benchmark::DoNotOptimize(Zor_InvalidateAllAttributes(session.vi));
}
BENCHMARK(BM_InvalidateAllAttributes);

}  // namespace
