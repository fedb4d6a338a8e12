/*
 * Checks the option-string parser and the logical-name extractor against tables of inputs. Each
 * row gives a string, the status and elaboration the parser must report, and the six flags plus
 * driver setup it must leave behind, flattened by Describe so that one string compares a whole
 * InitOptions. Parse wraps each call and also checks that the error information recorded for
 * VI_NULL agrees with the returned status. The rows cover blanks and letter case, every alias of
 * every option name, every accepted boolean text, the 255- and 511-character cuts, and where a
 * logical name is found.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "driver/option_string.h"
#include "engine_test_support.h"

namespace zor::options {
namespace {

struct Outcome {
  ViStatus status;
  std::string elaboration;
};

Outcome Parse(const char* optionString, InitOptions* options) {
  // The error information is cleared first so that what is taken afterwards comes from this parse
  // alone.
  Zor_ClearErrorInfo(VI_NULL);
  Outcome outcome{ParseOptionString(VI_NULL, optionString, options), ""};
  const test::ErrorInfo recorded = test::TakeErrorInfo(VI_NULL);
  // Only an error, a negative status, must be recorded as the primary code; success or a positive
  // status must leave VI_SUCCESS there.
  EXPECT_EQ(recorded.primary, outcome.status < VI_SUCCESS ? outcome.status : VI_SUCCESS) << optionString;
  outcome.elaboration = recorded.elaboration;
  return outcome;
}

// The fields of InitOptions, written as a string: s r c q C i and the driver setup.
std::string Describe(const InitOptions& o) {
  std::string d;
  for (const ViBoolean b : {o.simulate, o.rangeCheck, o.recordCoercions, o.queryInstrStatus, o.cache,
                            o.interchangeCheck}) {
    // Any value other than VI_TRUE or VI_FALSE shows as '?', so a field holding some other nonzero
    // byte is caught instead of passing as true.
    d += b == VI_TRUE ? '1' : (b == VI_FALSE ? '0' : '?');
  }
  // The setup is appended only when one is set: "010010|Model:Y" is the defaults plus a setup of
  // Model:Y.
  return d + (o.driverSetup ? "|" + *o.driverSetup : "");
}

// The flags of a freshly built InitOptions in Describe's order: range checking and cache on, the
// other four off.
constexpr const char* kDefaults = "010010";

TEST(OptionString, Parsing) {
  const struct {
    const char* optionString;
    ViStatus status;
    const char* elaboration;
    // Checked after failures too, because earlier entries stay applied: in "Cache=0, Bogus=1,
    // RangeCheck=0" the cache is already off ("010000") when Bogus stops the parse, and RangeCheck
    // is never read.
    const char* fields;  // after the parse, failed or not
  } cases[] = {
      // Nothing to read.
      {nullptr, VI_SUCCESS, "", kDefaults},
      {"", VI_SUCCESS, "", kDefaults},
      {"  ,  ,,", VI_SUCCESS, "", kDefaults},
      {",", VI_SUCCESS, "", kDefaults},
      {" \t\r\n\v\f ", VI_SUCCESS, "", kDefaults},
      // Names and values ignore case; blanks around names, values and separators do not count.
      {"simulate=true", VI_SUCCESS, "", "110010"},
      {"  SIMULATE = vi_true ,\tRangeCheck\t=\tFALSE  ", VI_SUCCESS, "", "100010"},
      {"Simulate=1,", VI_SUCCESS, "", "110010"},
      {"Simulate=1,Simulate=0", VI_SUCCESS, "", kDefaults},
      {"Range Check=0,Query Instr Status=1,Record Coercions=1,Interchange Check=1,Cache=0",
       VI_SUCCESS, "", "001101"},
      {"QueryInstrumentStatus=True", VI_SUCCESS, "", "010110"},
      {"DriverSetup=Model:X, DriverSetup=Model:Y", VI_SUCCESS, "", "010010|Model:Y"},
      {"Driver Setup= a b = c ", VI_SUCCESS, "", "010010|a b = c"},
      {"UseSpecificSimulation=anything", VI_SUCCESS, "", kDefaults},
      {"LogicalName=whatever", VI_SUCCESS, "", kDefaults},
      // Missing names and values.
      {"=1", ZOR_ERROR_OPTION_NAME_MISSING, "", kDefaults},
      {"  =  ", ZOR_ERROR_OPTION_NAME_MISSING, "", kDefaults},
      {"Simulate=1,=0", ZOR_ERROR_OPTION_NAME_MISSING, "", "110010"},
      {"Simulate", ZOR_ERROR_OPTION_VALUE_MISSING, "", kDefaults},
      {"Simulate=", ZOR_ERROR_OPTION_VALUE_MISSING, "", kDefaults},
      {"Simulate=  ,Cache=0", ZOR_ERROR_OPTION_VALUE_MISSING, "", kDefaults},
      {"UseSpecificSimulation=", ZOR_ERROR_OPTION_VALUE_MISSING, "", kDefaults},
      {"Bogus", ZOR_ERROR_OPTION_VALUE_MISSING, "", kDefaults},
      // The '=' of a later entry belongs to that entry.
      {"Simulate,Cache=0", ZOR_ERROR_OPTION_VALUE_MISSING, "", kDefaults},
      // Unknown names and values; earlier entries have taken effect, later ones are not read.
      {"Cache=0, Bogus=1, RangeCheck=0", ZOR_ERROR_UNKNOWN_OPTION_NAME, "Bogus", "010000"},
      {"Range  Check=0", ZOR_ERROR_UNKNOWN_OPTION_NAME, "Range  Check", kDefaults},
      {"Zor_Attr_Spy=1", ZOR_ERROR_UNKNOWN_OPTION_NAME, "Zor_Attr_Spy", kDefaults},
      {"Simulate=yes", ZOR_ERROR_UNKNOWN_OPTION_VALUE, "yes", kDefaults},
      {"Cache= 2 ", ZOR_ERROR_UNKNOWN_OPTION_VALUE, "2", kDefaults},
      {"Cache=VI TRUE", ZOR_ERROR_UNKNOWN_OPTION_VALUE, "VI TRUE", kDefaults},
      {"Simulate=1,Cache=on,Simulate=0", ZOR_ERROR_UNKNOWN_OPTION_VALUE, "on", "110010"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.optionString != nullptr ? c.optionString : "(null)");
    InitOptions options;
    const Outcome outcome = Parse(c.optionString, &options);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.elaboration, c.elaboration);
    // Example: "Range Check=0,Query Instr Status=1,Record Coercions=1,Interchange Check=1,Cache=0"
    // turns r and C off and c, q and i on, giving "001101".
    EXPECT_EQ(Describe(options), c.fields);
  }
}

TEST(OptionString, EveryNameOfTheTable) {
  const struct {
    // Six slots fit the longest family; shorter families leave trailing null pointers, which end
    // the inner loop.
    const char* names[6];
    // Range checking and cache already start true, so their families expect kDefaults; DriverSetup
    // keeps "True" as text, and UseSpecificSimulation and LogicalName change no field Describe
    // shows.
    const char* fields;  // with the value "True"
  } families[] = {
      {{"Zor_Attr_Simulate", "Attr_Simulate", "Simulate"}, "110010"},
      {{"Zor_Attr_Range_Check", "Attr_Range_Check", "Range_Check", "Range Check", "RangeCheck"},
       kDefaults},
      {{"Zor_Attr_Query_Instr_Status", "Attr_Query_Instr_Status", "Query_Instr_Status",
        "Query Instr Status", "QueryInstrStatus", "QueryInstrumentStatus"},
       "010110"},
      {{"Zor_Attr_Cache", "Attr_Cache", "Cache"}, kDefaults},
      {{"Zor_Attr_Record_Coercions", "Attr_Record_Coercions", "Record_Coercions",
        "Record Coercions", "RecordCoercions"},
       "011010"},
      {{"Zor_Attr_Interchange_Check", "Attr_Interchange_Check", "Interchange_Check",
        "Interchange Check", "InterchangeCheck"},
       "010011"},
      {{"Zor_Attr_Driver_Setup", "Attr_Driver_Setup", "Driver_Setup", "Driver Setup",
        "DriverSetup"},
       "010010|True"},
      {{"Zor_Attr_Use_Specific_Simulation", "Attr_Use_Specific_Simulation",
        "Use_Specific_Simulation", "Use Specific Simulation", "UseSpecificSimulation"},
       kDefaults},
      {{"LogicalName"}, kDefaults},
  };
  int count = 0;
  for (const auto& family : families) {
    for (const char* name : family.names) {
      if (name == nullptr) break;
      ++count;
      // Each name is tried as written and in upper case, since names ignore case.
      for (const std::string& spelled : {std::string(name), [&] {
             std::string upper = name;
             for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
             return upper;
           }()}) {
        SCOPED_TRACE(spelled);
        InitOptions options;
        EXPECT_EQ(Parse((spelled + "=True").c_str(), &options).status, VI_SUCCESS);
        EXPECT_EQ(Describe(options), family.fields);
      }
    }
  }
  // 3 + 5 + 6 + 3 + 5 + 5 + 5 + 5 + 1 = 38, so a row that lost a name is caught here.
  EXPECT_EQ(count, 38);
}

TEST(OptionString, EveryBooleanText) {
  const struct {
    const char* text;
    ViBoolean value;
  } texts[] = {{"VI_TRUE", VI_TRUE},  {"True", VI_TRUE},   {"1", VI_TRUE},   {"vi_true", VI_TRUE},
               {"TRUE", VI_TRUE},     {"VI_FALSE", VI_FALSE}, {"False", VI_FALSE}, {"0", VI_FALSE},
               {"fAlSe", VI_FALSE}};
  for (const auto& t : texts) {
    SCOPED_TRACE(t.text);
    // Starting from both values proves the text wrote the field; from one start, an ignored text
    // could still match by chance.
    for (const ViBoolean start : {ViBoolean{VI_FALSE}, ViBoolean{VI_TRUE}}) {
      InitOptions options;
      options.interchangeCheck = start;
      EXPECT_EQ(Parse((std::string("InterchangeCheck=") + t.text).c_str(), &options).status, VI_SUCCESS);
      EXPECT_EQ(options.interchangeCheck, t.value);
    }
  }
  // Prefixes, extra characters, other numbers and quoting are all refused, and the text comes back
  // unchanged as the elaboration.
  for (const char* bad : {"yes", "no", "01", "2", "-1", "T", "VI_TRUEX", "\"1\""}) {
    SCOPED_TRACE(bad);
    InitOptions options;
    const Outcome outcome = Parse((std::string("Simulate=") + bad).c_str(), &options);
    EXPECT_EQ(outcome.status, ZOR_ERROR_UNKNOWN_OPTION_VALUE);
    EXPECT_EQ(outcome.elaboration, bad);
  }
}

TEST(OptionString, LongNamesAndValuesAreCutNotRefused) {
  {
    // A name is cut to 255 characters before it is looked up.
    const std::string name = "Simulate" + std::string(300, 'x');
    InitOptions options;
    const Outcome outcome = Parse((name + "=1").c_str(), &options);
    EXPECT_EQ(outcome.status, ZOR_ERROR_UNKNOWN_OPTION_NAME);
    EXPECT_EQ(outcome.elaboration, name.substr(0, 255));
  }
  {
    // 255 characters of blanks leave no name once cut and trimmed.
    InitOptions options;
    // 260 blanks fill the whole 255-character cut, so the name trims to nothing; 254 blanks leave
    // room for just "S"; 247 blanks plus the eight letters of Simulate make exactly 255.
    EXPECT_EQ(Parse((std::string(260, ' ') + "Simulate=1").c_str(), &options).status,
              ZOR_ERROR_OPTION_NAME_MISSING);
    EXPECT_EQ(Parse((std::string(254, ' ') + "Simulate=1").c_str(), &options).status,
              ZOR_ERROR_UNKNOWN_OPTION_NAME);  // "S" is no option
    EXPECT_EQ(Parse((std::string(247, ' ') + "Simulate=1").c_str(), &options).status, VI_SUCCESS);
    // The options object is shared by these parses, so this relies on the 247-blank parse having
    // set simulate.
    EXPECT_EQ(options.simulate, VI_TRUE);
    EXPECT_EQ(Parse((std::string(260, ' ') + "Simulate").c_str(), &options).status, VI_SUCCESS)
        << "without '=' a blank name is a blank entry";
  }
  {
    // A value is cut to 511 characters: a driver setup is stored cut.
    const std::string value(600, 'v');
    InitOptions options;
    ASSERT_EQ(Parse(("DriverSetup=" + value).c_str(), &options).status, VI_SUCCESS);
    ASSERT_TRUE(options.driverSetup);
    EXPECT_EQ(*options.driverSetup, value.substr(0, 511));
    // With 511 'w' and two blanks, the cut already drops the blanks, so the stored setup stays 511
    // long.
    ASSERT_EQ(Parse(("DriverSetup=" + std::string(511, 'w') + "  ").c_str(), &options).status, VI_SUCCESS);
    EXPECT_EQ(options.driverSetup->size(), 511u);
  }
  {
    // The cut comes before the trim, so 511 blanks and a value are no value at all.
    InitOptions options;
    // 510 blanks plus "1" fit inside the 511-character cut; one more blank pushes the "1" out,
    // leaving only blanks to trim.
    EXPECT_EQ(Parse(("Simulate=" + std::string(511, ' ') + "1").c_str(), &options).status,
              ZOR_ERROR_OPTION_VALUE_MISSING);
    EXPECT_EQ(Parse(("Simulate=" + std::string(510, ' ') + "1").c_str(), &options).status, VI_SUCCESS);
  }
  {
    // An unknown value is reported cut to what the error information holds.
    const std::string value(600, 'y');
    InitOptions options;
    const Outcome outcome = Parse(("Cache=" + value).c_str(), &options);
    EXPECT_EQ(outcome.status, ZOR_ERROR_UNKNOWN_OPTION_VALUE);
    // A driver setup keeps 511 characters, but the elaboration holds only 255.
    EXPECT_EQ(outcome.elaboration, value.substr(0, 255));
  }
}

TEST(OptionString, LogicalNameExtraction) {
  const struct {
    const char* optionString;
    const char* logicalName;
  } cases[] = {
      {nullptr, ""},
      {"", ""},
      {"Simulate=1", ""},
      {"LogicalName=MyDmm", "MyDmm"},
      {"Simulate=1, LogicalName =  My Dmm  ,Cache=0", "My Dmm"},
      {"LogicalName=", ""},
      {"LogicalName=   ", ""},
      {"LogicalName", ""},
      {"LogicalName,Simulate=1", ""},  // the '=' of another entry does not count
      {"logicalname=MyDmm", ""},       // found by exact spelling only
      {"LogicalName=first,LogicalName=second", "first"},
      {"DriverSetup=LogicalName=inner", "inner"},  // found anywhere in the string
      {"XLogicalNameY=z", "z"},
  };
  // As the rows show, only the exact spelling is matched, anywhere in the string, even inside
  // another name or value; the first match wins, and a comma before any '=' gives an empty name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.optionString != nullptr ? c.optionString : "(null)");
    char name[kLogicalNameSize];
    // Prefilling with 'x' means an empty result can only come from the extractor writing the
    // terminator itself.
    std::memset(name, 'x', sizeof name);
    ExtractLogicalName(c.optionString, name);
    EXPECT_STREQ(name, c.logicalName);
  }
  // Cut to 255 characters, then trimmed.
  char name[kLogicalNameSize];
  ExtractLogicalName(("LogicalName=" + std::string(300, 'n')).c_str(), name);
  EXPECT_EQ(std::string(name), std::string(255, 'n'));
  // The 255-character cut keeps the 254 'n' and one blank, and the trim removes that blank before
  // "tail" is ever reached.
  ExtractLogicalName(("LogicalName=" + std::string(254, 'n') + "  tail").c_str(), name);
  EXPECT_EQ(std::string(name), std::string(254, 'n'));
}

}  // namespace
}  // namespace zor::options
