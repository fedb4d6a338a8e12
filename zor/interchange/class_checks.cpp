/*
 * Runs the interchangeability checks that come before a class function, for the DC power, DMM,
 * function generator, scope and switch classes. RunClassCheck reads the session's
 * interchange-check switch and, when it is on, hands a ClassCheck to the class's routine.
 * ClassCheck turns each step into exported engine calls: Check logs a warning for an attribute the
 * application has not set, or one that does not fit its channel or is not supported, and then
 * clears the session's error info. The class routines read only values the application set, to
 * decide which dependent attributes are checked next. The function generator routine also gathers
 * flags during its channel walk that decide the global checks after it.
 */
#include "interchange/class_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "attribute/attribute_errors.h"
#include "session/error_recording.h"
#include "interchange/base/interchange_records.h"
#include "zor/attribute_ids.h"
#include "zor/attributes.h"
#include "zor/errors.h"
#include "zor/interchange.h"
#include "zor/range_tables.h"
#include "zor/repcap.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

// Check picks between these two texts with EverSet: an attribute never set gets the first, and one
// that was set and has since been invalidated gets the second.
constexpr const char* kNeverSetText = "The application never set the attribute.";
constexpr const char* kInvalidatedText =
    "The value the application set became invalid as a result of calling another instrument driver operation.";

// A warning text, formatted with a bound: what does not fit the record's field is cut anyway.
class WarningText {
 public:
  template <typename... Args>
  void Append(const char* format, Args... args) noexcept {
    // Once the text is full, used_ stays at sizeof text_ - 1 and every later Append does nothing.
    if (used_ >= sizeof text_ - 1) return;
    // snprintf returns the length it would have written, not the length that fit. With used_ at
    // 250 and 20 characters to add, it writes 5 characters and a NUL, and used_ becomes min(255,
    // 270) = 255.
    const int written = std::snprintf(text_ + used_, sizeof text_ - used_, format, args...);
    if (written > 0) used_ = std::min(sizeof text_ - 1, used_ + static_cast<std::size_t>(written));
  }
  const char* c_str() const noexcept { return text_; }

 private:
  char text_[InterchangeWarning::kTextSize] = {};
  std::size_t used_ = 0;
};

// One run of a class check: the session, the class function about to run and the class's
// attribute table. Every step is an exported engine call.
class ClassCheck {
 public:
  // table_ is used only by NotSupported, to name an attribute the driver does not define.
  ClassCheck(ViSession vi, const char* functionName, InstrumentClass instrumentClass) noexcept
      : vi_(vi), functionName_(functionName), table_(ClassAttributeTable(instrumentClass)) {}

