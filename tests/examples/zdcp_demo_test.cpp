// The demo program as a user runs it: against the simulated supply, in simulation only, and
// against an instrument that is not there.
#include <string>

#include "zdcp_support.h"

namespace zdcp_test {
namespace {

Outcome RunDemo(const std::string& arguments, const std::string& environment = "") {
  return RunProgram(environment + ZDCP_DEMO_PATH + " " + arguments);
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
