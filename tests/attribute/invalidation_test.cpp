// Invalidation lists, the apply step of the set pipeline, explicit invalidation and the cache
// queries. State bits are prepared directly on the instances so that each behaviour is seen
// in isolation from the set and get pipelines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "attribute/attribute.h"
#include "attribute/invalidation.h"
#include "engine_test_support.h"

namespace zor::test {
namespace {

// Each test case starts with every instance holding these four bits, so any bit a step clears
// shows up as a difference from this value.
constexpr std::uint8_t kAllStateBits = kCacheValid | kSetByUser | kEverSetByUser | kRequestedValueHeld;
// Cache validity, the current set-by-user mark and the held request are all dropped; only the
// ever-set mark is left.
constexpr std::uint8_t kAfterInvalidation = kEverSetByUser;  // what invalidation leaves of the above

// Attribute ids of the fixture.
constexpr ViAttr kA = 1250001;      // per channel (CH1..CH3)
constexpr ViAttr kB = 1250002;      // per channel (CH1..CH3)
constexpr ViAttr kC = 1250003;      // not repeated
constexpr ViAttr kD = 1250004;      // per channel, marked not supported
constexpr ViAttr kE = 1250005;      // per pair (P1, P2): fewer instances than the channels
constexpr ViAttr kF = 1250006;      // not repeated
constexpr ViAttr kSingle = 1250007; // over a one-name capability
// No attribute is ever added under this id, so every lookup of it fails with
// ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN.
constexpr ViAttr kUnknown = 1259999;

// Builds three capability tables of three, two and one names, adds seven ViInt32 attributes over
// them with no callbacks, and then marks every instance with all state bits.
class InvalidationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildTable(vi_, "Channel", {"CH1", "CH2", "CH3"});
    BuildTable(vi_, "Pair", {"P1", "P2"});
    BuildTable(vi_, "Only", {"O1"});
    ASSERT_EQ(AddRepeated("Channel", kA, "A", 0), VI_SUCCESS);
    ASSERT_EQ(AddRepeated("Channel", kB, "B", 0), VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViInt32(vi_, kC, "C", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
    // This is the only attribute created with ZOR_VAL_NOT_SUPPORTED. Applying, invalidating and
    // the cache queries all treat it differently from the others.
    ASSERT_EQ(AddRepeated("Channel", kD, "D", ZOR_VAL_NOT_SUPPORTED), VI_SUCCESS);
    ASSERT_EQ(AddRepeated("Pair", kE, "E", 0), VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViInt32(vi_, kF, "F", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
    ASSERT_EQ(AddRepeated("Only", kSingle, "Single", 0), VI_SUCCESS);
    // This runs after the last add, so the instances created by every add above receive the bits.
    MarkAll(kAllStateBits);
  }

  // Adds a ViInt32 attribute repeated over `table`, with the given flags and no callbacks. It
  // returns the status so that SetUp can assert on it.
  ViStatus AddRepeated(const char* table, ViAttr id, const char* name, ViInt32 flags) {
    return Zor_AddRepeatedAttributeViInt32(vi_, table, id, name, 0, flags, nullptr, nullptr, nullptr);
  }

  // The lookup result is dereferenced without a check, so this may only be used for ids the
  // fixture added and has not deleted.
  AttributeRecord& Record(ViAttr id) { return *FindOwnAttribute(Data(vi_), id); }
  // Instances are indexed from 1: position 1 is the first name of the capability. A non-repeated
  // attribute also keeps its single instance at position 1.
  std::uint8_t State(ViAttr id, ViInt32 position) { return StateOf(*Record(id).instances[position]); }
  void SetStateOf(ViAttr id, ViInt32 position, std::uint8_t state) { SetState(*Record(id).instances[position], state); }

  // Null instances stand for positions restricted away and are skipped. Their slots stay empty.
  void MarkAll(std::uint8_t state) {
    for (auto& record : Data(vi_).attributes) {
      for (auto& instance : record->instances) {
        if (instance) SetState(*instance, state);
      }
    }
  }

  // The states of every instance of `id`, in order (-1 for a missing instance).
  std::vector<int> States(ViAttr id) {
    std::vector<int> states;
    for (auto& instance : Record(id).instances) states.push_back(instance ? StateOf(*instance) : -1);
    return states;
  }

  // Reads the list through the public call and turns it into pairs. The array holds `count`
  // entries followed by one end element, which is checked here, and is handed back through
  // Zor_DisposeInvalidationList.
  std::vector<std::pair<ViAttr, ViBoolean>> List(ViAttr id) {
    InvalidationEntry* entries = nullptr;
    ViInt32 count = -1;
    EXPECT_STATUS(Zor_GetInvalidationList(vi_, id, &entries, &count), VI_SUCCESS);
    std::vector<std::pair<ViAttr, ViBoolean>> list;
    // A null array gives an empty result before the end element at entries[count] is indexed.
    if (entries == nullptr) return list;
    for (ViInt32 i = 0; i < count; ++i) list.emplace_back(entries[i].attributeId, entries[i].allInstances);
    EXPECT_EQ(entries[count].attributeId, static_cast<ViAttr>(-1));  // the end element
    EXPECT_EQ(entries[count].allInstances, VI_FALSE);
    Zor_DisposeInvalidationList(entries);
    return list;
  }
};

using Entries = std::vector<std::pair<ViAttr, ViBoolean>>;

TEST_F(InvalidationTest, EntriesKeepTheirOrderAndTheFirstFlagOfATarget) {
  EXPECT_EQ(List(kA), Entries{});  // no list yet: only the end element
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kB, VI_FALSE), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kC, VI_TRUE), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kF, VI_FALSE), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kB, VI_TRUE), VI_SUCCESS);  // already there
  // The second add for kB changed nothing: the entry keeps its place and its first flag, VI_FALSE.
  EXPECT_EQ(List(kA), (Entries{{kB, VI_FALSE}, {kC, VI_TRUE}, {kF, VI_FALSE}}));
  // A flag other than VI_TRUE still reads back as VI_TRUE.
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kC, kA, 7), VI_SUCCESS);
  EXPECT_EQ(List(kC), (Entries{{kA, VI_TRUE}}));

  // Removing the middle entry keeps the order of the entries that remain.
  ASSERT_EQ(Zor_DeleteAttributeInvalidation(vi_, kA, kC), VI_SUCCESS);
  EXPECT_EQ(List(kA), (Entries{{kB, VI_FALSE}, {kF, VI_FALSE}}));
  // Missing entries and missing lists are no error.
  EXPECT_EQ(Zor_DeleteAttributeInvalidation(vi_, kA, kC), VI_SUCCESS);
  // kB has no list at all, and deleting from it is still VI_SUCCESS.
  EXPECT_EQ(Zor_DeleteAttributeInvalidation(vi_, kB, kA), VI_SUCCESS);
  ASSERT_EQ(Zor_DeleteAttributeInvalidation(vi_, kA, kB), VI_SUCCESS);
  ASSERT_EQ(Zor_DeleteAttributeInvalidation(vi_, kA, kF), VI_SUCCESS);
  EXPECT_EQ(List(kA), Entries{});  // emptied, not gone
  // None of the calls above recorded an error on the session, including the deletes that found
  // nothing.
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(InvalidationTest, AnAttributeCannotInvalidateItself) {
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kB, VI_TRUE), VI_SUCCESS);
  // The refusal comes with a fixed elaboration, which is checked below.
  EXPECT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kA, VI_TRUE), ZOR_ERROR_INVALID_VALUE);
  const ErrorInfo recorded = TakeErrorInfo(vi_);
  EXPECT_EQ(recorded.primary, ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(recorded.elaboration, "An attribute cannot invalidate itself");
  // Refused before the lookup: even an unknown id gets the same answer.
  EXPECT_EQ(Zor_AddAttributeInvalidation(vi_, kUnknown, kUnknown, VI_TRUE), ZOR_ERROR_INVALID_VALUE);
  // Deleting a self entry is not refused. It simply finds nothing, so the entry for kB stays.
  EXPECT_EQ(Zor_DeleteAttributeInvalidation(vi_, kA, kA), VI_SUCCESS);
  EXPECT_EQ(List(kA), (Entries{{kB, VI_TRUE}}));
}

