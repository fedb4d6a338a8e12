// Our VISA library against the in-process simulator on loopback, each case next to its
// baseline in the same run: a *IDN? round trip (viQueryf) next to plain send/recv on the same
// simulator and next to PyVISA's pure-Python backend; a 1 MB definite-length block read next to
// a plain recv loop and PyVISA-py. The PyVISA-py cases time themselves (manual time) in a
// Python process started once; they are skipped when python3 or pyvisa-py is missing. Every
// case is timed on the wall clock: I/O is mostly waiting, which CPU time would not count.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "simulator.h"
#include "visa.h"

extern char** environ;

namespace {

constexpr size_t kBlockBytes = 1u << 20;

// One simulator for the whole run, listening from its first use.
zor::sim::Simulator& Simulator() {
  static zor::sim::Simulator simulator;
  static const bool listening = simulator.ListenTcp();
  if (!listening) std::abort();
  return simulator;
}

// A connected plain TCP socket with Nagle's delay off, the way any careful client talks.
class PlainClient {
 public:
  PlainClient() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(Simulator().port());
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
    const int on = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~PlainClient() { close(fd_); }
  void Send(const char* text) {
    if (send(fd_, text, std::strlen(text), 0) < 0) std::abort();
  }
  // Receives until `total` bytes came, or until a newline when `total` is 0.
  size_t Receive(char* buffer, size_t size, size_t total) {
    size_t got = 0;
    for (;;) {
      const ssize_t n = recv(fd_, buffer + got, size - got, 0);
      if (n <= 0) std::abort();
      got += static_cast<size_t>(n);
      if (total != 0 ? got >= total : buffer[got - 1] == '\n') return got;
    }
  }

 private:
  int fd_;
};

class VisaSession {
 public:
  VisaSession() {
    if (viOpenDefaultRM(&rm_) != VI_SUCCESS) std::abort();
    if (viOpen(rm_, Simulator().TcpResource().c_str(), VI_NULL, 0, &vi_) != VI_SUCCESS) std::abort();
    viSetAttribute(vi_, VI_ATTR_TERMCHAR_EN, VI_TRUE);
  }
  ~VisaSession() { viClose(rm_); }
  ViSession vi() const { return vi_; }

 private:
  ViSession rm_ = VI_NULL, vi_ = VI_NULL;
};

void BM_Plain_IdnQuery(benchmark::State& state) {
  PlainClient client;
  char answer[256];
  for (auto _ : state) {
    client.Send("*IDN?\n");
    benchmark::DoNotOptimize(client.Receive(answer, sizeof answer, 0));
  }
}
BENCHMARK(BM_Plain_IdnQuery)->UseRealTime();

void BM_Visa_IdnQuery(benchmark::State& state) {
  VisaSession session;
  char answer[256];
  for (auto _ : state) {
    if (viQueryf(session.vi(), "*IDN?\n", "%t", answer) != VI_SUCCESS) state.SkipWithError("query failed");
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(BM_Visa_IdnQuery)->UseRealTime();

void BM_Plain_BlockRead1MB(benchmark::State& state) {
  PlainClient client;
  std::vector<char> buffer(kBlockBytes + 64);
  const std::string query = "SIM:BLOC? " + std::to_string(kBlockBytes) + "\n";
  const size_t total = 2 + std::to_string(kBlockBytes).size() + kBlockBytes + 1;  // #7<len><data>\n
  for (auto _ : state) {
    client.Send(query.c_str());
    benchmark::DoNotOptimize(client.Receive(buffer.data(), buffer.size(), total));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlockBytes));
}
BENCHMARK(BM_Plain_BlockRead1MB)->UseRealTime();

void BM_Visa_BlockRead1MB(benchmark::State& state) {
  VisaSession session;
  std::vector<unsigned char> buffer(kBlockBytes);
  const std::string query = "SIM:BLOC? " + std::to_string(kBlockBytes) + "\n";
  for (auto _ : state) {
    int count = static_cast<int>(buffer.size());
    if (viQueryf(session.vi(), query.c_str(), "%#b", &count, buffer.data()) != VI_SUCCESS ||
        count != static_cast<int>(kBlockBytes))
      state.SkipWithError("block read failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBlockBytes));
}
BENCHMARK(BM_Visa_BlockRead1MB)->UseRealTime();

// The Python client process, started on first use and kept for the whole run.
class PythonClient {
 public:
  static PythonClient* Get() {
    static const std::unique_ptr<PythonClient> client = Start();
    return client.get();
  }
  ~PythonClient() {
    // End of input ends the client; then it is waited for.
    if (to_ != nullptr) std::fclose(to_);
    if (from_ != nullptr) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  // Runs `command` once in Python; the seconds it took there, or a negative value on failure.
  double Run(const char* command) {
    std::fprintf(to_, "%s\n", command);
    std::fflush(to_);
    char line[128];
    if (std::fgets(line, sizeof line, from_) == nullptr) return -1;
    return std::strtod(line, nullptr);
  }

 private:
  static std::unique_ptr<PythonClient> Start() {
    // A client that died must fail its benchmark, not end the program with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::string python = PYTHON3, script = PYVISA_PY_CLIENT, resource = Simulator().TcpResource();
    char* argv[] = {python.data(), script.data(), resource.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, python.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    if (spawned != 0) return nullptr;
    auto client = std::make_unique<PythonClient>();
    client->pid_ = pid;
    client->to_ = fdopen(toChild[1], "w");
    client->from_ = fdopen(fromChild[0], "r");
    char line[64] = {};
    if (std::fgets(line, sizeof line, client->from_) == nullptr || std::strncmp(line, "ready", 5) != 0)
      return nullptr;  // no pyvisa-py: the PyVISA cases are skipped
    return client;
  }
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  pid_t pid_ = 0;
};

void RunInPython(benchmark::State& state, const std::string& command, size_t bytes) {
  PythonClient* client = PythonClient::Get();
  if (client == nullptr) {
    state.SkipWithError("python3 with pyvisa-py is not available");
    return;
  }
  for (auto _ : state) {
    const double seconds = client->Run(command.c_str());
    if (seconds < 0) {
      state.SkipWithError("the Python client failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
  if (bytes != 0) state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_PyVisaPy_IdnQuery(benchmark::State& state) { RunInPython(state, "idn", 0); }
BENCHMARK(BM_PyVisaPy_IdnQuery)->UseManualTime();

void BM_PyVisaPy_BlockRead1MB(benchmark::State& state) {
  RunInPython(state, "block " + std::to_string(kBlockBytes), kBlockBytes);
}
BENCHMARK(BM_PyVisaPy_BlockRead1MB)->UseManualTime();

}  // namespace