  // Reads the interchange-check switch: VI_SUCCESS with `*on`, or the read's failure.
  ViStatus Gate(bool* on) const noexcept {
    ViBoolean value = VI_FALSE;
    // on is true only when the read succeeded and gave VI_TRUE. A warning from the get is not
    // passed on, and only a real failure is returned.
    const ViStatus status = Zor_GetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_INTERCHANGE_CHECK, 0, &value);
    *on = status >= VI_SUCCESS && value != VI_FALSE;
    return status < VI_SUCCESS ? status : VI_SUCCESS;
  }

  // Whether the text after the first underscore of the function name is `operation`.
  bool OperationIs(const char* operation) const noexcept {
    if (functionName_ == nullptr) return false;
    // Only the first underscore counts, so the rest of the name must match exactly. A name like
    // "Prefix_ReadMultiPoint" matches "ReadMultiPoint", but a name with no underscore matches
    // nothing.
    const char* underscore = std::strchr(functionName_, '_');
    return underscore != nullptr && std::strcmp(underscore + 1, operation) == 0;
  }

  // Calls `visit(name)` for each channel, in order, until the channel list gives no name.
  template <typename Visit>
  void ForEachChannel(Visit visit) const {
    // Channel indices start at 1. The walk ends at the first failed lookup or null name, so an
    // empty channel list visits nothing.
    for (ViInt32 n = 1;; ++n) {
      ViConstString name = nullptr;
      if (Zor_GetNthChannelString(vi_, n, &name) < VI_SUCCESS || name == nullptr) return;
      visit(name);
    }
  }

  bool SetByUser(const char* channel, ViAttr attribute) const noexcept {
    return Zor_AttributeWasSetByUser(vi_, channel, attribute) != VI_FALSE;
  }
  bool EverSet(const char* channel, ViAttr attribute) const noexcept {
    return Zor_AttributeEverSetByUser(vi_, channel, attribute) != VI_FALSE;
  }

  // The value the application set, when it set the instance since the last invalidation. A
  // failed get counts as no value.
  std::optional<ViInt32> Int32Value(const char* channel, ViAttr attribute) const noexcept {
    ViInt32 value = 0;
    // A value the application never set, or set before an invalidation, gives nullopt. The class
    // routines then skip every check that depends on that value, instead of acting on a default or
    // a cached value.
    if (!SetByUser(channel, attribute)) return std::nullopt;
    if (Zor_GetAttributeViInt32(vi_, channel, attribute, 0, &value) < VI_SUCCESS) return std::nullopt;
    return value;
  }
  std::optional<ViReal64> Real64Value(const char* channel, ViAttr attribute) const noexcept {
    ViReal64 value = 0.0;
    if (!SetByUser(channel, attribute)) return std::nullopt;
    if (Zor_GetAttributeViReal64(vi_, channel, attribute, 0, &value) < VI_SUCCESS) return std::nullopt;
    return value;
  }
  bool Int32Is(const char* channel, ViAttr attribute, ViInt32 expected) const noexcept {
    const auto value = Int32Value(channel, attribute);
    return value && *value == expected;
  }
  bool IsTrue(const char* channel, ViAttr attribute) const noexcept {
    ViBoolean value = VI_FALSE;
    if (!SetByUser(channel, attribute)) return false;
    return Zor_GetAttributeViBoolean(vi_, channel, attribute, 0, &value) >= VI_SUCCESS && value != VI_FALSE;
  }

  // Checks one class attribute on `channel` (NULL: global) and clears whatever the steps, or
  // anything before them, recorded on the session.
  void Check(const char* channel, ViAttr attribute) const noexcept {
    // Validation comes before the set-by-user test. The four repeated-capability errors mean the
    // attribute exists but not for this channel, any other failure means the driver lacks it, and
    // only a valid instance can get the "not user specified" warning.
    const ViStatus valid = Zor_ValidateAttrForRepCapName(vi_, channel, attribute);
    switch (valid) {
      case ZOR_ERROR_REPCAP_NAME_REQUIRED:
      case ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED:
      case ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP:
      case ZOR_ERROR_NOT_REPCAP_ATTRIBUTE:
        NotForChannel(channel, attribute);
        break;
      default:
        if (valid < VI_SUCCESS) {
          NotSupported(attribute);
        } else if (!SetByUser(channel, attribute)) {
          Zor_LogInterchangeWarning2(vi_, ZOR_INTERCHANGE_WARN_NOT_USER_SPECIFIED, functionName_, channel, attribute,
                                     EverSet(channel, attribute) ? kInvalidatedText : kNeverSetText);
        }
        break;
    }
    // Clearing runs on every path, so no failure from validation, gets or logging stays behind as
    // the session's error info for the class function that runs next.
    Zor_ClearErrorInfo(vi_);
  }

  void Check(const char* channel, std::initializer_list<ViAttr> attributes) const noexcept {
    for (ViAttr attribute : attributes) Check(channel, attribute);
  }

  // Checks `attribute` when the application ever set it.
  void CheckIfEverSet(const char* channel, ViAttr attribute) const noexcept {
    // Used for optional attributes. One the application never touched gives no warning, but one it
    // set and that was since invalidated is reported with kInvalidatedText.
    if (EverSet(channel, attribute)) Check(channel, attribute);
  }

 private:
  // The attribute exists but does not fit the instance name.
  void NotForChannel(const char* channel, ViAttr attribute) const noexcept {
    char name[256] = "";
    // If the attribute's name cannot be read, nothing is logged for this instance.
    if (Zor_GetAttributeName(vi_, attribute, name, sizeof name) < VI_SUCCESS) return;
    WarningText text;
    text.Append("%s is not supported", name);
    if (channel != nullptr && channel[0] != '\0') text.Append(" on channel '%s'", channel);
    Zor_LogInterchangeWarning2(vi_, ZOR_INTERCHANGE_WARN_CUSTOM, functionName_, channel, attribute, text.c_str());
  }

  // The specific driver does not define or does not support the attribute: a warning about no
  // attribute, named from the class table.
  void NotSupported(ViAttr attribute) const noexcept {
    ViString name = nullptr;
    // The lookup's status is ignored. An id missing from the class table leaves name NULL, and the
    // text then reads with an empty name.
    Zor_GetStringFromTable(table_, static_cast<ViInt32>(attribute), &name);
    WarningText text;
    text.Append("The attribute %s is not supported", name != nullptr ? name : "");
    // The warning is logged with no channel and kNoAttribute, because the attribute does not exist
    // in the specific driver.
    Zor_LogInterchangeWarning2(vi_, ZOR_INTERCHANGE_WARN_CUSTOM, functionName_, nullptr, kNoAttribute, text.c_str());
  }

  ViSession vi_;
  const char* functionName_;
  const StringValueEntry* table_;
};

