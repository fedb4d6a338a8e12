// Repeated-capability tables: building and growing them, the lookups by name and position,
// the "Channel" shorthands, and tables reached through specific-driver links.
#include <string>

#include "repcap_fixture.h"

namespace zor::test {
namespace {

// Attribute ids the tests add as needed: kWhole and kRestricted go over "Channel" with
// AddRepeated, kChannelBased is added plain with ZOR_VAL_CHANNEL_BASED, kOverTrace goes over
// "Trace", and kPlain belongs to no table.
constexpr ViAttr kWhole = 2000001;
constexpr ViAttr kChannelBased = 2000002;
constexpr ViAttr kRestricted = 2000003;
constexpr ViAttr kOverTrace = 2000004;
constexpr ViAttr kPlain = 2000005;

using RepCapTableTest = RepCapFixture;

// ---- Building ----

TEST_F(RepCapTableTest, BuildTakesTrimmedNamesInListOrder) {
  // Each case pairs a name list with the names the table must hold afterwards, in position order.
  struct Case {
    const char* list;
    NameList names;
  };
  const Case cases[] = {
      {" 1 ,\t2 , 3 ,", {"1", "2", "3"}},  // blanks around items, comma at the very end
      {"1,,2", {"1", "2"}},                 // empty item
      {"1, \t ,2", {"1", "2"}},             // blank item
      {"CH1", {"CH1"}},
      {"Out_A,b!,Z9", {"Out_A", "b!", "Z9"}},  // every allowed kind of character
      {"z,a,M", {"z", "a", "M"}},              // positions follow addition, not sorting
      {" , ,", {}},  // not blank, yet without names: an empty table
  };
  // Each case builds its own table, "Cap0", "Cap1" and so on, because building a second table
  // under a name that already exists fails with ZOR_ERROR_REPCAP_TABLE_EXISTS.
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    const std::string repCap = "Cap" + std::to_string(number++);
    ASSERT_EQ(Zor_BuildRepCapTable(vi_, repCap.c_str(), c.list), VI_SUCCESS);
    // Names asks for positions 1, 2, … until the name comes back null, so the last case's table,
    // which holds no names, compares equal to an empty list.
    EXPECT_EQ(Names(repCap.c_str()), c.names);
    // A successful build leaves no error recorded: the primary status stays VI_SUCCESS.
    EXPECT_EQ(TakeErrorInfo().primary, VI_SUCCESS);
  }
}

TEST_F(RepCapTableTest, FailedBuildRecordsWhyAndLeavesNoTable) {
  struct Case {
    const char* repCap;
    const char* list;
    ViStatus status;
    const char* elaboration;
  };
  const Case cases[] = {
      {nullptr, "1", ZOR_ERROR_REPCAP_NAME_EMPTY, ""},
      {"", "1", ZOR_ERROR_REPCAP_NAME_EMPTY, ""},
      {"Channel", nullptr, ZOR_ERROR_NO_REPCAP_STRINGS, ""},
      {"Channel", "", ZOR_ERROR_NO_REPCAP_STRINGS, ""},
      {"Channel", " \t ", ZOR_ERROR_NO_REPCAP_STRINGS, ""},
      {"Channel", "CH1,ch1", ZOR_ERROR_DUPLICATE_REPCAP_NAME, "CH1"},
      {"Channel", "b,A,x,a", ZOR_ERROR_DUPLICATE_REPCAP_NAME, "A"},  // the first of the pair in sorted order
      {"Channel", "CH-1", ZOR_ERROR_INVALID_REPCAP_CHARACTERS, "CH-1"},
      {"Channel", "1,two words", ZOR_ERROR_INVALID_REPCAP_CHARACTERS, "two words"},
      {"Channel", "CH1,ch1,CH-1", ZOR_ERROR_INVALID_REPCAP_CHARACTERS, "CH-1"},  // names are checked before pairs
  };
  for (const Case& c : cases) {
    // Null pointers are shown as "(null)" because a std::string cannot be built from a null
    // pointer.
    SCOPED_TRACE(std::string(c.repCap ? c.repCap : "(null)") + " / " + (c.list ? c.list : "(null)"));
    EXPECT_EQ(Zor_BuildRepCapTable(vi_, c.repCap, c.list), c.status);
    const ErrorInfo error = TakeErrorInfo();
    EXPECT_EQ(error.primary, c.status);
    EXPECT_EQ(error.elaboration, c.elaboration);
    // After every failed case, "Channel" must still be unknown. This holds even for the cases that
    // named "Channel" themselves, so a failure partway through a build leaves nothing behind.
    ViInt32 index = -1;
    EXPECT_EQ(Zor_GetRepCapIndex(vi_, "Channel", "1", &index), ZOR_ERROR_REPCAP_NOT_DEFINED);
    // The error from this lookup is taken here, so the next case starts with no recorded error.
    TakeErrorInfo();
  }
  // Nothing stands in the way of building the table properly afterwards.
  EXPECT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "CH1"), VI_SUCCESS);
  EXPECT_EQ(Names("Channel"), NameList{"CH1"});
}

