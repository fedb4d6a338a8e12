/*
 * These tests check the attributes that every engine session carries. They cover which groups a
 * session holds, with each attribute's type, flags and name, and the defaults a new session starts
 * with. They also check how switch, callback, I/O-session and error attributes map onto
 * SessionData fields, and how user-call writes and reads are refused. Further cases cover cache
 * invalidation when simulation is switched off and fast getters on dead handles. InherentTest
 * supplies the session vi_ and typed getters. The catalogue tables drive ExpectGroup, which
 * compares type, flags and name, and InsertIds, which builds the expected id set. The last test
 * checks the engine's startup locks.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "attribute/attribute.h"
#include "attribute/invalidation.h"
#include "session/engine_startup.h"
#include "attribute/inherent_attributes.h"
#include "session/session.h"
#include "engine_test_support.h"
#include "zorbase.h"

namespace zor::test {
namespace {

// Each test starts with vi_, the session the base class opens for First::kDriverSession. The
// helpers below read one attribute and record a failure, tagged with the attribute id, when the
// status isn't VI_SUCCESS, but they still return whatever is in their output variable.
class InherentTest : public EngineTest {
 protected:
  InherentTest() : EngineTest(First::kDriverSession) {}

  std::string GetString(ViAttr id, ViSession vi = 0) {
    // Starts empty, so a failed read returns "" rather than stack garbage; 512 bytes bounds every
    // string read through this helper.
    char buffer[512] = "";
    EXPECT_STATUS(Zor_GetAttributeViString(vi ? vi : vi_, nullptr, id, 0, sizeof buffer, buffer),
                  VI_SUCCESS)
        << id;
    return buffer;
  }
  ViInt32 GetInt32(ViAttr id) {
    // -1 is a sentinel: if the call fails without writing, the test sees -1 instead of a plausible
    // 0.
    ViInt32 value = -1;
    EXPECT_STATUS(Zor_GetAttributeViInt32(vi_, nullptr, id, 0, &value), VI_SUCCESS) << id;
    return value;
  }
  ViBoolean GetBoolean(ViAttr id, ViSession vi = 0) {
    // 99 is neither VI_TRUE nor VI_FALSE, so a read that leaves the value untouched can't pass as
    // either.
    ViBoolean value = 99;
    EXPECT_STATUS(Zor_GetAttributeViBoolean(vi ? vi : vi_, nullptr, id, 0, &value), VI_SUCCESS) << id;
    return value;
  }

  // Keeps the session's records in stored order and with any repeats, so callers can compare both
  // the set of ids and the raw count.
  std::vector<ViAttr> Ids(ViSession vi) {
    std::vector<ViAttr> ids;
    for (const auto& record : Data(vi).attributes) ids.push_back(record->id);
    return ids;
  }
};

// One expected catalogue row: the id, its macro spelling as the expected name, and the type and
// flags the engine must report.
struct CatalogueEntry {
  ViAttr id;
  const char* name;
  ViInt32 type;
  ViInt32 flags;
};

// #id stringises the macro argument, so the name field is the constant's own spelling, e.g.
// "ZOR_ATTR_CACHE" for ZOR_ATTR_CACHE.
#define ENTRY(id, type, flags) {id, #id, type, flags}
// Ten switch-group rows; the counts of these tables add up to the sizes the tests expect below.
const CatalogueEntry kSwitchGroup[] = {
    ENTRY(ZOR_ATTR_SYSTEM_IO_SESSION, ZOR_TYPE_SESSION, 0xC030),
    ENTRY(ZOR_ATTR_CACHE, ZOR_TYPE_BOOLEAN, 0xC020),
    ENTRY(ZOR_ATTR_RANGE_CHECK, ZOR_TYPE_BOOLEAN, 0xC020),
    ENTRY(ZOR_ATTR_QUERY_INSTRUMENT_STATUS, ZOR_TYPE_BOOLEAN, 0xC020),
    ENTRY(ZOR_ATTR_DEFER_UPDATE, ZOR_TYPE_BOOLEAN, 0xC038),
    ENTRY(ZOR_ATTR_RETURN_DEFERRED_VALUES, ZOR_TYPE_BOOLEAN, 0xC038),
    ENTRY(ZOR_ATTR_SIMULATE, ZOR_TYPE_BOOLEAN, 0xC020),
    ENTRY(ZOR_ATTR_USE_SPECIFIC_SIMULATION, ZOR_TYPE_BOOLEAN, 0xC020),
    ENTRY(ZOR_ATTR_RECORD_COERCIONS, ZOR_TYPE_BOOLEAN, 0xC020),
    ENTRY(ZOR_ATTR_DRIVER_SETUP, ZOR_TYPE_STRING, 0xC030),
};
// Three error-group rows.
const CatalogueEntry kErrorGroup[] = {
    ENTRY(ZOR_ATTR_PRIMARY_ERROR, ZOR_TYPE_INT32, 0xC020),
    ENTRY(ZOR_ATTR_SECONDARY_ERROR, ZOR_TYPE_INT32, 0xC020),
    ENTRY(ZOR_ATTR_ERROR_ELABORATION, ZOR_TYPE_STRING, 0xC020),
};
// Thirty-one identity rows; with the ten switch and three error rows they make the 44 a driver
// session must hold.
const CatalogueEntry kIdentityGroup[] = {
    ENTRY(ZOR_ATTR_VISA_RM_SESSION, ZOR_TYPE_SESSION, 0x802C),
    ENTRY(ZOR_ATTR_SPECIFIC_DRIVER_PREFIX, ZOR_TYPE_STRING, 0x8024),
    ENTRY(ZOR_ATTR_BUFFERED_IO_CALLBACK, ZOR_TYPE_ADDR, 0xC038),
    ENTRY(ZOR_ATTR_SUPPORTS_WR_BUF_OPER_MODE, ZOR_TYPE_BOOLEAN, 0x8038),
    ENTRY(ZOR_ATTR_UPDATING_VALUES, ZOR_TYPE_BOOLEAN, 0xC03C),
    ENTRY(ZOR_ATTR_ENGINE_MAJOR_VERSION, ZOR_TYPE_INT32, 0x8024),
    ENTRY(ZOR_ATTR_ENGINE_MINOR_VERSION, ZOR_TYPE_INT32, 0x8024),
    ENTRY(ZOR_ATTR_ENGINE_REVISION, ZOR_TYPE_STRING, 0xC024),
    ENTRY(ZOR_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION, ZOR_TYPE_INT32, 0x8024),
    ENTRY(ZOR_ATTR_SPECIFIC_DRIVER_MINOR_VERSION, ZOR_TYPE_INT32, 0x8024),
    ENTRY(ZOR_ATTR_SPECIFIC_DRIVER_REVISION, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_CHANNEL_COUNT, ZOR_TYPE_INT32, 0xC024),
    ENTRY(ZOR_ATTR_OPC_CALLBACK, ZOR_TYPE_ADDR, 0xC038),
    ENTRY(ZOR_ATTR_CHECK_STATUS_CALLBACK, ZOR_TYPE_ADDR, 0xC038),
    ENTRY(ZOR_ATTR_USER_INTERCHANGE_CHECK_CALLBACK, ZOR_TYPE_ADDR, 0xC038),
    ENTRY(ZOR_ATTR_LOGICAL_NAME, ZOR_TYPE_STRING, 0x8024),
    ENTRY(ZOR_ATTR_IO_RESOURCE_DESCRIPTOR, ZOR_TYPE_STRING, 0x8030),
    ENTRY(ZOR_ATTR_INTERCHANGE_CHECK, ZOR_TYPE_BOOLEAN, 0xC020),
    ENTRY(ZOR_ATTR_GROUP_CAPABILITIES, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_ATTRIBUTE_CAPABILITIES, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_SUPPORTED_CLASSES, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_SUPPORTED_INSTRUMENT_MODELS, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_SYSTEM_IO_TIMEOUT, ZOR_TYPE_INT32, 0x8020),
    ENTRY(ZOR_ATTR_IO_SESSION_TYPE, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_INSTRUMENT_FIRMWARE_REVISION, ZOR_TYPE_STRING, 0x0010),
    ENTRY(ZOR_ATTR_INSTRUMENT_MANUFACTURER, ZOR_TYPE_STRING, 0x0010),
    ENTRY(ZOR_ATTR_INSTRUMENT_MODEL, ZOR_TYPE_STRING, 0x0010),
    ENTRY(ZOR_ATTR_SPECIFIC_DRIVER_VENDOR, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_SPECIFIC_DRIVER_DESCRIPTION, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MAJOR_VERSION, ZOR_TYPE_INT32, 0xC030),
    ENTRY(ZOR_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MINOR_VERSION, ZOR_TYPE_INT32, 0xC030),
};
// Eleven class-group rows, added only by AddClassDriverAttributes; 44 + 11 gives the 55 checked
// below.
const CatalogueEntry kClassGroup[] = {
    ENTRY(ZOR_ATTR_SPECIFIC_DRIVER_LOCATOR, ZOR_TYPE_STRING, 0x8024),
    ENTRY(ZOR_ATTR_FUNCTION_CAPABILITIES, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_CLASS_DRIVER_PREFIX, ZOR_TYPE_STRING, 0x8024),
    ENTRY(ZOR_ATTR_SPY, ZOR_TYPE_BOOLEAN, 0xC020),
    ENTRY(ZOR_ATTR_CLASS_DRIVER_MAJOR_VERSION, ZOR_TYPE_INT32, 0x8030),
    ENTRY(ZOR_ATTR_CLASS_DRIVER_MINOR_VERSION, ZOR_TYPE_INT32, 0x8030),
    ENTRY(ZOR_ATTR_CLASS_DRIVER_REVISION, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_CLASS_DRIVER_VENDOR, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_CLASS_DRIVER_DESCRIPTION, ZOR_TYPE_STRING, 0xC030),
    ENTRY(ZOR_ATTR_CLASS_DRIVER_CLASS_SPEC_MAJOR_VERSION, ZOR_TYPE_INT32, 0xC030),
    ENTRY(ZOR_ATTR_CLASS_DRIVER_CLASS_SPEC_MINOR_VERSION, ZOR_TYPE_INT32, 0xC030),
};
#undef ENTRY

// N is deduced from the array reference, so the whole table is walked. EXPECT rather than ASSERT
// lets one run report every mismatching row, and SCOPED_TRACE puts the row's name on each failure.
template <std::size_t N>
void ExpectGroup(ViSession vi, const CatalogueEntry (&group)[N]) {
  for (const CatalogueEntry& e : group) {
    SCOPED_TRACE(e.name);
    ViInt32 type = 0;
    ViInt32 flags = 0;
    // 128 bytes bounds the longest expected name; the call is passed this size.
    char name[128] = "";
    EXPECT_STATUS(Zor_GetAttributeType(vi, e.id, &type), VI_SUCCESS);
    EXPECT_EQ(type, e.type);
    EXPECT_STATUS(Zor_GetAttributeFlags(vi, e.id, &flags), VI_SUCCESS);
    EXPECT_EQ(flags, e.flags);
    EXPECT_STATUS(Zor_GetAttributeName(vi, e.id, name, sizeof name), VI_SUCCESS);
    EXPECT_STREQ(name, e.name);
  }
}

template <std::size_t N>
void InsertIds(std::set<ViAttr>& ids, const CatalogueEntry (&group)[N]) {
  for (const CatalogueEntry& e : group) ids.insert(e.id);
}

// Per-row checks prove each listed attribute is right, the set comparison proves nothing is
// missing or extra, and the size check adds that no id is stored twice.
TEST_F(InherentTest, ASpecificDriverSessionCarriesTheSwitchIdentityAndErrorGroups) {
  ExpectGroup(vi_, kSwitchGroup);
  ExpectGroup(vi_, kErrorGroup);
  ExpectGroup(vi_, kIdentityGroup);
  std::set<ViAttr> expected;
  InsertIds(expected, kSwitchGroup);
  InsertIds(expected, kErrorGroup);
  InsertIds(expected, kIdentityGroup);
  const std::vector<ViAttr> ids = Ids(vi_);
  EXPECT_EQ(std::set<ViAttr>(ids.begin(), ids.end()), expected);
  // 10 + 3 + 31 = 44; a duplicate record would raise the vector size while leaving the set equal.
  EXPECT_EQ(ids.size(), 44u);
}

TEST_F(InherentTest, TheClassGroupComesOnTop) {
  // ASSERT because every later check depends on the class group being present.
  ASSERT_EQ(AddClassDriverAttributes(vi_), VI_SUCCESS);
  ExpectGroup(vi_, kClassGroup);
  // 44 inherent plus 11 class attributes.
  EXPECT_EQ(Ids(vi_).size(), 55u);
  // Spy defaults to on once the class group exists.
  EXPECT_EQ(GetBoolean(ZOR_ATTR_SPY), VI_TRUE);
  // A group is added once; the second attempt stops at its first attribute.
  EXPECT_EQ(AddClassDriverAttributes(vi_), ZOR_ERROR_ITEM_EXISTS);
  // AddInherentAttributes also finds its first id already present and is refused.
  EXPECT_EQ(AddInherentAttributes(vi_, nullptr), ZOR_ERROR_ITEM_EXISTS);
  // Still 55: a refused add leaves no partial records behind.
  EXPECT_EQ(Ids(vi_).size(), 55u);
}

// A session built with only the switch group as its setup step, plus the error group added by
// hand, holds no identity attributes.
TEST_F(InherentTest, ASimulationDriverRecordHasOnlyTheSwitchAndErrorGroups) {
  ViSession vi = 0;
  ASSERT_EQ(NewEngineSession(&vi, &AddSessionSwitchAttributes), VI_SUCCESS);
  Keep(vi);
  ASSERT_EQ(AddErrorInfoAttributes(vi), VI_SUCCESS);
  ExpectGroup(vi, kSwitchGroup);
  ExpectGroup(vi, kErrorGroup);
  // 10 switch + 3 error rows.
  EXPECT_EQ(Ids(vi).size(), 13u);
}

TEST_F(InherentTest, DefaultsOfANewSession) {
  const struct {
    ViAttr id;
    ViInt32 value;
  } numbers[] = {
      {ZOR_ATTR_ENGINE_MAJOR_VERSION, 18}, {ZOR_ATTR_ENGINE_MINOR_VERSION, 0},
      {ZOR_ATTR_SYSTEM_IO_TIMEOUT, 2000},  {ZOR_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION, 0},
      {ZOR_ATTR_PRIMARY_ERROR, 0},         {ZOR_ATTR_SECONDARY_ERROR, 0},
  };
  // Streaming n.id names the failing attribute, since one loop checks them all.
  for (const auto& n : numbers) EXPECT_EQ(GetInt32(n.id), n.value) << n.id;

  const struct {
    ViAttr id;
    const char* text;
  } texts[] = {
      {ZOR_ATTR_IO_RESOURCE_DESCRIPTOR, "Not Avaliable"},
      {ZOR_ATTR_INSTRUMENT_MODEL, "Not Available"},
      {ZOR_ATTR_INSTRUMENT_MANUFACTURER, "Not Available"},
      {ZOR_ATTR_INSTRUMENT_FIRMWARE_REVISION, "Not Available"},
      {ZOR_ATTR_SPECIFIC_DRIVER_PREFIX, "Dmm"},
      {ZOR_ATTR_LOGICAL_NAME, ""},
      {ZOR_ATTR_DRIVER_SETUP, ""},
      {ZOR_ATTR_ERROR_ELABORATION, ""},
      {ZOR_ATTR_ATTRIBUTE_CAPABILITIES, ""},
  };
  // Strings are compared exactly, so each expected text must match byte for byte what the engine
  // stores.
  for (const auto& t : texts) EXPECT_EQ(GetString(t.id), t.text) << t.id;

  const struct {
    ViAttr id;
    ViBoolean value;
  } switches[] = {
      {ZOR_ATTR_CACHE, VI_TRUE},           {ZOR_ATTR_RANGE_CHECK, VI_TRUE},
      {ZOR_ATTR_QUERY_INSTRUMENT_STATUS, VI_FALSE}, {ZOR_ATTR_SIMULATE, VI_FALSE},
      {ZOR_ATTR_USE_SPECIFIC_SIMULATION, VI_TRUE}, {ZOR_ATTR_RECORD_COERCIONS, VI_FALSE},
      {ZOR_ATTR_INTERCHANGE_CHECK, VI_FALSE},      {ZOR_ATTR_DEFER_UPDATE, VI_FALSE},
      {ZOR_ATTR_RETURN_DEFERRED_VALUES, VI_TRUE},  {ZOR_ATTR_UPDATING_VALUES, VI_FALSE},
  };
  // Covers every inherent boolean, including the deferred-update ones that user calls can't read.
  for (const auto& s : switches) EXPECT_EQ(GetBoolean(s.id), s.value) << s.id;

  // Sentinels (99 and a non-null address) prove the getters overwrote them with zero and null.
  ViSession io = 99;
  EXPECT_EQ(Zor_GetAttributeViSession(vi_, nullptr, ZOR_ATTR_SYSTEM_IO_SESSION, 0, &io), VI_SUCCESS);
  EXPECT_EQ(io, 0u);
  ViAddr callback = &io;
  EXPECT_EQ(Zor_GetAttributeViAddr(vi_, nullptr, ZOR_ATTR_OPC_CALLBACK, 0, &callback), VI_SUCCESS);
  EXPECT_EQ(callback, nullptr);
}

// The revision is fixed text around a compiler part of variable length, so only the head, the tail
// and the shape of the middle are checked.
TEST_F(InherentTest, EngineRevisionText) {
  const std::string revision = GetString(ZOR_ATTR_ENGINE_REVISION);
  const std::string head = "Engine: ZOR 18.00, Compiler: ";
  const std::string tail = ", Components: VISA-Spec 5.70";
  // Strictly greater guarantees a non-empty compiler part, so the substr calls below stay in
  // range.
  ASSERT_GT(revision.size(), head.size() + tail.size());
  EXPECT_EQ(revision.substr(0, head.size()), head);
  EXPECT_EQ(revision.substr(revision.size() - tail.size()), tail);
  // The compiler part is a name, a blank and a number with two decimals.
  const std::string compiler = revision.substr(head.size(), revision.size() - head.size() - tail.size());
  // The last blank is used, so a compiler name containing blanks still splits before its number.
  // For example, "Engine: ZOR 18.00, Compiler: X 19.30, Components: VISA-Spec 5.70" leaves "X
  // 19.30" and version "19.30".
  const std::size_t blank = compiler.rfind(' ');
  ASSERT_NE(blank, std::string::npos);
  const std::string version = compiler.substr(blank + 1);
  ASSERT_GE(version.size(), 4u);
  // Size 5 puts index 2 at '.', leaving exactly two digits after the point; at least four
  // characters means at least one digit before it.
  EXPECT_EQ(version[version.size() - 3], '.');
}

// Without a channel table the read fails, leaves count at its -1 sentinel, and records the error
// with "Channel" as elaboration.
TEST_F(InherentTest, ChannelCountNeedsTheSessionsOwnChannelTable) {
  ViInt32 count = -1;
  EXPECT_EQ(Zor_GetAttributeViInt32(vi_, nullptr, ZOR_ATTR_CHANNEL_COUNT, 0, &count),
            ZOR_ERROR_REPCAP_NOT_DEFINED);
  EXPECT_EQ(count, -1);
  const ErrorInfo info = TakeErrorInfo(vi_);
  EXPECT_EQ(info.primary, ZOR_ERROR_REPCAP_NOT_DEFINED);
  EXPECT_EQ(info.elaboration, "Channel");

  // Three names in the list give a count of 3.
  ASSERT_EQ(Zor_BuildChannelTable(vi_, "1,2,3", 0, 0), VI_SUCCESS);
  EXPECT_EQ(GetInt32(ZOR_ATTR_CHANNEL_COUNT), 3);

  // A class session linked to this one still has no channels of its own.
  const ViSession classVi = OpenDriverSession("");
  // Linking gives classVi a specific driver session, but the count is still refused, so the count
  // is not taken from the linked session.
  ASSERT_EQ(Zor_SetSpecificDriverSession(classVi, vi_), VI_SUCCESS);
  EXPECT_EQ(Zor_GetAttributeViInt32(classVi, nullptr, ZOR_ATTR_CHANNEL_COUNT, 0, &count),
            ZOR_ERROR_REPCAP_NOT_DEFINED);
  // Unlinked again so the class session no longer refers to vi_.
  ASSERT_EQ(Zor_SetSpecificDriverSession(classVi, VI_NULL), VI_SUCCESS);
}

// Only ids from 1250000 to 1299999 are listed, so 1249999 and 1300000 are left out. An attribute
// flagged ZOR_VAL_NOT_SUPPORTED is dropped even inside that range.
TEST_F(InherentTest, AttributeCapabilitiesListsSupportedClassAttributes) {
  const struct {
    ViAttr id;
    const char* name;
    ViInt32 flags;
  } added[] = {
      {1249999, "BELOW", 0},
      {1299999, "ZORDMM_ATTR_LAST", 0},
      {1250000, "ZORDMM_ATTR_FIRST", 0},
      {1250500, "ZORDMM_ATTR_GONE", ZOR_VAL_NOT_SUPPORTED},
      {1300000, "ABOVE", 0},
  };
  // ASSERT stops the test if any add fails, since the expected text depends on all five.
  for (const auto& a : added) {
    ASSERT_EQ(Zor_AddAttributeViInt32(vi_, a.id, a.name, 0, a.flags, nullptr, nullptr, nullptr),
              VI_SUCCESS);
  }
  // In attribute order, joined without blanks.
  EXPECT_EQ(GetString(ZOR_ATTR_ATTRIBUTE_CAPABILITIES), "ZORDMM_ATTR_FIRST,ZORDMM_ATTR_LAST");
}

// A switch field of SessionData, plain or LockFreeField, read and written as a ViBoolean.
struct SwitchField {
  // Reads the field through the data reference.
  ViBoolean (*read)(const SessionData&);
  // Stores into the field, bypassing the attribute layer.
  void (*write)(SessionData&, ViBoolean);
};
// The member pointer is a template argument, so each field gets one constexpr pair. The lambdas
// capture nothing and so convert to the plain function pointers SwitchField holds.
template <auto Field>
constexpr SwitchField kSwitchField = {[](const SessionData& data) -> ViBoolean { return data.*Field; },
                                      [](SessionData& data, ViBoolean value) { data.*Field = value; }};

// Each switch is set through the user-call path. Its field and any fast getter must follow, and a
// direct write to the field must show up on the next attribute read.
TEST_F(InherentTest, SwitchesReadAndWriteTheirFields) {
  const struct {
    ViAttr id;
    SwitchField field;
    ViBoolean (*fastGetter)(ViSession);
  } switches[] = {
      {ZOR_ATTR_CACHE, kSwitchField<&SessionData::cacheEnabled>, nullptr},
      {ZOR_ATTR_RANGE_CHECK, kSwitchField<&SessionData::rangeCheckEnabled>, &Zor_RangeChecking},
      {ZOR_ATTR_QUERY_INSTRUMENT_STATUS, kSwitchField<&SessionData::queryInstrStatus>, &Zor_QueryInstrStatus},
      {ZOR_ATTR_SIMULATE, kSwitchField<&SessionData::simulate>, &Zor_Simulating},
      {ZOR_ATTR_USE_SPECIFIC_SIMULATION, kSwitchField<&SessionData::useSpecificSimulation>,
       &Zor_UseSpecificSimulation},
      {ZOR_ATTR_RECORD_COERCIONS, kSwitchField<&SessionData::recordCoercions>, nullptr},
      {ZOR_ATTR_INTERCHANGE_CHECK, kSwitchField<&SessionData::interchangeCheck>, &Zor_InterchangeCheck},
  };
  // Held by reference, so reads after each set see the live session data.
  SessionData& data = Data(vi_);
  for (const auto& s : switches) {
    SCOPED_TRACE(s.id);
    // FALSE, TRUE, FALSE sets each value at least once. Because the loop flips the field after
    // each set, the second and third sets write the value the field already holds.
    for (const ViBoolean value : {ViBoolean{VI_FALSE}, ViBoolean{VI_TRUE}, ViBoolean{VI_FALSE}}) {
      ASSERT_EQ(Zor_SetAttributeViBoolean(vi_, nullptr, s.id, ZOR_VAL_USER_CALL, value), VI_SUCCESS);
      EXPECT_EQ(s.field.read(data), value);
      if (s.fastGetter != nullptr) {
        EXPECT_EQ(s.fastGetter(vi_), value);
      }
      // The field is the truth: a change behind the attribute's back is read.
      s.field.write(data, static_cast<ViBoolean>(!value));
      EXPECT_EQ(GetBoolean(s.id), static_cast<ViBoolean>(!value));
    }
  }
  // Spy lives with the class group, but its field and fast getter exist in every session.
  EXPECT_EQ(Zor_Spying(vi_), VI_TRUE);
  ViBoolean spy = 99;
  // Without the class group the attribute read is refused and spy keeps its 99 sentinel.
  EXPECT_EQ(Zor_GetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_SPY, 0, &spy), ZOR_ERROR_NOT_CLASS_SESSION);
  EXPECT_EQ(spy, 99);
  ASSERT_EQ(AddClassDriverAttributes(vi_), VI_SUCCESS);
  // Once the class group is added, the attribute write reaches the same field the fast getter
  // reads.
  ASSERT_EQ(Zor_SetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_SPY, 0, VI_FALSE), VI_SUCCESS);
  EXPECT_EQ(Zor_Spying(vi_), VI_FALSE);
}

// Used only as distinct function addresses with the signatures the callback fields take.
ViStatus SomeCallback(ViSession, ViSession) { return VI_SUCCESS; }
ViStatus SomeInterchangeCheck(ViSession, ViInt32, ViConstString, ViAttr) { return VI_SUCCESS; }

// Callbacks and the I/O session are stored in SessionData fields. With options 0 they are set and
// read freely, while user calls are refused in both directions.
TEST_F(InherentTest, SessionCallbacksAndIOSessionTravelAsAttributes) {
  SessionData& data = Data(vi_);
  const struct {
    ViAttr id;
    ViAddr value;
    // Casts the stored function pointer back to ViAddr so it compares with the value that was set.
    ViAddr (*field)(const SessionData&);
  } callbacks[] = {
      {ZOR_ATTR_OPC_CALLBACK, reinterpret_cast<ViAddr>(&SomeCallback),
       [](const SessionData& d) { return reinterpret_cast<ViAddr>(d.opcCallback); }},
      {ZOR_ATTR_CHECK_STATUS_CALLBACK, reinterpret_cast<ViAddr>(&SomeCallback),
       [](const SessionData& d) { return reinterpret_cast<ViAddr>(d.checkStatusCallback); }},
      {ZOR_ATTR_USER_INTERCHANGE_CHECK_CALLBACK, reinterpret_cast<ViAddr>(&SomeInterchangeCheck),
       [](const SessionData& d) { return reinterpret_cast<ViAddr>(d.userInterchangeCheckCallback); }},
  };
  for (const auto& c : callbacks) {
    SCOPED_TRACE(c.id);
    // Options 0 is the driver's own call; ZOR_VAL_USER_CALL below is the end user's.
    ASSERT_EQ(Zor_SetAttributeViAddr(vi_, nullptr, c.id, 0, c.value), VI_SUCCESS);
    EXPECT_EQ(c.field(data), c.value);
    ViAddr read = nullptr;
    EXPECT_EQ(Zor_GetAttributeViAddr(vi_, nullptr, c.id, 0, &read), VI_SUCCESS);
    EXPECT_EQ(read, c.value);
    // Hidden from the end user both ways.
    EXPECT_EQ(Zor_GetAttributeViAddr(vi_, nullptr, c.id, ZOR_VAL_USER_CALL, &read),
              ZOR_ERROR_ATTRIBUTE_WRITE_ONLY);
    EXPECT_EQ(Zor_SetAttributeViAddr(vi_, nullptr, c.id, ZOR_VAL_USER_CALL, nullptr),
              ZOR_ERROR_ATTRIBUTE_READ_ONLY);
  }

  // The value 77 appears in three places: the field, the fast getter and the attribute read.
  ASSERT_EQ(Zor_SetAttributeViSession(vi_, nullptr, ZOR_ATTR_SYSTEM_IO_SESSION, 0, 77), VI_SUCCESS);
  EXPECT_EQ(data.ioSession, 77u);
  EXPECT_EQ(Zor_IOSession(vi_), 77u);
  ViSession io = 0;
  EXPECT_EQ(Zor_GetAttributeViSession(vi_, nullptr, ZOR_ATTR_SYSTEM_IO_SESSION, 0, &io), VI_SUCCESS);
  EXPECT_EQ(io, 77u);
}

// The three error attributes read and write the session's error record, so the error-code query
// and TakeErrorInfo see what the attributes set.
TEST_F(InherentTest, ErrorAttributesAreTheSessionsErrorInfo) {
  ASSERT_EQ(Zor_SetAttributeViInt32(vi_, nullptr, ZOR_ATTR_PRIMARY_ERROR, 0, ZOR_ERROR_INVALID_VALUE),
            VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttributeViInt32(vi_, nullptr, ZOR_ATTR_SECONDARY_ERROR, 0, ZOR_WARN_ID_QUERY_UNSUPPORTED),
            VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttributeViString(vi_, nullptr, ZOR_ATTR_ERROR_ELABORATION, 0, "what went wrong"),
            VI_SUCCESS);
  EXPECT_EQ(GetInt32(ZOR_ATTR_PRIMARY_ERROR), ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(GetInt32(ZOR_ATTR_SECONDARY_ERROR), ZOR_WARN_ID_QUERY_UNSUPPORTED);
  EXPECT_EQ(GetString(ZOR_ATTR_ERROR_ELABORATION), "what went wrong");

  ViStatus code = 0;
  ASSERT_EQ(ZorSessionError_GetErrorCode(vi_, &code), VI_SUCCESS);
  EXPECT_EQ(code, ZOR_ERROR_INVALID_VALUE);
  // TakeErrorInfo returns primary, secondary and elaboration together, so all three attributes
  // must have reached the record.
  const ErrorInfo info = TakeErrorInfo(vi_);
  EXPECT_EQ(info.primary, ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(info.secondary, ZOR_WARN_ID_QUERY_UNSUPPORTED);
  EXPECT_EQ(info.elaboration, "what went wrong");

  // Written as given: a warning replaces a stored error here, unlike a recorded one.
  ASSERT_EQ(Zor_SetErrorInfo(vi_, VI_FALSE, ZOR_ERROR_INVALID_VALUE, 0, nullptr), VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttributeViInt32(vi_, nullptr, ZOR_ATTR_PRIMARY_ERROR, 0, ZOR_WARN_ID_QUERY_UNSUPPORTED),
            VI_SUCCESS);
  // Reads back the warning, not the error stored just before.
  EXPECT_EQ(GetInt32(ZOR_ATTR_PRIMARY_ERROR), ZOR_WARN_ID_QUERY_UNSUPPORTED);
}

// Only the change from on to off clears cached values. Switching on and rewriting the current
// value leave them valid.
TEST_F(InherentTest, TurningSimulationOffInvalidatesEveryCache) {
  // An ordinary int attribute whose cache state is watched.
  constexpr ViAttr kSetting = 1200001;
  ASSERT_EQ(Zor_AddAttributeViInt32(vi_, kSetting, "SETTING", 0, 0, nullptr, nullptr, nullptr),
            VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttributeViInt32(vi_, nullptr, kSetting, 0, 5), VI_SUCCESS);
  // Held by reference, so each StateOf call below sees the instance's current state bits.
  const AttributeInstance& instance = *FindOwnAttribute(Data(vi_), kSetting)->instances[1];
  // The write leaves the cache marked valid; otherwise the later checks would prove nothing.
  ASSERT_NE(StateOf(instance) & kCacheValid, 0);

  ASSERT_EQ(Zor_SetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_SIMULATE, 0, VI_TRUE), VI_SUCCESS);
  EXPECT_NE(StateOf(instance) & kCacheValid, 0) << "switching simulation on keeps the caches";
  ASSERT_EQ(Zor_SetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_SIMULATE, 0, VI_TRUE), VI_SUCCESS);
  EXPECT_NE(StateOf(instance) & kCacheValid, 0) << "writing the current value keeps them too";
  ASSERT_EQ(Zor_SetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_SIMULATE, 0, VI_FALSE), VI_SUCCESS);
  // Turning simulation off cleared the kCacheValid bit.
  EXPECT_EQ(StateOf(instance) & kCacheValid, 0);
  EXPECT_EQ(Zor_Simulating(vi_), VI_FALSE);
}

// Opening with "Simulate=1" fixes simulation on for the session's life. Turning it off is refused
// and recorded in the error info, while setting it on again succeeds.
TEST_F(InherentTest, SimulationRequestedAtInitializationStaysOn) {
  const ViSession vi = OpenDriverSession("Simulate=1");
  EXPECT_EQ(Zor_Simulating(vi), VI_TRUE);
  EXPECT_EQ(Zor_SetAttributeViBoolean(vi, nullptr, ZOR_ATTR_SIMULATE, 0, VI_FALSE),
            ZOR_ERROR_SIMULATION_STATE_FIXED);
  EXPECT_EQ(TakeErrorInfo(vi).primary, ZOR_ERROR_SIMULATION_STATE_FIXED);
  EXPECT_EQ(Zor_Simulating(vi), VI_TRUE);
  EXPECT_EQ(GetBoolean(ZOR_ATTR_SIMULATE, vi), VI_TRUE);
  EXPECT_EQ(Zor_SetAttributeViBoolean(vi, nullptr, ZOR_ATTR_SIMULATE, 0, VI_TRUE), VI_SUCCESS);
}

// Each write goes through the setter for the attribute's reported type, with options 0 for the
// driver and ZOR_VAL_USER_CALL for the end user. Some attributes refuse both, and some refuse only
// the user.
TEST_F(InherentTest, ReadOnlyAttributesRefuseWritesOnceCreated) {
  const struct {
    ViAttr id;
    ViInt32 options;
    ViStatus expected;
  } writes[] = {
      {ZOR_ATTR_ENGINE_MAJOR_VERSION, 0, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {ZOR_ATTR_SPECIFIC_DRIVER_PREFIX, 0, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {ZOR_ATTR_LOGICAL_NAME, 0, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {ZOR_ATTR_CHANNEL_COUNT, 0, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {ZOR_ATTR_ENGINE_REVISION, 0, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {ZOR_ATTR_UPDATING_VALUES, 0, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {ZOR_ATTR_VISA_RM_SESSION, 0, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      // Written by the driver, not by its user.
      {ZOR_ATTR_DRIVER_SETUP, ZOR_VAL_USER_CALL, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {ZOR_ATTR_DRIVER_SETUP, 0, VI_SUCCESS},
      {ZOR_ATTR_INSTRUMENT_MODEL, ZOR_VAL_USER_CALL, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {ZOR_ATTR_INSTRUMENT_MODEL, 0, VI_SUCCESS},
      {ZOR_ATTR_SYSTEM_IO_TIMEOUT, ZOR_VAL_USER_CALL, VI_SUCCESS},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.id);
    ViInt32 type = 0;
    ASSERT_EQ(Zor_GetAttributeType(vi_, w.id, &type), VI_SUCCESS);
    ViStatus status = VI_SUCCESS;
    // The type read from the engine picks the setter; FAIL() ends the test if a listed attribute
    // reports a type not handled here.
    switch (type) {
      case ZOR_TYPE_INT32: status = Zor_SetAttributeViInt32(vi_, nullptr, w.id, w.options, 5); break;
      case ZOR_TYPE_STRING: status = Zor_SetAttributeViString(vi_, nullptr, w.id, w.options, "x"); break;
      case ZOR_TYPE_BOOLEAN:
        status = Zor_SetAttributeViBoolean(vi_, nullptr, w.id, w.options, VI_TRUE);
        break;
      case ZOR_TYPE_SESSION: status = Zor_SetAttributeViSession(vi_, nullptr, w.id, w.options, 5); break;
      default: FAIL() << "unexpected type " << type;
    }
    EXPECT_EQ(status, w.expected);
  }
  // The refused write left the prefix at its default.
  EXPECT_EQ(GetString(ZOR_ATTR_SPECIFIC_DRIVER_PREFIX), "Dmm");
  // The driver's own write with options 0 took effect.
  EXPECT_EQ(GetString(ZOR_ATTR_INSTRUMENT_MODEL), "x");

  // The resource manager and the deferred-update switches are the driver's to read.
  ViSession rm = 99;
  EXPECT_EQ(Zor_GetAttributeViSession(vi_, nullptr, ZOR_ATTR_VISA_RM_SESSION, ZOR_VAL_USER_CALL, &rm),
            ZOR_ERROR_ATTRIBUTE_WRITE_ONLY);
  EXPECT_EQ(rm, 99u);
  ViBoolean defer = 99;
  EXPECT_EQ(Zor_GetAttributeViBoolean(vi_, nullptr, ZOR_ATTR_DEFER_UPDATE, ZOR_VAL_USER_CALL, &defer),
            ZOR_ERROR_ATTRIBUTE_WRITE_ONLY);
}

// Each fast getter is called with a disposed session, VI_NULL and a third handle value. All must
// return 0 and leave the thread's error record exactly as it was set before the call.
TEST_F(InherentTest, FastGettersOfAGoneSessionReadZeroAndRecordNothing) {
  const ViSession gone = OpenDriverSession("");
  // Gives the session a non-zero I/O session before disposal, so reading 0 afterwards can't come
  // from the stored value.
  ASSERT_EQ(Zor_SetAttributeViSession(gone, nullptr, ZOR_ATTR_SYSTEM_IO_SESSION, 0, 5), VI_SUCCESS);
  ASSERT_EQ(Dispose(gone), VI_SUCCESS);
  const struct {
    const char* name;
    ViUInt32 (*get)(ViSession);
  } getters[] = {
      {"IOSession", [](ViSession vi) { return ViUInt32{Zor_IOSession(vi)}; }},
      {"RangeChecking", [](ViSession vi) { return ViUInt32{Zor_RangeChecking(vi)}; }},
      {"QueryInstrStatus", [](ViSession vi) { return ViUInt32{Zor_QueryInstrStatus(vi)}; }},
      {"Simulating", [](ViSession vi) { return ViUInt32{Zor_Simulating(vi)}; }},
      {"UseSpecificSimulation", [](ViSession vi) { return ViUInt32{Zor_UseSpecificSimulation(vi)}; }},
      {"Spying", [](ViSession vi) { return ViUInt32{Zor_Spying(vi)}; }},
      {"InterchangeCheck", [](ViSession vi) { return ViUInt32{Zor_InterchangeCheck(vi)}; }},
  };
  // Whatever the thread's record held before, it holds afterwards.
  const struct {
    ViStatus code;
    const char* text;
  } before[] = {
      {VI_SUCCESS, ""},
      {VI_SUCCESS, "a text alone"},
      {ZOR_WARN_ID_QUERY_UNSUPPORTED, "a warning"},
      {ZOR_ERROR_INVALID_VALUE, "an error"},
  };
  for (const auto& b : before) {
    for (const auto& g : getters) {
      SCOPED_TRACE(std::string(g.name) + " after " + b.text);
      for (const ViSession vi : {gone, ViSession{VI_NULL}, ViSession{0xFFFFF0u}}) {
        // Cleared and set afresh before every call, so each check starts from one known record.
        ZorSession_ClearError(VI_NULL);
        ASSERT_EQ(ZorSession_SetError(VI_NULL, b.code, b.text), VI_SUCCESS);
        EXPECT_EQ(g.get(vi), 0u);
        ViStatus code = -1;
        ViConstString text = nullptr;
        ASSERT_EQ(ZorThreadError_GetErrorCode(&code), VI_SUCCESS);
        ASSERT_EQ(ZorThreadError_GetErrorDescription(&text), VI_SUCCESS);
        EXPECT_EQ(code, b.code);
        // Both code and text must match, including an empty text with VI_SUCCESS.
        EXPECT_STREQ(text, b.text);
      }
    }
  }
}

// After startup the four objects exist, are non-null and distinct. Asking again returns the same
// lock.
TEST(EngineStartup, CreatesItsLocksAndThreadValueOnce) {
  EXPECT_TRUE(EngineStarted());
  const std::set<ViAddr> objects = {ConfigStoreLock(), LiveSetLock(), InitAndGetErrorLock(),
                                    ThreadSecondaryErrorVar()};
  // A count of 4 in a set proves no two objects share an address.
  EXPECT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects.count(nullptr), 0u);
  EXPECT_EQ(ConfigStoreLock(), ConfigStoreLock());
  // The locks are recursive.
  const MultithreadLockGuard outer(ConfigStoreLock());
  // A second guard on the same lock in the same thread would block if the lock were not recursive.
  // Both guards release in reverse order when the scope ends.
  const MultithreadLockGuard inner(ConfigStoreLock());
}

}  // namespace
}  // namespace zor::test