void CheckDCPwr(const ClassCheck& c) {
  c.ForEachChannel([&](const char* ch) {
    c.Check(ch, ZORDCPWR_ATTR_OUTPUT_ENABLED);
    // The channel's other attributes matter only when the application itself set the output
    // enabled to true. Otherwise the walk moves on to the next channel.
    if (!c.IsTrue(ch, ZORDCPWR_ATTR_OUTPUT_ENABLED)) return;
    c.Check(ch, {ZORDCPWR_ATTR_VOLTAGE_LEVEL, ZORDCPWR_ATTR_CURRENT_LIMIT, ZORDCPWR_ATTR_CURRENT_LIMIT_BEHAVIOR,
                 ZORDCPWR_ATTR_OVP_ENABLED});
    if (c.IsTrue(ch, ZORDCPWR_ATTR_OVP_ENABLED)) c.Check(ch, ZORDCPWR_ATTR_OVP_LIMIT);
    // The triggered levels and trigger source are required only before the InitiateScan operation.
    if (c.OperationIs("InitiateScan")) {
      c.Check(ch, {ZORDCPWR_ATTR_TRIGGER_SOURCE, ZORDCPWR_ATTR_TRIGGERED_CURRENT_LIMIT,
                   ZORDCPWR_ATTR_TRIGGERED_VOLTAGE_LEVEL});
    }
  });
}

void CheckDmmTemperature(const ClassCheck& c) {
  c.Check(nullptr, ZORDMM_ATTR_TEMP_TRANSDUCER_TYPE);
  // The transducer type is checked first and then read. When it is not user-set, no dependent
  // temperature attribute is checked.
  const auto transducer = c.Int32Value(nullptr, ZORDMM_ATTR_TEMP_TRANSDUCER_TYPE);
  if (!transducer) return;
  switch (*transducer) {
    case 1:
      c.Check(nullptr, {ZORDMM_ATTR_TEMP_TC_TYPE, ZORDMM_ATTR_TEMP_TC_REF_JUNC_TYPE});
      // The fixed reference junction value is required only when the reference junction type set
      // by the application is 2.
      if (c.Int32Is(nullptr, ZORDMM_ATTR_TEMP_TC_REF_JUNC_TYPE, 2)) c.Check(nullptr, ZORDMM_ATTR_TEMP_TC_FIXED_REF_JUNC);
      break;
    case 2:
      c.Check(nullptr, ZORDMM_ATTR_TEMP_THERMISTOR_RES);
      break;
    case 3:
    case 4:
      c.Check(nullptr, {ZORDMM_ATTR_TEMP_RTD_ALPHA, ZORDMM_ATTR_TEMP_RTD_RES});
      break;
    default:
      break;
  }
}

