// The zdcp driver end to end against the simulated supply on loopback, and the same calls on a
// simulated session: every attribute and function, the cache, coercion, invalidation and the
// instrument's errors.
#include <cmath>
#include <cstring>
#include <string>

#include "zdcp_support.h"

namespace zdcp_test {
namespace {

class ZdcpDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    // Besides the short time-out, QueryInstrStatus=1 makes each call check the instrument's error
    // queue, and RecordCoercions=1 feeds the coercion-record tests. The id query and reset are
    // left at the Driver defaults, so every test starts from the instrument's power-on state with
    // an empty cache.
    ASSERT_EQ(driver_.Open(supply_.resource(), std::string("QueryInstrStatus=1,RecordCoercions=1,") + kShortTimeout),
              VI_SUCCESS)
        << TakeError(VI_NULL).text;
    // A fatal failure in SetUp keeps the test body from running, so vi_ is only read once the open
    // succeeded.
    vi_ = driver_.vi();
  }
  // Starting from NAN means a get that fails without writing its output still fails any
  // EXPECT_DOUBLE_EQ on the result, and the error text is drained into the failure message.
  double Real(const char* channel, ViAttr attribute) {
    ViReal64 value = NAN;
    EXPECT_EQ(zdcp_GetAttributeViReal64(vi_, channel, attribute, &value), VI_SUCCESS) << TakeError(vi_).text;
    return value;
  }

  // Members are destroyed in reverse order, so driver_ closes its session while supply_ is still
  // listening.
  SimulatedSupply supply_;
  Driver driver_;
  ViSession vi_ = VI_NULL;
};

TEST_F(ZdcpDriver, EverySettingReachesTheInstrumentOnItsChannel) {
  struct Case {
    const char* channel;
    ViAttr attribute;
    double value;
    const char* query;
    const char* answer;
  };
  // The order keeps each setting valid when it is sent. CH1's range goes to 30 before its level of
  // 12.5, which the 8 V range would refuse, and its protection of 20 stays above that level.
  const Case cases[] = {
      {"CH1", ZDCP_ATTR_VOLTAGE_RANGE, 30.0, "VOLT:RANG? (@1)", "30"},
      {"CH2", ZDCP_ATTR_VOLTAGE_RANGE, 8.0, "VOLT:RANG? (@2)", "8"},
      {"CH1", ZDCP_ATTR_OVP_LIMIT, 20.0, "VOLT:PROT? (@1)", "20"},
      {"CH1", ZDCP_ATTR_VOLTAGE_LEVEL, 12.5, "VOLT? (@1)", "12.5"},
      {"CH2", ZDCP_ATTR_VOLTAGE_LEVEL, 3.3, "VOLT? (@2)", "3.3"},
      {"ch2", ZDCP_ATTR_CURRENT_LIMIT, 4.5, "CURR? (@2)", "4.5"},  // names ignore case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(zdcp_SetAttributeViReal64(vi_, c.channel, c.attribute, c.value), VI_SUCCESS) << TakeError(vi_).text;
    // Asking the simulator directly bypasses the driver's cache. The "(@n)" in each query shows
    // which channel the setting landed on, and the instrument prints values without trailing
    // zeros, so 30.0 comes back as "30".
    EXPECT_EQ(supply_.Ask(c.query), c.answer);
    // The read-back goes through the driver and must agree with what was set.
    EXPECT_DOUBLE_EQ(Real(c.channel, c.attribute), c.value);
  }
  EXPECT_EQ(zdcp_ConfigureOutputEnabled(vi_, "CH2", VI_TRUE), VI_SUCCESS);
  // Each query of the compound line answers in turn, separated by ';'. "0;1" shows that enabling
  // CH2 left CH1 off.
  EXPECT_EQ(supply_.Ask("OUTP? (@1);OUTP? (@2)"), "0;1");
  // EnableOutputs takes no channel: both channels end up on, and the driver's own get for CH1
  // agrees.
  EXPECT_EQ(zdcp_EnableOutputs(vi_, VI_TRUE), VI_SUCCESS);
  ViBoolean on = VI_FALSE;
  EXPECT_EQ(zdcp_GetAttributeViBoolean(vi_, "CH1", ZDCP_ATTR_OUTPUT_ENABLED, &on), VI_SUCCESS);
  EXPECT_EQ(on, VI_TRUE);
  EXPECT_EQ(supply_.Ask("OUTP? (@1);OUTP? (@2)"), "1;1");
  // The display text has no channel, so the name is empty, and the instrument reports the text in
  // quotes.
  EXPECT_EQ(zdcp_SetAttributeViString(vi_, "", ZDCP_ATTR_DISPLAY_TEXT, "READY"), VI_SUCCESS);
  EXPECT_EQ(supply_.Ask("DISP:TEXT?"), "\"READY\"");
  EXPECT_EQ(zdcp_ConfigureOutput(vi_, "CH1", 9.0, 2.0), VI_SUCCESS);
  EXPECT_EQ(zdcp_ConfigureOVP(vi_, "CH1", 10.0), VI_SUCCESS);
  // The protection limit of 10 is above the level of 9, so the instrument accepts it.
  EXPECT_EQ(supply_.Ask("VOLT? (@1);CURR? (@1);VOLT:PROT? (@1)"), "9;2;10");
  // An error count of 0 shows that the instrument refused nothing the whole test sent.
  EXPECT_EQ(supply_.Ask("SYST:ERR:COUN?"), "0");
}

