// A C driver built against <visa.h> and linked with our library talks to the simulator over
// loopback TCP and over a pseudo-terminal, as a separate process.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "simulator.h"

extern char** environ;

namespace {

TEST(DriverProgram, QueriesTheSimulatorOverTcpAndSerial) {
  zor::sim::Simulator sim;
  ASSERT_TRUE(sim.ListenTcp());
  ASSERT_TRUE(sim.OpenPty());
  std::string program = DRIVER_PROGRAM, tcp = sim.TcpResource(), serial = sim.SerialResource();
  char* argv[] = {program.data(), tcp.data(), serial.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