TEST_F(RepCapTableTest, BuildingATableTwiceFailsAndKeepsTheFirst) {
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "1,2"), VI_SUCCESS);
  EXPECT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "3"), ZOR_ERROR_REPCAP_TABLE_EXISTS);
  const ErrorInfo error = TakeErrorInfo();
  EXPECT_EQ(error.primary, ZOR_ERROR_REPCAP_TABLE_EXISTS);
  // The elaboration of a clash is the table's name, not one of the names in the list.
  EXPECT_EQ(error.elaboration, "Channel");
  EXPECT_EQ(Names("Channel"), (NameList{"1", "2"}));

  // Table names keep their case: "channel" is another table.
  EXPECT_EQ(Zor_BuildRepCapTable(vi_, "channel", "3"), VI_SUCCESS);
  EXPECT_EQ(Names("channel"), NameList{"3"});
  EXPECT_EQ(Names("Channel"), (NameList{"1", "2"}));
}

// ---- Adding ----

TEST_F(RepCapTableTest, AddAppendsOnlyNamesTheTableDoesNotHold) {
  // Trace of the add below: "2" is already in the table and is skipped, "4" takes position 4, and
  // "ch4" takes position 5.
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "1,2,3"), VI_SUCCESS);
  // "ch4" is not "4": both are new.
  EXPECT_EQ(Zor_AddToRepCapTable(vi_, "Channel", "2, 4, ch4"), VI_SUCCESS);
  EXPECT_EQ(Names("Channel"), (NameList{"1", "2", "3", "4", "ch4"}));
  ViInt32 index = 0;
  // Names are matched without regard to case, so "CH4" finds "ch4" at position 5.
  EXPECT_EQ(Zor_GetRepCapIndex(vi_, "Channel", "CH4", &index), VI_SUCCESS);
  EXPECT_EQ(index, 5);

  // Names repeated within the list, in any case, are added once.
  EXPECT_EQ(Zor_AddToRepCapTable(vi_, "Channel", "6,six,SIX,6,"), VI_SUCCESS);
  // "6" and "six" are new, "SIX" matches "six", the second "6" repeats, and the empty item after
  // the last comma is dropped. That leaves 7 names.
  EXPECT_EQ(Names("Channel"), (NameList{"1", "2", "3", "4", "ch4", "6", "six"}));

  // A list without names adds nothing and is no failure.
  EXPECT_EQ(Zor_AddToRepCapTable(vi_, "Channel", ""), VI_SUCCESS);
  EXPECT_EQ(Zor_AddToRepCapTable(vi_, "Channel", nullptr), VI_SUCCESS);
  EXPECT_EQ(Names("Channel").size(), 7u);
  EXPECT_EQ(TakeErrorInfo().primary, VI_SUCCESS);
}

TEST_F(RepCapTableTest, FailedAddLeavesTheTableAsItWas) {
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "1,2,3"), VI_SUCCESS);
  // "5" is valid and comes before the bad name, so this shows the add is undone as a whole, not
  // cut off at the failure.
  EXPECT_EQ(Zor_AddToRepCapTable(vi_, "Channel", "5,bad-name,6"), ZOR_ERROR_INVALID_REPCAP_CHARACTERS);
  ErrorInfo error = TakeErrorInfo();
  EXPECT_EQ(error.primary, ZOR_ERROR_INVALID_REPCAP_CHARACTERS);
  EXPECT_EQ(error.elaboration, "bad-name");
  EXPECT_EQ(Names("Channel"), (NameList{"1", "2", "3"}));
  // The name added before the failure is gone from the index too.
  ViInt32 index = -1;
  EXPECT_EQ(Zor_GetRepCapIndex(vi_, "Channel", "5", &index), ZOR_ERROR_UNKNOWN_REPCAP_NAME);
  TakeErrorInfo();

  // A table that was never built and a null table name both fail. For null, the elaboration is the
  // empty string.
  const char* missing[] = {"Trace", nullptr};
  for (const char* repCap : missing) {
    SCOPED_TRACE(repCap ? repCap : "(null)");
    EXPECT_EQ(Zor_AddToRepCapTable(vi_, repCap, "1"), ZOR_ERROR_REPCAP_NOT_DEFINED);
    error = TakeErrorInfo();
    EXPECT_EQ(error.primary, ZOR_ERROR_REPCAP_NOT_DEFINED);
    EXPECT_EQ(error.elaboration, repCap ? repCap : "");
  }
}