TEST_F(ZdcpDriver, GetsAskTheInstrumentUntilTheValueIsCached) {
  // Set behind the driver's back after the reset: the first get reads it, the second uses
  // the cache and does not see a second change.
  supply_.Ask("VOLT 4,(@1);DISP:TEXT \"FRONT PANEL\"");
  EXPECT_DOUBLE_EQ(Real("CH1", ZDCP_ATTR_VOLTAGE_LEVEL), 4.0);
  supply_.Ask("VOLT 6,(@1)");
  // This read returns 4 and not 6 because the first get cached the value and the driver does not
  // ask again.
  EXPECT_DOUBLE_EQ(Real("CH1", ZDCP_ATTR_VOLTAGE_LEVEL), 4.0);
  ViChar text[64] = "";
  EXPECT_EQ(zdcp_GetAttributeViString(vi_, "", ZDCP_ATTR_DISPLAY_TEXT, sizeof text, text), VI_SUCCESS);
  EXPECT_STREQ(text, "FRONT PANEL");
  // With the cache off every get asks.
  EXPECT_EQ(zdcp_SetAttributeViBoolean(vi_, "", ZOR_ATTR_CACHE, VI_FALSE), VI_SUCCESS);
  // With the cache off the get asks the instrument again and sees the 6 set at the line above.
  EXPECT_DOUBLE_EQ(Real("CH1", ZDCP_ATTR_VOLTAGE_LEVEL), 6.0);
}

TEST_F(ZdcpDriver, TheCacheSkipsSettingsTheInstrumentAlreadyHolds) {
  struct Case {
    ViBoolean cache;
    long expectedWrites;
  };
  // Cache on: only the first 2.5 V per channel is written, so 2 writes. Later sets equal the
  // cached value and are skipped. Cache off: all 3 × 2 = 6 reach the instrument.
  for (const Case& c : {Case{VI_TRUE, 2}, Case{VI_FALSE, 6}}) {
    SCOPED_TRACE(c.cache ? "cache on" : "cache off");
    ASSERT_EQ(zdcp_SetAttributeViBoolean(vi_, "", ZOR_ATTR_CACHE, c.cache), VI_SUCCESS);
    // The reset clears the cache and puts the level back at 0, so the first 2.5 in each round
    // differs from what is held and is always sent.
    ASSERT_EQ(zdcp_reset(vi_), VI_SUCCESS);
    // SettingsReceived is the simulator's own counter. Taking it after the reset counts only the
    // loop's writes.
    const long before = supply_.SettingsReceived();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(zdcp_SetAttributeViReal64(vi_, "CH1", ZDCP_ATTR_VOLTAGE_LEVEL, 2.5), VI_SUCCESS);
      EXPECT_EQ(zdcp_SetAttributeViReal64(vi_, "CH2", ZDCP_ATTR_VOLTAGE_LEVEL, 2.5), VI_SUCCESS);
    }
    EXPECT_EQ(supply_.SettingsReceived() - before, c.expectedWrites);
  }
}