void CheckDmm(const ClassCheck& c) {
  c.Check(nullptr, {ZORDMM_ATTR_FUNCTION, ZORDMM_ATTR_TRIGGER_SOURCE, ZORDMM_ATTR_TRIGGER_DELAY, ZORDMM_ATTR_RANGE});
  if (const auto function = c.Int32Value(nullptr, ZORDMM_ATTR_FUNCTION)) {
    const ViInt32 f = *function;
    // Function 108 skips the resolution check and goes to the temperature checks further down.
    if (f != 108) {
      // A range of -1.0 (to 4 digits) leaves the resolution to the instrument anyway.
      if (const auto range = c.Real64Value(nullptr, ZORDMM_ATTR_RANGE)) {
        // comparison starts at 1, so only a call that reports equality with -1.0 skips the
        // resolution check.
        ViInt32 comparison = 1;
        Zor_CompareWithPrecision(4, -1.0, *range, &comparison);
        if (comparison != 0) c.Check(nullptr, ZORDMM_ATTR_RESOLUTION_ABSOLUTE);
      }
    }
    if (f == 2 || f == 4 || f == 106 || f == 107) {
      c.Check(nullptr, {ZORDMM_ATTR_AC_MIN_FREQ, ZORDMM_ATTR_AC_MAX_FREQ});
    } else if (f == 104 || f == 105) {
      c.Check(nullptr, ZORDMM_ATTR_FREQ_VOLTAGE_RANGE);
    } else if (f == 108) {
      CheckDmmTemperature(c);
    }
  }
  c.CheckIfEverSet(nullptr, ZORDMM_ATTR_TRIGGER_SLOPE);
  c.CheckIfEverSet(nullptr, ZORDMM_ATTR_AUTO_ZERO);
  c.CheckIfEverSet(nullptr, ZORDMM_ATTR_POWERLINE_FREQ);
  bool multipoint = c.OperationIs("ReadMultiPoint");
  // The short-circuit stops calling EverSet once multipoint is true. The multipoint checks run for
  // the ReadMultiPoint operation, or when the application ever set any of
  // kDmmMultipointAttributes.
  for (ViAttr attribute : kDmmMultipointAttributes) multipoint = multipoint || c.EverSet(nullptr, attribute);
  if (!multipoint) return;
  c.Check(nullptr, {ZORDMM_ATTR_MEAS_COMPLETE_DEST, ZORDMM_ATTR_TRIGGER_COUNT, ZORDMM_ATTR_SAMPLE_COUNT});
  const auto samples = c.Int32Value(nullptr, ZORDMM_ATTR_SAMPLE_COUNT);
  // The sample trigger matters only for more than one sample, and the sample interval only when
  // that trigger is 10.
  if (samples && *samples > 1) {
    c.Check(nullptr, ZORDMM_ATTR_SAMPLE_TRIGGER);
    if (c.Int32Is(nullptr, ZORDMM_ATTR_SAMPLE_TRIGGER, 10)) c.Check(nullptr, ZORDMM_ATTR_SAMPLE_INTERVAL);
  }
}

// The function generator's per-channel parts; the flags they return decide the global checks
// after the channel walk.
struct FgenState {
  // True when the output mode is 1 or 2 and the application set the global sample rate itself.
  // Channels then need no ARB_FREQUENCY check.
  bool rateSet = false;
  // Stays true only while every enabled channel in mode 1 set its own ARB_FREQUENCY. Any enabled
  // channel in mode 2 clears it.
  bool rateCovered = true;
  bool internalTrigger = false;
  bool internalAM = false;
  bool internalFM = false;
};

void CheckFgenFunction(const ClassCheck& c, const char* ch) {
  c.Check(ch, {ZORFGEN_ATTR_FUNC_WAVEFORM, ZORFGEN_ATTR_FUNC_DC_OFFSET});
  const auto waveform = c.Int32Value(ch, ZORFGEN_ATTR_FUNC_WAVEFORM);
  if (!waveform || *waveform == 6) return;  // 6: DC, which has no amplitude, frequency or phase
  c.Check(ch, {ZORFGEN_ATTR_FUNC_AMPLITUDE, ZORFGEN_ATTR_FUNC_FREQUENCY, ZORFGEN_ATTR_FUNC_START_PHASE});
  if (*waveform == 2) c.Check(ch, ZORFGEN_ATTR_FUNC_DUTY_CYCLE_HIGH);
}

