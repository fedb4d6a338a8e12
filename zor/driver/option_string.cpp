// Option strings: reading the name=value entries into InitOptions and applying them.
#include "driver/option_string.h"

#include <cstring>
#include <new>
#include <string>

#include "session/export_guard.h"
#include "session/session.h"
#include "common/text.h"
#include "driver/config_store.h"
#include "session/error_recording.h"
#include "zor/attribute_ids.h"
#include "zor/attributes.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor::options {
namespace {

// What an option name does: sets one of the six ViBoolean switches of InitOptions, keeps the
// driver setup text, or does nothing.
enum class Effect {
  kSimulate,
  kRangeCheck,
  kQueryInstrStatus,
  kCache,
  kRecordCoercions,
  kInterchangeCheck,
  kDriverSetup,
  kAccepted,  // known, but its value changes nothing here
};

struct OptionName {
  const char* name;
  Effect effect;
};

// Searched in this order, ignoring case; the first match wins.
constexpr OptionName kOptionNames[] = {
    {"Zor_Attr_Simulate", Effect::kSimulate},
    {"Attr_Simulate", Effect::kSimulate},
    {"Simulate", Effect::kSimulate},
    {"Zor_Attr_Range_Check", Effect::kRangeCheck},
    {"Attr_Range_Check", Effect::kRangeCheck},
    {"Range_Check", Effect::kRangeCheck},
    {"Range Check", Effect::kRangeCheck},
    {"RangeCheck", Effect::kRangeCheck},
    {"Zor_Attr_Query_Instr_Status", Effect::kQueryInstrStatus},
    {"Attr_Query_Instr_Status", Effect::kQueryInstrStatus},
    {"Query_Instr_Status", Effect::kQueryInstrStatus},
    {"Query Instr Status", Effect::kQueryInstrStatus},
    {"QueryInstrStatus", Effect::kQueryInstrStatus},
    {"QueryInstrumentStatus", Effect::kQueryInstrStatus},
    {"Zor_Attr_Cache", Effect::kCache},
    {"Attr_Cache", Effect::kCache},
    {"Cache", Effect::kCache},
    {"Zor_Attr_Record_Coercions", Effect::kRecordCoercions},
    {"Attr_Record_Coercions", Effect::kRecordCoercions},
    {"Record_Coercions", Effect::kRecordCoercions},
    {"Record Coercions", Effect::kRecordCoercions},
    {"RecordCoercions", Effect::kRecordCoercions},
    {"Zor_Attr_Interchange_Check", Effect::kInterchangeCheck},
    {"Attr_Interchange_Check", Effect::kInterchangeCheck},
    {"Interchange_Check", Effect::kInterchangeCheck},
    {"Interchange Check", Effect::kInterchangeCheck},
    {"InterchangeCheck", Effect::kInterchangeCheck},
    {"Zor_Attr_Driver_Setup", Effect::kDriverSetup},
    {"Attr_Driver_Setup", Effect::kDriverSetup},
    {"Driver_Setup", Effect::kDriverSetup},
    {"Driver Setup", Effect::kDriverSetup},
    {"DriverSetup", Effect::kDriverSetup},
    // Specific simulation is chosen by the class driver's configuration, not per session.
    {"Zor_Attr_Use_Specific_Simulation", Effect::kAccepted},
    {"Attr_Use_Specific_Simulation", Effect::kAccepted},
    {"Use_Specific_Simulation", Effect::kAccepted},
    {"Use Specific Simulation", Effect::kAccepted},
    {"UseSpecificSimulation", Effect::kAccepted},
    // The logical name is taken out of the string before it is parsed.
    {"LogicalName", Effect::kAccepted},
};
// Fails the build when the table no longer holds exactly 38 spellings.
static_assert(sizeof kOptionNames / sizeof kOptionNames[0] == 38, "option name table");

struct BooleanText {
  const char* text;
  ViBoolean value;
};

// The only value texts a switch accepts, compared ignoring case. "true", "vi_true" and "1" turn it
// on, and their counterparts turn it off. Anything else, such as "yes", is
// ZOR_ERROR_UNKNOWN_OPTION_VALUE.
constexpr BooleanText kBooleanTexts[] = {
    {"VI_TRUE", VI_TRUE}, {"True", VI_TRUE},   {"1", VI_TRUE},
    {"VI_FALSE", VI_FALSE}, {"False", VI_FALSE}, {"0", VI_FALSE},
};

// The white space an option string may carry around names, values and separators.
bool IsOptionSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// [begin, end) cut to `maxLength` characters, then trimmed at both ends.
std::string CutAndTrim(const char* begin, const char* end, std::size_t maxLength) {
  // The cut comes before the trim, so leading white space counts against maxLength. With maxLength
  // 4, "  Cache" becomes "Ca".
  if (static_cast<std::size_t>(end - begin) > maxLength) end = begin + maxLength;
  while (begin < end && IsOptionSpace(*begin)) ++begin;
  while (end > begin && IsOptionSpace(end[-1])) --end;
  return std::string(begin, end);
}

// Returns the first spelling in kOptionNames that matches, ignoring case, or NULL when none does.
const OptionName* FindOptionName(const std::string& name) noexcept {
  for (const OptionName& option : kOptionNames) {
    if (text::EqualIgnoringCase(option.name, name.c_str())) return &option;
  }
  return nullptr;
}

ViStatus ParseBoolean(const std::string& value, ViBoolean* result) noexcept {
  for (const BooleanText& entry : kBooleanTexts) {
    if (text::EqualIgnoringCase(entry.text, value.c_str())) {
      *result = entry.value;
      return VI_SUCCESS;
    }
  }
  return ZOR_ERROR_UNKNOWN_OPTION_VALUE;
}

// Each entry overwrites what an earlier entry for the same option set, so in "Cache=1,Cache=0" the
// last value wins.
ViStatus RunEffect(Effect effect, const std::string& value, InitOptions& options) noexcept {
  switch (effect) {
    case Effect::kSimulate: return ParseBoolean(value, &options.simulate);
    case Effect::kRangeCheck: return ParseBoolean(value, &options.rangeCheck);
    case Effect::kQueryInstrStatus: return ParseBoolean(value, &options.queryInstrStatus);
    case Effect::kCache: return ParseBoolean(value, &options.cache);
    case Effect::kRecordCoercions: return ParseBoolean(value, &options.recordCoercions);
    case Effect::kInterchangeCheck: return ParseBoolean(value, &options.interchangeCheck);
    case Effect::kDriverSetup:
      try {
        // A new string replaces any driver setup set before. The value is kept as trimmed, with no
        // check of its content.
        options.driverSetup = std::make_unique<std::string>(value);
      } catch (const std::bad_alloc&) {
        return VI_ERROR_ALLOC;
      }
      return VI_SUCCESS;
    case Effect::kAccepted: return VI_SUCCESS;
  }
  // Reached only for a value outside the enumeration.
  return VI_SUCCESS;
}

// The parse itself; a failure comes back with its elaboration (empty: none).
ViStatus Parse(const char* optionString, InitOptions& options, std::string& elaboration) {
  // Each pass handles one comma-separated entry: the name before its first '=' and the value after
  // it, both trimmed. For "Simulate = True , Cache=0" the first pass sets simulate to VI_TRUE and
  // the second sets cache to VI_FALSE.
  const char* p = optionString;
  for (;;) {
    const char* comma = std::strchr(p, ',');
    const char* end = comma != nullptr ? comma : p + std::strlen(p);
    // memchr looks only inside the current entry, so an '=' in a later entry is never taken for
    // this one.
    const auto* equals = static_cast<const char*>(std::memchr(p, '=', static_cast<std::size_t>(end - p)));
    const std::string name = CutAndTrim(p, equals != nullptr ? equals : end, kMaxOptionNameLength);
    if (name.empty()) {
      // "=1" has an empty name and fails. An empty or all-space entry, such as the middle of
      // "Cache=0,,Simulate=1", is skipped.
      if (equals != nullptr) return ZOR_ERROR_OPTION_NAME_MISSING;
      // A blank entry: nothing to do.
    } else {
      const std::string value =
          equals != nullptr ? CutAndTrim(equals + 1, end, kMaxOptionValueLength) : std::string();
      // A name with no '=' ("Simulate") and a name with nothing after it ("Simulate=") both fail
      // here, with no elaboration.
      if (value.empty()) return ZOR_ERROR_OPTION_VALUE_MISSING;
      const OptionName* option = FindOptionName(name);
      if (option == nullptr) {
        // The elaboration carries the unrecognized name here, or the rejected value below, into
        // the recorded error.
        elaboration = name;
        return ZOR_ERROR_UNKNOWN_OPTION_NAME;
      }
      const ViStatus status = RunEffect(option->effect, value, options);
      if (status < VI_SUCCESS) {
        elaboration = value;
        return status;
      }
    }
    // A comma as the last character ends the parse like the end of the string, so "Cache=0," is
    // accepted.
    if (comma == nullptr || comma[1] == '\0') return VI_SUCCESS;
    p = comma + 1;
  }
}

}  // namespace