TEST_F(ZdcpDriver, MeasurementsAreNeverCachedAndCannotBeSet) {
  ASSERT_EQ(zdcp_ConfigureOutput(vi_, "CH1", 5.0, 1.0), VI_SUCCESS);
  ASSERT_EQ(zdcp_ConfigureOutputEnabled(vi_, "CH1", VI_TRUE), VI_SUCCESS);
  ViReal64 volts = 0, amps = 0;
  EXPECT_EQ(zdcp_Measure(vi_, "CH1", ZDCP_VAL_MEASURE_VOLTAGE, &volts), VI_SUCCESS);
  EXPECT_EQ(zdcp_Measure(vi_, "CH1", ZDCP_VAL_MEASURE_CURRENT, &amps), VI_SUCCESS);
  EXPECT_DOUBLE_EQ(volts, 5.0);
  // A 5 V level into the simulator's 10 ohm draws 0.5 A, under the 1 A limit.
  EXPECT_DOUBLE_EQ(amps, 0.5);
  supply_.Ask("SIM:LOAD 2,(@1)");  // a heavier load: the 1 A limit holds the output at 2 V
  EXPECT_EQ(zdcp_Measure(vi_, "CH1", ZDCP_VAL_MEASURE_VOLTAGE, &volts), VI_SUCCESS);
  // 5 V into 2 ohm would need 2.5 A. The limit holds the current at 1 A, so the output falls to 1
  // A × 2 ohm = 2 V. The value is measured fresh, not taken from a cache.
  EXPECT_DOUBLE_EQ(volts, 2.0);
  EXPECT_DOUBLE_EQ(Real("CH1", ZDCP_ATTR_MEASURED_CURRENT), 1.0);
  EXPECT_EQ(zdcp_SetAttributeViReal64(vi_, "CH1", ZDCP_ATTR_MEASURED_VOLTAGE, 1.0), ZOR_ERROR_ATTRIBUTE_READ_ONLY);
  // Draining the error keeps its text out of the next check, which reads its own error.
  TakeError(vi_);
  // 7 is not a measurement type the driver accepts.
  EXPECT_EQ(zdcp_Measure(vi_, "CH1", 7, &volts), ZOR_ERROR_INVALID_VALUE);
  EXPECT_NE(TakeError(vi_).text.find("Measurement type"), std::string::npos);
}

TEST_F(ZdcpDriver, TheRangeIsCoercedAndRecorded) {
  struct Case {
    double asked;
    const char* held;
  };
  // The ranges are 8 and 30, and a value is rounded up to the smallest range that holds it. 5 and
  // 0 become 8, 8.5 becomes 30, and 8 exactly is kept unchanged and records no coercion.
  for (const Case& c : {Case{5.0, "8"}, Case{8.0, "8"}, Case{8.5, "30"}, Case{0.0, "8"}}) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(zdcp_ConfigureRange(vi_, "CH1", c.asked), VI_SUCCESS);
    EXPECT_EQ(supply_.Ask("VOLT:RANG? (@1)"), c.held);
  }
  // Three of the four were changed on their way; each is recorded once, oldest first.
  ViChar record[256] = "";
  EXPECT_EQ(zdcp_GetNextCoercionRecord(vi_, sizeof record, record), VI_SUCCESS);
  EXPECT_NE(std::strstr(record, "ZDCP_ATTR_VOLTAGE_RANGE"), nullptr) << record;
  EXPECT_NE(std::strstr(record, "CH1"), nullptr) << record;
  // The second and third records are read only to remove them from the queue.
  EXPECT_EQ(zdcp_GetNextCoercionRecord(vi_, sizeof record, record), VI_SUCCESS);
  EXPECT_EQ(zdcp_GetNextCoercionRecord(vi_, sizeof record, record), VI_SUCCESS);
  EXPECT_EQ(zdcp_GetNextCoercionRecord(vi_, sizeof record, record), VI_SUCCESS);
  // Once the queue is empty, the next call still succeeds but returns an empty string.
  EXPECT_STREQ(record, "");
  // 31 is above the highest range, so it is refused instead of coerced.
  EXPECT_EQ(zdcp_ConfigureRange(vi_, "CH1", 31.0), ZOR_ERROR_INVALID_VALUE);
}