bool CheckFgenArbitrary(const ClassCheck& c, const char* ch, bool rateSet) {
  c.Check(ch, {ZORFGEN_ATTR_ARB_WAVEFORM_HANDLE, ZORFGEN_ATTR_ARB_GAIN, ZORFGEN_ATTR_ARB_OFFSET});
  // Returns false here, but because rateSet is true the final sample-rate check in CheckFgen is
  // skipped anyway.
  if (rateSet) return false;
  c.Check(ch, ZORFGEN_ATTR_ARB_FREQUENCY);
  // True when this channel's own frequency makes the global sample rate unnecessary.
  return c.SetByUser(ch, ZORFGEN_ATTR_ARB_FREQUENCY);
}

void CheckFgenSequence(const ClassCheck& c, const char* ch) {
  c.Check(ch, {ZORFGEN_ATTR_ARB_SEQUENCE_HANDLE, ZORFGEN_ATTR_ARB_GAIN, ZORFGEN_ATTR_ARB_OFFSET});
}

bool CheckFgenTrigger(const ClassCheck& c, const char* ch) {
  c.Check(ch, ZORFGEN_ATTR_OPERATION_MODE);
  // Burst count and trigger source matter only in operation mode 1, and trigger source 3 tells
  // CheckFgen to require the internal trigger rate.
  if (!c.Int32Is(ch, ZORFGEN_ATTR_OPERATION_MODE, 1)) return false;
  c.Check(ch, {ZORFGEN_ATTR_BURST_COUNT, ZORFGEN_ATTR_TRIGGER_SOURCE});
  return c.Int32Is(ch, ZORFGEN_ATTR_TRIGGER_SOURCE, 3);
}

// The AM and FM parts: whether the channel modulates from the internal source (source 0).
bool CheckFgenModulation(const ClassCheck& c, const char* ch, ViAttr enabled, ViAttr source) {
  // A modulation the application never touched is not checked at all, so an unused AM or FM part
  // gives no warnings.
  if (!c.EverSet(ch, enabled) && !c.EverSet(ch, source)) return false;
  c.Check(ch, enabled);
  if (!c.IsTrue(ch, enabled)) return false;
  c.Check(ch, source);
  return c.Int32Is(ch, source, 0);
}

void CheckFgen(const ClassCheck& c) {
  c.Check(nullptr, {ZORFGEN_ATTR_REF_CLOCK_SOURCE, ZORFGEN_ATTR_OUTPUT_MODE});
  const auto mode = c.Int32Value(nullptr, ZORFGEN_ATTR_OUTPUT_MODE);
  FgenState state;
  // The global sample rate counts only in output modes 1 and 2.
  if (mode && (*mode == 1 || *mode == 2)) state.rateSet = c.SetByUser(nullptr, ZORFGEN_ATTR_ARB_SAMPLE_RATE);
  c.ForEachChannel([&](const char* ch) {
    c.Check(ch, ZORFGEN_ATTR_OUTPUT_ENABLED);
    if (!c.IsTrue(ch, ZORFGEN_ATTR_OUTPUT_ENABLED)) return;
    c.Check(ch, ZORFGEN_ATTR_OUTPUT_IMPEDANCE);
    // An output mode that is not user-set, or not 0 to 2, skips the waveform checks but still runs
    // the trigger and modulation checks.
    if (mode) {
      if (*mode == 0) {
        CheckFgenFunction(c, ch);
      } else if (*mode == 1) {
        const bool covered = CheckFgenArbitrary(c, ch, state.rateSet);
        state.rateCovered = state.rateCovered && covered;
      } else if (*mode == 2) {
        state.rateCovered = false;
        CheckFgenSequence(c, ch);
      }
    }
    if (CheckFgenTrigger(c, ch)) state.internalTrigger = true;
    if (CheckFgenModulation(c, ch, ZORFGEN_ATTR_AM_ENABLED, ZORFGEN_ATTR_AM_SOURCE)) state.internalAM = true;
    if (CheckFgenModulation(c, ch, ZORFGEN_ATTR_FM_ENABLED, ZORFGEN_ATTR_FM_SOURCE)) state.internalFM = true;
  });
  // The internal modulation and trigger attributes are global, so each is checked at most once,
  // however many channels asked for it.
  if (state.internalAM) {
    c.Check(nullptr, {ZORFGEN_ATTR_AM_INTERNAL_DEPTH, ZORFGEN_ATTR_AM_INTERNAL_FREQUENCY,
                      ZORFGEN_ATTR_AM_INTERNAL_WAVEFORM});
  }
  if (state.internalFM) {
    c.Check(nullptr, {ZORFGEN_ATTR_FM_INTERNAL_DEVIATION, ZORFGEN_ATTR_FM_INTERNAL_FREQUENCY,
                      ZORFGEN_ATTR_FM_INTERNAL_WAVEFORM});
  }
  if (state.internalTrigger) c.Check(nullptr, ZORFGEN_ATTR_INTERNAL_TRIGGER_RATE);
  // For example, in mode 1 with two enabled channels where only one set ARB_FREQUENCY and no
  // global rate was set, rateCovered is false and the sample rate is checked. With no enabled
  // channel, rateCovered stays true and nothing is checked.
  if (!state.rateSet && !state.rateCovered) c.Check(nullptr, ZORFGEN_ATTR_ARB_SAMPLE_RATE);
}

