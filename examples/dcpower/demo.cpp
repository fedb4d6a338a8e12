// zdcp-demo: what the engine does for a test program that drives a ZDC-2030 power supply.
// It configures both outputs, reads back what the instrument holds, counts how many settings
// reached the instrument, shows a coercion, an invalidation and an instrument error, and then
// runs the same calls on a simulated session. Exit status 0 when every step did what it said.
//
//   zdcp-demo --resource <VISA resource>   an instrument (the simulator or a real one)
//   zdcp-demo --simulate                   only the simulated session
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "zdcp.h"

namespace {

constexpr ViAttr kAttrCache = 1050004;                // the engine's ZOR_ATTR_CACHE
constexpr ViAttr kAttrManufacturer = 1050511;         // ZOR_ATTR_INSTRUMENT_MANUFACTURER
constexpr ViAttr kAttrModel = 1050512;                // ZOR_ATTR_INSTRUMENT_MODEL

int gFailures = 0;

// A step's outcome: printed, and counted when it is not what the step promised.
void Expect(bool ok, const std::string& what) {
  if (!ok) {
    ++gFailures;
    std::printf("  !! %s\n", what.c_str());
  }
}

std::string ErrorOf(ViSession vi) {
  ViStatus code = 0;
  ViChar text[512] = "";
  zdcp_GetError(vi, &code, sizeof text, text);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  return std::string(hex) + " " + text;
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Closes the driver session it holds when it goes.
struct SessionCloser {
  ViSession vi;
  ~SessionCloser() {
    if (vi != VI_NULL) zdcp_close(vi);
  }
};

// A setting by its attribute, with the unit it is shown in.
struct Setting {
  const char* channel;
  const char* label;
  ViAttr attribute;
  double value;
  const char* unit;
};

const Setting kSettings[] = {
    {"CH1", "voltage range", ZDCP_ATTR_VOLTAGE_RANGE, 12.0, "V"},
    {"CH1", "over-voltage limit", ZDCP_ATTR_OVP_LIMIT, 6.0, "V"},
    {"CH1", "current limit", ZDCP_ATTR_CURRENT_LIMIT, 0.4, "A"},
    {"CH1", "voltage level", ZDCP_ATTR_VOLTAGE_LEVEL, 5.0, "V"},
    {"CH2", "voltage range", ZDCP_ATTR_VOLTAGE_RANGE, 30.0, "V"},
    {"CH2", "over-voltage limit", ZDCP_ATTR_OVP_LIMIT, 15.0, "V"},
    {"CH2", "current limit", ZDCP_ATTR_CURRENT_LIMIT, 1.5, "A"},
    {"CH2", "voltage level", ZDCP_ATTR_VOLTAGE_LEVEL, 12.0, "V"},
};
constexpr const char* kDisplay = "ZOR DEMO";

// Applies every setting once; false at the first failure.
bool ApplySettings(ViSession vi) {
  for (const Setting& s : kSettings) {
    if (zdcp_SetAttributeViReal64(vi, s.channel, s.attribute, s.value) < VI_SUCCESS) {
      Expect(false, std::string("setting ") + s.channel + " " + s.label + ": " + ErrorOf(vi));
      return false;
    }
  }
  if (zdcp_SetAttributeViString(vi, "", ZDCP_ATTR_DISPLAY_TEXT, kDisplay) < VI_SUCCESS ||
      zdcp_EnableOutputs(vi, VI_TRUE) < VI_SUCCESS) {
    Expect(false, "display text or outputs: " + ErrorOf(vi));
    return false;
  }
  return true;
}
constexpr int kSettingsPerPass = static_cast<int>(sizeof kSettings / sizeof kSettings[0]) + 1 + 2;

// The instrument's own count of the settings it received.
long SettingsReceived(ViSession vi) {
  ViChar answer[64] = "";
  ViInt32 read = 0;
  if (zdcp_WriteInstrData(vi, "DIAG:SETT:COUN?\n") < VI_SUCCESS ||
      zdcp_ReadInstrData(vi, sizeof answer - 1, answer, &read) < VI_SUCCESS)
    return -1;
  answer[read] = '\0';
  return std::strtol(answer, nullptr, 10);
}

double Real(ViSession vi, const char* channel, ViAttr attribute) {
  ViReal64 value = NAN;
  if (zdcp_GetAttributeViReal64(vi, channel, attribute, &value) < VI_SUCCESS)
    Expect(false, std::string("reading ") + channel + ": " + ErrorOf(vi));
  return value;
}

void Measurements(ViSession vi, const char* note) {
  std::printf("\nMeasured (%s)\n", note);
  for (const char* channel : {"CH1", "CH2"}) {
    ViReal64 volts = NAN, amps = NAN;
    const bool ok = zdcp_Measure(vi, channel, ZDCP_VAL_MEASURE_VOLTAGE, &volts) >= VI_SUCCESS &&
                    zdcp_Measure(vi, channel, ZDCP_VAL_MEASURE_CURRENT, &amps) >= VI_SUCCESS;
    Expect(ok, std::string("measuring ") + channel + ": " + ErrorOf(vi));
    std::printf("  %s  %7.3f V  %6.3f A\n", channel, volts, amps);
  }
  // Into 10 ohms: CH1 is held at its 0.4 A limit (4 V), CH2 delivers its 12 V (1.2 A).
  ViReal64 v1 = 0, i1 = 0, v2 = 0, i2 = 0;
  zdcp_Measure(vi, "CH1", ZDCP_VAL_MEASURE_VOLTAGE, &v1);
  zdcp_Measure(vi, "CH1", ZDCP_VAL_MEASURE_CURRENT, &i1);
  zdcp_Measure(vi, "CH2", ZDCP_VAL_MEASURE_VOLTAGE, &v2);
  zdcp_Measure(vi, "CH2", ZDCP_VAL_MEASURE_CURRENT, &i2);
  Expect(Near(v1, 4.0) && Near(i1, 0.4) && Near(v2, 12.0) && Near(i2, 1.2),
         "the measurements do not follow the settings into a 10 ohm load");
}

void AgainstInstrument(const char* resource) {
  std::printf("Zor demo: the zdcp driver and the engine against %s\n", resource);
  ViSession vi = VI_NULL;
  const ViStatus opened = zdcp_InitWithOptions(const_cast<ViRsrc>(resource), VI_TRUE, VI_TRUE,
                                               "QueryInstrStatus=1,RecordCoercions=1", &vi);
  const SessionCloser closer{vi};
  if (opened < VI_SUCCESS) {
    Expect(false, "cannot open the instrument: " + ErrorOf(VI_NULL));
    return;
  }
  ViChar manufacturer[128] = "", model[128] = "", driver[256] = "", firmware[256] = "";
  zdcp_GetAttributeViString(vi, "", kAttrManufacturer, sizeof manufacturer, manufacturer);
  zdcp_GetAttributeViString(vi, "", kAttrModel, sizeof model, model);
  zdcp_revision_query(vi, driver, firmware);
  std::printf("\nInstrument   %s %s, firmware %s (driver zdcp %s)\n", manufacturer, model, firmware, driver);

  // Two passes of the same configuration, as a test sequence does before each measurement.
  const long before = SettingsReceived(vi);
  const bool applied = ApplySettings(vi) && ApplySettings(vi);
  const long after = SettingsReceived(vi);

  // What the instrument holds, read with the cache off so that every get asks it.
  zdcp_SetAttributeViBoolean(vi, "", kAttrCache, VI_FALSE);
  std::printf("\nSettings      %-20s %10s   %s\n", "", "asked", "instrument reports");
  for (const Setting& s : kSettings) {
    const double held = Real(vi, s.channel, s.attribute);
    const bool coerced = s.attribute == ZDCP_ATTR_VOLTAGE_RANGE && !Near(held, s.value);
    std::printf("  %s  %-20s %8g %s   %g %s%s\n", s.channel, s.label, s.value, s.unit, held, s.unit,
                coerced ? "   (range coerced by the engine)" : "");
    Expect(Near(held, s.attribute == ZDCP_ATTR_VOLTAGE_RANGE ? (s.value <= 8 ? 8 : 30) : s.value),
           std::string(s.channel) + " " + s.label + " is not what was asked");
  }
  ViChar display[64] = "";
  zdcp_GetAttributeViString(vi, "", ZDCP_ATTR_DISPLAY_TEXT, sizeof display, display);
  std::printf("  --   %-20s %10s   \"%s\"\n", "display text", "\"ZOR DEMO\"", display);
  Expect(std::strcmp(display, kDisplay) == 0, "the display text is not what was asked");
  for (const char* channel : {"CH1", "CH2"}) {
    ViBoolean on = VI_FALSE;
    zdcp_GetAttributeViBoolean(vi, channel, ZDCP_ATTR_OUTPUT_ENABLED, &on);
    std::printf("  %s  %-20s %10s   %s\n", channel, "output", "on", on ? "on" : "off");
    Expect(on == VI_TRUE, std::string(channel) + " output is not on");
  }
  zdcp_SetAttributeViBoolean(vi, "", kAttrCache, VI_TRUE);

  const long reached = after - before;
  const int asked = 2 * kSettingsPerPass;
  std::printf("\nCache        %d settings asked, %ld reached the instrument, %ld saved by the cache\n", asked,
              reached, asked - reached);
  Expect(applied && reached == kSettingsPerPass, "the second pass should have been served from the cache");

  Measurements(vi, "10 ohm load on each output");

  ViChar record[256] = "";
  zdcp_GetNextCoercionRecord(vi, sizeof record, record);
  std::printf("\nCoercion     %s\n", record);
  Expect(record[0] != '\0', "no coercion was recorded");

  // The range change makes the instrument clamp the level: the engine forgets the cached level.
  zdcp_ConfigureRange(vi, "CH2", 8.0);
  const double level = Real(vi, "CH2", ZDCP_ATTR_VOLTAGE_LEVEL);
  std::printf("Invalidation CH2 range 30 V -> 8 V: the level reads %g V from the instrument, not the\n"
              "             12 V the cache held; the range change invalidated it\n", level);
  Expect(Near(level, 8.0), "the level was not read again after the range change");

  const long beforeRefusal = SettingsReceived(vi);
  const ViStatus refused = zdcp_SetAttributeViReal64(vi, "CH1", ZDCP_ATTR_VOLTAGE_LEVEL, 50.0);
  std::printf("\nOut of range CH1 level 50 V: refused by the engine before it reached the instrument\n"
              "             %s\n", ErrorOf(vi).c_str());
  Expect(refused < VI_SUCCESS && SettingsReceived(vi) == beforeRefusal, "a 50 V level reached the instrument");
  const ViStatus conflict = zdcp_ConfigureOVP(vi, "CH1", 4.0);
  std::printf("Instr. error CH1 over-voltage limit 4 V, below the 5 V level: the instrument refuses it\n"
              "             %s\n", ErrorOf(vi).c_str());
  Expect(conflict < VI_SUCCESS, "the instrument's refusal was not reported");
  const double kept = Real(vi, "CH1", ZDCP_ATTR_OVP_LIMIT);
  std::printf("             the instrument still holds %g V (cache dropped, read again)\n", kept);
  Expect(Near(kept, 6.0), "the over-voltage limit read back is not the one the instrument kept");
}

void InSimulation() {
  std::printf("\nSimulation   the same calls with Simulate=1: no instrument, no I/O\n");
  ViSession vi = VI_NULL;
  const ViStatus opened = zdcp_InitWithOptions(const_cast<ViRsrc>(""), VI_FALSE, VI_TRUE, "Simulate=1,RecordCoercions=1", &vi);
  const SessionCloser closer{vi};
  if (opened < VI_SUCCESS) {
    Expect(false, "cannot open a simulated session: " + ErrorOf(VI_NULL));
    return;
  }
  const bool applied = ApplySettings(vi);
  Expect(applied, "the settings failed in simulation");
  std::printf("             CH1 range %g V, level %g V; CH2 level %g V\n", Real(vi, "CH1", ZDCP_ATTR_VOLTAGE_RANGE),
              Real(vi, "CH1", ZDCP_ATTR_VOLTAGE_LEVEL), Real(vi, "CH2", ZDCP_ATTR_VOLTAGE_LEVEL));
  Measurements(vi, "simulated, 10 ohm load");
}

void Usage() {
  std::printf("usage: zdcp-demo --resource <VISA resource> | --simulate\n");
}

}  // namespace

int main(int argc, char** argv) {
  const char* resource = nullptr;
  bool simulateOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--resource") == 0 && i + 1 < argc) resource = argv[++i];
    else if (std::strcmp(argv[i], "--simulate") == 0) simulateOnly = true;
    else {
      Usage();
      return 2;
    }
  }
  if (resource == nullptr && !simulateOnly) {
    Usage();
    return 2;
  }
  if (!simulateOnly) AgainstInstrument(resource);
  InSimulation();
  if (gFailures == 0) {
    std::printf("\nResult       every step did what it said\n");
    return 0;
  }
  std::printf("\nResult       %d step(s) did not do what they said (see !! above)\n", gFailures);
  return 1;
}
