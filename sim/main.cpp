// zor-sim: the SCPI instrument simulator as a program. Prints the resource strings it
// answers on, then runs until interrupted (SIGINT or SIGTERM).
//
//   zor-sim [--port N] [--pty] [--no-tcp] [--model generic|dcpower]
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "dcpower_model.h"
#include "simulator.h"

int main(int argc, char** argv) {
  long port = 0;
  bool pty = false;
  bool tcp = true;
  std::unique_ptr<zor::sim::Model> model;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
      char* end = nullptr;
      port = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) {
        std::fprintf(stderr, "zor-sim: bad port '%s'\n", argv[i]);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--pty") == 0) {
      pty = true;
    } else if (std::strcmp(argv[i], "--no-tcp") == 0) {
      tcp = false;
    } else if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc) {
      const char* name = argv[++i];
      if (std::strcmp(name, "dcpower") == 0) {
        model = std::make_unique<zor::sim::DcPowerModel>();
      } else if (std::strcmp(name, "generic") != 0) {
        std::fprintf(stderr, "zor-sim: unknown model '%s' (use generic or dcpower)\n", name);
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: zor-sim [--port N] [--pty] [--no-tcp] [--model generic|dcpower]\n");
      return 2;
    }
  }
  // The signals are taken synchronously below, so block them before any thread starts.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  zor::sim::Simulator simulator(std::move(model));
  if (tcp) {
    if (!simulator.ListenTcp(static_cast<uint16_t>(port))) {
      std::perror("zor-sim: cannot listen");
      return 1;
    }
    std::printf("%s\n", simulator.TcpResource().c_str());
  }
  if (pty) {
    if (!simulator.OpenPty()) {
      std::perror("zor-sim: cannot open a pseudo-terminal");
      return 1;
    }
    std::printf("%s\n", simulator.SerialResource().c_str());
  }
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  simulator.Stop();
  return 0;
}