TEST_F(RepCapTableTest, AddGivesAttributesOverTheTableInstancesForTheNewNames) {
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "1,2,3"), VI_SUCCESS);
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Trace", "T1"), VI_SUCCESS);
  AddRepeated(vi_, "Channel", kWhole);
  // ZOR_VAL_CHANNEL_BASED makes this plain attribute count as repeated over "Channel", as the
  // AttributeRepCapName test below confirms.
  AddPlain(vi_, kChannelBased, ZOR_VAL_CHANNEL_BASED);
  AddRepeated(vi_, "Channel", kRestricted);
  // Restricting kRestricted to "1,3" empties place 2, which shows later as "-".
  ASSERT_EQ(Zor_RestrictAttrToInstances(vi_, kRestricted, "1,3"), VI_SUCCESS);
  AddRepeated(vi_, "Trace", kOverTrace);
  AddPlain(vi_, kPlain);

  // Only "4" and "ch4" are new. Every attribute over "Channel" gets instances at places 4 and 5,
  // matching the names' positions in the table.
  ASSERT_EQ(Zor_AddToRepCapTable(vi_, "Channel", "2, 4, ch4"), VI_SUCCESS);
  EXPECT_EQ(Instances(kWhole), (NameList{"1", "2", "3", "4", "ch4"}));
  EXPECT_EQ(Instances(kChannelBased), (NameList{"1", "2", "3", "4", "ch4"}));
  // A restricted attribute gets the new names, but not the one it was restricted away from.
  EXPECT_EQ(Instances(kRestricted), (NameList{"1", "-", "3", "4", "ch4"}));
  // Attributes over other tables are untouched.
  EXPECT_EQ(Instances(kOverTrace), NameList{"T1"});
  // A non-repeated attribute holds a single instance whose repCapName is null, which Instances
  // prints as "(null)".
  EXPECT_EQ(Instances(kPlain), NameList{"(null)"});

  // "CH4" finds the instance at place 5 regardless of case. "2" finds an empty place, so
  // kRestricted is not valid for it.
  EXPECT_EQ(Zor_ValidateAttrForRepCapName(vi_, "CH4", kRestricted), VI_SUCCESS);
  EXPECT_EQ(Zor_ValidateAttrForRepCapName(vi_, "2", kRestricted), ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP);
  TakeErrorInfo();
}

TEST_F(RepCapTableTest, AnAttributeLeftBehindKeepsEveryInstanceAtItsNamesPlace) {
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "1,2"), VI_SUCCESS);
  // ZOR_VAL_NOT_SUPPORTED is set while the table grows past "2".
  AddRepeated(vi_, "Channel", kWhole, ZOR_VAL_NOT_SUPPORTED);
  // An unsupported attribute has no instance to look at, so it is not extended.
  ASSERT_EQ(Zor_AddToRepCapTable(vi_, "Channel", "3"), VI_SUCCESS);
  EXPECT_EQ(Instances(kWhole), (NameList{"1", "2"}));

  // Clearing the flags makes the attribute supported again, but the place for "3" was never
  // filled, so validation for "3" still fails.
  ASSERT_EQ(Zor_SetAttributeFlags(vi_, kWhole, 0), VI_SUCCESS);
  EXPECT_EQ(Zor_ValidateAttrForChannel(vi_, "3", kWhole), ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP);
  TakeErrorInfo();
  // The next name goes to its own place, not to the first free one.
  ASSERT_EQ(Zor_AddToRepCapTable(vi_, "Channel", "4"), VI_SUCCESS);
  // Place 3 stays empty and "4" lands at place 4. Instances also checks that each instance's index
  // equals its place.
  EXPECT_EQ(Instances(kWhole), (NameList{"1", "2", "-", "4"}));
  EXPECT_EQ(Zor_ValidateAttrForChannel(vi_, "4", kWhole), VI_SUCCESS);
}

// ---- Lookups ----