void CheckScopeTrigger(const ClassCheck& c, ViInt32 t) {
  // The trigger level is needed only for trigger types 1, 2 and 4, and the trigger source for
  // every type but 6 and 7.
  if (t == 1 || t == 2 || t == 4) c.Check(nullptr, ZORSCOPE_ATTR_TRIGGER_LEVEL);
  if (t != 6 && t != 7) c.Check(nullptr, ZORSCOPE_ATTR_TRIGGER_SOURCE);
  switch (t) {
    case 1:
      c.Check(nullptr, {ZORSCOPE_ATTR_TRIGGER_COUPLING, ZORSCOPE_ATTR_TRIGGER_SLOPE});
      break;
    case 2:
      c.Check(nullptr, {ZORSCOPE_ATTR_WIDTH_LOW_THRESHOLD, ZORSCOPE_ATTR_WIDTH_HIGH_THRESHOLD,
                        ZORSCOPE_ATTR_WIDTH_POLARITY, ZORSCOPE_ATTR_WIDTH_CONDITION});
      break;
    case 3:
      c.Check(nullptr, {ZORSCOPE_ATTR_RUNT_HIGH_THRESHOLD, ZORSCOPE_ATTR_RUNT_LOW_THRESHOLD,
                        ZORSCOPE_ATTR_RUNT_POLARITY});
      break;
    case 4:
      c.Check(nullptr, {ZORSCOPE_ATTR_GLITCH_WIDTH, ZORSCOPE_ATTR_GLITCH_POLARITY, ZORSCOPE_ATTR_GLITCH_CONDITION});
      break;
    case 5:
      c.Check(nullptr, {ZORSCOPE_ATTR_TV_TRIGGER_SIGNAL_FORMAT, ZORSCOPE_ATTR_TV_TRIGGER_EVENT,
                        ZORSCOPE_ATTR_TV_TRIGGER_POLARITY});
      // The line number is needed only when the TV event the application set is 5.
      if (c.Int32Is(nullptr, ZORSCOPE_ATTR_TV_TRIGGER_EVENT, 5)) c.Check(nullptr, ZORSCOPE_ATTR_TV_TRIGGER_LINE_NUMBER);
      break;
    case 7:
      c.Check(nullptr, ZORSCOPE_ATTR_AC_LINE_TRIGGER_SLOPE);
      break;
    default:
      break;
  }
}

