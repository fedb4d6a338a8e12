// The DC power class driver. The class session carries the class attributes, so the engine
// keeps the program's settings and their set-by-user marks there, and the class interchange
// check reads them. Each class attribute forwards to the specific driver through the
// functions the engine bound (PREFIX_SetAttributeViReal64 and the like) and the specific
// driver's attribute of the same name (PREFIX_ATTR_VOLTAGE_LEVEL for VOLTAGE_LEVEL). What the
// specific driver lacks the class driver keeps itself, or marks as not supported.
#include "zpwr.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "zor.h"

static_assert(ZPWR_ATTR_VOLTAGE_LEVEL == ZORDCPWR_ATTR_VOLTAGE_LEVEL && ZPWR_ATTR_OVP_ENABLED == ZORDCPWR_ATTR_OVP_ENABLED &&
                  ZPWR_ATTR_OVP_LIMIT == ZORDCPWR_ATTR_OVP_LIMIT &&
                  ZPWR_ATTR_CURRENT_LIMIT_BEHAVIOR == ZORDCPWR_ATTR_CURRENT_LIMIT_BEHAVIOR &&
                  ZPWR_ATTR_CURRENT_LIMIT == ZORDCPWR_ATTR_CURRENT_LIMIT &&
                  ZPWR_ATTR_OUTPUT_ENABLED == ZORDCPWR_ATTR_OUTPUT_ENABLED,
              "the class attributes are the engine's DC power class attributes");