// Parses into *options without resetting it first, so values already there stay for every option
// the string does not name.
ViStatus ParseOptionString(ViSession vi, const char* optionString, InitOptions* options) noexcept {
  // A NULL or empty string leaves the options as they are.
  if (optionString == nullptr || optionString[0] == '\0') return VI_SUCCESS;
  ViStatus status = VI_SUCCESS;
  std::string elaboration;
  try {
    status = Parse(optionString, *options, elaboration);
  } catch (const std::bad_alloc&) {
    status = VI_ERROR_ALLOC;
  }
  // Only errors are recorded. A missing name, a missing value or a memory failure is recorded
  // without elaboration.
  if (status < VI_SUCCESS) {
    RecordError(vi, status, elaboration.empty() ? nullptr : elaboration.c_str());
  }
  return status;
}

// Only the defaults the store holds overwrite options; an absent one keeps the value already
// there.
void ApplyStoredDefaults(const config::SessionDefaults& stored, InitOptions* options) {
  auto take = [](const std::optional<bool>& value, ViBoolean* into) {
    if (value) *into = *value ? VI_TRUE : VI_FALSE;
  };
  take(stored.simulate, &options->simulate);
  take(stored.rangeCheck, &options->rangeCheck);
  take(stored.recordCoercions, &options->recordCoercions);
  take(stored.queryInstrumentStatus, &options->queryInstrStatus);
  take(stored.cache, &options->cache);
  take(stored.interchangeCheck, &options->interchangeCheck);
  // A stored driver setup replaces any driver setup already in options.
  if (stored.driverSetup) options->driverSetup = std::make_unique<std::string>(*stored.driverSetup);
}