TEST_F(InvalidationTest, ListOperationsRefuseUnknownAttributesAndSessions) {
  struct Case {
    const char* what;
    ViSession vi;
    ViAttr owner;
    ViAttr target;
    ViStatus expected;
  };
  // In the third case the target is a class-only attribute id and fails with
  // ZOR_ERROR_NOT_CLASS_SESSION. In the last case the handle is not a session, so the call fails
  // before either id is looked up.
  const Case cases[] = {
      {"unknown owner", vi_, kUnknown, kB, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN},
      {"unknown target", vi_, kA, kUnknown, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN},
      {"class-only target", vi_, kA, ZOR_ATTR_CLASS_DRIVER_PREFIX, ZOR_ERROR_NOT_CLASS_SESSION},
      {"no session", kNoSuchSession, kA, kB, ZOR_ERROR_INVALID_SESSION_HANDLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Zor_AddAttributeInvalidation(c.vi, c.owner, c.target, VI_TRUE), c.expected);
    // Every failure is recorded on the thread (VI_NULL). The session record is checked only when
    // the session exists.
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, c.expected);
    EXPECT_EQ(Zor_DeleteAttributeInvalidation(c.vi, c.owner, c.target), c.expected);
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, c.expected);
    if (c.vi == vi_) {
      EXPECT_EQ(TakeErrorInfo(vi_).primary, c.expected);
    }
  }
  // No case succeeded, so kA's list is still empty.
  EXPECT_EQ(List(kA), Entries{});

  // The outputs are emptied before anything can fail, and stay so.
  for (const ViSession vi : {vi_, kNoSuchSession}) {
    // A non-null pointer and a nonzero count, which the call must overwrite with null and 0
    // whichever check fails.
    auto* stale = reinterpret_cast<InvalidationEntry*>(0x1);
    ViInt32 count = 99;
    // In the live session the call fails at the id lookup; with the bad handle it fails at the
    // session check.
    const ViStatus expected = vi == vi_ ? ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN : ZOR_ERROR_INVALID_SESSION_HANDLE;
    EXPECT_EQ(Zor_GetInvalidationList(vi, kUnknown, &stale, &count), expected);
    EXPECT_EQ(stale, nullptr);
    EXPECT_EQ(count, 0);
  }
  // Either output may be left out.
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kB, VI_TRUE), VI_SUCCESS);
  ViInt32 count = 0;
  // A count-only query: with one entry added, count is 1.
  EXPECT_EQ(Zor_GetInvalidationList(vi_, kA, nullptr, &count), VI_SUCCESS);
  EXPECT_EQ(count, 1);
  InvalidationEntry* entries = nullptr;
  // An array-only query still returns an array closed by the end element, which must be disposed
  // of.
  EXPECT_EQ(Zor_GetInvalidationList(vi_, kA, &entries, nullptr), VI_SUCCESS);
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(entries[0].attributeId, kB);
  EXPECT_EQ(entries[1].attributeId, static_cast<ViAttr>(-1));
  Zor_DisposeInvalidationList(entries);
  // Disposing of a null array is accepted.
  Zor_DisposeInvalidationList(nullptr);
}

