// The class interchange checks. Class-driver sessions cannot be created completely, so each
// test builds what a check needs: a driver session that carries the identity and class-driver
// inherent attributes (the class session), and a second driver session (the specific session)
// with a "Channel" table and the class attributes, linked to the first. The application sets
// values through the class session, as it would through a class driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine_test_support.h"
#include "attribute/attribute.h"
#include "attribute/invalidation.h"
#include "attribute/inherent_attributes.h"
#include "interchange/class_tables.h"

namespace zor::test {
namespace {

// Token compares the text after "was not in a user-specified state. " exactly against these two
// sentences, telling a never-set attribute from one whose set value was invalidated.
constexpr const char* kNeverSet = "The application never set the attribute.";
constexpr const char* kInvalidated =
    "The value the application set became invalid as a result of calling another instrument driver operation.";

// How a class's attributes are declared by the specific driver of the tests.
struct ClassLayout {
  // Key of the layout; it repeats the map key so that Layout can return one self-contained value.
  InstrumentClass instrumentClass;
  // Entry point of the class's check, called with the class session and the function name of the
  // Case.
  ViStatus (*check)(ViSession, ViConstString);
  // Attributes declared as repeated over the "Channel" table, but only when the Case has channels;
  // Repeat steps add to this set for one Case.
  std::set<ViAttr> perChannel;
  // Attributes declared as ViBoolean. Those in reals become ViReal64, and every other attribute of
  // the class table becomes ViInt32.
  std::set<ViAttr> booleans;
  std::set<ViAttr> reals;
};

// Builds the map once, on the first call. A class with no entry makes at() throw
// std::out_of_range, so each class used in kCases needs a row here.
const ClassLayout& Layout(InstrumentClass instrumentClass) {
  static const std::map<InstrumentClass, ClassLayout> layouts = {
      {InstrumentClass::kDCPwr,
       {InstrumentClass::kDCPwr, &ZorDCPwr_InterchangeCheck,
        {ZORDCPWR_ATTR_VOLTAGE_LEVEL, ZORDCPWR_ATTR_OVP_ENABLED, ZORDCPWR_ATTR_OVP_LIMIT,
         ZORDCPWR_ATTR_CURRENT_LIMIT_BEHAVIOR, ZORDCPWR_ATTR_CURRENT_LIMIT, ZORDCPWR_ATTR_OUTPUT_ENABLED,
         ZORDCPWR_ATTR_TRIGGER_SOURCE, ZORDCPWR_ATTR_TRIGGERED_CURRENT_LIMIT, ZORDCPWR_ATTR_TRIGGERED_VOLTAGE_LEVEL},
        {ZORDCPWR_ATTR_OVP_ENABLED, ZORDCPWR_ATTR_OUTPUT_ENABLED},
        {ZORDCPWR_ATTR_VOLTAGE_LEVEL}}},
      {InstrumentClass::kDmm, {InstrumentClass::kDmm, &ZorDmm_InterchangeCheck, {}, {}, {ZORDMM_ATTR_RANGE}}},
      {InstrumentClass::kFgen,
       {InstrumentClass::kFgen, &ZorFgen_InterchangeCheck,
        {ZORFGEN_ATTR_OUTPUT_ENABLED, ZORFGEN_ATTR_OUTPUT_IMPEDANCE, ZORFGEN_ATTR_OPERATION_MODE,
         ZORFGEN_ATTR_FUNC_WAVEFORM, ZORFGEN_ATTR_FUNC_AMPLITUDE, ZORFGEN_ATTR_FUNC_DC_OFFSET,
         ZORFGEN_ATTR_FUNC_FREQUENCY, ZORFGEN_ATTR_FUNC_START_PHASE, ZORFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH,
         ZORFGEN_ATTR_ARB_WAVEFORM_HANDLE, ZORFGEN_ATTR_ARB_GAIN, ZORFGEN_ATTR_ARB_OFFSET, ZORFGEN_ATTR_ARB_FREQUENCY,
         ZORFGEN_ATTR_ARB_SEQUENCE_HANDLE, ZORFGEN_ATTR_TRIGGER_SOURCE, ZORFGEN_ATTR_BURST_COUNT,
         ZORFGEN_ATTR_AM_ENABLED, ZORFGEN_ATTR_AM_SOURCE, ZORFGEN_ATTR_FM_ENABLED, ZORFGEN_ATTR_FM_SOURCE},
        {ZORFGEN_ATTR_OUTPUT_ENABLED, ZORFGEN_ATTR_AM_ENABLED, ZORFGEN_ATTR_FM_ENABLED},
        {ZORFGEN_ATTR_ARB_SAMPLE_RATE}}},
      {InstrumentClass::kScope,
       {InstrumentClass::kScope, &ZorScope_InterchangeCheck,
        {ZORSCOPE_ATTR_CHANNEL_ENABLED, ZORSCOPE_ATTR_VERTICAL_RANGE, ZORSCOPE_ATTR_VERTICAL_OFFSET,
         ZORSCOPE_ATTR_VERTICAL_COUPLING, ZORSCOPE_ATTR_PROBE_ATTENUATION, ZORSCOPE_ATTR_MAX_INPUT_FREQUENCY,
         ZORSCOPE_ATTR_INPUT_IMPEDANCE},
        {ZORSCOPE_ATTR_CHANNEL_ENABLED},
        {ZORSCOPE_ATTR_VERTICAL_RANGE}}},
      {InstrumentClass::kSwtch,
       {InstrumentClass::kSwtch, &ZorSwtch_InterchangeCheck, {ZORSWTCH_ATTR_IS_SOURCE_CHANNEL},
        {ZORSWTCH_ATTR_IS_SOURCE_CHANNEL}, {}}},
  };
  return layouts.at(instrumentClass);
}

// A step of a test's set-up, done through the class session.
struct Step {
  // kRepeat does nothing in Apply; it only changes how Declare declares the attribute, so it takes
  // effect before any value is set.
  enum Kind { kSet, kInvalidate, kRestrict, kRepeat } kind;
  ViAttr attribute;
  const char* channel;  // kRestrict: the channel list
  // Apply converts this per the declared type: nonzero becomes VI_TRUE, a real is passed
  // unchanged, and an integer attribute gets it truncated to ViInt32.
  ViReal64 value;
};
// A null channel addresses the attribute without a repeated-capability name, as the global
// attributes of the cases need.
Step Set(ViAttr attribute, const char* channel, ViReal64 value) { return {Step::kSet, attribute, channel, value}; }
Step Invalidate(ViAttr attribute, const char* channel) { return {Step::kInvalidate, attribute, channel, 0.0}; }
// Restricted attributes apply only to the listed channels, so the check reports the others as
// "!NAME@CH".
Step Restrict(ViAttr attribute, const char* channels) { return {Step::kRestrict, attribute, channels, 0.0}; }
// Declares a globally checked attribute per channel instead.
Step Repeat(ViAttr attribute) { return {Step::kRepeat, attribute, nullptr, 0.0}; }

// One row of the parameterized suite: how to build the sessions, which check to run, and the exact
// warnings it must log.
struct Case {
  const char* title;
  InstrumentClass instrumentClass;
  // Passed to the check and expected in each warning's prefix. It may be null, which Warnings
  // turns into an empty name.
  const char* function;
  // Empty means no "Channel" table is built, and every attribute, even one the layout marks per
  // channel, is declared without repetition.
  std::vector<std::string> channels;
  std::vector<Step> steps;
  std::vector<ViAttr> missing;  // the specific driver does not define them
  // The warnings in logging order: NAME[@CHANNEL] for kind 1 (~ when the set value became
  // invalid), -TABLE_NAME for an attribute the driver lacks, !NAME[@CHANNEL] for an attribute
  // that does not fit the instance name.
  std::vector<std::string> warnings;
};

// Lets googletest print a failing parameter as its title instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.title; }

class ClassCheckTest : public EngineTest {
 protected:
  // vi_ starts as a driver session. SetUp turns it into the class session by adding the
  // class-driver attributes and linking the specific session.
  ClassCheckTest() : EngineTest(First::kDriverSession) {}