TEST_F(ZdcpDriver, ChangingTheRangeInvalidatesLevelAndLimitOfThatChannelOnly) {
  ASSERT_EQ(zdcp_ConfigureOutput(vi_, "CH1", 12.0, 1.0), VI_SUCCESS);
  ASSERT_EQ(zdcp_ConfigureOutput(vi_, "CH2", 12.0, 1.0), VI_SUCCESS);
  // Dropping CH1 to the 8 V range leaves its 12 V level out of range. The driver marks CH1's level
  // and limit as uncached, and CH2's cached values are kept.
  ASSERT_EQ(zdcp_ConfigureRange(vi_, "CH1", 8.0), VI_SUCCESS);
  ViBoolean cached = VI_TRUE;
  EXPECT_EQ(Zor_AttributeIsCached(vi_, "CH1", ZDCP_ATTR_VOLTAGE_LEVEL, &cached), VI_SUCCESS);
  EXPECT_EQ(cached, VI_FALSE);
  EXPECT_EQ(Zor_AttributeIsCached(vi_, "CH2", ZDCP_ATTR_VOLTAGE_LEVEL, &cached), VI_SUCCESS);
  EXPECT_EQ(cached, VI_TRUE);
  // Since the value is no longer cached, the get reads the instrument, which clamped 12 to 8.
  EXPECT_DOUBLE_EQ(Real("CH1", ZDCP_ATTR_VOLTAGE_LEVEL), 8.0);  // the instrument clamped it
  EXPECT_DOUBLE_EQ(Real("CH2", ZDCP_ATTR_VOLTAGE_LEVEL), 12.0);
}

TEST_F(ZdcpDriver, LimitsFollowTheRangeAndOutOfRangeValuesNeverReachTheInstrument) {
  const long before = supply_.SettingsReceived();
  struct Case {
    double range;
    ViAttr attribute;
    double value;
    ViStatus expected;
  };
  // On the 30 V range the level must lie in 0..30, the current limit must be below 3.5, and the
  // protection must lie between 0.5 and 34 exclusive. On the 8 V range, 9 V is too high, but a
  // current limit of 3.5 is accepted.
  const Case cases[] = {
      {30.0, ZDCP_ATTR_VOLTAGE_LEVEL, 30.5, ZOR_ERROR_INVALID_VALUE},
      {30.0, ZDCP_ATTR_VOLTAGE_LEVEL, -0.1, ZOR_ERROR_INVALID_VALUE},
      {30.0, ZDCP_ATTR_CURRENT_LIMIT, 3.5, ZOR_ERROR_INVALID_VALUE},
      {30.0, ZDCP_ATTR_OVP_LIMIT, 0.5, ZOR_ERROR_INVALID_VALUE},
      {30.0, ZDCP_ATTR_OVP_LIMIT, 34.0, ZOR_ERROR_INVALID_VALUE},
      {8.0, ZDCP_ATTR_VOLTAGE_LEVEL, 9.0, ZOR_ERROR_INVALID_VALUE},
      {8.0, ZDCP_ATTR_CURRENT_LIMIT, 3.5, VI_SUCCESS},
  };
  // This counts every setting expected to reach the instrument: each range change and each
  // accepted set. Refused values must add nothing.
  long writes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Real is a get, not a setting, so reading the range does not add to the instrument's setting
    // counter.
    if (c.range != Real("CH1", ZDCP_ATTR_VOLTAGE_RANGE)) {
      ASSERT_EQ(zdcp_ConfigureRange(vi_, "CH1", c.range), VI_SUCCESS);
      ++writes;
    }
    EXPECT_EQ(zdcp_SetAttributeViReal64(vi_, "CH1", c.attribute, c.value), c.expected);
    if (c.expected == VI_SUCCESS) {
      ++writes;
    } else {
      // Taking the error also clears it. The text must name both the attribute and the channel.
      const Error error = TakeError(vi_);
      EXPECT_NE(error.text.find("Attribute: "), std::string::npos) << error.text;
      EXPECT_NE(error.text.find("Channel: CH1"), std::string::npos) << error.text;
    }
  }
  // Equality proves that the driver's range check stopped all five refused values before any I/O.
  EXPECT_EQ(supply_.SettingsReceived() - before, writes);
  // With range checking off the instrument is the one that refuses.
  EXPECT_EQ(zdcp_SetAttributeViBoolean(vi_, "", ZOR_ATTR_RANGE_CHECK, VI_FALSE), VI_SUCCESS);
  // With range checking off, the 9 V reaches the instrument on the 8 V range. The instrument
  // queues -222, and the status query turns that into this error.
  EXPECT_EQ(zdcp_SetAttributeViReal64(vi_, "CH1", ZDCP_ATTR_VOLTAGE_LEVEL, 9.0), ZOR_ERROR_INSTRUMENT_ERROR_DETECTED);
  EXPECT_NE(TakeError(vi_).text.find("-222"), std::string::npos);
}