TEST_F(InvalidationTest, DeletingAnAttributeRemovesItFromEveryList) {
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kB, VI_TRUE), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kC, VI_TRUE), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kF, kB, VI_FALSE), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kB, kC, VI_FALSE), VI_SUCCESS);  // B's own list goes with it
  ASSERT_EQ(Zor_DeleteAttribute(vi_, kB), VI_SUCCESS);
  EXPECT_EQ(List(kA), (Entries{{kC, VI_TRUE}}));
  // kF's only entry named kB, so its list is left empty and is not removed.
  EXPECT_EQ(List(kF), Entries{});
  // Applying what is left touches only live records.
  EXPECT_EQ(ApplyInvalidations(Record(kA), 1), VI_SUCCESS);
  EXPECT_EQ(States(kC), std::vector<int>{kAfterInvalidation});
}

TEST_F(InvalidationTest, TargetsInALinkedSessionAreRefused) {
  // Entries name records of their own session only: nothing would prune an entry whose target
  // went away with another session.
  const ViSession specific = OpenSession();
  // The two attributes exist only in `specific`. They become reachable from vi_ once the link
  // below is set.
  ASSERT_EQ(Zor_AddAttributeViInt32(specific, 1260001, "S1", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeViInt32(specific, 1260002, "S2", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, specific), VI_SUCCESS);
  // The owner kC lives in vi_ but the target is reached only through the link, so the target
  // counts as unknown.
  EXPECT_EQ(Zor_AddAttributeInvalidation(vi_, kC, 1260001, VI_TRUE), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  // Both reached through the link: the entry lives in the specific session.
  EXPECT_EQ(Zor_AddAttributeInvalidation(vi_, 1260001, 1260002, VI_TRUE), VI_SUCCESS);
  ViInt32 count = 0;
  // The entry is found by asking `specific` directly, where both of its records live.
  EXPECT_EQ(Zor_GetInvalidationList(specific, 1260001, nullptr, &count), VI_SUCCESS);
  EXPECT_EQ(count, 1);
  // Passing VI_NULL removes the link again.
  ASSERT_EQ(Zor_SetSpecificDriverSession(vi_, VI_NULL), VI_SUCCESS);
}

TEST_F(InvalidationTest, ApplyingEntries) {
  const int all = kAllStateBits;
  const int cleared = kAfterInvalidation;
  // Each case names the attribute written and the position written, the entries added to its list
  // in order, the status expected from applying it, and the expected states of chosen attributes
  // afterwards.
  struct Case {
    const char* what;
    ViAttr written;
    ViInt32 position;
    Entries entries;
    ViStatus expected;
    std::vector<std::pair<ViAttr, std::vector<int>>> states;  // after the step
  };
  // Traces: with the flag VI_FALSE only the same position is cleared, so kA at 2 clears CH2 of kB.
  // A non-repeated writer clears every instance. kE has only two instances, so at position 3 it is
  // passed over and kB's third instance is still cleared. In the unsupported same-instance case,
  // kB (first in the list) is cleared, kD returns the error, and kC (after it) stays untouched.
  // With VI_TRUE kD is skipped without error.
  const std::vector<Case> cases = {
      {"same instance", kA, 2, {{kB, VI_FALSE}}, VI_SUCCESS, {{kB, {all, cleared, all}}}},
      {"all instances", kA, 2, {{kB, VI_TRUE}}, VI_SUCCESS, {{kB, {cleared, cleared, cleared}}}},
      {"target not repeated", kA, 2, {{kC, VI_FALSE}}, VI_SUCCESS, {{kC, {cleared}}}},
      {"written not repeated", kC, 1, {{kB, VI_FALSE}}, VI_SUCCESS, {{kB, {cleared, cleared, cleared}}}},
      {"target over another capability", kA, 2, {{kE, VI_FALSE}}, VI_SUCCESS, {{kE, {all, cleared}}}},
      {"target has no instance at the position", kA, 3, {{kE, VI_FALSE}, {kB, VI_FALSE}}, VI_SUCCESS,
       {{kE, {all, all}}, {kB, {all, all, cleared}}}},
      {"unsupported target, same instance", kA, 1, {{kB, VI_FALSE}, {kD, VI_FALSE}, {kC, VI_TRUE}},
       ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED, {{kB, {cleared, all, all}}, {kD, {all, all, all}}, {kC, {all}}}},
      {"unsupported target, all instances", kA, 1, {{kD, VI_TRUE}, {kC, VI_TRUE}}, VI_SUCCESS,
       {{kD, {all, all, all}}, {kC, {cleared}}}},
      {"no list", kF, 1, {}, VI_SUCCESS, {{kA, {all, all, all}}, {kB, {all, all, all}}, {kC, {all}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases cleared bits, so every instance is marked again before each case.
    MarkAll(kAllStateBits);
    for (const auto& [target, allInstances] : c.entries) {
      // Entries are added in the listed order, and the traces above depend on that order.
      ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, c.written, target, allInstances), VI_SUCCESS);
    }
    EXPECT_EQ(ApplyInvalidations(Record(c.written), c.position), c.expected);
    for (const auto& [id, states] : c.states) EXPECT_EQ(States(id), states) << id;
    // Applying a list never touches the written instance itself, whatever its list names.
    EXPECT_EQ(States(c.written)[static_cast<std::size_t>(c.position - 1)], all);  // never itself
    // The entries are removed so the next case starts with an empty list for its writer.
    for (const auto& entry : c.entries) {
      ASSERT_EQ(Zor_DeleteAttributeInvalidation(vi_, c.written, entry.first), VI_SUCCESS);
    }
  }
}

TEST_F(InvalidationTest, ApplyingKeepsOtherBitsAndSkipsRestrictedInstances) {
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kB, VI_FALSE), VI_SUCCESS);
  // With every bit set, the result shows which bits applying removes and which it keeps.
  SetStateOf(kB, 1, 0xFF);
  EXPECT_EQ(ApplyInvalidations(Record(kA), 1), VI_SUCCESS);
  // Only the bits invalidation drops are removed. Every other bit of 0xFF survives, including bits
  // outside kAllStateBits, which gives 0xEA.
  EXPECT_EQ(State(kB, 1), 0xEA);

  Record(kB).instances[2].reset();  // as a restriction to CH1 and CH3 leaves it
  // kB has no instance at position 2, so applying a same-instance entry there succeeds and changes
  // nothing.
  EXPECT_EQ(ApplyInvalidations(Record(kA), 2), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kC, VI_TRUE), VI_SUCCESS);
  ASSERT_EQ(Zor_DeleteAttributeInvalidation(vi_, kA, kB), VI_SUCCESS);
  // Deleting kB and adding it again puts it after kC, now with the all-instances flag.
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kB, VI_TRUE), VI_SUCCESS);
  EXPECT_EQ(ApplyInvalidations(Record(kA), 2), VI_SUCCESS);
  // The all-instances pass skips the missing CH2 instance. CH1 stays 0xEA because the bits it
  // would drop are already clear.
  EXPECT_EQ(States(kB), (std::vector<int>{0xEA, -1, kAfterInvalidation}));
  EXPECT_EQ(States(kC), std::vector<int>{kAfterInvalidation});
}

