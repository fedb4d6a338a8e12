// The simulated power supply: its settings and their limits, the error queue for what it
// refuses, the range that clamps the level, and measurements into its load.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dcpower_model.h"
#include "simulator.h"

namespace zor::sim {
namespace {

// Each test gets a fresh Instrument around a new DcPowerModel; hooks_ is declared before
// instrument_ so that it is constructed first, as the instrument's initializer names it.
class DcPowerModelTest : public ::testing::Test {
 protected:
  // Returns the instrument's reply text to one message; set commands reply with an empty string.
  std::string Run(const std::string& message) { return instrument_.Execute(message); }
  // Each call takes the next queued error; an empty queue answers "0,\"No error\"".
  std::string NextError() { return Run("SYST:ERR?"); }

  Hooks hooks_;
  Instrument instrument_{std::make_unique<DcPowerModel>(), hooks_};
};

TEST_F(DcPowerModelTest, SettingsReadBackPerChannelAndLongForms) {
  EXPECT_EQ(Run("*IDN?"), "Zor Instruments,ZDC-2030,SIM0001,1.2.0\n");
  struct Case {
    const char* set;
    const char* query;
    const char* answer;
  };
  const Case cases[] = {
      {"VOLT 5,(@1)", "VOLT? (@1)", "5\n"},
      {"SOURce:VOLTage:LEVel 7.25,(@2)", "SOUR:VOLT? (@2)", "7.25\n"},
      {"CURR 0.5", "CURR? (@1)", "0.5\n"},  // no channel list: channel 1
      {"VOLT:PROT 12,(@2)", "VOLT:PROT? (@2)", "12\n"},
      {"VOLT:RANG 8,(@1)", "VOLT:RANG? (@1)", "8\n"},
      {"OUTP ON,(@2)", "OUTP? (@2)", "1\n"},
      {"OUTPut:STATe 0,(@2)", "OUTP? (@2)", "0\n"},
      {"DISP:TEXT \"HELLO\"", "DISP:TEXT?", "\"HELLO\"\n"},
  };
  // Each setting is checked right after its own set, and the error queue must stay empty
  // throughout.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(Run(c.set), "");
    EXPECT_EQ(Run(c.query), c.answer);
    EXPECT_EQ(NextError(), "0,\"No error\"\n");
  }
  // Eight accepted set commands give 8, although channel 2's output was set twice, so the count is
  // of accepted commands rather than of distinct settings.
  EXPECT_EQ(Run("DIAG:SETT:COUN?"), "8\n");
  // Queries joined by ';' answer on one line, joined by ';' too.
  EXPECT_EQ(Run("VOLT? (@1);VOLT? (@2)"), "5;7.25\n");
}

TEST_F(DcPowerModelTest, RefusedCommandsQueueErrorsAndKeepTheState) {
  struct Case {
    const char* command;
    const char* error;
  };
  const Case cases[] = {
      {"VOLT 31,(@1)", "-222,\"Data out of range\""},
      {"VOLT -1,(@1)", "-222,\"Data out of range\""},
      {"CURR 3.5,(@1)", "-222,\"Data out of range\""},  // 3 A at most on the 30 V range
      {"VOLT:PROT 40,(@1)", "-222,\"Data out of range\""},
      {"VOLT:RANG 12,(@1)", "-224,\"Illegal parameter value\""},
      {"VOLT 5,(@3)", "-224,\"Illegal parameter value; no such channel\""},
      {"VOLT 5,@1", "-224,\"Illegal parameter value\""},
      {"VOLT five,(@1)", "-104,\"Data type error\""},
      {"VOLT (@1)", "-109,\"Missing parameter\""},
      {"OUTP MAYBE,(@1)", "-224,\"Illegal parameter value\""},
      {"DISP:TEXT NOQUOTES", "-151,\"Invalid string data\""},
      {"DISP:TEXT \"THIS TEXT IS FAR TOO LONG FOR THE DISPLAY\"", "-223,\"Too much data\""},
      {"VOLT:BOGUS 1", "-113,\"Undefined header\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(Run(c.command), "");
    EXPECT_EQ(NextError(), std::string(c.error) + "\n");
  }
  // After every refusal channel 1 still holds 0 V, 1 A and the 30 V range, and no setting was
  // counted.
  EXPECT_EQ(Run("VOLT? (@1);CURR? (@1);VOLT:RANG? (@1)"), "0;1;30\n");
  EXPECT_EQ(Run("DIAG:SETT:COUN?"), "0\n");
}

TEST_F(DcPowerModelTest, ProtectionAndLevelMayNotCross) {
  Run("VOLT 10,(@1)");
  Run("VOLT:PROT 8,(@1)");
  // The protection level may not go below the present 10 V, so it is refused and the voltage
  // stays.
  EXPECT_EQ(NextError(), "-221,\"Settings conflict; protection level below the voltage\"\n");
  // PROT 12 is accepted, then VOLT 13 is refused for exceeding it.
  Run("VOLT:PROT 12,(@1);VOLT 13,(@1)");
  EXPECT_EQ(NextError(), "-221,\"Settings conflict; voltage above the protection level\"\n");
  EXPECT_EQ(Run("VOLT? (@1);VOLT:PROT? (@1)"), "10;12\n");
}

TEST_F(DcPowerModelTest, TheLowRangeClampsLevelAndAllowsMoreCurrent) {
  // Switching to the 8 V range clamps the 12 V level to 8 and keeps 2.5 A.
  Run("VOLT 12,(@1);CURR 2.5,(@1);VOLT:RANG 8,(@1)");
  EXPECT_EQ(Run("VOLT? (@1);CURR? (@1)"), "8;2.5\n");
  // 4.5 A is above the 3 A allowed on the 30 V range, but the 8 V range accepts it.
  Run("CURR 4.5,(@1)");
  EXPECT_EQ(Run("CURR? (@1)"), "4.5\n");
  Run("VOLT:RANG 30,(@1)");  // back up: the limit comes down to what 30 V allows
  EXPECT_EQ(Run("CURR? (@1)"), "3\n");
}

TEST_F(DcPowerModelTest, MeasurementsFollowSettingsAndLoad) {
  EXPECT_EQ(Run("MEAS:VOLT? (@1);MEAS:CURR? (@1)"), "0;0\n");  // output off
  Run("VOLT 5,(@1);CURR 1,(@1);OUTP ON,(@1)");
  EXPECT_EQ(Run("MEAS:VOLT? (@1);MEAS:CURR? (@1)"), "5;0.5\n");  // 10 ohms: constant voltage
  // 5 V into 2 ohms would draw 2.5 A, over the 1 A limit, so the current holds at 1 A and the
  // voltage falls to 1 A × 2 ohms = 2 V.
  Run("SIM:LOAD 2,(@1)");
  EXPECT_EQ(Run("MEAS:VOLT? (@1);MEAS:CURR? (@1)"), "2;1\n");  // 2 ohms: held at the 1 A limit
  EXPECT_EQ(Run("SIM:LOAD? (@1);MEAS:VOLT? (@2)"), "2;0\n");
  Run("SIM:LOAD 0,(@1)");
  // A zero load is refused, so the 2 ohm load stays.
  EXPECT_EQ(NextError(), "-222,\"Data out of range\"\n");
  Run("*RST");
  EXPECT_EQ(Run("OUTP? (@1);VOLT? (@1);SIM:LOAD? (@1)"), "0;0;2\n");  // the load stays wired
  EXPECT_EQ(Run("DIAG:SETT:COUN?"), "3\n");  // the load is no setting
}

}  // namespace
}  // namespace zor::sim