namespace {

constexpr const char* kPrefix = "zpwr";

// The specific driver's functions the class driver calls, in the order of their ids.
enum Function : ViInt32 { kInit, kClose, kSetReal, kGetReal, kSetBoolean, kGetBoolean, kMeasure };
ViConstString gFunctionNames[] = {"InitWithOptions",       "close",      "SetAttributeViReal64",
                                  "GetAttributeViReal64",  "SetAttributeViBoolean", "GetAttributeViBoolean",
                                  "Measure",               nullptr};

using InitFn = ViStatus (*)(ViRsrc, ViBoolean, ViBoolean, ViConstString, ViSession*);
using CloseFn = ViStatus (*)(ViSession);
using SetRealFn = ViStatus (*)(ViSession, ViConstString, ViAttr, ViReal64);
using GetRealFn = ViStatus (*)(ViSession, ViConstString, ViAttr, ViReal64*);
using SetBooleanFn = ViStatus (*)(ViSession, ViConstString, ViAttr, ViBoolean);
using GetBooleanFn = ViStatus (*)(ViSession, ViConstString, ViAttr, ViBoolean*);
using MeasureFn = ViStatus (*)(ViSession, ViConstString, ViInt32, ViReal64*);

// The simulation driver's functions, used while simulating without the specific driver's
// simulation.
ViConstString gSimulationFunctionNames[] = {"Measure", nullptr};

// What the class driver keeps per session: the specific driver's attribute ids. It lives in
// the class session's memory, found through a hidden attribute.
constexpr ViAttr kAttrState = 1250901;
struct ClassState {
  ViAttr outputEnabled;  // 0: the specific driver has no such attribute
  ViAttr voltageLevel;
  ViAttr currentLimit;
  ViAttr ovpLimit;
};

constexpr ViInt32 kUser = ZOR_VAL_USER_CALL;
// Forwarded attributes hold nothing of their own: the specific driver caches, and it
// simulates too, so the forwarding goes on while simulating.
constexpr ViInt32 kForwarded = ZOR_VAL_CHANNEL_BASED | ZOR_VAL_NEVER_CACHE | ZOR_VAL_CALLBACKS_IN_SIMULATION;
// Settings only the class driver keeps.
constexpr ViInt32 kKept = ZOR_VAL_CHANNEL_BASED | ZOR_VAL_ALWAYS_CACHE | ZOR_VAL_CALLBACKS_IN_SIMULATION;

// The supplies this driver serves regulate at their current limit; tripping is refused.
RangeTableEntry gBehaviorEntries[] = {{ZPWR_VAL_CURRENT_REGULATE, 0, 0, const_cast<ViString>("Regulate"), 0},
                                      ZOR_RANGE_TABLE_LAST_ENTRY};
RangeTable gBehavior = {ZOR_RANGE_DISCRETE, VI_FALSE, VI_FALSE, nullptr, gBehaviorEntries};

template <typename Body>
ViStatus Guarded(Body body) noexcept {
  try {
    return body();
  } catch (...) {
    return VI_ERROR_ALLOC;
  }
}

ViStatus Record(ViSession vi, ViStatus status, const char* elaboration = nullptr) {
  if (status != VI_SUCCESS) Zor_SetErrorInfo(vi, VI_FALSE, status, 0, elaboration);
  return status;
}

// The later status wins only when it is an error, or a warning over success.
ViStatus Merge(ViStatus kept, ViStatus next) {
  if (kept < VI_SUCCESS) return kept;
  if (next < VI_SUCCESS || (kept == VI_SUCCESS && next != VI_SUCCESS)) return next;
  return kept;
}

template <typename Fn>
ViStatus Specific(ViSession vi, Function id, Fn* function) {
  ViAddr address = nullptr;
  const ViStatus status = Zor_GetFunctionPtr(vi, id, &address);
  if (status >= VI_SUCCESS) *function = reinterpret_cast<Fn>(address);
  return status;
}

// A failed call of the specific driver left its error on the specific session; the program
// asks the class session, so the error moves there.
ViStatus Forwarded(ViSession vi, ViSession specific, ViStatus status) {
  if (status >= VI_SUCCESS) return status;
  ViStatus primary = 0, secondary = 0;
  ViChar elaboration[256] = "";
  if (Zor_GetErrorInfo(specific, &primary, &secondary, elaboration) >= VI_SUCCESS && primary != VI_SUCCESS) {
    Zor_SetErrorInfo(vi, VI_FALSE, primary, secondary, elaboration[0] != '\0' ? elaboration : nullptr);
  }
  return status;
}

ViStatus State(ViSession vi, ClassState** state) {
  ViAddr address = nullptr;
  const ViStatus status = Zor_GetAttributeViAddr(vi, "", kAttrState, 0, &address);
  *state = static_cast<ClassState*>(address);
  if (status >= VI_SUCCESS && address == nullptr) return Record(vi, ZOR_ERROR_NOT_CONNECTED, "zpwr session");
  return status;
}

// The specific driver's id of the class attribute `classId`.
ViAttr SpecificId(const ClassState& state, ViAttr classId) {
  switch (classId) {
    case ZPWR_ATTR_OUTPUT_ENABLED: return state.outputEnabled;
    case ZPWR_ATTR_VOLTAGE_LEVEL: return state.voltageLevel;
    case ZPWR_ATTR_CURRENT_LIMIT: return state.currentLimit;
    case ZPWR_ATTR_OVP_LIMIT: return state.ovpLimit;
    default: return 0;
  }
}

// ---- Attribute callbacks: the class attribute as the specific driver's -----------------------

// Calls the specific driver's attribute function `id` for the class attribute's counterpart.
template <typename Fn, typename Value>
ViStatus ForwardAttribute(ViSession vi, Function id, ViConstString channel, ViAttr attribute, Value value) {
  ClassState* state = nullptr;
  Fn function = nullptr;
  ViStatus status = State(vi, &state);
  if (status >= VI_SUCCESS) status = Specific(vi, id, &function);
  if (status < VI_SUCCESS) return status;
  const ViSession specific = Zor_SpecificDriverSession(vi);
  return Forwarded(vi, specific, function(specific, channel, SpecificId(*state, attribute), value));
}

ViStatus WriteReal(ViSession vi, ViSession, ViConstString channel, ViAttr attribute, ViReal64 value) {
  return ForwardAttribute<SetRealFn>(vi, kSetReal, channel, attribute, value);
}
ViStatus ReadReal(ViSession vi, ViSession, ViConstString channel, ViAttr attribute, ViReal64* value) {
  return ForwardAttribute<GetRealFn>(vi, kGetReal, channel, attribute, value);
}
ViStatus WriteBoolean(ViSession vi, ViSession, ViConstString channel, ViAttr attribute, ViBoolean value) {
  return ForwardAttribute<SetBooleanFn>(vi, kSetBoolean, channel, attribute, value);
}
ViStatus ReadBoolean(ViSession vi, ViSession, ViConstString channel, ViAttr attribute, ViBoolean* value) {
  return ForwardAttribute<GetBooleanFn>(vi, kGetBoolean, channel, attribute, value);
}

// The highest value the specific driver's range table allows the attribute on `channel`.
ViStatus TopOfRange(ViSession specific, ViConstString channel, ViAttr attribute, ViReal64* top) {
  RangeTablePtr table = nullptr;
  const ViStatus status = Zor_GetAttrRangeTable(specific, channel, attribute, &table);
  if (status < VI_SUCCESS) return status;
  if (table == nullptr || table->entries == nullptr) return ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED;
  bool found = false;
  for (const RangeTableEntry* entry = table->entries; entry->cmdString != ZOR_RANGE_TABLE_END_STRING; ++entry) {
    *top = found ? std::max(*top, entry->maxValue) : entry->maxValue;
    found = true;
  }
  return found ? VI_SUCCESS : ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED;
}

// Over-voltage protection as the specific driver has it: a limit without a switch. Disabled
// protection is the highest limit the driver allows; the class session keeps the switch and
// the limit the program asked for.
ViStatus ApplyOvp(ViSession vi, ViConstString channel, ViBoolean enabled, ViReal64 limit) {
  ClassState* state = nullptr;
  SetRealFn set = nullptr;
  ViStatus status = State(vi, &state);
  if (status >= VI_SUCCESS) status = Specific(vi, kSetReal, &set);
  if (status < VI_SUCCESS) return status;
  const ViSession specific = Zor_SpecificDriverSession(vi);
  if (!enabled) {
    status = TopOfRange(specific, channel, state->ovpLimit, &limit);
    if (status < VI_SUCCESS) return Record(vi, status, "The specific driver cannot switch over-voltage protection off.");
  }
  return Forwarded(vi, specific, set(specific, channel, state->ovpLimit, limit));
}

ViStatus WriteOvpEnabled(ViSession vi, ViSession, ViConstString channel, ViAttr, ViBoolean enabled) {
  ViReal64 limit = 0.0;
  const ViStatus status = Zor_GetAttributeViReal64(vi, channel, ZPWR_ATTR_OVP_LIMIT, 0, &limit);
  return status < VI_SUCCESS ? status : ApplyOvp(vi, channel, enabled, limit);
}

ViStatus WriteOvpLimit(ViSession vi, ViSession, ViConstString channel, ViAttr, ViReal64 limit) {
  ViBoolean enabled = VI_FALSE;
  const ViStatus status = Zor_GetAttributeViBoolean(vi, channel, ZPWR_ATTR_OVP_ENABLED, 0, &enabled);
  if (status < VI_SUCCESS) return status;
  // The limit waits in the class session until the protection is switched on.
  return enabled ? ApplyOvp(vi, channel, VI_TRUE, limit) : VI_SUCCESS;
}

// ---- Session set-up ---------------------------------------------------------------------------

// The id of the specific driver's attribute PREFIX_ATTR_<name>; 0 when it has none.
ViAttr FindSpecificAttribute(ViSession specific, const std::string& prefix, const char* name) {
  std::string wanted = prefix + "_ATTR_" + name;
  for (char& c : wanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ViInt32 count = 0;
  if (Zor_GetNumAttributes(specific, &count) < VI_SUCCESS) return 0;
  for (ViInt32 index = 1; index <= count; ++index) {
    ViAttr id = 0;
    ViChar found[256] = "";
    if (Zor_GetNthAttribute(specific, index, &id) < VI_SUCCESS) continue;
    if (Zor_GetAttributeName(specific, id, found, sizeof found) < VI_SUCCESS) continue;
    if (wanted == found) return id;
  }
  return 0;
}

// The switches the specific session took from the store and the option string hold for the
// class session too.
ViStatus CopySwitches(ViSession vi, ViSession specific) {
  ViStatus status = VI_SUCCESS;
  for (ViAttr id : {ZOR_ATTR_SIMULATE, ZOR_ATTR_RANGE_CHECK, ZOR_ATTR_INTERCHANGE_CHECK}) {
    ViBoolean value = VI_FALSE;
    if (status >= VI_SUCCESS) status = Zor_GetAttributeViBoolean(specific, "", id, 0, &value);
    if (status >= VI_SUCCESS) status = Zor_SetAttributeViBoolean(vi, "", id, 0, value);
  }
  return status;
}

// The class session's channels are the specific driver's.
ViStatus CopyChannels(ViSession vi, ViSession specific) {
  ViInt32 count = 0;
  ViStatus status = Zor_GetAttributeViInt32(specific, "", ZOR_ATTR_CHANNEL_COUNT, 0, &count);
  std::string list;
  for (ViInt32 index = 1; index <= count && status >= VI_SUCCESS; ++index) {
    ViConstString name = nullptr;
    status = Zor_GetNthChannelString(specific, index, &name);
    if (status >= VI_SUCCESS) list += (list.empty() ? "" : ",") + std::string(name);
  }
  if (status >= VI_SUCCESS) status = Zor_BuildChannelTable(vi, list.c_str(), 0, 0);
  return status;
}

// Adds a forwarded attribute, or a not-supported one when the specific driver lacks it.
ViStatus AddReal(ViSession vi, ViAttr id, const char* name, ViAttr specificId) {
  if (specificId == 0) return Zor_AddAttributeViReal64(vi, id, name, 0.0, ZOR_VAL_CHANNEL_BASED | ZOR_VAL_NOT_SUPPORTED, nullptr, nullptr, nullptr, 0);
  return Zor_AddAttributeViReal64(vi, id, name, 0.0, kForwarded, ReadReal, WriteReal, nullptr, 0);
}

ViStatus AddClassAttributes(ViSession vi, ViSession specific) {
  ViChar prefix[64] = "";
  ViStatus status = Zor_GetAttributeViString(vi, "", ZOR_ATTR_SPECIFIC_DRIVER_PREFIX, 0, sizeof prefix, prefix);
  if (status < VI_SUCCESS) return status;
  ViAddr memory = nullptr;
  status = Zor_Alloc(vi, sizeof(ClassState), &memory);
  if (status < VI_SUCCESS) return status;
  auto* state = static_cast<ClassState*>(memory);
  state->outputEnabled = FindSpecificAttribute(specific, prefix, "OUTPUT_ENABLED");
  state->voltageLevel = FindSpecificAttribute(specific, prefix, "VOLTAGE_LEVEL");
  state->currentLimit = FindSpecificAttribute(specific, prefix, "CURRENT_LIMIT");
  state->ovpLimit = FindSpecificAttribute(specific, prefix, "OVP_LIMIT");

  status = Zor_AddAttributeViAddr(vi, kAttrState, "ZPWR_ATTR_STATE", memory, ZOR_VAL_HIDDEN | ZOR_VAL_ALWAYS_CACHE,
                                  nullptr, nullptr);
  if (status >= VI_SUCCESS) status = CopyChannels(vi, specific);
  if (status >= VI_SUCCESS) {
    status = state->outputEnabled != 0
                 ? Zor_AddAttributeViBoolean(vi, ZPWR_ATTR_OUTPUT_ENABLED, "ZPWR_ATTR_OUTPUT_ENABLED", VI_FALSE,
                                             kForwarded, ReadBoolean, WriteBoolean)
                 : Zor_AddAttributeViBoolean(vi, ZPWR_ATTR_OUTPUT_ENABLED, "ZPWR_ATTR_OUTPUT_ENABLED", VI_FALSE,
                                             ZOR_VAL_CHANNEL_BASED | ZOR_VAL_NOT_SUPPORTED, nullptr, nullptr);
  }
  if (status >= VI_SUCCESS) status = AddReal(vi, ZPWR_ATTR_VOLTAGE_LEVEL, "ZPWR_ATTR_VOLTAGE_LEVEL", state->voltageLevel);
  if (status >= VI_SUCCESS) status = AddReal(vi, ZPWR_ATTR_CURRENT_LIMIT, "ZPWR_ATTR_CURRENT_LIMIT", state->currentLimit);
  const ViInt32 ovpFlags = state->ovpLimit != 0 ? kKept : ZOR_VAL_CHANNEL_BASED | ZOR_VAL_NOT_SUPPORTED;
  if (status >= VI_SUCCESS)
    status = Zor_AddAttributeViBoolean(vi, ZPWR_ATTR_OVP_ENABLED, "ZPWR_ATTR_OVP_ENABLED", VI_FALSE, ovpFlags, nullptr,
                                       WriteOvpEnabled);
  if (status >= VI_SUCCESS)
    status = Zor_AddAttributeViReal64(vi, ZPWR_ATTR_OVP_LIMIT, "ZPWR_ATTR_OVP_LIMIT", 0.0, ovpFlags, nullptr,
                                      WriteOvpLimit, nullptr, 0);
  if (status >= VI_SUCCESS)
    status = Zor_AddAttributeViInt32(vi, ZPWR_ATTR_CURRENT_LIMIT_BEHAVIOR, "ZPWR_ATTR_CURRENT_LIMIT_BEHAVIOR",
                                     ZPWR_VAL_CURRENT_REGULATE, kKept, nullptr, nullptr, &gBehavior);
  return status;
}

// The simulation driver the store names for the session answers measurements while the
// session simulates without the specific driver's simulation.
ViStatus OpenSimulationDriver(ViSession vi) {
  if (!Zor_Simulating(vi) || Zor_UseSpecificSimulation(vi)) return VI_SUCCESS;
  ViStatus status = Zor_LoadSimulationDriver(vi, "", gSimulationFunctionNames);
  ViSession simulation = VI_NULL;
  if (status >= VI_SUCCESS) status = Zor_GetSimulationSession(vi, &simulation);
  return status;
}

// Closes what init opened: the simulation session, the specific driver's session, the class
// session. The specific driver runs before the class session goes, which unloads its module.
ViStatus CloseAll(ViSession vi) {
  ViStatus status = Zor_CloseSimulationSession(vi);
  const ViSession specific = Zor_SpecificDriverSession(vi);
  CloseFn close = nullptr;
  if (specific != VI_NULL && Specific(vi, kClose, &close) >= VI_SUCCESS) {
    Zor_SetSpecificDriverSession(vi, VI_NULL);
    status = Merge(status, Forwarded(vi, specific, close(specific)));
  }
  return Merge(status, Zor_Dispose(vi));
}

// A failed init leaves nothing; its first error moves to the thread, where
// zpwr_GetError(VI_NULL, ...) finds it.
ViStatus Abandon(ViSession vi, ViSession specific, ViStatus status) {
  ViStatus primary = 0, secondary = 0;
  ViChar elaboration[256] = "";
  Zor_GetErrorInfo(vi, &primary, &secondary, elaboration);
  if (primary == VI_SUCCESS) primary = status;
  if (specific != VI_NULL) Zor_SetSpecificDriverSession(vi, specific);
  CloseAll(vi);
  Zor_ClearErrorInfo(VI_NULL);
  Zor_SetErrorInfo(VI_NULL, VI_FALSE, primary, secondary, elaboration[0] != '\0' ? elaboration : nullptr);
  return status;
}

class SessionLock {
 public:
  explicit SessionLock(ViSession vi) : vi_(vi) { status_ = Zor_LockSession(vi_, &held_); }
  ~SessionLock() {
    if (held_) Zor_UnlockSession(vi_, &held_);
  }
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;
  ViStatus status() const { return status_; }

 private:
  ViSession vi_;
  ViBoolean held_ = VI_FALSE;
  ViStatus status_ = VI_SUCCESS;
};

ViStatus CopyOut(const std::string& text, ViInt32 bufferSize, ViChar buffer[]) {
  const auto needed = static_cast<ViInt32>(text.size() + 1);
  if (bufferSize == 0) return needed;
  if (bufferSize < 0 || buffer == nullptr) return ZOR_ERROR_INVALID_PARAMETER;
  const size_t kept = std::min(text.size(), static_cast<size_t>(bufferSize - 1));
  std::memcpy(buffer, text.data(), kept);
  buffer[kept] = '\0';
  return kept == text.size() ? VI_SUCCESS : needed;
}

}  // namespace

extern "C" {

ViStatus zpwr_InitWithOptions(ViRsrc logicalName, ViBoolean idQuery, ViBoolean reset, ViConstString optionString,
                              ViSession* newVi) {
  if (newVi == nullptr) return Record(VI_NULL, ZOR_ERROR_INVALID_PARAMETER, "Session");
  *newVi = VI_NULL;
  return Guarded([&]() -> ViStatus {
    ViSession vi = VI_NULL;
    // The store's binding for the name (or the driver of its session) gives the module.
    ViStatus status = Zor_ClassDriverNew(logicalName, kPrefix, gFunctionNames, &vi);
    if (status < VI_SUCCESS) return status;
    InitFn init = nullptr;
    status = Specific(vi, kInit, &init);
    if (status < VI_SUCCESS) return Abandon(vi, VI_NULL, status);
    // The specific driver opens the same logical name: the store gives it the resource and
    // the option defaults, which the program's options override.
    ViSession specific = VI_NULL;
    status = init(logicalName, idQuery, reset, optionString, &specific);
    if (status < VI_SUCCESS) {
      // The specific driver's reason is on the thread already.
      ViStatus primary = 0, secondary = 0;
      ViChar elaboration[256] = "";
      Zor_GetErrorInfo(VI_NULL, &primary, &secondary, elaboration);
      Zor_Dispose(vi);
      Zor_SetErrorInfo(VI_NULL, VI_TRUE, primary != VI_SUCCESS ? primary : status, secondary,
                       elaboration[0] != '\0' ? elaboration : nullptr);
      return status;
    }
    status = CopySwitches(vi, specific);
    // The class attributes go into the class session's own records, so they are added
    // before the link, which would otherwise place them in the specific session.
    if (status >= VI_SUCCESS) status = AddClassAttributes(vi, specific);
    if (status >= VI_SUCCESS) status = Zor_SetSpecificDriverSession(vi, specific);
    if (status >= VI_SUCCESS) status = OpenSimulationDriver(vi);
    if (status < VI_SUCCESS) return Abandon(vi, specific, status);
    *newVi = vi;
    return VI_SUCCESS;
  });
}

ViStatus zpwr_close(ViSession vi) {
  const ViStatus status = Zor_ValidateSession(vi);
  if (status < VI_SUCCESS) return Record(VI_NULL, status, "Session");
  return CloseAll(vi);
}

ViStatus zpwr_GetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize, ViChar description[]) {
  if (bufferSize != 0 && description == nullptr) return ZOR_ERROR_INVALID_PARAMETER;
  return Guarded([&]() -> ViStatus {
    const ViSession from = vi != VI_NULL && Zor_SessionIsAvailable(vi) ? vi : VI_NULL;
    ViStatus primary = 0, secondary = 0;
    ViChar elaboration[256] = "";
    const ViStatus status = Zor_GetErrorInfo(from, &primary, &secondary, elaboration);
    if (status < VI_SUCCESS) return status;
    // A size query must not clear the error that the next call is going to read.
    if (bufferSize == 0 && primary != VI_SUCCESS)
      Zor_SetErrorInfo(from, VI_TRUE, primary, secondary, elaboration[0] != '\0' ? elaboration : nullptr);
    if (errorCode != nullptr) *errorCode = primary;
    // The specific driver knows its own codes; the engine knows the rest.
    ViChar message[256] = "";
    Zor_GetClassDriverStatusDesc(from, primary, message, nullptr);
    std::string text = primary == VI_SUCCESS ? "No error" : message;
    if (secondary != VI_SUCCESS) {
      ViChar second[256] = "";
      Zor_GetClassDriverStatusDesc(from, secondary, second, nullptr);
      text += std::string(" ") + second;
    }
    if (elaboration[0] != '\0') text += std::string(" (") + elaboration + ")";
    return CopyOut(text, bufferSize, description);
  });
}

ViStatus zpwr_ConfigureOutput(ViSession vi, ViConstString channel, ViReal64 voltageLevel, ViReal64 currentLimit) {
  SessionLock lock(vi);
  if (lock.status() < VI_SUCCESS) return lock.status();
  // The limit first: a level the old limit could not drive must not trip the supply.
  ViStatus status = Zor_SetAttributeViReal64(vi, channel, ZPWR_ATTR_CURRENT_LIMIT, kUser, currentLimit);
  if (status >= VI_SUCCESS)
    status = Merge(status, Zor_SetAttributeViReal64(vi, channel, ZPWR_ATTR_VOLTAGE_LEVEL, kUser, voltageLevel));
  return status;
}

ViStatus zpwr_ConfigureOutputEnabled(ViSession vi, ViConstString channel, ViBoolean enabled) {
  return Zor_SetAttributeViBoolean(vi, channel, ZPWR_ATTR_OUTPUT_ENABLED, kUser, enabled);
}

ViStatus zpwr_ConfigureOVP(ViSession vi, ViConstString channel, ViBoolean enabled, ViReal64 limit) {
  SessionLock lock(vi);
  if (lock.status() < VI_SUCCESS) return lock.status();
  // The switch last: switching on applies the limit just set.
  ViStatus status = Zor_SetAttributeViReal64(vi, channel, ZPWR_ATTR_OVP_LIMIT, kUser, limit);
  if (status >= VI_SUCCESS)
    status = Merge(status, Zor_SetAttributeViBoolean(vi, channel, ZPWR_ATTR_OVP_ENABLED, kUser, enabled));
  return status;
}

ViStatus zpwr_ConfigureCurrentLimitBehavior(ViSession vi, ViConstString channel, ViInt32 behavior) {
  return Zor_SetAttributeViInt32(vi, channel, ZPWR_ATTR_CURRENT_LIMIT_BEHAVIOR, kUser, behavior);
}

ViStatus zpwr_Measure(ViSession vi, ViConstString channel, ViInt32 measurementType, ViReal64* measurement) {
  SessionLock lock(vi);
  if (lock.status() < VI_SUCCESS) return lock.status();
  if (measurementType != ZPWR_VAL_MEASURE_VOLTAGE && measurementType != ZPWR_VAL_MEASURE_CURRENT)
    return Record(vi, ZOR_ERROR_INVALID_VALUE, "Measurement type");
  if (measurement == nullptr) return Record(vi, ZOR_ERROR_INVALID_PARAMETER, "Measurement");
  // What the program left to the instrument is noted before the instrument acts on it.
  ViStatus status = ZorDCPwr_InterchangeCheck(vi, "zpwr_Measure");
  if (status < VI_SUCCESS) return status;
  if (Zor_Simulating(vi) && !Zor_UseSpecificSimulation(vi)) {
    ViSession simulation = VI_NULL;
    ViAddr address = nullptr;
    status = Zor_GetSimulationSession(vi, &simulation);
    if (status >= VI_SUCCESS) status = Zor_GetSimulationDriverFunctionPtr(vi, "Measure", &address);
    if (status < VI_SUCCESS) return status;
    if (address == nullptr) return Record(vi, ZOR_ERROR_NOT_SUPPORTED, "The simulation driver has no Measure.");
    return Forwarded(vi, simulation, reinterpret_cast<MeasureFn>(address)(simulation, channel, measurementType, measurement));
  }
  MeasureFn measure = nullptr;
  status = Specific(vi, kMeasure, &measure);
  if (status < VI_SUCCESS) return status;
  const ViSession specific = Zor_SpecificDriverSession(vi);
  return Forwarded(vi, specific, measure(specific, channel, measurementType, measurement));
}

ViStatus zpwr_GetNextInterchangeWarning(ViSession vi, ViInt32 bufferSize, ViChar warning[]) {
  return Zor_GetNextInterchangeCheckString(vi, bufferSize, warning);
}

#define ZPWR_ATTRIBUTE_ACCESS(Type)                                                                \
  ViStatus zpwr_SetAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, Type value) {   \
    return Zor_SetAttribute##Type(vi, channel, id, kUser, value);                                  \
  }                                                                                                \
  ViStatus zpwr_GetAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, Type* value) {  \
    return Zor_GetAttribute##Type(vi, channel, id, kUser, value);                                  \
  }
ZPWR_ATTRIBUTE_ACCESS(ViInt32)
ZPWR_ATTRIBUTE_ACCESS(ViReal64)
ZPWR_ATTRIBUTE_ACCESS(ViBoolean)
#undef ZPWR_ATTRIBUTE_ACCESS

}  // extern "C"