TEST_F(InvalidationTest, InvalidatingOneAttribute) {
  Record(kB).instances[3].reset();  // restricted away
  struct Case {
    const char* repCapName;
    ViAttr id;
    ViStatus expected;
    std::vector<int> states;
    const char* elaboration;
  };
  const int all = kAllStateBits;
  const int cleared = kAfterInvalidation;
  // Names are matched without regard to case, as "zor_all_channels" shows. The all-channels name
  // skips kB's missing CH3. A null or empty name is accepted for non-repeated attributes and for
  // kSingle's one-name capability, but is refused for kA. A name on kC is refused. CH3 on kB fails
  // because its instance is gone. An unsupported attribute fails even for the all-channels name.
  // Elaborations name the attribute and then the table with the name given.
  const Case cases[] = {
      {"CH2", kA, VI_SUCCESS, {all, cleared, all}, ""},
      {"zor_all_channels", kA, VI_SUCCESS, {cleared, cleared, cleared}, ""},
      {"ZOR_ALL_CHANNELS", kB, VI_SUCCESS, {cleared, cleared, -1}, ""},
      {nullptr, kC, VI_SUCCESS, {cleared}, ""},
      {"", kC, VI_SUCCESS, {cleared}, ""},
      {nullptr, kSingle, VI_SUCCESS, {cleared}, ""},
      {nullptr, kA, ZOR_ERROR_REPCAP_NAME_REQUIRED, {all, all, all}, "Attribute: A"},
      {"", kA, ZOR_ERROR_REPCAP_NAME_REQUIRED, {all, all, all}, "Attribute: A"},
      {"CH1", kC, ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED, {all}, "Attribute: C, Channel: CH1"},
      {"CH3", kB, ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP, {all, all, -1}, "Attribute: B, Channel: CH3"},
      {"CH9", kA, ZOR_ERROR_UNKNOWN_REPCAP_NAME, {all, all, all}, "Attribute: A, Channel: CH9"},
      {"CH1", kD, ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED, {all, all, all}, "Attribute: D, Channel: CH1"},
      {"ZOR_ALL_CHANNELS", kD, ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED, {all, all, all},
       "Attribute: D, Channel: ZOR_ALL_CHANNELS"},
  };
  for (const auto& c : cases) {
    // The trace shows "(null)" for a null name so that both null cases can be told apart from the
    // empty ones.
    SCOPED_TRACE(std::string(c.repCapName ? c.repCapName : "(null)") + " " + std::to_string(c.id));
    MarkAll(kAllStateBits);
    EXPECT_EQ(Zor_InvalidateAttribute(vi_, c.repCapName, c.id), c.expected);
    EXPECT_EQ(States(c.id), c.states);
    const ErrorInfo recorded = TakeErrorInfo(vi_);
    EXPECT_EQ(recorded.primary, c.expected);
    // Successful calls leave an empty elaboration.
    EXPECT_EQ(recorded.elaboration, c.elaboration);
    // The same status is also recorded on the thread.
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, c.expected);
  }
  // For an unknown id only the status is checked, not the elaboration.
  EXPECT_EQ(Zor_InvalidateAttribute(vi_, nullptr, kUnknown), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(Zor_InvalidateAttribute(kNoSuchSession, nullptr, kA), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

TEST_F(InvalidationTest, InvalidatingEveryAttribute) {
  // Removes CH2 of kB. The loop below checks only the instances that remain.
  Record(kB).instances[2].reset();
  EXPECT_EQ(Zor_InvalidateAllAttributes(vi_), VI_SUCCESS);
  for (auto& record : Data(vi_).attributes) {
    // Records flagged not supported keep all their bits. Every other instance is cleared.
    const bool unsupported = (record->flags & ZOR_VAL_NOT_SUPPORTED) != 0;
    for (auto& instance : record->instances) {
      if (instance) {
        EXPECT_EQ(StateOf(*instance), unsupported ? kAllStateBits : kAfterInvalidation) << record->id;
      }
    }
  }
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
  // With a bad handle the failure can only be recorded on the thread.
  EXPECT_EQ(Zor_InvalidateAllAttributes(kNoSuchSession), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

// Invalidating everything passes over an attribute marked not supported, so what counts is the
// mark at the moment of the invalidation, however often it changes afterwards.
TEST_F(InvalidationTest, InvalidatingEveryAttributeHonoursTheMarkOfItsMoment) {
  enum Step { kMark, kUnmark, kInvalidateAll };
  const struct Case {
    const char* what;
    std::vector<Step> steps;
    std::uint8_t expected;
  } cases[] = {
      {"marked while invalidated", {kMark, kInvalidateAll, kUnmark}, kAllStateBits},
      {"marked after", {kInvalidateAll, kMark, kUnmark}, kAfterInvalidation},
      {"unmarked before", {kMark, kUnmark, kInvalidateAll}, kAfterInvalidation},
      {"invalidated twice around a mark", {kInvalidateAll, kMark, kInvalidateAll, kUnmark}, kAfterInvalidation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MarkAll(kAllStateBits);
    for (const Step step : c.steps) {
      // Marking sets kC's flags to ZOR_VAL_NOT_SUPPORTED, and unmarking sets them back to 0, the
      // flags kC was created with.
      const ViInt32 mark = step == kMark ? ZOR_VAL_NOT_SUPPORTED : 0;
      EXPECT_EQ(step == kInvalidateAll ? Zor_InvalidateAllAttributes(vi_) : Zor_SetAttributeFlags(vi_, kC, mark),
                VI_SUCCESS);
    }
    EXPECT_EQ(States(kC), std::vector<int>{c.expected});
    // kF is invalidated by every kInvalidateAll step, so it ends cleared in each case.
    EXPECT_EQ(States(kF), std::vector<int>{kAfterInvalidation}) << "an attribute never marked";
  }
}

TEST_F(InvalidationTest, IsCachedLooksAtFlagsStateAndSource) {
  struct Case {
    ViInt32 flags;
    std::uint8_t state;
    ViInt32 source;
    ViBoolean expected;
  };
  // Traces: a valid cache bit is enough whatever the source. Without that bit the answer is
  // VI_FALSE even with every other bit set. ZOR_VAL_NEVER_CACHE always gives VI_FALSE.
  // ZOR_VAL_INSTRUMENT_COERCES gives VI_FALSE only when the value came from a write, because a
  // read value is what the instrument actually holds.
  const Case cases[] = {
      {0, kCacheValid, kSourceRead, VI_TRUE},
      {0, kCacheValid, kSourceWritten, VI_TRUE},
      {0, kCacheValid, kSourceDefault, VI_TRUE},
      {0, kAllStateBits & ~kCacheValid, kSourceRead, VI_FALSE},
      {ZOR_VAL_NEVER_CACHE, kAllStateBits, kSourceRead, VI_FALSE},
      {ZOR_VAL_INSTRUMENT_COERCES, kCacheValid, kSourceWritten, VI_FALSE},
      {ZOR_VAL_INSTRUMENT_COERCES, kCacheValid, kSourceRead, VI_TRUE},
  };
  // The session's cache switch is not consulted.
  Data(vi_).cacheEnabled = VI_FALSE;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << int{c.state} << " " << c.source);
    // The record's flags are overwritten directly, so each case sees only its own flags.
    Record(kA).flags = c.flags;
    SetStateOf(kA, 2, c.state);
    Record(kA).instances[2]->source = c.source;
    // 99 is neither VI_TRUE nor VI_FALSE, so the assertion below fails unless the call writes its
    // output.
    ViBoolean cached = 99;
    EXPECT_EQ(Zor_AttributeIsCached(vi_, "CH2", kA, &cached), VI_SUCCESS);
    EXPECT_EQ(cached, c.expected);
  }
}

TEST_F(InvalidationTest, IsCachedFailures) {
  struct Case {
    ViSession vi;
    const char* repCapName;
    ViAttr id;
    bool output;
    ViStatus expected;
    const char* elaboration;
  };
  // A null output is refused with ZOR_ERROR_INVALID_PARAMETER and named in the elaboration. An
  // unknown id records an empty elaboration. A null elaboration marks the bad-session case, where
  // no session record can be read.
  const Case cases[] = {
      {vi_, "CH1", kA, false, ZOR_ERROR_INVALID_PARAMETER, "Attribute: A, Channel: CH1"},
      {vi_, nullptr, kA, true, ZOR_ERROR_REPCAP_NAME_REQUIRED, "Attribute: A"},
      {vi_, "CH1", kD, true, ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED, "Attribute: D, Channel: CH1"},
      {vi_, nullptr, kUnknown, true, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN, ""},
      {kNoSuchSession, nullptr, kA, true, ZOR_ERROR_INVALID_SESSION_HANDLE, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ViBoolean cached = VI_TRUE;
    EXPECT_EQ(Zor_AttributeIsCached(c.vi, c.repCapName, c.id, c.output ? &cached : nullptr), c.expected);
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, c.expected);
    // The session record is taken only where the case expects one.
    if (c.elaboration != nullptr) {
      const ErrorInfo recorded = TakeErrorInfo(c.vi);
      EXPECT_EQ(recorded.primary, c.expected);
      EXPECT_EQ(recorded.elaboration, c.elaboration);
    }
  }
}

TEST_F(InvalidationTest, SetByUserMarksAndInvalidation) {
  SetStateOf(kA, 1, kSetByUser | kEverSetByUser | kCacheValid);
  SetStateOf(kA, 2, 0);
  EXPECT_EQ(Zor_AttributeWasSetByUser(vi_, "CH1", kA), VI_TRUE);
  // CH1 carries both marks, and CH2, set to 0, carries neither.
  EXPECT_EQ(Zor_AttributeEverSetByUser(vi_, "CH1", kA), VI_TRUE);
  EXPECT_EQ(Zor_AttributeWasSetByUser(vi_, "CH2", kA), VI_FALSE);
  EXPECT_EQ(Zor_AttributeEverSetByUser(vi_, "CH2", kA), VI_FALSE);
  // Invalidation drops the current mark but keeps the ever-set one, as the next two queries show.
  ASSERT_EQ(Zor_InvalidateAttribute(vi_, "CH1", kA), VI_SUCCESS);
  EXPECT_EQ(Zor_AttributeWasSetByUser(vi_, "CH1", kA), VI_FALSE);
  EXPECT_EQ(Zor_AttributeEverSetByUser(vi_, "CH1", kA), VI_TRUE);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(InvalidationTest, SetByUserFailuresStayOnTheThreadOnly) {
  using Query = ViBoolean (*)(ViSession, ViConstString, ViAttr);
  struct Case {
    const char* repCapName;
    ViAttr id;
    ViStatus expected;
  };
  const Case cases[] = {{nullptr, kUnknown, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN},
                        {nullptr, kA, ZOR_ERROR_REPCAP_NAME_REQUIRED},
                        {"CH1", kD, ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED}};
  // The same failure cases are run through both queries by way of a function pointer of their
  // shared signature.
  for (const Query query : {Query{&Zor_AttributeWasSetByUser}, Query{&Zor_AttributeEverSetByUser}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.expected);
      // Whatever the session held before is cleared along with the failure.
      Zor_SetErrorInfo(vi_, VI_FALSE, ZOR_WARN_NO_RESET, 0, "earlier");
      Zor_ClearErrorInfo(VI_NULL);
      // Both queries return a plain ViBoolean, so a failure reads as VI_FALSE. The status appears
      // only on the thread record, and the session record is left empty.
      EXPECT_EQ(query(vi_, c.repCapName, c.id), VI_FALSE);
      EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
      EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, c.expected);
    }
    // A bad handle also gives VI_FALSE, and its status is recorded on the thread.
    EXPECT_EQ(query(kNoSuchSession, "CH1", kA), VI_FALSE);
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
  }
}

// ---- Through the set pipeline ----

ViStatus FailingWrite(ViSession, ViSession, ViConstString, ViAttr, ViInt32) { return ZOR_ERROR_INVALID_VALUE; }

TEST_F(InvalidationTest, SetsApplyTheListBeforeWriting) {
  // Starts from no bits at all, so the first set of kA really writes.
  MarkAll(0);
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kB, VI_FALSE), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, kA, kC, VI_TRUE), VI_SUCCESS);
  const int cleared = kAfterInvalidation;
  const int all = kAllStateBits;
  // One instance set step after step; each step starts with the targets fully marked.
  struct Step {
    const char* what;
    bool invalidateFirst;  // clears the written instance's own set-by-user mark
    ViInt32 optionFlags;
    ViInt32 value;
    bool failingWrite;
    ViStatus expected;
    bool invalidates;
    ViBoolean cachedAfter;
    ViBoolean setByUserAfter;
  };
  // Traces: the list is applied only when a write happens. Repeating 5 and a cache-only set leave
  // the targets marked. The failing write still clears them, because applying comes before
  // writing, and it leaves kA's cache invalid. After invalidateFirst, a set with
  // ZOR_VAL_NOT_SET_BY_USER writes without restoring the current mark. The ever-set mark stays
  // VI_TRUE throughout.
  const Step steps[] = {
      {"first write", false, 0, 5, false, VI_SUCCESS, true, VI_TRUE, VI_TRUE},
      {"same value again: nothing written", false, 0, 5, false, VI_SUCCESS, false, VI_TRUE, VI_TRUE},
      {"cache only", false, ZOR_VAL_CACHE_ONLY, 6, false, VI_SUCCESS, false, VI_TRUE, VI_TRUE},
      {"not set by user", true, ZOR_VAL_NOT_SET_BY_USER, 7, false, VI_SUCCESS, true, VI_TRUE, VI_FALSE},
      {"failing write", false, 0, 8, true, ZOR_ERROR_INVALID_VALUE, true, VI_FALSE, VI_FALSE},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // Restores all bits on every kB instance and on kC's one instance, so each step's effect on
    // them can be seen.
    for (auto& instance : Record(kB).instances) SetState(*instance, kAllStateBits);
    SetStateOf(kC, 1, kAllStateBits);
    if (step.invalidateFirst) {
      ASSERT_EQ(Zor_InvalidateAttribute(vi_, "CH2", kA), VI_SUCCESS);
    }
    // Each step chooses whether kA gets the failing write callback or none at all.
    ASSERT_EQ(Zor_SetAttrWriteCallbackViInt32(vi_, kA, step.failingWrite ? &FailingWrite : nullptr), VI_SUCCESS);
    EXPECT_EQ(Zor_SetAttributeViInt32(vi_, "CH2", kA, step.optionFlags, step.value), step.expected);
    // Only CH2 of kB can be cleared because its entry has the flag VI_FALSE. kC is cleared as a
    // whole.
    EXPECT_EQ(States(kB), (std::vector<int>{all, step.invalidates ? cleared : all, all}));
    EXPECT_EQ(States(kC), std::vector<int>{step.invalidates ? cleared : all});
    ViBoolean cached = VI_FALSE;
    EXPECT_EQ(Zor_AttributeIsCached(vi_, "CH2", kA, &cached), VI_SUCCESS);
    EXPECT_EQ(cached, step.cachedAfter);
    EXPECT_EQ(Zor_AttributeWasSetByUser(vi_, "CH2", kA), step.setByUserAfter);
    EXPECT_EQ(Zor_AttributeEverSetByUser(vi_, "CH2", kA), VI_TRUE);
    // Both records are emptied so that the failing step's error does not carry over into the next
    // step.
    Zor_ClearErrorInfo(vi_);
    Zor_ClearErrorInfo(VI_NULL);
  }
}

TEST_F(InvalidationTest, AValueTheInstrumentMayCoerceIsNotCachedAfterAWrite) {
  Record(kC).flags |= ZOR_VAL_INSTRUMENT_COERCES;
  MarkAll(0);
  // The write succeeds and sets the user marks, but a written value of a coercing attribute does
  // not count as cached.
  ASSERT_EQ(Zor_SetAttributeViInt32(vi_, nullptr, kC, 0, 3), VI_SUCCESS);
  ViBoolean cached = VI_TRUE;
  EXPECT_EQ(Zor_AttributeIsCached(vi_, nullptr, kC, &cached), VI_SUCCESS);
  EXPECT_EQ(cached, VI_FALSE);
  EXPECT_EQ(Zor_AttributeEverSetByUser(vi_, nullptr, kC), VI_TRUE);
}

}  // namespace
}  // namespace zor::test