TEST_F(RepCapTableTest, CoerceGivesTheTablesOwnSpelling) {
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "1,CH2"), VI_SUCCESS);
  ViConstString second = nullptr;
  // The pointer for position 2 is kept so it can be compared by address with the coerced output
  // further down.
  ASSERT_EQ(Zor_GetNthRepCapName(vi_, "Channel", 2, &second), VI_SUCCESS);

  struct Case {
    const char* name;
    ViStatus status;
    const char* coerced;  // nullptr: a null output
  };
  const Case cases[] = {
      {"ch2", VI_SUCCESS, "CH2"}, {"CH2", VI_SUCCESS, "CH2"}, {"1", VI_SUCCESS, "1"},
      {"x", ZOR_ERROR_UNKNOWN_REPCAP_NAME, nullptr}, {" ch2", ZOR_ERROR_UNKNOWN_REPCAP_NAME, nullptr},  // names are not trimmed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The output starts as a non-null sentinel, so a failed call is seen to write null rather than
    // leave the output alone.
    ViConstString coerced = "sentinel";
    EXPECT_EQ(Zor_CoerceRepCapName(vi_, "Channel", c.name, &coerced), c.status);
    if (c.coerced == nullptr) {
      EXPECT_EQ(coerced, nullptr);
    } else {
      EXPECT_STREQ(coerced, c.coerced);
    }
    const ErrorInfo error = TakeErrorInfo();
    EXPECT_EQ(error.primary, c.status);
    // Failed lookups by name in an existing table record no elaboration. A missing table, by
    // contrast, records the table's name.
    EXPECT_EQ(error.elaboration, "");
  }

  // The output points into the table; empty and null names come back as they were given.
  ViConstString coerced = nullptr;
  EXPECT_EQ(Zor_CoerceRepCapName(vi_, "Channel", "ch2", &coerced), VI_SUCCESS);
  EXPECT_EQ(coerced, second);
  const char* empty = "";
  EXPECT_EQ(Zor_CoerceRepCapName(vi_, "Channel", empty, &coerced), VI_SUCCESS);
  EXPECT_EQ(coerced, empty);
  EXPECT_EQ(Zor_CoerceRepCapName(vi_, "Channel", nullptr, &coerced), VI_SUCCESS);
  EXPECT_EQ(coerced, nullptr);
  // A null output pointer is accepted, and the call still succeeds.
  EXPECT_EQ(Zor_CoerceRepCapName(vi_, "Channel", "ch2", nullptr), VI_SUCCESS);

  coerced = "sentinel";
  EXPECT_EQ(Zor_CoerceRepCapName(vi_, "Trace", "1", &coerced), ZOR_ERROR_REPCAP_NOT_DEFINED);
  // Even when the table itself is missing, the output is set to null.
  EXPECT_EQ(coerced, nullptr);
  const ErrorInfo error = TakeErrorInfo();
  EXPECT_EQ(error.primary, ZOR_ERROR_REPCAP_NOT_DEFINED);
  EXPECT_EQ(error.elaboration, "Trace");
}

TEST_F(RepCapTableTest, NthNameCountsFromOne) {
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "1,CH2"), VI_SUCCESS);
  struct Case {
    ViInt32 index;
    ViStatus status;
    const char* name;  // nullptr: a null output
  };
  const Case cases[] = {
      {1, VI_SUCCESS, "1"},          {2, VI_SUCCESS, "CH2"},        {3, VI_SUCCESS, nullptr},
      {0, ZOR_ERROR_INDEX_ONE_BASED, nullptr},  {-5, ZOR_ERROR_INDEX_ONE_BASED, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    ViConstString name = "sentinel";
    EXPECT_EQ(Zor_GetNthRepCapName(vi_, "Channel", c.index, &name), c.status);
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr);
    } else {
      EXPECT_STREQ(name, c.name);
    }
    EXPECT_EQ(TakeErrorInfo().primary, c.status);
  }
  // A null output pointer is accepted here too.
  EXPECT_EQ(Zor_GetNthRepCapName(vi_, "Channel", 1, nullptr), VI_SUCCESS);

  ViConstString name = "sentinel";
  EXPECT_EQ(Zor_GetNthRepCapName(vi_, "Trace", 1, &name), ZOR_ERROR_REPCAP_NOT_DEFINED);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(TakeErrorInfo().elaboration, "Trace");
}

TEST_F(RepCapTableTest, IndexIsThePositionOfTheName) {
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "1,CH2"), VI_SUCCESS);
  struct Case {
    const char* name;
    ViStatus status;
    ViInt32 index;
  };
  const Case cases[] = {
      {"ch2", VI_SUCCESS, 2}, {"1", VI_SUCCESS, 1},        {"", VI_SUCCESS, 1},
      {nullptr, VI_SUCCESS, 1}, {"x", ZOR_ERROR_UNKNOWN_REPCAP_NAME, 0}, {" 1", ZOR_ERROR_UNKNOWN_REPCAP_NAME, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    ViInt32 index = -1;
    EXPECT_EQ(Zor_GetRepCapIndex(vi_, "Channel", c.name, &index), c.status);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(TakeErrorInfo().primary, c.status);
  }
  EXPECT_EQ(Zor_GetRepCapIndex(vi_, "Channel", "CH2", nullptr), VI_SUCCESS);

  ViInt32 index = -1;
  EXPECT_EQ(Zor_GetRepCapIndex(vi_, "Trace", "1", &index), ZOR_ERROR_REPCAP_NOT_DEFINED);
  // A missing table also writes 0, not the -1 the caller put there.
  EXPECT_EQ(index, 0);
  EXPECT_EQ(TakeErrorInfo().elaboration, "Trace");
}