TEST_F(ZdcpDriver, TheInstrumentsRefusalBecomesAnErrorWithItsMessage) {
  ASSERT_EQ(zdcp_ConfigureOutput(vi_, "CH1", 10.0, 1.0), VI_SUCCESS);
  // A protection level of 5 below the 10 V level is a settings conflict, and the instrument
  // refuses it with -221.
  EXPECT_EQ(zdcp_ConfigureOVP(vi_, "CH1", 5.0), ZOR_ERROR_INSTRUMENT_ERROR_DETECTED);
  const Error error = TakeError(vi_);
  EXPECT_EQ(error.code, ZOR_ERROR_INSTRUMENT_ERROR_DETECTED);
  // The text points the caller to zdcp_error_query for the instrument's own message.
  EXPECT_NE(error.text.find("zdcp_error_query"), std::string::npos) << error.text;
  EXPECT_NE(error.text.find("-221"), std::string::npos) << error.text;
  // The cache is dropped, so the driver reads what the instrument kept.
  EXPECT_DOUBLE_EQ(Real("CH1", ZDCP_ATTR_OVP_LIMIT), 33.0);
  ViInt32 code = 1;
  ViChar message[256] = "";
  // The first query takes -221 with its message from the instrument's queue. The second finds the
  // queue empty.
  EXPECT_EQ(zdcp_error_query(vi_, &code, message), VI_SUCCESS);
  EXPECT_EQ(code, -221);
  EXPECT_STREQ(message, "Settings conflict; protection level below the voltage");
  EXPECT_EQ(zdcp_error_query(vi_, &code, message), VI_SUCCESS);
  EXPECT_EQ(code, 0);
  EXPECT_STREQ(message, "No error");
  // Without the status check the refusal goes unnoticed until the application asks.
  EXPECT_EQ(zdcp_SetAttributeViBoolean(vi_, "", ZOR_ATTR_QUERY_INSTRUMENT_STATUS, VI_FALSE), VI_SUCCESS);
  // 6 is still below the 10 V level, so the instrument refuses it. The call still reports success
  // because no status query follows it.
  EXPECT_EQ(zdcp_ConfigureOVP(vi_, "CH1", 6.0), VI_SUCCESS);
  EXPECT_EQ(zdcp_error_query(vi_, &code, message), VI_SUCCESS);
  // The refusal stayed in the instrument's queue until this query read it.
  EXPECT_EQ(code, -221);
}

TEST_F(ZdcpDriver, UtilityFunctions) {
  ViInt16 result = -1;
  ViChar message[256] = "";
  EXPECT_EQ(zdcp_self_test(vi_, &result, message), VI_SUCCESS);
  // A result of 0 means the self test passed.
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(message, "Self test passed");
  ViChar driver[256] = "", firmware[256] = "";
  EXPECT_EQ(zdcp_revision_query(vi_, driver, firmware), VI_SUCCESS);
  EXPECT_STREQ(driver, "1.0.0");
  EXPECT_STREQ(firmware, "1.2.0");
  ViChar model[64] = "";
  EXPECT_EQ(zdcp_GetAttributeViString(vi_, "", ZOR_ATTR_INSTRUMENT_MODEL, sizeof model, model), VI_SUCCESS);
  EXPECT_STREQ(model, "ZDC-2030");
  ViInt32 channels = 0;
  EXPECT_EQ(zdcp_GetAttributeViInt32(vi_, "", ZOR_ATTR_CHANNEL_COUNT, &channels), VI_SUCCESS);
  EXPECT_EQ(channels, 2);
  // Reset: the instrument is back at power-on and the cache forgets what it held.
  ASSERT_EQ(zdcp_ConfigureOutput(vi_, "CH1", 7.0, 1.0), VI_SUCCESS);
  EXPECT_EQ(zdcp_reset(vi_), VI_SUCCESS);
  // Reading 0 and not 7 shows that the reset reached the instrument and cleared the cache, so the
  // get asked again.
  EXPECT_DOUBLE_EQ(Real("CH1", ZDCP_ATTR_VOLTAGE_LEVEL), 0.0);
  // Pass-through I/O.
  EXPECT_EQ(zdcp_WriteInstrData(vi_, "VOLT? (@2)\n"), VI_SUCCESS);
  ViChar answer[32] = "";
  ViInt32 read = 0;
  EXPECT_EQ(zdcp_ReadInstrData(vi_, sizeof answer, answer, &read), VI_SUCCESS);
  // The answer is built from the byte count, not from a terminator, and it keeps the instrument's
  // trailing newline.
  EXPECT_EQ(std::string(answer, static_cast<size_t>(read)), "0\n");
}

