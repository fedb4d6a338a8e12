// The class-driver demo as a user runs it: against the simulated supply and in simulation.
#include <string>

#include "zdcp_support.h"

namespace zdcp_test {
namespace {

// RunProgram receives the demo path and the arguments joined by one space, and its Outcome carries
// both the exit status and the captured output.
Outcome RunDemo(const std::string& arguments) { return RunProgram(std::string(ZPWR_DEMO_PATH) + " " + arguments); }

TEST(ZpwrDemo, EveryStepDoesWhatItSays) {
  SimulatedSupply supply;
  // The two runs differ only in how the demo opens its instrument and in the line that reports it.
  // Every later step must print the same lines in both runs.
  const struct {
    std::string arguments;
    const char* opened;
  } runs[] = {{"--resource " + supply.resource(), "the store's resource (ZDC-2030)"},
              {"--simulate", "opened a simulated ZDC-2030"}};
  for (const auto& run : runs) {
    const Outcome outcome = RunDemo(run.arguments);
    EXPECT_EQ(outcome.exitStatus, 0) << outcome.output;
    // Each expected line is searched for as a substring anywhere in the output, so the order of
    // the steps is not checked here.
    for (const char* line : {run.opened, "bound zdcp", "ZDCP_ATTR_VOLTAGE_LEVEL reads 5 V", "found 3 class setting(s)",
                             "ZPWR_ATTR_OVP_ENABLED on CH1", "reads 2.500 V, 0.500 A", "every step did what it said"}) {
      EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    }
  }
  // An unknown option must end with status 2, which keeps it apart from the 0 of a good run and
  // from any other failure.
  EXPECT_EQ(RunDemo("--bogus").exitStatus, 2);
}

}  // namespace
}  // namespace zdcp_test