  void SetUp() override {
    EngineTest::SetUp();
    // The class-driver inherent attributes go on vi_ before the link, and only vi_ is used by
    // Apply and the checks afterwards.
    ASSERT_STATUS(AddClassDriverAttributes(vi_), VI_SUCCESS);
    // The specific session is named "Inst" and is the one that later holds the class attributes
    // Declare adds.
    ASSERT_STATUS(Zor_SpecificDriverNew("Inst", "", &specific_), VI_SUCCESS);
    Keep(specific_);
    // Links the two sessions so that sets and checks through vi_ reach the attributes declared in
    // specific_.
    ASSERT_STATUS(Zor_SetSpecificDriverSession(vi_, specific_), VI_SUCCESS);
  }

  // Declares the class attributes in the specific session, as Layout says.
  void Declare(const Case& c) {
    const ClassLayout& layout = Layout(c.instrumentClass);
    // The table must exist before any Zor_AddRepeated call names "Channel".
    if (!c.channels.empty()) BuildTable(specific_, "Channel", c.channels);
    // A copy, so that Repeat steps widen the set for this Case only and never alter the shared
    // static layout.
    std::set<ViAttr> perChannel = layout.perChannel;
    for (const Step& step : c.steps) {
      if (step.kind == Step::kRepeat) perChannel.insert(step.attribute);
    }
    // The class table ends at a row whose string is null. Every other row gives one attribute's
    // full name and id.
    for (const StringValueEntry* row = ClassAttributeTable(c.instrumentClass); row->string != nullptr; ++row) {
      const auto id = static_cast<ViAttr>(row->value);
      // Leaving an attribute undeclared is what makes the check log "-TABLE_NAME" for it, as in
      // the cases' missing lists.
      if (std::find(c.missing.begin(), c.missing.end(), id) != c.missing.end()) continue;
      // The declared name is the text after "_ATTR_", so ZORDCPWR_ATTR_OVP_ENABLED is declared as
      // OVP_ENABLED, the name the warnings show.
      const std::string name = std::strstr(row->string, "_ATTR_") + 6;
      // Without channels there is no "Channel" table to repeat over.
      const char* repCap = perChannel.count(id) != 0 && !c.channels.empty() ? "Channel" : nullptr;
      // The defaults are VI_FALSE, 0.0 and 0. Declaring sets no value by the user, so every
      // attribute starts as "never set" until Apply sets it.
      ViStatus status = VI_SUCCESS;
      if (layout.booleans.count(id) != 0) {
        status = repCap ? Zor_AddRepeatedAttributeViBoolean(specific_, repCap, id, name.c_str(), VI_FALSE, 0, nullptr, nullptr)
                        : Zor_AddAttributeViBoolean(specific_, id, name.c_str(), VI_FALSE, 0, nullptr, nullptr);
      } else if (layout.reals.count(id) != 0) {
        status = repCap ? Zor_AddRepeatedAttributeViReal64(specific_, repCap, id, name.c_str(), 0.0, 0, nullptr, nullptr,
                                                           nullptr, 0)
                        : Zor_AddAttributeViReal64(specific_, id, name.c_str(), 0.0, 0, nullptr, nullptr, nullptr, 0);
      } else {
        status = repCap ? Zor_AddRepeatedAttributeViInt32(specific_, repCap, id, name.c_str(), 0, 0, nullptr, nullptr,
                                                          nullptr)
                        : Zor_AddAttributeViInt32(specific_, id, name.c_str(), 0, 0, nullptr, nullptr, nullptr);
      }
      ASSERT_STATUS(status, VI_SUCCESS) << name;
    }
  }