TEST_F(ZdcpDriver, LockingNestsAndKeepsOtherThreadsOut) {
  ViBoolean held = VI_FALSE;
  // The first lock reports through held that the lock is now taken.
  EXPECT_EQ(zdcp_LockSession(vi_, &held), VI_SUCCESS);
  EXPECT_EQ(held, VI_TRUE);
  // VI_NULL skips the held output. Each lock needs a matching unlock, in reverse order, and this
  // test uses a single thread.
  EXPECT_EQ(zdcp_LockSession(vi_, VI_NULL), VI_SUCCESS);  // nests on this thread
  EXPECT_EQ(zdcp_ConfigureOutput(vi_, "CH1", 1.0, 1.0), VI_SUCCESS);
  EXPECT_EQ(zdcp_UnlockSession(vi_, VI_NULL), VI_SUCCESS);
  EXPECT_EQ(zdcp_UnlockSession(vi_, &held), VI_SUCCESS);
  // held drops to VI_FALSE only at the last of the two unlocks.
  EXPECT_EQ(held, VI_FALSE);
}

TEST_F(ZdcpDriver, ErrorTextsAndTheirBuffers) {
  ViChar message[256] = "";
  EXPECT_EQ(zdcp_error_message(vi_, ZDCP_ERROR_WRONG_INSTRUMENT, message), VI_SUCCESS);
  EXPECT_STREQ(message, "The instrument is not a Zor Instruments ZDC power supply.");
  // A VI_NULL session is enough for the shared driver codes.
  EXPECT_EQ(zdcp_error_message(VI_NULL, ZOR_ERROR_INVALID_VALUE, message), VI_SUCCESS);
  EXPECT_STREQ(message, "Invalid value for parameter or property.");
  EXPECT_EQ(zdcp_error_message(VI_NULL, static_cast<ViStatus>(0xBFFF0015), message), VI_SUCCESS);  // VISA's
  EXPECT_NE(std::strlen(message), 0u);
  // Size query first: it leaves the error for the read that follows.
  EXPECT_EQ(zdcp_SetAttributeViReal64(vi_, "CH3", ZDCP_ATTR_VOLTAGE_LEVEL, 1.0), ZOR_ERROR_UNKNOWN_REPCAP_NAME);
  ViStatus code = 0;
  // With a buffer size of 0, the call returns the size the full text needs and only reports the
  // code.
  const ViStatus needed = zdcp_GetError(vi_, &code, 0, nullptr);
  EXPECT_GT(needed, 1);
  EXPECT_EQ(code, ZOR_ERROR_UNKNOWN_REPCAP_NAME);
  ViChar small[8] = "";
  // An 8-byte buffer holds 7 characters and the terminator. The return value is still the full
  // size needed, the same as the size query gave.
  EXPECT_EQ(zdcp_GetError(vi_, &code, sizeof small, small), needed);
  EXPECT_EQ(std::strlen(small), sizeof small - 1);
  // The truncated read counted as reading the error, so afterwards the session reports success and
  // "No error".
  EXPECT_EQ(TakeError(vi_).code, VI_SUCCESS);  // read and cleared
  EXPECT_EQ(TakeError(vi_).text, "No error");
}

// ---- Simulation: no instrument and no VISA traffic ----