TEST_F(RepCapTableTest, AttributeRepCapNameNamesTheTableAnAttributeIsRepeatedOver) {
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Channel", "1,2"), VI_SUCCESS);
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Trace", "T1"), VI_SUCCESS);
  AddPlain(vi_, kChannelBased, ZOR_VAL_CHANNEL_BASED);
  AddRepeated(vi_, "Trace", kOverTrace);
  AddPlain(vi_, kPlain);

  struct Case {
    ViAttr id;
    const char* repCap;  // nullptr: not repeated
  };
  // kChannelBased names "Channel" only through its flag, while kPlain has no table and yields a
  // null name.
  const Case cases[] = {{kChannelBased, "Channel"}, {kOverTrace, "Trace"}, {kPlain, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ViConstString name = "sentinel";
    EXPECT_EQ(Zor_GetAttributeRepCapName(vi_, c.id, &name), VI_SUCCESS);
    if (c.repCap == nullptr) {
      EXPECT_EQ(name, nullptr);
    } else {
      EXPECT_STREQ(name, c.repCap);
    }
  }
  EXPECT_EQ(TakeErrorInfo().primary, VI_SUCCESS);

  // This lookup, unlike the table lookups, refuses a null output pointer with
  // ZOR_ERROR_INVALID_PARAMETER.
  EXPECT_EQ(Zor_GetAttributeRepCapName(vi_, kPlain, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo().primary, ZOR_ERROR_INVALID_PARAMETER);
  ViConstString name = "sentinel";
  // 2999999 was never added to this session, so the lookup fails and writes null.
  EXPECT_EQ(Zor_GetAttributeRepCapName(vi_, 2999999, &name), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(TakeErrorInfo().primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
}

// ---- The "Channel" shorthands ----

TEST_F(RepCapTableTest, ChannelFunctionsUseTheChannelTable) {
  EXPECT_EQ(Zor_BuildChannelTable(vi_, "1, CH2", 7, -3), VI_SUCCESS);  // the two extras are unused
  EXPECT_EQ(Names("Channel"), (NameList{"1", "CH2"}));
  // "ch2" matches "CH2", so only "3" is appended, at position 3.
  EXPECT_EQ(Zor_AddToChannelTable(vi_, "ch2,3"), VI_SUCCESS);
  EXPECT_EQ(Names("Channel"), (NameList{"1", "CH2", "3"}));

  ViConstString name = nullptr;
  EXPECT_EQ(Zor_CoerceChannelName(vi_, "ch2", &name), VI_SUCCESS);
  EXPECT_STREQ(name, "CH2");
  EXPECT_EQ(Zor_GetNthChannelString(vi_, 3, &name), VI_SUCCESS);
  EXPECT_STREQ(name, "3");
  ViInt32 index = 0;
  EXPECT_EQ(Zor_GetChannelIndex(vi_, "CH2", &index), VI_SUCCESS);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(TakeErrorInfo().primary, VI_SUCCESS);

  EXPECT_EQ(Zor_GetNthChannelString(vi_, 0, &name), ZOR_ERROR_INDEX_ONE_BASED);
  EXPECT_EQ(TakeErrorInfo().primary, ZOR_ERROR_INDEX_ONE_BASED);
  // Building "Channel" twice through the shorthand fails the same way as the general call.
  EXPECT_EQ(Zor_BuildChannelTable(vi_, "4", 0, 0), ZOR_ERROR_REPCAP_TABLE_EXISTS);
  EXPECT_EQ(TakeErrorInfo().elaboration, "Channel");
  EXPECT_EQ(Zor_AddToChannelTable(vi_, "a-b"), ZOR_ERROR_INVALID_REPCAP_CHARACTERS);
  EXPECT_EQ(TakeErrorInfo().elaboration, "a-b");
}

TEST_F(RepCapTableTest, ChannelFunctionsWithoutAChannelTableFail) {
  // This table was built with a lowercase name.
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "channel", "1"), VI_SUCCESS);  // not "Channel"
  ViConstString name = nullptr;
  ViInt32 index = 0;
  // All five calls run before any check. Each one records its own failure, so TakeErrorInfo below
  // sees the record of the last call.
  const ViStatus statuses[] = {
      Zor_AddToChannelTable(vi_, "2"),
      Zor_CoerceChannelName(vi_, "1", &name),
      Zor_GetNthChannelString(vi_, 1, &name),
      Zor_GetChannelIndex(vi_, "1", &index),
      Zor_GetUserChannelName(vi_, "1", &name),
  };
  for (ViStatus status : statuses) {
    EXPECT_EQ(status, ZOR_ERROR_REPCAP_NOT_DEFINED);
  }
  const ErrorInfo error = TakeErrorInfo();
  EXPECT_EQ(error.primary, ZOR_ERROR_REPCAP_NOT_DEFINED);
  // The elaboration is the fixed table name "Channel", not the "channel" table that does exist.
  EXPECT_EQ(error.elaboration, "Channel");
}

TEST_F(RepCapTableTest, UserChannelNamePrefersTheVirtualName) {
  ASSERT_EQ(Zor_BuildChannelTable(vi_, "1,CH2,CH3,4", 0, 0), VI_SUCCESS);
  SessionData* data = nullptr;
  ASSERT_EQ(LookupSession(vi_, &data), VI_SUCCESS);
  // Each pair maps a virtual name (first) to a physical name in the table (second). Here the pairs
  // are put straight into the session data instead of going through a call.
  data->virtualNames.Insert({"Out", "ch2"});
  data->virtualNames.Insert({"Out2", "CH2"});
  data->virtualNames.Insert({"CH3", "1"});

  struct Case {
    const char* name;
    ViStatus status;
    const char* user;  // nullptr: a null output
  };
  const Case cases[] = {
      {"CH2", VI_SUCCESS, "Out"},  // the first pair whose physical name matches, ignoring case
      {"ch3", VI_SUCCESS, "CH3"},  // the spelling is itself a virtual name
      {"1", VI_SUCCESS, "CH3"},
      {"4", VI_SUCCESS, "4"},      // no virtual name: the table's spelling
      {"Out", ZOR_ERROR_UNKNOWN_REPCAP_NAME, nullptr},  // the name given is not mapped
      {"x", ZOR_ERROR_UNKNOWN_REPCAP_NAME, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViConstString user = "sentinel";
    EXPECT_EQ(Zor_GetUserChannelName(vi_, c.name, &user), c.status);
    if (c.user == nullptr) {
      EXPECT_EQ(user, nullptr);
    } else {
      EXPECT_STREQ(user, c.user);
    }
    EXPECT_EQ(TakeErrorInfo().primary, c.status);
  }
  const char* empty = "";
  ViConstString user = nullptr;
  // As with coercion, an empty or null name comes back exactly as given, and a null output pointer
  // is accepted.
  EXPECT_EQ(Zor_GetUserChannelName(vi_, empty, &user), VI_SUCCESS);
  EXPECT_EQ(user, empty);
  EXPECT_EQ(Zor_GetUserChannelName(vi_, nullptr, &user), VI_SUCCESS);
  EXPECT_EQ(user, nullptr);
  EXPECT_EQ(Zor_GetUserChannelName(vi_, "CH2", nullptr), VI_SUCCESS);
}

TEST_F(RepCapTableTest, LookupsMapVirtualNamesFirst) {
  ASSERT_EQ(Zor_BuildChannelTable(vi_, "1,CH2", 0, 0), VI_SUCCESS);
  SessionData* data = nullptr;
  ASSERT_EQ(LookupSession(vi_, &data), VI_SUCCESS);
  data->virtualNames.Insert({"Out", "ch2"});
  data->virtualNames.Insert({"CH2", "1"});  // a virtual name hides the physical one

  ViConstString name = nullptr;
  // "Out" maps to "ch2", which is then coerced to the table's spelling "CH2".
  EXPECT_EQ(Zor_CoerceChannelName(vi_, "Out", &name), VI_SUCCESS);
  EXPECT_STREQ(name, "CH2");
  ViInt32 index = 0;
  // "CH2" is mapped as a virtual name first, to "1", so it gives index 1 and not the physical
  // CH2's index 2.
  EXPECT_EQ(Zor_GetChannelIndex(vi_, "CH2", &index), VI_SUCCESS);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Zor_GetChannelIndex(vi_, "ch2", &index), VI_SUCCESS);  // virtual names keep case
  EXPECT_EQ(index, 2);
  // "out" does not match the virtual name "Out", since virtual names are compared with case, and
  // "out" is not in the table either.
  EXPECT_EQ(Zor_CoerceChannelName(vi_, "out", &name), ZOR_ERROR_UNKNOWN_REPCAP_NAME);
  TakeErrorInfo();
}

TEST_F(RepCapTableTest, EveryFunctionRefusesAHandleWithoutSession) {
  ViSession gone = 0;
  ASSERT_EQ(NewEngineSession(&gone), VI_SUCCESS);
  // After Zor_Dispose, the handle no longer refers to any session.
  ASSERT_EQ(Zor_Dispose(gone), VI_SUCCESS);
  // Clearing the thread's error record means the check at the end sees only what these calls
  // recorded.
  Zor_ClearErrorInfo(VI_NULL);
  ViConstString name = nullptr;
  ViInt32 index = 0;
  const ViStatus statuses[] = {
      Zor_BuildRepCapTable(gone, "Channel", "1"),
      Zor_AddToRepCapTable(gone, "Channel", "1"),
      Zor_CoerceRepCapName(gone, "Channel", "1", &name),
      Zor_GetNthRepCapName(gone, "Channel", 1, &name),
      Zor_GetRepCapIndex(gone, "Channel", "1", &index),
      Zor_GetAttributeRepCapName(gone, kWhole, &name),
      Zor_BuildChannelTable(gone, "1", 0, 0),
      Zor_AddToChannelTable(gone, "1"),
      Zor_CoerceChannelName(gone, "1", &name),
      Zor_GetNthChannelString(gone, 1, &name),
      Zor_GetChannelIndex(gone, "1", &index),
      Zor_GetUserChannelName(gone, "1", &name),
      Zor_RestrictAttrToInstances(gone, kWhole, "1"),
      Zor_RestrictAttrToChannels(gone, kWhole, "1"),
      Zor_ValidateAttrForRepCapName(gone, "1", kWhole),
      Zor_ValidateAttrForChannel(gone, "1", kWhole),
  };
  for (ViStatus status : statuses) {
    EXPECT_EQ(status, ZOR_ERROR_INVALID_SESSION_HANDLE);
  }
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);  // recorded for the thread
}

// ---- Tables behind specific-driver links ----

TEST_F(RepCapTableTest, ALinkedSessionAnswersFromTheSpecificSessionsTables) {
  const ViSession specific = OpenSession();
  ASSERT_EQ(Zor_BuildChannelTable(specific, "1,2,3", 0, 0), VI_SUCCESS);
  // From here on, lookups on vi_ are answered from specific's tables. vi_ itself has no "Channel"
  // table yet.
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, specific), VI_SUCCESS);

  ViInt32 index = 0;
  EXPECT_EQ(Zor_GetChannelIndex(vi_, "3", &index), VI_SUCCESS);
  EXPECT_EQ(index, 3);
  ViConstString name = nullptr;
  EXPECT_EQ(Zor_GetNthChannelString(vi_, 1, &name), VI_SUCCESS);
  EXPECT_STREQ(name, "1");
  EXPECT_EQ(Zor_AddToChannelTable(vi_, "4"), VI_SUCCESS);
  // The add made through vi_ landed in specific's table.
  EXPECT_EQ(Names(specific, "Channel"), (NameList{"1", "2", "3", "4"}));

  // Building looks only at the session's own tables; while linked they are not consulted.
  EXPECT_EQ(Zor_BuildChannelTable(vi_, "x", 0, 0), VI_SUCCESS);
  EXPECT_EQ(Zor_GetChannelIndex(vi_, "x", &index), ZOR_ERROR_UNKNOWN_REPCAP_NAME);
  TakeErrorInfo();
  // Linking to VI_NULL ends the link, and lookups go back to vi_'s own table, where "x" is at
  // position 1.
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, VI_NULL), VI_SUCCESS);
  EXPECT_EQ(Zor_GetChannelIndex(vi_, "x", &index), VI_SUCCESS);
  EXPECT_EQ(index, 1);
}