void CheckScope(const ClassCheck& c) {
  // Before ReadWaveformMeasurement only the three measurement reference levels are checked, and
  // the channel and trigger checks are skipped.
  if (c.OperationIs("ReadWaveformMeasurement")) {
    c.Check(nullptr, {ZORSCOPE_ATTR_MEAS_HIGH_REF, ZORSCOPE_ATTR_MEAS_LOW_REF, ZORSCOPE_ATTR_MEAS_MID_REF});
    return;
  }
  c.ForEachChannel([&](const char* ch) {
    c.Check(ch, ZORSCOPE_ATTR_CHANNEL_ENABLED);
    if (!c.IsTrue(ch, ZORSCOPE_ATTR_CHANNEL_ENABLED)) return;
    c.Check(ch, {ZORSCOPE_ATTR_VERTICAL_RANGE, ZORSCOPE_ATTR_VERTICAL_OFFSET, ZORSCOPE_ATTR_VERTICAL_COUPLING,
                 ZORSCOPE_ATTR_PROBE_ATTENUATION, ZORSCOPE_ATTR_MAX_INPUT_FREQUENCY, ZORSCOPE_ATTR_INPUT_IMPEDANCE});
  });
  c.Check(nullptr, {ZORSCOPE_ATTR_ACQUISITION_TYPE, ZORSCOPE_ATTR_ACQUISITION_START_TIME,
                    ZORSCOPE_ATTR_HORZ_TIME_PER_RECORD, ZORSCOPE_ATTR_HORZ_MIN_NUM_PTS, ZORSCOPE_ATTR_TRIGGER_HOLDOFF,
                    ZORSCOPE_ATTR_TRIGGER_TYPE});
  if (const auto trigger = c.Int32Value(nullptr, ZORSCOPE_ATTR_TRIGGER_TYPE)) CheckScopeTrigger(c, *trigger);
  // Envelope and average counts depend on acquisition types 3 and 4, and are checked only when the
  // application set the acquisition type.
  if (const auto acquisition = c.Int32Value(nullptr, ZORSCOPE_ATTR_ACQUISITION_TYPE)) {
    if (*acquisition == 3) c.Check(nullptr, ZORSCOPE_ATTR_NUM_ENVELOPES);
    if (*acquisition == 4) c.Check(nullptr, ZORSCOPE_ATTR_NUM_AVERAGES);
  }
  c.CheckIfEverSet(nullptr, ZORSCOPE_ATTR_INTERPOLATION);
  c.CheckIfEverSet(nullptr, ZORSCOPE_ATTR_TRIGGER_MODIFIER);
  c.CheckIfEverSet(nullptr, ZORSCOPE_ATTR_INITIATE_CONTINUOUS);
}

void CheckSwtch(const ClassCheck& c) {
  // Every channel is checked for its source-channel attribute, before any operation.
  c.ForEachChannel([&](const char* ch) { c.Check(ch, ZORSWTCH_ATTR_IS_SOURCE_CHANNEL); });
  if (c.OperationIs("InitiateScan")) {
    c.Check(nullptr, {ZORSWTCH_ATTR_SCAN_MODE, ZORSWTCH_ATTR_TRIGGER_INPUT, ZORSWTCH_ATTR_SCAN_ADVANCED_OUTPUT,
                      ZORSWTCH_ATTR_SCAN_LIST, ZORSWTCH_ATTR_SCAN_DELAY, ZORSWTCH_ATTR_CONTINUOUS_SCAN});
  }
}

}  // namespace

// Returns the switch read's failure, or VI_SUCCESS when checking is off or done. The checks
// themselves never change the status, and a class without a case runs no checks.
ViStatus RunClassCheck(InstrumentClass instrumentClass, ViSession vi, const char* functionName) noexcept {
  const ClassCheck check(vi, functionName, instrumentClass);
  bool on = false;
  const ViStatus gate = check.Gate(&on);
  if (!on) return gate;
  switch (instrumentClass) {
    case InstrumentClass::kDCPwr: CheckDCPwr(check); break;
    case InstrumentClass::kDmm: CheckDmm(check); break;
    case InstrumentClass::kFgen: CheckFgen(check); break;
    case InstrumentClass::kScope: CheckScope(check); break;
    case InstrumentClass::kSwtch: CheckSwtch(check); break;
  }
  return VI_SUCCESS;
}

}  // namespace zor