  void Apply(const Step& step) {
    ViInt32 type = 0;
    switch (step.kind) {
      case Step::kSet:
        // The type is read through the class session so the value goes through the setter of the
        // declared type. For example, Set(OUTPUT_ENABLED, "CH1", 1) is sent as VI_TRUE.
        ASSERT_STATUS(Zor_GetAttributeType(vi_, step.attribute, &type), VI_SUCCESS);
        if (type == ZOR_TYPE_BOOLEAN) {
          ASSERT_STATUS(Zor_SetAttributeViBoolean(vi_, step.channel, step.attribute, 0,
                                                  step.value != 0.0 ? VI_TRUE : VI_FALSE),
                        VI_SUCCESS);
        } else if (type == ZOR_TYPE_REAL64) {
          ASSERT_STATUS(Zor_SetAttributeViReal64(vi_, step.channel, step.attribute, 0, step.value), VI_SUCCESS);
        } else {
          // For example, Set(ZORDMM_ATTR_FUNCTION, nullptr, 108) reaches the driver as the ViInt32
          // 108.
          ASSERT_STATUS(Zor_SetAttributeViInt32(vi_, step.channel, step.attribute, 0, static_cast<ViInt32>(step.value)),
                        VI_SUCCESS);
        }
        break;
      case Step::kInvalidate:
        // An invalidation that follows a set gives the "~" token, as in "VOLTAGE_LEVEL@CH1~".
        ASSERT_STATUS(Zor_InvalidateAttribute(vi_, step.channel, step.attribute), VI_SUCCESS);
        break;
      case Step::kRestrict:
        // The Case's channel field carries the list of allowed channels here, not a single target.
        ASSERT_STATUS(Zor_RestrictAttrToChannels(vi_, step.attribute, step.channel), VI_SUCCESS);
        break;
      // Already handled in Declare, so there is nothing to do once values are set.
      case Step::kRepeat:
        break;
    }
  }

  // Declares, then replays the steps in order, and turns the interchange check on only afterwards.
  // switchOn VI_FALSE is how SwitchedOffLogsNothing runs the same set-up with checking off.
  void Prepare(const Case& c, ViBoolean switchOn = VI_TRUE) {
    Declare(c);
    for (const Step& step : c.steps) Apply(step);
    ASSERT_STATUS(Zor_SetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_INTERCHANGE_CHECK, 0, switchOn), VI_SUCCESS);
    // Set-up leaves no error information behind for the tests that read it afterwards.
    ClearErrors();
  }

  // The warnings of the class session in logging order, as the tokens of Case::warnings.
  std::vector<std::string> Warnings(const char* function) {
    std::vector<std::string> tokens;
    // A null function gives the prefix "Interchange Warning in  function. " with two spaces, which
    // the check must match for the nameless switch case.
    const std::string start = std::string("Interchange Warning in ") + (function ? function : "") + " function. ";
    // Reads until the session returns an empty string, so every sentence is drained and none
    // remains for a later read.
    for (;;) {
      char buffer[1024] = "";
      EXPECT_STATUS(Zor_GetNextInterchangeCheckString(vi_, sizeof buffer, buffer), VI_SUCCESS);
      std::string sentence = buffer;
      if (sentence.empty()) break;
      if (sentence.compare(0, start.size(), start) != 0) {
        // A sentence with an unexpected prefix is kept whole behind "?", so the vector comparison
        // fails and shows it.
        tokens.push_back("?" + sentence);
        continue;
      }
      tokens.push_back(Token(sentence.substr(start.size())));
    }
    // After the reversal the tokens are in logging order, the order the cases' warnings lists use.
    std::reverse(tokens.begin(), tokens.end());
    return tokens;
  }

  // Maps one sentence, without its prefix, to the token form of Case::warnings. Any other shape
  // becomes "?" plus the text.
  static std::string Token(const std::string& rest) {
    const std::string notUser = " was not in a user-specified state. ";
    const std::string lacking = "The attribute ";
    const std::string unfit = " is not supported";
    const auto at = rest.find(notUser);
    // Shape "The NAME attribute[ on CH] was not in a user-specified state. TEXT".
    if (rest.compare(0, 4, "The ") == 0 && at != std::string::npos) {
      std::string subject = rest.substr(4, at - 4);  // "NAME attribute[ on CH]"
      const std::string text = rest.substr(at + notUser.size());
      const auto on = subject.find(" attribute on ");
      // 14 is the length of " attribute on ". For example, "VOLTAGE_LEVEL attribute on CH1"
      // becomes "VOLTAGE_LEVEL@CH1"; without a channel only "VOLTAGE_LEVEL" remains.
      std::string token = on != std::string::npos ? subject.substr(0, on) + "@" + subject.substr(on + 14)
                                                  : subject.substr(0, subject.find(" attribute"));
      // Adds "~" for invalidation, so "VOLTAGE_LEVEL@CH1" with kInvalidated becomes
      // "VOLTAGE_LEVEL@CH1~".
      if (text == kInvalidated) return token + "~";
      return text == kNeverSet ? token : "?" + rest;
    }
    // Shape "The attribute FULL_NAME is not supported", which must leave at least one character
    // for the name. It is tested before the next shape because both end in " is not supported".
    if (rest.compare(0, lacking.size(), lacking) == 0 && rest.size() > lacking.size() + unfit.size() &&
        rest.compare(rest.size() - unfit.size(), unfit.size(), unfit) == 0) {
      // For example, "The attribute ZORSWTCH_ATTR_SCAN_LIST is not supported" becomes
      // "-ZORSWTCH_ATTR_SCAN_LIST".
      return "-" + rest.substr(lacking.size(), rest.size() - lacking.size() - unfit.size());
    }
    const auto cut = rest.find(unfit);
    if (cut != std::string::npos) {
      const std::string channel = rest.substr(cut + unfit.size());
      if (channel.empty()) return "!" + rest.substr(0, cut);
      // 13 is the length of " on channel '", and 14 also drops the closing quote. For example,
      // "IS_SOURCE_CHANNEL is not supported on channel 'CH1'" becomes "!IS_SOURCE_CHANNEL@CH1".
      if (channel.compare(0, 13, " on channel '") == 0 && channel.back() == '\'') {
        return "!" + rest.substr(0, cut) + "@" + channel.substr(13, channel.size() - 14);
      }
    }
    return "?" + rest;
  }

