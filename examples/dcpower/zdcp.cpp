// The ZDC-2030 driver: every setting of the supply is an engine attribute with callbacks that
// talk SCPI through VISA, so the engine caches, range-checks, coerces and invalidates for us.
// The exported functions are thin: they lock the session where a function makes several
// engine calls, name the channel, and say what went wrong through the engine's error record.
#include "zdcp.h"

#include <visa.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zor.h"

namespace {

constexpr const char* kPrefix = "zdcp";
constexpr const char* kRevision = "1.0.0";
constexpr const char* kChannels = "CH1,CH2";
// The identity every ZDC-2030 answers with, up to its model number.
constexpr const char* kIdentityStart = "Zor Instruments,ZDC-";
// The VISA resource-manager session the driver opened, kept hidden on the engine session.
constexpr ViAttr kAttrResourceManager = 1150101;
// The load the simulated outputs drive, as on the simulator's bench.
constexpr double kSimulatedLoadOhms = 10.0;

// ---- Range tables: plain data the engine reads in place --------------------------------

RangeTableEntry gLevel8Entries[] = {{0.0, 8.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
RangeTableEntry gLevel30Entries[] = {{0.0, 30.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
RangeTable gLevel8 = {ZOR_RANGE_RANGED, VI_TRUE, VI_TRUE, nullptr, gLevel8Entries};
RangeTable gLevel30 = {ZOR_RANGE_RANGED, VI_TRUE, VI_TRUE, nullptr, gLevel30Entries};

RangeTableEntry gCurrent8Entries[] = {{0.0, 5.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
RangeTableEntry gCurrent30Entries[] = {{0.0, 3.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
RangeTable gCurrent8 = {ZOR_RANGE_RANGED, VI_TRUE, VI_TRUE, nullptr, gCurrent8Entries};
RangeTable gCurrent30 = {ZOR_RANGE_RANGED, VI_TRUE, VI_TRUE, nullptr, gCurrent30Entries};

RangeTableEntry gOvpEntries[] = {{1.0, 33.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
RangeTable gOvp = {ZOR_RANGE_RANGED, VI_TRUE, VI_TRUE, nullptr, gOvpEntries};

// Any range up to 30 V is served by the smallest range that holds it.
RangeTableEntry gRangeEntries[] = {{0.0, 8.0, 8.0, const_cast<ViString>("8"), 0},
                                   {8.0, 30.0, 30.0, const_cast<ViString>("30"), 1},
                                   ZOR_RANGE_TABLE_LAST_ENTRY};
RangeTable gRange = {ZOR_RANGE_COERCED, VI_TRUE, VI_TRUE, nullptr, gRangeEntries};

StringValueEntry gDriverErrors[] = {
    {ZOR_ERROR_INSTRUMENT_ERROR_DETECTED, const_cast<ViString>("The instrument refused a command; zdcp_error_query tells which.")},
    {ZDCP_ERROR_WRONG_INSTRUMENT, const_cast<ViString>("The instrument is not a Zor Instruments ZDC power supply.")},
    {0, nullptr}};

// ---- Helpers --------------------------------------------------------------------------------

// Runs an exported function's body; nothing thrown in it may leave the library.
template <typename Body>
ViStatus Guarded(Body body) noexcept {
  try {
    return body();
  } catch (...) {
    return VI_ERROR_ALLOC;
  }
}

// The later status wins only when it is an error, or a warning over success.
ViStatus Merge(ViStatus kept, ViStatus next) {
  if (kept < VI_SUCCESS) return kept;
  if (next < VI_SUCCESS || (kept == VI_SUCCESS && next != VI_SUCCESS)) return next;
  return kept;
}

// Records a failure of the driver's own I/O on the session (the engine records its own).
ViStatus Record(ViSession vi, ViStatus status, const char* elaboration = nullptr) {
  if (status != VI_SUCCESS) Zor_SetErrorInfo(vi, VI_FALSE, status, 0, elaboration);
  return status;
}

// The channel's number in the SCPI channel list, from the engine's channel table.
ViStatus ChannelNumber(ViSession vi, ViConstString channel, ViInt32* number) {
  return Zor_GetChannelIndex(vi, channel, number);
}

// Copies text into a caller's buffer: the size needed when it does not fit (or size is 0).
ViStatus CopyOut(const std::string& text, ViInt32 bufferSize, ViChar buffer[]) {
  const ViInt32 needed = static_cast<ViInt32>(text.size() + 1);
  if (bufferSize < 0) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return VI_SUCCESS;
  }
  if (bufferSize == 0) return needed;
  if (buffer == nullptr) return ZOR_ERROR_INVALID_PARAMETER;
  const size_t kept = std::min(text.size(), static_cast<size_t>(bufferSize - 1));
  std::memcpy(buffer, text.data(), kept);
  buffer[kept] = '\0';
  return kept == text.size() ? VI_SUCCESS : needed;
}

// Cuts the newline an answer ends with and the quotes around an SCPI string.
std::string Unquote(const char* answer) {
  std::string text = answer;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

// A numeric channel setting: its SCPI header, so that one pair of callbacks serves them all.
const char* HeaderOf(ViAttr attribute) {
  switch (attribute) {
    case ZDCP_ATTR_VOLTAGE_LEVEL: return "VOLT";
    case ZDCP_ATTR_CURRENT_LIMIT: return "CURR";
    case ZDCP_ATTR_OVP_LIMIT: return "VOLT:PROT";
    case ZDCP_ATTR_VOLTAGE_RANGE: return "VOLT:RANG";
    case ZDCP_ATTR_MEASURED_VOLTAGE: return "MEAS:VOLT";
    case ZDCP_ATTR_MEASURED_CURRENT: return "MEAS:CURR";
    default: return nullptr;
  }
}

// ---- Attribute callbacks ----------------------------------------------------------------

ViStatus WriteReal(ViSession vi, ViSession io, ViConstString channel, ViAttr attribute, ViReal64 value) {
  ViInt32 number = 0;
  const ViStatus status = ChannelNumber(vi, channel, &number);
  if (status < VI_SUCCESS) return status;
  return viPrintf(io, "%s %.9g,(@%d)\n", HeaderOf(attribute), value, number);
}

ViStatus ReadReal(ViSession vi, ViSession io, ViConstString channel, ViAttr attribute, ViReal64* value) {
  ViInt32 number = 0;
  const ViStatus status = ChannelNumber(vi, channel, &number);
  if (status < VI_SUCCESS) return status;
  return viQueryf(io, "%s? (@%d)\n", "%lf", HeaderOf(attribute), number, value);
}

// The value of another setting of the same channel, from the cache when it is there.
ViStatus ChannelSetting(ViSession vi, ViConstString channel, ViAttr attribute, ViReal64* value) {
  return Zor_GetAttributeViReal64(vi, channel, attribute, 0, value);
}

// Measurements: from the instrument, or, while simulating, what the settings would give
// into the bench load.
ViStatus ReadMeasurement(ViSession vi, ViSession io, ViConstString channel, ViAttr attribute, ViReal64* value) {
  if (!Zor_Simulating(vi)) return ReadReal(vi, io, channel, attribute, value);
  ViBoolean on = VI_FALSE;
  ViReal64 level = 0.0, limit = 0.0;
  ViStatus status = Zor_GetAttributeViBoolean(vi, channel, ZDCP_ATTR_OUTPUT_ENABLED, 0, &on);
  if (status >= VI_SUCCESS) status = ChannelSetting(vi, channel, ZDCP_ATTR_VOLTAGE_LEVEL, &level);
  if (status >= VI_SUCCESS) status = ChannelSetting(vi, channel, ZDCP_ATTR_CURRENT_LIMIT, &limit);
  if (status < VI_SUCCESS) return status;
  const double volts = on ? std::min(level, limit * kSimulatedLoadOhms) : 0.0;
  *value = attribute == ZDCP_ATTR_MEASURED_VOLTAGE ? volts : volts / kSimulatedLoadOhms;
  return VI_SUCCESS;
}

ViStatus WriteOutput(ViSession vi, ViSession io, ViConstString channel, ViAttr, ViBoolean value) {
  ViInt32 number = 0;
  const ViStatus status = ChannelNumber(vi, channel, &number);
  if (status < VI_SUCCESS) return status;
  return viPrintf(io, "OUTP %s,(@%d)\n", value ? "ON" : "OFF", number);
}

ViStatus ReadOutput(ViSession vi, ViSession io, ViConstString channel, ViAttr, ViBoolean* value) {
  ViInt32 number = 0, state = 0;
  ViStatus status = ChannelNumber(vi, channel, &number);
  if (status >= VI_SUCCESS) status = viQueryf(io, "OUTP? (@%d)\n", "%d", number, &state);
  if (status >= VI_SUCCESS) *value = state != 0 ? VI_TRUE : VI_FALSE;
  return status;
}

ViStatus WriteDisplay(ViSession, ViSession io, ViConstString, ViAttr, ViConstString value) {
  return viPrintf(io, "DISP:TEXT \"%s\"\n", value);
}

ViStatus ReadDisplay(ViSession vi, ViSession io, ViConstString, ViAttr attribute, ViConstString) {
  ViChar answer[256] = "";
  const ViStatus status = viQueryf(io, "DISP:TEXT?\n", "%255t", answer);
  if (status < VI_SUCCESS) return status;
  return Guarded([&] { return Zor_SetValInStringCallback(vi, attribute, Unquote(answer).c_str()); });
}

// The instrument shows only 32 characters and no quotes.
ViStatus CheckDisplay(ViSession, ViConstString, ViAttr, ViConstString value) {
  if (std::strlen(value) > 32 || std::strchr(value, '"') != nullptr) return ZOR_ERROR_INVALID_VALUE;
  return VI_SUCCESS;
}

// The level and the current limit a channel allows depend on its range.
ViStatus RangeDependentTable(ViSession vi, ViConstString channel, ViAttr attribute, RangeTablePtr* table) {
  ViReal64 range = ZDCP_VAL_RANGE_30V;
  const ViStatus status = ChannelSetting(vi, channel, ZDCP_ATTR_VOLTAGE_RANGE, &range);
  if (status < VI_SUCCESS) return status;
  const bool low = range <= ZDCP_VAL_RANGE_8V;
  if (attribute == ZDCP_ATTR_VOLTAGE_LEVEL) *table = low ? &gLevel8 : &gLevel30;
  else *table = low ? &gCurrent8 : &gCurrent30;
  return VI_SUCCESS;
}

// After a write: whatever the instrument refused stands first in its error queue. The entry
// is kept for zdcp_error_query and named in the error record.
ViStatus CheckStatus(ViSession vi, ViSession io) {
  ViInt32 code = 0;
  ViChar message[256] = "";
  const ViStatus status = viQueryf(io, "SYST:ERR?\n", "%d,%255t", &code, message);
  if (status < VI_SUCCESS) return status;
  if (code == 0) return VI_SUCCESS;
  return Guarded([&] {
    const std::string text = Unquote(message);
    Zor_QueueInstrSpecificError(vi, code, text.c_str());
    const std::string elaboration = "Instrument error " + std::to_string(code) + ": " + text;
    Zor_SetErrorInfo(vi, VI_FALSE, ZOR_ERROR_INSTRUMENT_ERROR_DETECTED, 0, elaboration.c_str());
    // The instrument kept its old setting, whichever it was: no cached value can be trusted.
    Zor_InvalidateAllAttributes(vi);
    return ZOR_ERROR_INSTRUMENT_ERROR_DETECTED;
  });
}

// ---- Session set-up -----------------------------------------------------------------------

ViStatus AddAttributes(ViSession vi) {
  constexpr ViInt32 kMeasured = ZOR_VAL_NOT_WRITABLE | ZOR_VAL_NEVER_CACHE | ZOR_VAL_CALLBACKS_IN_SIMULATION;
  ViStatus s = Zor_BuildChannelTable(vi, kChannels, 0, 0);
  if (s >= VI_SUCCESS)
    s = Zor_AddAttributeViBoolean(vi, ZDCP_ATTR_OUTPUT_ENABLED, "ZDCP_ATTR_OUTPUT_ENABLED", VI_FALSE,
                                  ZOR_VAL_CHANNEL_BASED, ReadOutput, WriteOutput);
  if (s >= VI_SUCCESS)
    s = Zor_AddAttributeViReal64(vi, ZDCP_ATTR_VOLTAGE_LEVEL, "ZDCP_ATTR_VOLTAGE_LEVEL", 0.0,
                                 ZOR_VAL_CHANNEL_BASED, ReadReal, WriteReal, nullptr, 0);
  if (s >= VI_SUCCESS)
    s = Zor_AddAttributeViReal64(vi, ZDCP_ATTR_CURRENT_LIMIT, "ZDCP_ATTR_CURRENT_LIMIT", 1.0,
                                 ZOR_VAL_CHANNEL_BASED, ReadReal, WriteReal, nullptr, 0);
  if (s >= VI_SUCCESS)
    s = Zor_AddAttributeViReal64(vi, ZDCP_ATTR_OVP_LIMIT, "ZDCP_ATTR_OVP_LIMIT", 33.0,
                                 ZOR_VAL_CHANNEL_BASED, ReadReal, WriteReal, &gOvp, 0);
  if (s >= VI_SUCCESS)
    s = Zor_AddAttributeViReal64(vi, ZDCP_ATTR_VOLTAGE_RANGE, "ZDCP_ATTR_VOLTAGE_RANGE", 30.0,
                                 ZOR_VAL_CHANNEL_BASED, ReadReal, WriteReal, &gRange, 0);
  if (s >= VI_SUCCESS)
    s = Zor_AddAttributeViReal64(vi, ZDCP_ATTR_MEASURED_VOLTAGE, "ZDCP_ATTR_MEASURED_VOLTAGE", 0.0,
                                 ZOR_VAL_CHANNEL_BASED | kMeasured, ReadMeasurement, nullptr, nullptr, 0);
  if (s >= VI_SUCCESS)
    s = Zor_AddAttributeViReal64(vi, ZDCP_ATTR_MEASURED_CURRENT, "ZDCP_ATTR_MEASURED_CURRENT", 0.0,
                                 ZOR_VAL_CHANNEL_BASED | kMeasured, ReadMeasurement, nullptr, nullptr, 0);
  if (s >= VI_SUCCESS)
    s = Zor_AddAttributeViString(vi, ZDCP_ATTR_DISPLAY_TEXT, "ZDCP_ATTR_DISPLAY_TEXT", "", 0, ReadDisplay,
                                 WriteDisplay);
  if (s >= VI_SUCCESS)
    s = Zor_AddAttributeViSession(vi, kAttrResourceManager, "ZDCP_ATTR_RESOURCE_MANAGER", VI_NULL,
                                  ZOR_VAL_HIDDEN | ZOR_VAL_NEVER_CACHE | ZOR_VAL_NO_STATUS_CHECK, nullptr, nullptr);
  // The range coerces any value up to 30 V to the range that holds it; the level and current
  // limit follow the range.
  if (s >= VI_SUCCESS) s = Zor_SetAttrCheckCallbackViString(vi, ZDCP_ATTR_DISPLAY_TEXT, CheckDisplay);
  if (s >= VI_SUCCESS) s = Zor_SetAttrCoerceCallbackViReal64(vi, ZDCP_ATTR_VOLTAGE_RANGE, Zor_DefaultCoerceCallbackViReal64);
  if (s >= VI_SUCCESS) s = Zor_SetAttrRangeTableCallback(vi, ZDCP_ATTR_VOLTAGE_LEVEL, RangeDependentTable);
  if (s >= VI_SUCCESS) s = Zor_SetAttrRangeTableCallback(vi, ZDCP_ATTR_CURRENT_LIMIT, RangeDependentTable);
  // The instrument clamps the level and the limit when the range changes: their caches go.
  if (s >= VI_SUCCESS) s = Zor_AddAttributeInvalidation(vi, ZDCP_ATTR_VOLTAGE_RANGE, ZDCP_ATTR_VOLTAGE_LEVEL, VI_FALSE);
  if (s >= VI_SUCCESS) s = Zor_AddAttributeInvalidation(vi, ZDCP_ATTR_VOLTAGE_RANGE, ZDCP_ATTR_CURRENT_LIMIT, VI_FALSE);
  if (s >= VI_SUCCESS)
    s = Zor_SetAttributeViAddr(vi, "", ZOR_ATTR_CHECK_STATUS_CALLBACK, 0, reinterpret_cast<ViAddr>(&CheckStatus));
  const struct {
    ViAttr id;
    const char* text;
  } kTexts[] = {{ZOR_ATTR_SPECIFIC_DRIVER_REVISION, kRevision},
                {ZOR_ATTR_SPECIFIC_DRIVER_VENDOR, "Zor"},
                {ZOR_ATTR_SPECIFIC_DRIVER_DESCRIPTION, "Zor Instruments ZDC-2030 DC power supply"},
                {ZOR_ATTR_SUPPORTED_INSTRUMENT_MODELS, "ZDC-2030"},
                {ZOR_ATTR_IO_SESSION_TYPE, "VISA"}};
  for (const auto& entry : kTexts) {
    if (s >= VI_SUCCESS) s = Zor_SetAttributeViString(vi, "", entry.id, 0, entry.text);
  }
  return s;
}

// DriverSetup entries, separated by ';': "Timeout:<ms>" for every instrument read and write.
ViStatus ReadDriverSetup(ViSession vi, ViInt32* timeoutMs) {
  ViChar setup[512] = "";
  const ViStatus status = Zor_GetAttributeViString(vi, "", ZOR_ATTR_DRIVER_SETUP, 0, sizeof setup, setup);
  if (status < VI_SUCCESS) return status;
  return Guarded([&]() -> ViStatus {
    std::string rest = setup;
    while (!rest.empty()) {
      const size_t end = rest.find(';');
      std::string entry = rest.substr(0, end);
      rest = end == std::string::npos ? "" : rest.substr(end + 1);
      while (!entry.empty() && entry.front() == ' ') entry.erase(0, 1);
      while (!entry.empty() && entry.back() == ' ') entry.pop_back();
      if (entry.empty()) continue;
      char* after = nullptr;
      const long value = entry.rfind("Timeout:", 0) == 0 ? std::strtol(entry.c_str() + 8, &after, 10) : -1;
      if (after == nullptr || *after != '\0' || value <= 0 || value > 600000) {
        const std::string elaboration = "DriverSetup entry '" + entry + "' (use Timeout:<milliseconds>)";
        return Record(vi, ZOR_ERROR_INVALID_VALUE, elaboration.c_str());
      }
      *timeoutMs = static_cast<ViInt32>(value);
    }
    return VI_SUCCESS;
  });
}

// The identity, with the model and firmware kept on the session.
ViStatus QueryIdentity(ViSession vi, ViSession io, bool check) {
  ViChar identity[256] = "";
  ViStatus status = viQueryf(io, "*IDN?\n", "%255t", identity);
  if (status < VI_SUCCESS) return Record(vi, status, "*IDN?");
  return Guarded([&]() -> ViStatus {
    const std::string text = Unquote(identity);
    if (check && text.rfind(kIdentityStart, 0) != 0) return Record(vi, ZDCP_ERROR_WRONG_INSTRUMENT, text.c_str());
    std::string fields[4];
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
      const size_t comma = i < 3 ? text.find(',', at) : std::string::npos;
      fields[i] = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
    ViStatus s = Zor_SetAttributeViString(vi, "", ZOR_ATTR_INSTRUMENT_MANUFACTURER, 0, fields[0].c_str());
    if (s >= VI_SUCCESS) s = Zor_SetAttributeViString(vi, "", ZOR_ATTR_INSTRUMENT_MODEL, 0, fields[1].c_str());
    if (s >= VI_SUCCESS) s = Zor_SetAttributeViString(vi, "", ZOR_ATTR_INSTRUMENT_FIRMWARE_REVISION, 0, fields[3].c_str());
    return s;
  });
}

// Opens the VISA session and hands it to the engine; the resource manager goes with it.
ViStatus OpenInstrument(ViSession vi, ViRsrc resource, ViInt32 timeoutMs) {
  ViSession rm = VI_NULL, io = VI_NULL;
  ViStatus status = viOpenDefaultRM(&rm);
  if (status < VI_SUCCESS) return Record(vi, status, "Cannot open the VISA resource manager");
  status = Zor_SetAttributeViSession(vi, "", kAttrResourceManager, 0, rm);
  if (status < VI_SUCCESS) {
    viClose(rm);
    return status;
  }
  status = viOpen(rm, resource, VI_NULL, static_cast<ViUInt32>(timeoutMs), &io);
  if (status < VI_SUCCESS) return Record(vi, status, resource);
  status = viSetAttribute(io, VI_ATTR_TMO_VALUE, static_cast<ViAttrState>(timeoutMs));
  if (status >= VI_SUCCESS) status = viSetAttribute(io, VI_ATTR_TERMCHAR_EN, VI_TRUE);
  if (status < VI_SUCCESS) {
    viClose(io);
    return Record(vi, status, resource);
  }
  status = Zor_SetAttributeViSession(vi, "", ZOR_ATTR_SYSTEM_IO_SESSION, 0, io);
  if (status < VI_SUCCESS) viClose(io);
  if (status >= VI_SUCCESS) status = Zor_SetAttributeViInt32(vi, "", ZOR_ATTR_SYSTEM_IO_TIMEOUT, 0, timeoutMs);
  return status;
}

// Closes what OpenInstrument opened; the engine session stays.
void CloseInstrument(ViSession vi) {
  const ViSession io = Zor_IOSession(vi);
  ViSession rm = VI_NULL;
  Zor_GetAttributeViSession(vi, "", kAttrResourceManager, 0, &rm);
  if (io != VI_NULL) viClose(io);
  if (rm != VI_NULL) viClose(rm);
  Zor_SetAttributeViSession(vi, "", ZOR_ATTR_SYSTEM_IO_SESSION, 0, VI_NULL);
  Zor_SetAttributeViSession(vi, "", kAttrResourceManager, 0, VI_NULL);
}

ViStatus ResetInstrument(ViSession vi) {
  if (!Zor_Simulating(vi)) {
    // *OPC? returns once the reset is done: nothing sent afterwards can overtake it.
    ViInt32 done = 0;
    const ViStatus status = viQueryf(Zor_IOSession(vi), "*RST;*CLS;*OPC?\n", "%d", &done);
    if (status < VI_SUCCESS) return Record(vi, status, "*RST");
  }
  // Every setting is back at its power-on value: what the cache holds is stale.
  return Zor_InvalidateAllAttributes(vi);
}

// A failed init leaves nothing: the VISA sessions are closed, the engine session disposed,
// and the first error moved to the thread, where zdcp_GetError(VI_NULL, ...) finds it.
ViStatus AbandonSession(ViSession vi, ViStatus status) {
  ViStatus primary = 0, secondary = 0;
  ViChar elaboration[256] = "";
  Zor_GetErrorInfo(vi, &primary, &secondary, elaboration);
  if (primary == VI_SUCCESS) primary = status;
  CloseInstrument(vi);
  Zor_Dispose(vi);
  Zor_ClearErrorInfo(VI_NULL);
  Zor_SetErrorInfo(VI_NULL, VI_FALSE, primary, secondary, elaboration[0] != '\0' ? elaboration : nullptr);
  return status;
}

// The engine session for user calls: with the end user's permissions and status check.
constexpr ViInt32 kUser = ZOR_VAL_USER_CALL;

// Sets several attributes as one operation: no other thread comes between them.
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

}  // namespace

// ---- Exported functions ------------------------------------------------------------------------

extern "C" {

ViStatus zdcp_init(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset, ViSession* vi) {
  return zdcp_InitWithOptions(resourceName, idQuery, reset, "", vi);
}

ViStatus zdcp_InitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                              ViConstString optionString, ViSession* newVi) {
  if (newVi == nullptr) {
    Zor_SetErrorInfo(VI_NULL, VI_FALSE, ZOR_ERROR_INVALID_PARAMETER, 0, "Session");
    return ZOR_ERROR_INVALID_PARAMETER;
  }
  *newVi = VI_NULL;
  // A logical name of the configuration store stands for a resource and option defaults; the
  // option string then names it, and the engine takes the defaults from the store.
  ViChar resource[256] = "";
  ViChar logicalOptions[256] = "";
  ViBoolean logical = VI_FALSE;
  ViStatus status = Zor_GetInfoFromResourceName(resourceName != nullptr ? resourceName : "", optionString,
                                                resource, logicalOptions, &logical);
  if (status < VI_SUCCESS) return status;
  if (logical) {
    resourceName = resource;
    optionString = logicalOptions;
  }
  ViSession vi = VI_NULL;
  // Option-string errors (unknown entries among them) are recorded on the thread.
  status = Zor_SpecificDriverNew(kPrefix, optionString, &vi);
  if (status < VI_SUCCESS) return status;
  status = AddAttributes(vi);
  ViInt32 timeoutMs = 2000;
  if (status >= VI_SUCCESS) status = ReadDriverSetup(vi, &timeoutMs);
  if (status >= VI_SUCCESS && !Zor_Simulating(vi)) {
    if (resourceName == nullptr || resourceName[0] == '\0') {
      status = Record(vi, ZOR_ERROR_INVALID_PARAMETER, "Resource name");
    } else {
      status = OpenInstrument(vi, resourceName, timeoutMs);
      if (status >= VI_SUCCESS) status = QueryIdentity(vi, Zor_IOSession(vi), idQuery != VI_FALSE);
    }
  }
  if (status >= VI_SUCCESS && reset) status = ResetInstrument(vi);
  if (status < VI_SUCCESS) return AbandonSession(vi, status);
  *newVi = vi;
  return VI_SUCCESS;
}

ViStatus zdcp_close(ViSession vi) {
  const ViStatus status = Zor_ValidateSession(vi);
  // No session to keep the error: the thread keeps it.
  if (status < VI_SUCCESS) return Record(VI_NULL, status, "Session");
  SessionLock lock(vi);
  if (lock.status() < VI_SUCCESS) return lock.status();
  CloseInstrument(vi);
  return Zor_Dispose(vi);
}

ViStatus zdcp_GetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize, ViChar description[]) {
  if (bufferSize != 0 && description == nullptr) return ZOR_ERROR_INVALID_PARAMETER;
  return Guarded([&]() -> ViStatus {
    // A session that is gone has nothing of its own: the thread's record tells why.
    const ViSession from = vi != VI_NULL && Zor_SessionIsAvailable(vi) ? vi : VI_NULL;
    ViStatus primary = 0, secondary = 0;
    ViChar elaboration[256] = "";
    const ViStatus status = Zor_GetErrorInfo(from, &primary, &secondary, elaboration);
    if (status < VI_SUCCESS) return status;
    // A size query must not clear the error that the next call is going to read.
    if (bufferSize == 0 && primary != VI_SUCCESS)
      Zor_SetErrorInfo(from, VI_TRUE, primary, secondary, elaboration[0] != '\0' ? elaboration : nullptr);
    if (errorCode != nullptr) *errorCode = primary;
    ViChar message[256] = "";
    zdcp_error_message(from, primary, message);
    std::string text = message;
    if (primary == VI_SUCCESS) text = "No error";
    if (secondary != VI_SUCCESS) {
      ViChar second[256] = "";
      zdcp_error_message(from, secondary, second);
      text += " ";
      text += second;
    }
    if (elaboration[0] != '\0') text += std::string(" (") + elaboration + ")";
    return CopyOut(text, bufferSize, description);
  });
}

ViStatus zdcp_ClearError(ViSession vi) { return Zor_ClearErrorInfo(vi); }

ViStatus zdcp_error_message(ViSession vi, ViStatus statusCode, ViChar message[256]) {
  if (message == nullptr) {
    Zor_SetErrorInfo(vi, VI_FALSE, ZOR_ERROR_INVALID_PARAMETER, 0, "Message buffer");
    return ZOR_ERROR_INVALID_PARAMETER;
  }
  // The engine looks in our table, then in its own and in the VISA library's.
  const ViStatus status = Zor_GetSpecificDriverStatusDesc(vi, statusCode, message, gDriverErrors);
  return status == VI_WARN_UNKNOWN_STATUS ? VI_SUCCESS : status;
}

ViStatus zdcp_LockSession(ViSession vi, ViBoolean* callerHasLock) { return Zor_LockSession(vi, callerHasLock); }
ViStatus zdcp_UnlockSession(ViSession vi, ViBoolean* callerHasLock) { return Zor_UnlockSession(vi, callerHasLock); }

ViStatus zdcp_reset(ViSession vi) {
  SessionLock lock(vi);
  if (lock.status() < VI_SUCCESS) return lock.status();
  return ResetInstrument(vi);
}

ViStatus zdcp_self_test(ViSession vi, ViInt16* result, ViChar message[256]) {
  SessionLock lock(vi);
  if (lock.status() < VI_SUCCESS) return lock.status();
  if (result == nullptr || message == nullptr) return Record(vi, ZOR_ERROR_INVALID_PARAMETER, "Result");
  ViInt32 code = 0;
  if (!Zor_Simulating(vi)) {
    const ViStatus status = viQueryf(Zor_IOSession(vi), "*TST?\n", "%d", &code);
    if (status < VI_SUCCESS) return Record(vi, status, "*TST?");
  }
  *result = static_cast<ViInt16>(code);
  std::snprintf(message, 256, "%s", code == 0 ? "Self test passed" : "Self test failed");
  return VI_SUCCESS;
}

ViStatus zdcp_error_query(ViSession vi, ViInt32* errorCode, ViChar message[256]) {
  SessionLock lock(vi);
  if (lock.status() < VI_SUCCESS) return lock.status();
  if (errorCode == nullptr || message == nullptr) return Record(vi, ZOR_ERROR_INVALID_PARAMETER, "Error code");
  // Errors the status check already took from the instrument come first.
  ViInt32 queued = 0;
  if (Zor_InstrSpecificErrorQueueSize(vi, &queued) >= VI_SUCCESS && queued > 0)
    return Zor_DequeueInstrSpecificError(vi, errorCode, message);
  if (Zor_Simulating(vi)) {
    *errorCode = 0;
    std::snprintf(message, 256, "No error");
    return VI_SUCCESS;
  }
  ViChar answer[256] = "";
  const ViStatus status = viQueryf(Zor_IOSession(vi), "SYST:ERR?\n", "%d,%255t", errorCode, answer);
  if (status < VI_SUCCESS) return Record(vi, status, "SYST:ERR?");
  return Guarded([&] {
    std::snprintf(message, 256, "%s", Unquote(answer).c_str());
    return VI_SUCCESS;
  });
}

ViStatus zdcp_revision_query(ViSession vi, ViChar driverRevision[256], ViChar firmwareRevision[256]) {
  if (driverRevision == nullptr || firmwareRevision == nullptr) return Record(vi, ZOR_ERROR_INVALID_PARAMETER, "Revision");
  ViStatus status = Zor_GetAttributeViString(vi, "", ZOR_ATTR_SPECIFIC_DRIVER_REVISION, 0, 256, driverRevision);
  if (status >= VI_SUCCESS)
    status = Zor_GetAttributeViString(vi, "", ZOR_ATTR_INSTRUMENT_FIRMWARE_REVISION, 0, 256, firmwareRevision);
  return status;
}

ViStatus zdcp_GetNextCoercionRecord(ViSession vi, ViInt32 bufferSize, ViChar record[]) {
  return Zor_GetNextCoercionString(vi, bufferSize, record);
}

ViStatus zdcp_WriteInstrData(ViSession vi, ViConstString command) { return Zor_WriteInstrData(vi, command); }

ViStatus zdcp_ReadInstrData(ViSession vi, ViInt32 bufferSize, ViChar buffer[], ViInt32* bytesRead) {
  return Zor_ReadInstrData(vi, bufferSize, reinterpret_cast<ViBuf>(buffer), bytesRead);
}

ViStatus zdcp_ConfigureOutput(ViSession vi, ViConstString channel, ViReal64 voltageLevel, ViReal64 currentLimit) {
  SessionLock lock(vi);
  if (lock.status() < VI_SUCCESS) return lock.status();
  // The limit first: a level the old limit could not drive must not trip the supply.
  ViStatus status = Zor_SetAttributeViReal64(vi, channel, ZDCP_ATTR_CURRENT_LIMIT, kUser, currentLimit);
  if (status >= VI_SUCCESS)
    status = Merge(status, Zor_SetAttributeViReal64(vi, channel, ZDCP_ATTR_VOLTAGE_LEVEL, kUser, voltageLevel));
  return status;
}

ViStatus zdcp_ConfigureRange(ViSession vi, ViConstString channel, ViReal64 range) {
  return Zor_SetAttributeViReal64(vi, channel, ZDCP_ATTR_VOLTAGE_RANGE, kUser, range);
}

ViStatus zdcp_ConfigureOVP(ViSession vi, ViConstString channel, ViReal64 limit) {
  return Zor_SetAttributeViReal64(vi, channel, ZDCP_ATTR_OVP_LIMIT, kUser, limit);
}

ViStatus zdcp_ConfigureOutputEnabled(ViSession vi, ViConstString channel, ViBoolean enabled) {
  return Zor_SetAttributeViBoolean(vi, channel, ZDCP_ATTR_OUTPUT_ENABLED, kUser, enabled);
}

ViStatus zdcp_EnableOutputs(ViSession vi, ViBoolean enabled) {
  SessionLock lock(vi);
  if (lock.status() < VI_SUCCESS) return lock.status();
  ViInt32 count = 0;
  ViStatus status = Zor_GetAttributeViInt32(vi, "", ZOR_ATTR_CHANNEL_COUNT, 0, &count);
  for (ViInt32 index = 1; index <= count && status >= VI_SUCCESS; ++index) {
    ViConstString channel = nullptr;
    status = Zor_GetNthChannelString(vi, index, &channel);
    if (status >= VI_SUCCESS)
      status = Merge(status, Zor_SetAttributeViBoolean(vi, channel, ZDCP_ATTR_OUTPUT_ENABLED, kUser, enabled));
  }
  return status;
}

ViStatus zdcp_Measure(ViSession vi, ViConstString channel, ViInt32 measurementType, ViReal64* measurement) {
  if (measurementType != ZDCP_VAL_MEASURE_VOLTAGE && measurementType != ZDCP_VAL_MEASURE_CURRENT) {
    Zor_SetErrorInfo(vi, VI_FALSE, ZOR_ERROR_INVALID_VALUE, 0, "Measurement type");
    return ZOR_ERROR_INVALID_VALUE;
  }
  const ViAttr attribute =
      measurementType == ZDCP_VAL_MEASURE_VOLTAGE ? ZDCP_ATTR_MEASURED_VOLTAGE : ZDCP_ATTR_MEASURED_CURRENT;
  return Zor_GetAttributeViReal64(vi, channel, attribute, kUser, measurement);
}

// The typed attribute functions are the engine's, on behalf of the end user.
#define ZDCP_ATTRIBUTE_ACCESS(Type)                                                                  \
  ViStatus zdcp_SetAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, Type value) {     \
    return Zor_SetAttribute##Type(vi, channel, id, kUser, value);                                    \
  }                                                                                                  \
  ViStatus zdcp_GetAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, Type* value) {    \
    return Zor_GetAttribute##Type(vi, channel, id, kUser, value);                                    \
  }
ZDCP_ATTRIBUTE_ACCESS(ViInt32)
ZDCP_ATTRIBUTE_ACCESS(ViReal64)
ZDCP_ATTRIBUTE_ACCESS(ViBoolean)
#undef ZDCP_ATTRIBUTE_ACCESS

ViStatus zdcp_SetAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViConstString value) {
  return Zor_SetAttributeViString(vi, channel, id, kUser, value);
}
ViStatus zdcp_GetAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViInt32 bufferSize,
                                   ViChar value[]) {
  return Zor_GetAttributeViString(vi, channel, id, kUser, bufferSize, value);
}

}  // extern "C"