TEST(ZdcpSimulation, EveryFunctionWorksWithoutAnInstrument) {
  // The resource is nowhere: a simulated session never opens it.
  Driver driver("TCPIP::127.0.0.1::1::SOCKET", "Simulate=1,RecordCoercions=1");
  ASSERT_EQ(driver.status(), VI_SUCCESS) << TakeError(VI_NULL).text;
  const ViSession vi = driver.vi();
  // A simulated session has no VISA session underneath.
  EXPECT_EQ(Zor_IOSession(vi), VI_NULL);
  // 6 is coerced up to the 8 V range, and the coercion is recorded for the check further down.
  EXPECT_EQ(zdcp_ConfigureRange(vi, "CH1", 6.0), VI_SUCCESS);
  EXPECT_EQ(zdcp_ConfigureOutput(vi, "CH1", 5.0, 0.4), VI_SUCCESS);
  EXPECT_EQ(zdcp_ConfigureOutput(vi, "CH2", 12.0, 1.5), VI_SUCCESS);
  // 9 V on the 8 V range is still refused while simulating.
  EXPECT_EQ(zdcp_ConfigureOutput(vi, "CH1", 9.0, 0.4), ZOR_ERROR_INVALID_VALUE);  // range checked still
  TakeError(vi);
  EXPECT_EQ(zdcp_SetAttributeViString(vi, "", ZDCP_ATTR_DISPLAY_TEXT, "SIM"), VI_SUCCESS);
  struct Case {
    const char* channel;
    bool enabled;
    double volts;
    double amps;
  };
  // Off: nothing; on into the 10 ohm bench load: CH1 at its 0.4 A limit, CH2 at 12 V.
  for (const Case& c : {Case{"CH1", false, 0.0, 0.0}, Case{"CH1", true, 4.0, 0.4}, Case{"CH2", true, 12.0, 1.2}}) {
    SCOPED_TRACE(c.channel);
    EXPECT_EQ(zdcp_ConfigureOutputEnabled(vi, c.channel, c.enabled ? VI_TRUE : VI_FALSE), VI_SUCCESS);
    // NAN makes an output the call failed to write fail the comparison.
    ViReal64 volts = NAN, amps = NAN;
    EXPECT_EQ(zdcp_Measure(vi, c.channel, ZDCP_VAL_MEASURE_VOLTAGE, &volts), VI_SUCCESS);
    EXPECT_EQ(zdcp_Measure(vi, c.channel, ZDCP_VAL_MEASURE_CURRENT, &amps), VI_SUCCESS);
    EXPECT_DOUBLE_EQ(volts, c.volts);
    EXPECT_DOUBLE_EQ(amps, c.amps);
  }
  ViReal64 range = 0;
  EXPECT_EQ(zdcp_GetAttributeViReal64(vi, "CH1", ZDCP_ATTR_VOLTAGE_RANGE, &range), VI_SUCCESS);
  EXPECT_DOUBLE_EQ(range, 8.0);
  ViChar record[256] = "";
  EXPECT_EQ(zdcp_GetNextCoercionRecord(vi, sizeof record, record), VI_SUCCESS);
  EXPECT_NE(std::strstr(record, "ZDCP_ATTR_VOLTAGE_RANGE"), nullptr);
  ViInt16 result = -1;
  ViChar message[256] = "";
  ViInt32 code = -1;
  EXPECT_EQ(zdcp_self_test(vi, &result, message), VI_SUCCESS);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(zdcp_error_query(vi, &code, message), VI_SUCCESS);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(zdcp_reset(vi), VI_SUCCESS);
  EXPECT_EQ(zdcp_EnableOutputs(vi, VI_FALSE), VI_SUCCESS);
  // While simulating, pass-through writes are accepted, and a read returns zero bytes.
  EXPECT_EQ(zdcp_WriteInstrData(vi, "*RST\n"), VI_SUCCESS);
  ViInt32 read = -1;
  EXPECT_EQ(zdcp_ReadInstrData(vi, sizeof message, message, &read), VI_SUCCESS);
  EXPECT_EQ(read, 0);
  // A simulated session stays one.
  EXPECT_LT(zdcp_SetAttributeViBoolean(vi, "", ZOR_ATTR_SIMULATE, VI_FALSE), VI_SUCCESS);
}

}  // namespace
}  // namespace zdcp_test