// Writes the options onto the session through the attribute setters. Returns the first error,
// which ends the sequence, or else the first warning.
ViStatus ApplyInitOptions(ViSession vi, const InitOptions& options) noexcept {
  ViStatus kept = VI_SUCCESS;
  // True while the sequence may go on.
  auto step = [&kept](ViStatus status) { return !KeepFirstWarning(&kept, status); };
  // Simulate is set first and on its own. Its failure stops everything before the session is
  // looked up or any other switch is set.
  if (!step(Zor_SetAttributeViBoolean(vi, nullptr, ZOR_ATTR_SIMULATE, 0, options.simulate))) {
    return kept;
  }
  SessionData* data = nullptr;
  if (!step(LookupSession(vi, &data))) return kept;
  // A session created simulating cannot be switched to the instrument later.
  data->simulateFixed = options.simulate;

  struct Switch {
    ViAttr id;
    ViBoolean InitOptions::*field;
  };
  // The remaining switches, each paired with the InitOptions field it reads. They are set in this
  // order, and the first error stops the rest.
  constexpr Switch kSwitches[] = {
      {ZOR_ATTR_RANGE_CHECK, &InitOptions::rangeCheck},
      {ZOR_ATTR_RECORD_COERCIONS, &InitOptions::recordCoercions},
      {ZOR_ATTR_QUERY_INSTRUMENT_STATUS, &InitOptions::queryInstrStatus},
      {ZOR_ATTR_CACHE, &InitOptions::cache},
      {ZOR_ATTR_INTERCHANGE_CHECK, &InitOptions::interchangeCheck},
  };
  for (const Switch& s : kSwitches) {
    if (!step(Zor_SetAttributeViBoolean(vi, nullptr, s.id, 0, options.*s.field))) return kept;
  }
  // The driver setup is set only when one was given. Its status is still kept as the returned
  // error or first warning.
  if (options.driverSetup) {
    step(Zor_SetAttributeViString(vi, nullptr, ZOR_ATTR_DRIVER_SETUP, 0,
                                  options.driverSetup->c_str()));
  }
  return kept;
}

// Reads the logical name ahead of the parse. It finds the first "LogicalName", matched with case,
// then takes everything after the next '=' up to the comma ending that entry. For "Simulate=1,
// LogicalName = Dmm1" the result is "Dmm1".
void ExtractLogicalName(const char* optionString, char (&logicalName)[kLogicalNameSize]) noexcept {
  logicalName[0] = '\0';
  if (optionString == nullptr) return;
  const char* at = std::strstr(optionString, "LogicalName");
  if (at == nullptr) return;
  const char* comma = std::strchr(at, ',');
  const char* end = comma != nullptr ? comma : at + std::strlen(at);
  const auto* equals = static_cast<const char*>(std::memchr(at, '=', static_cast<std::size_t>(end - at)));
  // With no '=' before the entry's end, the result stays empty.
  if (equals == nullptr) return;
  const char* begin = equals + 1;
  // The cut to kLogicalNameSize - 1 characters comes before the trim, so the copy plus its
  // terminator always fits the array.
  if (static_cast<std::size_t>(end - begin) > kLogicalNameSize - 1) end = begin + (kLogicalNameSize - 1);
  while (begin < end && IsOptionSpace(*begin)) ++begin;
  while (end > begin && IsOptionSpace(end[-1])) --end;
  const auto length = static_cast<std::size_t>(end - begin);
  std::memcpy(logicalName, begin, length);
  logicalName[length] = '\0';
}

}  // namespace zor::options