TEST_F(RepCapTableTest, AddingThroughALinkExtendsTheSpecificSessionsAttributes) {
  const ViSession specific = OpenSession();
  ASSERT_EQ(Zor_BuildChannelTable(specific, "1,2", 0, 0), VI_SUCCESS);
  AddRepeated(specific, "Channel", kWhole);
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, specific), VI_SUCCESS);

  // The add goes through the link, and every attribute over "Channel" in specific is extended, as
  // if the add had been made on specific directly.
  ASSERT_EQ(Zor_AddToChannelTable(vi_, "3"), VI_SUCCESS);
  EXPECT_EQ(Instances(specific, kWhole), (NameList{"1", "2", "3"}));
  ViConstString name = nullptr;
  // Attribute lookups also follow the link, since kWhole was added only to specific.
  EXPECT_EQ(Zor_GetAttributeRepCapName(vi_, kWhole, &name), VI_SUCCESS);
  EXPECT_STREQ(name, "Channel");
}

TEST_F(RepCapTableTest, LinksThatComeBackEndTheSearch) {
  ASSERT_EQ(Zor_BuildChannelTable(vi_, "1,2", 0, 0), VI_SUCCESS);
  ViInt32 index = 0;

  // Linked to itself: the chain ends at once, in the session's own tables.
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, vi_), VI_SUCCESS);
  EXPECT_EQ(Zor_GetChannelIndex(vi_, "2", &index), VI_SUCCESS);
  EXPECT_EQ(index, 2);

  // A ring of two: each search ends in the last session before the ring closes.
  const ViSession other = OpenSession();
  // other links to vi_ and vi_ links back to other, which closes a ring of two.
  ASSERT_EQ(Zor_SetSpecificDriverSession(other, vi_), VI_SUCCESS);
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, other), VI_SUCCESS);
  EXPECT_EQ(Zor_GetChannelIndex(other, "2", &index), VI_SUCCESS);  // other, then vi_
  EXPECT_EQ(index, 2);
  // The search from vi_ goes to other, then stops before coming back to vi_. It ends in other,
  // which has no "Channel" table.
  EXPECT_EQ(Zor_GetChannelIndex(vi_, "2", &index), ZOR_ERROR_REPCAP_NOT_DEFINED);  // vi_, then other
  ViConstString name = nullptr;
  EXPECT_EQ(Zor_AddToChannelTable(vi_, "3"), ZOR_ERROR_REPCAP_NOT_DEFINED);
  EXPECT_EQ(Zor_CoerceChannelName(vi_, "1", &name), ZOR_ERROR_REPCAP_NOT_DEFINED);
  EXPECT_EQ(Zor_GetUserChannelName(vi_, "1", &name), ZOR_ERROR_REPCAP_NOT_DEFINED);
  // Attribute lookups end in other too, and no attribute kWhole was added anywhere in this test.
  EXPECT_EQ(Zor_GetAttributeRepCapName(vi_, kWhole, &name), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  TakeErrorInfo();
}