  // The specific session holds the declared attributes, so View reads it to see what a check
  // changes.
  ViSession specific_ = VI_NULL;
};

// Channel names used for the "Channel" table; expected tokens name them after "@".
const std::vector<std::string> kTwo = {"CH1", "CH2"};
const std::vector<std::string> kOne = {"CH1"};

// Each case's expected list states exactly which warnings the class check must give for what was
// set. For example, in the first case only CH1's output is set on, so CH1's voltage, current
// limit, limit behavior and OVP_ENABLED are reported, and CH2 reports only its never-set
// OUTPUT_ENABLED.
const Case kCases[] = {
    // Power supplies.
    {"dcpwr output on channel 1 only", InstrumentClass::kDCPwr, "ZorDCPwr_ConfigureOutput", kTwo,
     {Set(ZORDCPWR_ATTR_OUTPUT_ENABLED, "CH1", 1)}, {},
     {"VOLTAGE_LEVEL@CH1", "CURRENT_LIMIT@CH1", "CURRENT_LIMIT_BEHAVIOR@CH1", "OVP_ENABLED@CH1", "OUTPUT_ENABLED@CH2"}},
    {"dcpwr ovp and scan", InstrumentClass::kDCPwr, "ZorDCPwr_InitiateScan", kOne,
     {Set(ZORDCPWR_ATTR_OUTPUT_ENABLED, "CH1", 1), Set(ZORDCPWR_ATTR_OVP_ENABLED, "CH1", 1),
      Set(ZORDCPWR_ATTR_VOLTAGE_LEVEL, "CH1", 5.0), Invalidate(ZORDCPWR_ATTR_VOLTAGE_LEVEL, "CH1")},
     {ZORDCPWR_ATTR_TRIGGERED_CURRENT_LIMIT},
     {"VOLTAGE_LEVEL@CH1~", "CURRENT_LIMIT@CH1", "CURRENT_LIMIT_BEHAVIOR@CH1", "OVP_LIMIT@CH1", "TRIGGER_SOURCE@CH1",
      "-ZORDCPWR_ATTR_TRIGGERED_CURRENT_LIMIT", "TRIGGERED_VOLTAGE_LEVEL@CH1"}},
    {"dcpwr output set off", InstrumentClass::kDCPwr, "ZorDCPwr_InitiateScan", kOne,
     {Set(ZORDCPWR_ATTR_OUTPUT_ENABLED, "CH1", 0)}, {}, {}},
    {"dcpwr without channels", InstrumentClass::kDCPwr, "ZorDCPwr_InitiateScan", {}, {}, {}, {}},
    // Multimeters.
    {"dmm temperature with thermocouple", InstrumentClass::kDmm, "ZorDmm_Read", {},
     {Set(ZORDMM_ATTR_FUNCTION, nullptr, 108), Set(ZORDMM_ATTR_TEMP_TRANSDUCER_TYPE, nullptr, 1)}, {},
     {"TRIGGER_SOURCE", "TRIGGER_DELAY", "RANGE", "TEMP_TC_TYPE", "TEMP_TC_REF_JUNC_TYPE"}},
    {"dmm thermocouple with fixed reference", InstrumentClass::kDmm, "ZorDmm_Read", {},
     {Set(ZORDMM_ATTR_FUNCTION, nullptr, 108), Set(ZORDMM_ATTR_TEMP_TRANSDUCER_TYPE, nullptr, 1),
      Set(ZORDMM_ATTR_TEMP_TC_REF_JUNC_TYPE, nullptr, 2), Set(ZORDMM_ATTR_RANGE, nullptr, 10.0)},
     {},
     {"TRIGGER_SOURCE", "TRIGGER_DELAY", "TEMP_TC_TYPE", "TEMP_TC_FIXED_REF_JUNC"}},
    {"dmm thermistor and rtd", InstrumentClass::kDmm, "ZorDmm_Read", {},
     {Set(ZORDMM_ATTR_FUNCTION, nullptr, 108), Set(ZORDMM_ATTR_TEMP_TRANSDUCER_TYPE, nullptr, 4)}, {},
     {"TRIGGER_SOURCE", "TRIGGER_DELAY", "RANGE", "TEMP_RTD_ALPHA", "TEMP_RTD_RES"}},
    {"dmm range -1 leaves resolution", InstrumentClass::kDmm, "ZorDmm_Read", {},
     {Set(ZORDMM_ATTR_FUNCTION, nullptr, 1), Set(ZORDMM_ATTR_RANGE, nullptr, -1.0)}, {},
     {"TRIGGER_SOURCE", "TRIGGER_DELAY"}},
    {"dmm range 10 checks resolution", InstrumentClass::kDmm, "ZorDmm_Read", {},
     {Set(ZORDMM_ATTR_FUNCTION, nullptr, 1), Set(ZORDMM_ATTR_RANGE, nullptr, 10.0)}, {},
     {"TRIGGER_SOURCE", "TRIGGER_DELAY", "RESOLUTION_ABSOLUTE"}},
    {"dmm ac function", InstrumentClass::kDmm, "ZorDmm_Read", {}, {Set(ZORDMM_ATTR_FUNCTION, nullptr, 2)}, {},
     {"TRIGGER_SOURCE", "TRIGGER_DELAY", "RANGE", "AC_MIN_FREQ", "AC_MAX_FREQ"}},
    {"dmm read multipoint by name", InstrumentClass::kDmm, "ZorDmm_ReadMultiPoint", {}, {}, {},
     {"FUNCTION", "TRIGGER_SOURCE", "TRIGGER_DELAY", "RANGE", "MEAS_COMPLETE_DEST", "TRIGGER_COUNT", "SAMPLE_COUNT"}},
    {"dmm multipoint name without underscore", InstrumentClass::kDmm, "ZorDmmReadMultiPoint", {}, {}, {},
     {"FUNCTION", "TRIGGER_SOURCE", "TRIGGER_DELAY", "RANGE"}},
    {"dmm multipoint by a set attribute", InstrumentClass::kDmm, "ZorDmm_Read", {},
     {Set(ZORDMM_ATTR_FUNCTION, nullptr, 104), Set(ZORDMM_ATTR_SAMPLE_COUNT, nullptr, 5),
      Set(ZORDMM_ATTR_SAMPLE_TRIGGER, nullptr, 10), Set(ZORDMM_ATTR_AUTO_ZERO, nullptr, 1),
      Set(ZORDMM_ATTR_TRIGGER_SLOPE, nullptr, 1), Invalidate(ZORDMM_ATTR_TRIGGER_SLOPE, nullptr)},
     {ZORDMM_ATTR_TRIGGER_DELAY},
     {"TRIGGER_SOURCE", "-ZORDMM_ATTR_TRIGGER_DELAY", "RANGE", "FREQ_VOLTAGE_RANGE", "TRIGGER_SLOPE~",
      "MEAS_COMPLETE_DEST", "TRIGGER_COUNT", "SAMPLE_INTERVAL"}},
    // Function generators.
    {"fgen arbitrary with every frequency", InstrumentClass::kFgen, "ZorFgen_Initiate", kTwo,
     {Set(ZORFGEN_ATTR_OUTPUT_MODE, nullptr, 1), Set(ZORFGEN_ATTR_OUTPUT_ENABLED, "CH1", 1),
      Set(ZORFGEN_ATTR_OUTPUT_ENABLED, "CH2", 1), Set(ZORFGEN_ATTR_ARB_FREQUENCY, "CH1", 100),
      Set(ZORFGEN_ATTR_ARB_FREQUENCY, "CH2", 100)},
     {},
     {"REF_CLOCK_SOURCE", "OUTPUT_IMPEDANCE@CH1", "ARB_WAVEFORM_HANDLE@CH1", "ARB_GAIN@CH1", "ARB_OFFSET@CH1",
      "OPERATION_MODE@CH1", "OUTPUT_IMPEDANCE@CH2", "ARB_WAVEFORM_HANDLE@CH2", "ARB_GAIN@CH2", "ARB_OFFSET@CH2",
      "OPERATION_MODE@CH2"}},
    {"fgen arbitrary with one frequency missing", InstrumentClass::kFgen, "ZorFgen_Initiate", kTwo,
     {Set(ZORFGEN_ATTR_OUTPUT_MODE, nullptr, 1), Set(ZORFGEN_ATTR_OUTPUT_ENABLED, "CH1", 1),
      Set(ZORFGEN_ATTR_OUTPUT_ENABLED, "CH2", 1), Set(ZORFGEN_ATTR_ARB_FREQUENCY, "CH2", 100)},
     {},
     {"REF_CLOCK_SOURCE", "OUTPUT_IMPEDANCE@CH1", "ARB_WAVEFORM_HANDLE@CH1", "ARB_GAIN@CH1", "ARB_OFFSET@CH1",
      "ARB_FREQUENCY@CH1", "OPERATION_MODE@CH1", "OUTPUT_IMPEDANCE@CH2", "ARB_WAVEFORM_HANDLE@CH2", "ARB_GAIN@CH2",
      "ARB_OFFSET@CH2", "OPERATION_MODE@CH2", "ARB_SAMPLE_RATE"}},
    {"fgen arbitrary with a sample rate", InstrumentClass::kFgen, "ZorFgen_Initiate", kOne,
     {Set(ZORFGEN_ATTR_OUTPUT_MODE, nullptr, 1), Set(ZORFGEN_ATTR_OUTPUT_ENABLED, "CH1", 1),
      Set(ZORFGEN_ATTR_ARB_SAMPLE_RATE, nullptr, 1e6)},
     {},
     {"REF_CLOCK_SOURCE", "OUTPUT_IMPEDANCE@CH1", "ARB_WAVEFORM_HANDLE@CH1", "ARB_GAIN@CH1", "ARB_OFFSET@CH1",
      "OPERATION_MODE@CH1"}},
    {"fgen function burst and internal am", InstrumentClass::kFgen, "ZorFgen_Initiate", kTwo,
     {Set(ZORFGEN_ATTR_OUTPUT_MODE, nullptr, 0), Set(ZORFGEN_ATTR_OUTPUT_ENABLED, "CH1", 1),
      Set(ZORFGEN_ATTR_OUTPUT_ENABLED, "CH2", 0), Set(ZORFGEN_ATTR_FUNC_WAVEFORM, "CH1", 2),
      Set(ZORFGEN_ATTR_OPERATION_MODE, "CH1", 1), Set(ZORFGEN_ATTR_TRIGGER_SOURCE, "CH1", 3),
      Set(ZORFGEN_ATTR_AM_ENABLED, "CH1", 1), Set(ZORFGEN_ATTR_AM_SOURCE, "CH1", 0),
      Set(ZORFGEN_ATTR_FM_SOURCE, "CH1", 0)},
     {},
     {"REF_CLOCK_SOURCE", "OUTPUT_IMPEDANCE@CH1", "FUNC_DC_OFFSET@CH1", "FUNC_AMPLITUDE@CH1", "FUNC_FREQUENCY@CH1",
      "FUNC_START_PHASE@CH1", "FUNC_DUTY_CYCLE_HIGH@CH1", "BURST_COUNT@CH1", "FM_ENABLED@CH1", "AM_INTERNAL_DEPTH",
      "AM_INTERNAL_FREQUENCY", "AM_INTERNAL_WAVEFORM", "INTERNAL_TRIGGER_RATE"}},
    {"fgen dc function and internal fm", InstrumentClass::kFgen, "ZorFgen_Initiate", kOne,
     {Set(ZORFGEN_ATTR_OUTPUT_MODE, nullptr, 0), Set(ZORFGEN_ATTR_OUTPUT_ENABLED, "CH1", 1),
      Set(ZORFGEN_ATTR_FUNC_WAVEFORM, "CH1", 6), Set(ZORFGEN_ATTR_OPERATION_MODE, "CH1", 0),
      Set(ZORFGEN_ATTR_FM_ENABLED, "CH1", 1)},
     {},
     {"REF_CLOCK_SOURCE", "OUTPUT_IMPEDANCE@CH1", "FUNC_DC_OFFSET@CH1", "FM_SOURCE@CH1"}},
    {"fgen sequence", InstrumentClass::kFgen, "ZorFgen_Initiate", kOne,
     {Set(ZORFGEN_ATTR_OUTPUT_MODE, nullptr, 2), Set(ZORFGEN_ATTR_OUTPUT_ENABLED, "CH1", 1)},
     {},
     {"REF_CLOCK_SOURCE", "OUTPUT_IMPEDANCE@CH1", "ARB_SEQUENCE_HANDLE@CH1", "ARB_GAIN@CH1", "ARB_OFFSET@CH1",
      "OPERATION_MODE@CH1", "ARB_SAMPLE_RATE"}},
    // Oscilloscopes.
    {"scope waveform measurement", InstrumentClass::kScope, "ZorScope_ReadWaveformMeasurement", kTwo, {}, {},
     {"MEAS_HIGH_REF", "MEAS_LOW_REF", "MEAS_MID_REF"}},
    {"scope edge trigger and averaging", InstrumentClass::kScope, "ZorScope_Read", kTwo,
     {Set(ZORSCOPE_ATTR_CHANNEL_ENABLED, "CH1", 1), Set(ZORSCOPE_ATTR_TRIGGER_TYPE, nullptr, 1),
      Set(ZORSCOPE_ATTR_ACQUISITION_TYPE, nullptr, 4)},
     {},
     {"VERTICAL_RANGE@CH1", "VERTICAL_OFFSET@CH1", "VERTICAL_COUPLING@CH1", "PROBE_ATTENUATION@CH1",
      "MAX_INPUT_FREQUENCY@CH1", "INPUT_IMPEDANCE@CH1", "CHANNEL_ENABLED@CH2", "ACQUISITION_START_TIME",
      "HORZ_TIME_PER_RECORD", "HORZ_MIN_NUM_PTS", "TRIGGER_HOLDOFF", "TRIGGER_LEVEL", "TRIGGER_SOURCE",
      "TRIGGER_COUPLING", "TRIGGER_SLOPE", "NUM_AVERAGES"}},
    {"scope tv trigger on a line", InstrumentClass::kScope, "ZorScope_Read", kOne,
     {Set(ZORSCOPE_ATTR_TRIGGER_TYPE, nullptr, 5), Set(ZORSCOPE_ATTR_TV_TRIGGER_EVENT, nullptr, 5),
      Set(ZORSCOPE_ATTR_ACQUISITION_TYPE, nullptr, 3), Set(ZORSCOPE_ATTR_INTERPOLATION, nullptr, 1),
      Set(ZORSCOPE_ATTR_INITIATE_CONTINUOUS, nullptr, 1), Invalidate(ZORSCOPE_ATTR_INITIATE_CONTINUOUS, nullptr)},
     {},
     {"CHANNEL_ENABLED@CH1", "ACQUISITION_START_TIME", "HORZ_TIME_PER_RECORD", "HORZ_MIN_NUM_PTS", "TRIGGER_HOLDOFF",
      "TRIGGER_SOURCE", "TV_TRIGGER_SIGNAL_FORMAT", "TV_TRIGGER_POLARITY", "TV_TRIGGER_LINE_NUMBER", "NUM_ENVELOPES",
      "INITIATE_CONTINUOUS~"}},
    {"scope width trigger", InstrumentClass::kScope, "ZorScope_Read", {},
     {Set(ZORSCOPE_ATTR_TRIGGER_TYPE, nullptr, 2)}, {},
     {"ACQUISITION_TYPE", "ACQUISITION_START_TIME", "HORZ_TIME_PER_RECORD", "HORZ_MIN_NUM_PTS", "TRIGGER_HOLDOFF",
      "TRIGGER_LEVEL", "TRIGGER_SOURCE", "WIDTH_LOW_THRESHOLD", "WIDTH_HIGH_THRESHOLD", "WIDTH_POLARITY",
      "WIDTH_CONDITION"}},
    {"scope ac line trigger", InstrumentClass::kScope, "ZorScope_Read", {},
     {Set(ZORSCOPE_ATTR_TRIGGER_TYPE, nullptr, 7), Set(ZORSCOPE_ATTR_ACQUISITION_TYPE, nullptr, 0)}, {},
     {"ACQUISITION_START_TIME", "HORZ_TIME_PER_RECORD", "HORZ_MIN_NUM_PTS", "TRIGGER_HOLDOFF",
      "AC_LINE_TRIGGER_SLOPE"}},
    {"scope runt and glitch", InstrumentClass::kScope, "ZorScope_Read", {},
     {Set(ZORSCOPE_ATTR_TRIGGER_TYPE, nullptr, 3), Set(ZORSCOPE_ATTR_ACQUISITION_TYPE, nullptr, 0)},
     {ZORSCOPE_ATTR_RUNT_POLARITY},
     {"ACQUISITION_START_TIME", "HORZ_TIME_PER_RECORD", "HORZ_MIN_NUM_PTS", "TRIGGER_HOLDOFF", "TRIGGER_SOURCE",
      "RUNT_HIGH_THRESHOLD", "RUNT_LOW_THRESHOLD", "-ZORSCOPE_ATTR_RUNT_POLARITY"}},
    // Switches.
    {"swtch scan", InstrumentClass::kSwtch, "ZorSwtch_InitiateScan", kTwo, {Set(ZORSWTCH_ATTR_SCAN_MODE, nullptr, 1)},
     {},
     {"IS_SOURCE_CHANNEL@CH1", "IS_SOURCE_CHANNEL@CH2", "TRIGGER_INPUT", "SCAN_ADVANCED_OUTPUT", "SCAN_LIST",
      "SCAN_DELAY", "CONTINUOUS_SCAN"}},
    {"swtch attributes that do not fit the name", InstrumentClass::kSwtch, "ZorSwtch_InitiateScan", kTwo,
     {Restrict(ZORSWTCH_ATTR_IS_SOURCE_CHANNEL, "CH1"), Repeat(ZORSWTCH_ATTR_SCAN_LIST)},
     {ZORSWTCH_ATTR_CONTINUOUS_SCAN},
     {"IS_SOURCE_CHANNEL@CH1", "!IS_SOURCE_CHANNEL@CH2", "SCAN_MODE", "TRIGGER_INPUT", "SCAN_ADVANCED_OUTPUT",
      "!SCAN_LIST", "SCAN_DELAY", "-ZORSWTCH_ATTR_CONTINUOUS_SCAN"}},
    {"swtch without scan", InstrumentClass::kSwtch, "ZorSwtch_Connect", kOne, {}, {}, {"IS_SOURCE_CHANNEL@CH1"}},
    {"swtch with no function name", InstrumentClass::kSwtch, nullptr, kOne, {}, {}, {"IS_SOURCE_CHANNEL@CH1"}},
};

// Joins the fixture's two-session set-up with the Case parameter, so that every TEST_P below runs
// once per entry of kCases.
class ClassCheckCases : public ClassCheckTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ClassCheckCases, LogsTheWarningsInOrder) {
  const Case& c = GetParam();
  Prepare(c);
  // Calls the class's own check, taken from Layout, directly.
  EXPECT_STATUS(Layout(c.instrumentClass).check(vi_, c.function), VI_SUCCESS);
  EXPECT_EQ(Warnings(c.function), c.warnings);
}

