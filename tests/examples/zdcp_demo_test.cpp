// The demo program as a user runs it: against the simulated supply, in simulation only, and
// against an instrument that is not there.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "zdcp_support.h"

namespace zdcp_test {
namespace {

struct Outcome {
  int exitStatus = -1;
  std::string output;
};

Outcome RunDemo(const std::string& arguments, const std::string& environment = "") {
  Outcome outcome;
  const std::string command = environment + ZDCP_DEMO_PATH + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char chunk[512];
  size_t got = 0;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) outcome.output.append(chunk, got);
  const int status = pclose(pipe);
  outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

TEST(ZdcpDemo, EveryStepDoesWhatItSays) {
  SimulatedSupply supply;
  const Outcome run = RunDemo("--resource " + supply.resource());
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  for (const char* line : {"Zor Instruments ZDC-2030, firmware 1.2.0", "22 settings asked, 11 reached the instrument, 11 saved",
                           "coerced from", "the level reads 8 V", "Instrument error -221", "Simulate=1",
                           "every step did what it said"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
}

TEST(ZdcpDemo, SimulationOnlyAndAnAbsentInstrument) {
  // The engine bound to no VISA library at all: a simulated session never needs one.
  const Outcome simulated = RunDemo("--simulate", "ZOR_VISA_LIBRARY= ");
  EXPECT_EQ(simulated.exitStatus, 0) << simulated.output;
  const Outcome absent = RunDemo("--resource TCPIP::127.0.0.1::1::SOCKET");
  EXPECT_EQ(absent.exitStatus, 1) << absent.output;
  EXPECT_NE(absent.output.find("cannot open the instrument"), std::string::npos) << absent.output;
  EXPECT_EQ(RunDemo("--bogus").exitStatus, 2);
}

}  // namespace
}  // namespace zdcp_test