TEST_F(RepCapTableTest, ALinkToADisposedSessionFindsNoTable) {
  ASSERT_EQ(Zor_BuildChannelTable(vi_, "1", 0, 0), VI_SUCCESS);
  ViSession gone = 0;
  ASSERT_EQ(NewEngineSession(&gone), VI_SUCCESS);
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, gone), VI_SUCCESS);
  // Disposing the linked session leaves vi_ still pointing at a handle with no session.
  ASSERT_EQ(Zor_Dispose(gone), VI_SUCCESS);
  ViInt32 index = 0;
  // The search follows the link, finds nothing, and does not fall back to vi_'s own "Channel"
  // table.
  EXPECT_EQ(Zor_GetChannelIndex(vi_, "1", &index), ZOR_ERROR_REPCAP_NOT_DEFINED);
  EXPECT_EQ(TakeErrorInfo().elaboration, "Channel");
}

}  // namespace
// The name Zor_GetAttributeRepCapName hands out belongs to the session's table and must stay
// valid while more tables are built (they used to move it, or overwrite it with another name).
TEST(RepCapNameLifetime, TheHandedOutNameSurvivesMoreTables) {
  ViSession vi = VI_NULL;
  // This test opens its own session outside the fixture and disposes of it at the end.
  ASSERT_EQ(Zor_SpecificDriverNew("Fz", "", &vi), VI_SUCCESS);
  ASSERT_EQ(Zor_BuildRepCapTable(vi, "Trace", "T1,T2"), VI_SUCCESS);
  ASSERT_EQ(Zor_AddRepeatedAttributeViInt32(vi, "Trace", 1250001, "A", 0, 0, nullptr, nullptr, nullptr),
            VI_SUCCESS);
  ViConstString name = nullptr;
  ASSERT_EQ(Zor_GetAttributeRepCapName(vi, 1250001, &name), VI_SUCCESS);
  ASSERT_STREQ(name, "Trace");
  // Eight more tables are built after the name was handed out.
  for (const char* table : {"Channel", "Out", "Bank", "Zone", "Path", "Port", "Slot", "Unit"}) {
    ASSERT_EQ(Zor_BuildRepCapTable(vi, table, "A1"), VI_SUCCESS) << table;
  }
  // The pointer handed out earlier still reads "Trace" after the new tables exist.
  EXPECT_STREQ(name, "Trace");
  ViConstString again = nullptr;
  ASSERT_EQ(Zor_GetAttributeRepCapName(vi, 1250001, &again), VI_SUCCESS);
  // A second lookup returns the very same pointer, so the name stays in one place within the
  // session.
  EXPECT_EQ(again, name);
  EXPECT_EQ(Zor_Dispose(vi), VI_SUCCESS);
}

}  // namespace zor::test