// The same through the dispatch by class number.
TEST_P(ClassCheckCases, DispatchGivesTheSameWarnings) {
  const Case& c = GetParam();
  Prepare(c);
  // The enum's value is passed as the class number, so the dispatch must map it to the same check
  // that Layout names.
  EXPECT_STATUS(Zor_PerformClassInterchangeCheck(vi_, static_cast<ViInt32>(c.instrumentClass), c.function),
                VI_SUCCESS);
  EXPECT_EQ(Warnings(c.function), c.warnings);
}

TEST_P(ClassCheckCases, SwitchedOffLogsNothing) {
  const Case& c = GetParam();
  // With the switch off, nothing is logged, even though these cases leave attributes unset.
  Prepare(c, VI_FALSE);
  EXPECT_STATUS(Layout(c.instrumentClass).check(vi_, c.function), VI_SUCCESS);
  EXPECT_EQ(Warnings(c.function), std::vector<std::string>{});
}

// What an instance shows of its value, cache and set-by-user marks.
struct InstanceView {
  ViAttr id;
  ViInt32 position;
  // Raw bits of a non-string current value, copied by memcpy; string attributes keep 0 here.
  std::uint64_t value;
  bool trusted;
  // Only the two set-by-user bits of the instance state, so other state bits do not take part in
  // the comparison.
  std::uint8_t marks;
  ViInt32 source;
  // Used through EXPECT_TRUE, since InstanceView has no printer for EXPECT_EQ.
  bool operator==(const InstanceView& o) const {
    return id == o.id && position == o.position && value == o.value && trusted == o.trusted && marks == o.marks &&
           source == o.source;
  }
};

std::vector<InstanceView> View(SessionData& session) {
  std::vector<InstanceView> views;
  for (auto& record : session.attributes) {
    // Instance positions run from 1 to count(), and empty slots are skipped, so only existing
    // instances are compared.
    for (ViInt32 p = 1; p <= record->instances.count(); ++p) {
      const auto& instance = record->instances[p];
      if (!instance) continue;
      std::uint64_t bits = 0;
      if (record->type != ZOR_TYPE_STRING) std::memcpy(&bits, &instance->currentValue, sizeof bits);
      // Whether the cache is trusted is judged with the session's own cache setting, so a check
      // that changed either the instance or that judgment would show up here.
      views.push_back({record->id, p, bits, CacheTrusted(*record, *instance, session.cacheEnabled != VI_FALSE),
                       static_cast<std::uint8_t>(StateOf(*instance) & (kSetByUser | kEverSetByUser)),
                       instance->source});
    }
  }
  return views;
}

// Checks only read: no value, cache state or set-by-user mark of the driver's attributes changes.
TEST_P(ClassCheckCases, ChecksOnlyRead) {
  const Case& c = GetParam();
  Prepare(c);
  // The snapshot is taken after Prepare, so only changes made by the check itself can make the two
  // views differ.
  const std::vector<InstanceView> before = View(Data(specific_));
  EXPECT_STATUS(Layout(c.instrumentClass).check(vi_, c.function), VI_SUCCESS);
  EXPECT_TRUE(View(Data(specific_)) == before);
}

INSTANTIATE_TEST_SUITE_P(AllClasses, ClassCheckCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           std::string name;
                           for (const char* p = param.param.title; *p != '\0'; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

// The sentences of the class checks, character for character.
TEST_F(ClassCheckTest, SentencesOfTheClassChecks) {
  // One case covers all four sentence shapes: restriction to CH2 (CH1 unsupported), a set then
  // invalidated SCAN_MODE, TRIGGER_INPUT repeated per channel (unsupported without a channel), and
  // SCAN_LIST left undeclared.
  const Case c = {"", InstrumentClass::kSwtch, "ZorSwtch_InitiateScan", kTwo,
                  {Restrict(ZORSWTCH_ATTR_IS_SOURCE_CHANNEL, "CH2"), Set(ZORSWTCH_ATTR_SCAN_MODE, nullptr, 1),
                   Invalidate(ZORSWTCH_ATTR_SCAN_MODE, nullptr), Repeat(ZORSWTCH_ATTR_TRIGGER_INPUT)},
                  {ZORSWTCH_ATTR_SCAN_LIST}, {}};
  Prepare(c);
  ASSERT_STATUS(ZorSwtch_InterchangeCheck(vi_, "ZorSwtch_InitiateScan"), VI_SUCCESS);
  std::vector<std::string> sentences;
  for (;;) {
    char buffer[512] = "";
    ASSERT_STATUS(Zor_GetNextInterchangeCheckString(vi_, sizeof buffer, buffer), VI_SUCCESS);
    if (buffer[0] == '\0') break;
    // Inserting at the front reverses the read order, as Warnings does, giving logging order.
    sentences.insert(sentences.begin(), buffer);
  }
  const std::string start = "Interchange Warning in ZorSwtch_InitiateScan function. ";
  EXPECT_EQ(sentences,
            (std::vector<std::string>{
                start + "IS_SOURCE_CHANNEL is not supported on channel 'CH1'",
                start + "The IS_SOURCE_CHANNEL attribute on CH2 was not in a user-specified state. " + kNeverSet,
                start + "The SCAN_MODE attribute was not in a user-specified state. " + kInvalidated,
                start + "TRIGGER_INPUT is not supported",
                start + "The SCAN_ADVANCED_OUTPUT attribute was not in a user-specified state. " + kNeverSet,
                start + "The attribute ZORSWTCH_ATTR_SCAN_LIST is not supported",
                start + "The SCAN_DELAY attribute was not in a user-specified state. " + kNeverSet,
                start + "The CONTINUOUS_SCAN attribute was not in a user-specified state. " + kNeverSet}));
}

// A check that reaches an attribute leaves the session's error information empty, including
// what was recorded before it.
TEST_F(ClassCheckTest, ErrorsRecordedBeforeAreCleared) {
  Prepare({"", InstrumentClass::kDmm, "ZorDmm_Read", {}, {}, {}, {}});
  // The error is recorded after Prepare, so only the check itself can clear it.
  Zor_SetErrorInfo(vi_, VI_FALSE, ZOR_ERROR_INVALID_VALUE, 0, "before");
  ASSERT_STATUS(ZorDmm_InterchangeCheck(vi_, "ZorDmm_Read"), VI_SUCCESS);
  EXPECT_EQ(TakeErrorInfo().primary, VI_SUCCESS);
}

// A session without the switch attribute cannot be checked; an invalid session neither.
TEST_F(ClassCheckTest, UnreadableSwitchChecksNothing) {
  // The bare session lacks ZOR_ATTR_INTERCHANGE_CHECK, so the check fails reading it and logs no
  // warning.
  ViSession bare = OpenSession();
  EXPECT_STATUS(ZorDmm_InterchangeCheck(bare, "ZorDmm_ReadMultiPoint"), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(Data(bare).interchangeWarnings.count(), 0);
  EXPECT_STATUS(ZorScope_InterchangeCheck(kNoSuchSession, "ZorScope_Read"), ZOR_ERROR_INVALID_SESSION_HANDLE);
  // The dispatch reports VI_SUCCESS for an invalid session with class number 4, while the direct
  // scope check returns the handle error.
  EXPECT_STATUS(Zor_PerformClassInterchangeCheck(kNoSuchSession, 4, "ZorScope_Read"), VI_SUCCESS);
}

TEST_F(ClassCheckTest, DisableUnusedExtensionsDoesNothing) {
  Prepare({"", InstrumentClass::kScope, "ZorScope_Read", kOne, {Set(ZORSCOPE_ATTR_CHANNEL_ENABLED, "CH1", 1)}, {}, {}});
  const std::vector<InstanceView> before = View(Data(specific_));
  // Each of the three is called with 0 on a prepared scope session; none may change an instance or
  // log a warning.
  for (auto disable : {&ZorDmm_DisableUnusedExtensions, &ZorFgen_DisableUnusedExtensions,
                       &ZorScope_DisableUnusedExtensions}) {
    EXPECT_STATUS(disable(vi_, 0), VI_SUCCESS);
  }
  EXPECT_TRUE(View(Data(specific_)) == before);
  EXPECT_EQ(Data(vi_).interchangeWarnings.count(), 0);
}

// The tables hold each class's attributes once, in the number the class defines.
TEST(ClassTables, RowCountsAndUniqueIds) {
  const std::pair<InstrumentClass, int> counts[] = {{InstrumentClass::kDCPwr, 9}, {InstrumentClass::kDmm, 26},
                                                    {InstrumentClass::kFgen, 38}, {InstrumentClass::kScope, 44},
                                                    {InstrumentClass::kSwtch, 26}};
  // Rows are counted up to the null-string terminator. A set of ids of the same size proves that
  // no id repeats.
  for (const auto& [instrumentClass, count] : counts) {
    std::set<ViInt32> ids;
    int rows = 0;
    for (const StringValueEntry* row = ClassAttributeTable(instrumentClass); row->string != nullptr; ++row, ++rows) {
      ids.insert(row->value);
    }
    EXPECT_EQ(rows, count);
    EXPECT_EQ(static_cast<int>(ids.size()), count);
  }
  ViString name = nullptr;
  // The lookup by value returns the full table name for the id.
  ASSERT_STATUS(Zor_GetStringFromTable(ClassAttributeTable(InstrumentClass::kScope), 1250109, &name), VI_SUCCESS);
  EXPECT_STREQ(name, "ZORSCOPE_ATTR_ACQUISITION_START_TIME");
  // The stored order is checked here, not sorted order: the first scope row is the one looked up
  // above.
  EXPECT_EQ(ClassAttributeTable(InstrumentClass::kScope)->value, 1250109);  // stored order
  // The third DMM row holds RESOLUTION_ABSOLUTE.
  EXPECT_EQ(ClassAttributeTable(InstrumentClass::kDmm)[2].value, ZORDMM_ATTR_RESOLUTION_ABSOLUTE);
}

}  // namespace
}  // namespace zor::test
