// The default check, coerce and compare callbacks, and the value helpers.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "attribute/invalidation.h"
#include "engine_test_support.h"

namespace zor::test {
namespace {

constexpr ViReal64 kNaN = std::numeric_limits<ViReal64>::quiet_NaN();
constexpr ViReal64 kInf = std::numeric_limits<ViReal64>::infinity();
// These IDs lie in a range the fixture registers itself; kUnknown is never registered.
constexpr ViAttr kFree = 1200101;      // ViReal64 without a table
constexpr ViAttr kStep = 1200102;      // ViReal64 over a coerced table
constexpr ViAttr kCount = 1200103;     // ViInt32 over a ranged table
constexpr ViAttr kSamples = 1200104;   // ViInt64 over a coerced table
constexpr ViAttr kEnabled = 1200105;   // ViBoolean
constexpr ViAttr kUnknown = 1299999;

// Coerced rows: [0, 0.5] becomes 0.1 and [0.5, 1.0] becomes 1.0; the shared bound 0.5 tests which
// row wins.
RangeTableEntry gStepRows[] = {
    {0.0, 0.5, 0.1, nullptr, 0}, {0.5, 1.0, 1.0, nullptr, 1}, ZOR_RANGE_TABLE_LAST_ENTRY};
// Coerced table with both a minimum and a maximum.
RangeTable gStepTable = {ZOR_RANGE_COERCED, VI_TRUE, VI_TRUE, nullptr, gStepRows};

// A single ranged row from 1 to 10, used through doubles for a ViInt32 attribute.
RangeTableEntry gCountRows[] = {{1.0, 10.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
RangeTable gCountTable = {ZOR_RANGE_RANGED, VI_TRUE, VI_TRUE, nullptr, gCountRows};

class DefaultCallbackTest : public EngineTest {
 protected:
  // Registers five attributes: a ViReal64 without a table, two with static tables, a ViInt64 with
  // a table built at run time, and a boolean.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_STATUS(Zor_AddAttributeViReal64(vi_, kFree, "Free", 0.0, 0, nullptr, nullptr, nullptr, 0),
                  VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViReal64(vi_, kStep, "Step", 0.0, 0, nullptr, nullptr,
                                           &gStepTable, 0),
                  VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViInt32(vi_, kCount, "Count", 1, 0, nullptr, nullptr, &gCountTable),
                  VI_SUCCESS);
    // Room for three rows; two are filled below.
    ASSERT_STATUS(Zor_RangeTableNew(vi_, 3, ZOR_RANGE_COERCED, VI_TRUE, VI_TRUE, &samplesTable_),
                  VI_SUCCESS);
    // Row 0 takes [1, kBig] to kBig + 1; row 1 takes [-kBig, 0] to -5.
    ASSERT_STATUS(Zor_SetRangeTableEntryViInt64(samplesTable_, 0, 1, kBig, kBig + 1, nullptr, 0),
                  VI_SUCCESS);
    ASSERT_STATUS(Zor_SetRangeTableEntryViInt64(samplesTable_, 1, -kBig, 0, -5, nullptr, 0),
                  VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViInt64(vi_, kSamples, "Samples", 1, 0, nullptr, nullptr,
                                          samplesTable_),
                  VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViBoolean(vi_, kEnabled, "Enabled", VI_FALSE, 0, nullptr, nullptr),
                  VI_SUCCESS);
    // Setup must leave no recorded error, since tests read the record to see what a call added.
    ClearErrors();
  }

  // 2^60 + 1: doubles near 2^60 are 256 apart, so kBig and kBig + 1 both round to 2^60; only exact
  // integer comparison can tell them apart.
  static constexpr ViInt64 kBig = (ViInt64{1} << 60) + 1;
  RangeTablePtr samplesTable_ = nullptr;
};

TEST_F(DefaultCallbackTest, WithoutATableEveryValuePassesUnchanged) {
  // Without a table, infinities and NaN pass too; bit comparison is used because NaN never equals
  // itself.
  for (ViReal64 value : {0.0, -1e300, kInf, -kInf, kNaN}) {
    EXPECT_EQ(Zor_DefaultCheckCallbackViReal64(vi_, nullptr, kFree, value), VI_SUCCESS);
    ViReal64 coerced = 42.0;
    EXPECT_EQ(Zor_DefaultCoerceCallbackViReal64(vi_, nullptr, kFree, value, &coerced), VI_SUCCESS);
    EXPECT_EQ(Bits(coerced), Bits(value));
  }
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(DefaultCallbackTest, CoercedTableReplacesByTheFirstContainingRow) {
  struct Case {
    ViReal64 value;
    ViStatus expected;
    ViReal64 coerced;  // -1: output untouched
  };
  // Values outside both rows leave the output at -1; 0.5 lies on both rows, so the first row's 0.1
  // wins.
  const Case cases[] = {
      {0.0, VI_SUCCESS, 0.1},
      {0.5, VI_SUCCESS, 0.1},  // on both rows: the first wins
      {0.7, VI_SUCCESS, 1.0},
      {1.0, VI_SUCCESS, 1.0},
      {1.2, ZOR_ERROR_INVALID_VALUE, -1.0},
      {-0.1, ZOR_ERROR_INVALID_VALUE, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Zor_DefaultCheckCallbackViReal64(vi_, nullptr, kStep, c.value), c.expected);
    ViReal64 coerced = -1.0;
    EXPECT_EQ(Zor_DefaultCoerceCallbackViReal64(vi_, nullptr, kStep, c.value, &coerced),
              c.expected);
    EXPECT_EQ(coerced, c.coerced);
    // A refused value is recorded on the session as well as on the thread.
    EXPECT_EQ(TakeErrorInfo(vi_).primary, c.expected);
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, c.expected);
  }
}

TEST_F(DefaultCallbackTest, Int32UsesTheTableInDoubles) {
  struct Case {
    ViInt32 value;
    ViStatus expected;
  };
  // Both ends of the [1, 10] row are inside; 0 and 11 fall outside.
  const Case cases[] = {{1, VI_SUCCESS}, {10, VI_SUCCESS}, {11, ZOR_ERROR_INVALID_VALUE},
                        {0, ZOR_ERROR_INVALID_VALUE}};
  for (const Case& c : cases) {
    EXPECT_EQ(Zor_DefaultCheckCallbackViInt32(vi_, nullptr, kCount, c.value), c.expected)
        << c.value;
    ViInt32 coerced = -1;
    // A ranged table does not coerce, and does not refuse in the coerce step either.
    EXPECT_EQ(Zor_DefaultCoerceCallbackViInt32(vi_, nullptr, kCount, c.value, &coerced),
              VI_SUCCESS);
    // The coerce step copies the value through even when the check refuses it.
    EXPECT_EQ(coerced, c.value);
  }
}

TEST_F(DefaultCallbackTest, Int32CoercionTruncatesTowardZero) {
  // Coerced values 2.5 and -2.5 truncate toward zero to 2 and -2; 9 lies in no row, so it is
  // refused and the output keeps 77.
  static RangeTableEntry rows[] = {{0.0, 5.0, 2.5, nullptr, 0},
                                   {-5.0, -1.0, -2.5, nullptr, 0},
                                   ZOR_RANGE_TABLE_LAST_ENTRY};
  RangeTable table{ZOR_RANGE_COERCED, 0, 0, nullptr, rows};
  // The stored table replaces the one given at registration for later calls.
  ASSERT_EQ(Zor_SetStoredRangeTablePtr(vi_, kCount, &table), VI_SUCCESS);
  ViInt32 coerced = 0;
  EXPECT_EQ(Zor_DefaultCoerceCallbackViInt32(vi_, nullptr, kCount, 4, &coerced), VI_SUCCESS);
  EXPECT_EQ(coerced, 2);
  EXPECT_EQ(Zor_DefaultCoerceCallbackViInt32(vi_, nullptr, kCount, -3, &coerced), VI_SUCCESS);
  EXPECT_EQ(coerced, -2);
  coerced = 77;
  EXPECT_EQ(Zor_DefaultCoerceCallbackViInt32(vi_, nullptr, kCount, 9, &coerced),
            ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(coerced, 77);
}

TEST_F(DefaultCallbackTest, Int64ComparesExactly) {
  struct Case {
    ViInt64 value;
    ViStatus expected;
    ViInt64 coerced;  // 0: output untouched
  };
  // kBig is inside row 0 and becomes kBig + 1; kBig + 1 is one past that row, and -kBig - 1 one
  // below row 1.
  const Case cases[] = {
      {kBig, VI_SUCCESS, kBig + 1},
      {kBig + 1, ZOR_ERROR_INVALID_VALUE, 0},  // one past the bound, not lost in rounding
      {0, VI_SUCCESS, -5},
      {-kBig - 1, ZOR_ERROR_INVALID_VALUE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Zor_DefaultCheckCallbackViInt64(vi_, nullptr, kSamples, c.value), c.expected);
    ViInt64 coerced = 0;
    EXPECT_EQ(Zor_DefaultCoerceCallbackViInt64(vi_, nullptr, kSamples, c.value, &coerced),
              c.expected);
    EXPECT_EQ(coerced, c.coerced);
  }
}

TEST_F(DefaultCallbackTest, TableProblemsAreRecordedWithTheAttribute) {
  // Pointing at the end row leaves a table with no rows, which is refused as invalid.
  RangeTable invalid{ZOR_RANGE_COERCED, 0, 0, nullptr, gStepRows + 2};  // starts at the end row
  ASSERT_EQ(Zor_SetStoredRangeTablePtr(vi_, kStep, &invalid), VI_SUCCESS);
  EXPECT_EQ(Zor_DefaultCheckCallbackViReal64(vi_, nullptr, kStep, 0.5),
            ZOR_ERROR_INVALID_RANGE_TABLE);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_INVALID_RANGE_TABLE);
  ViReal64 coerced = 3.0;
  EXPECT_EQ(Zor_DefaultCoerceCallbackViReal64(vi_, nullptr, kStep, 0.5, &coerced),
            ZOR_ERROR_INVALID_RANGE_TABLE);
  EXPECT_EQ(coerced, 3.0);
  ClearErrors();

  // A failing lookup of the table itself carries the attribute elaboration.
  EXPECT_EQ(Zor_DefaultCheckCallbackViReal64(vi_, "CH1", kStep, 0.5),
            ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED);
  const ErrorInfo error = TakeErrorInfo(vi_);
  EXPECT_EQ(error.primary, ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED);
  EXPECT_EQ(error.elaboration, "Attribute: Step, Channel: CH1");
  ViInt64 coerced64 = 9;
  EXPECT_EQ(Zor_DefaultCoerceCallbackViInt64(vi_, nullptr, kUnknown, 1, &coerced64),
            ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  // An unknown attribute leaves the output untouched.
  EXPECT_EQ(coerced64, 9);
}

// Any warning code serves; the test checks that it is passed on unchanged.
const ViStatus kWarning = ZOR_WARN_RESET_UNSUPPORTED;
// Supplies the [1, 10] ranged table together with a warning, so the default callbacks must keep
// the table and the warning.
ViStatus WarningTableCallback(ViSession, ViConstString, ViAttr, RangeTablePtr* rangeTable) {
  *rangeTable = &gCountTable;
  return kWarning;
}

TEST_F(DefaultCallbackTest, ATableCallbackWarningTravelsThrough) {
  ASSERT_EQ(Zor_SetAttrRangeTableCallback(vi_, kCount, WarningTableCallback), VI_SUCCESS);
  EXPECT_EQ(Zor_DefaultCheckCallbackViInt32(vi_, nullptr, kCount, 5), kWarning);
  ViInt32 coerced = 0;
  // 5 lies inside, so the table callback's warning becomes the result.
  EXPECT_EQ(Zor_DefaultCoerceCallbackViInt32(vi_, nullptr, kCount, 5, &coerced), kWarning);
  EXPECT_EQ(coerced, 5);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, kWarning);
  // An error of the lookup outranks the warning.
  EXPECT_EQ(Zor_DefaultCheckCallbackViInt32(vi_, nullptr, kCount, 50), ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_INVALID_VALUE);
}

TEST_F(DefaultCallbackTest, BooleanCoercionIsZeroOrOne) {
  struct Case {
    ViBoolean value;
    ViBoolean expected;
  };
  // Any nonzero value becomes 1, up to 0xFFFF.
  const Case cases[] = {{0, 0}, {1, 1}, {5, 1}, {0xFFFF, 1}};
  for (const Case& c : cases) {
    ViBoolean coerced = 9;
    EXPECT_EQ(Zor_DefaultCoerceCallbackViBoolean(vi_, nullptr, kEnabled, c.value, &coerced),
              VI_SUCCESS);
    EXPECT_EQ(coerced, c.expected) << c.value;
    ViBoolean inPlace = c.value;
    EXPECT_EQ(Zor_CoerceBoolean(&inPlace), VI_SUCCESS);
    EXPECT_EQ(inPlace, c.expected) << c.value;
  }
  EXPECT_EQ(Zor_CoerceBoolean(nullptr), ZOR_ERROR_INVALID_PARAMETER);
  // A null pointer into the helper is refused without recording anything.
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);  // nothing recorded
}

// ---- Comparison ----

TEST(CompareWithPrecisionTest, ComparesToTheGivenDigits) {
  struct Case {
    ViInt32 digits;
    ViReal64 a;
    ViReal64 b;
    ViInt32 expected;
  };
  // Cases with 3 digits: 100.9 is 0.9% from 100 and counts as equal; 102 is 2% away and gives -1.
  // Near zero the operand order matters: 0 against 1e-14 is equal, while 1e-14 against 0 gives 1.
  // NaN on either side gives 1, and two infinities are equal.
  const Case cases[] = {
      {0, 2.0000000000001, 2.0, 0},  // 0 means 14
      {0, 2.000000000001, 2.0, 1},
      {1, 1.0, 1.9, 0},
      {1, 1.0, 2.0, -1},
      {14, 0.0, 1e-14, 0},
      {14, 1e-14, 0.0, 1},
      {14, kNaN, 1.0, 1},
      {14, 1.0, kNaN, 1},
      {14, kInf, kInf, 0},
      {3, 100.0, 100.9, 0},  // 3 digits: relative differences below 1e-2 are equal
      {3, 100.0, 102.0, -1},
  };
  for (const Case& c : cases) {
    ViInt32 result = 99;
    EXPECT_EQ(Zor_CompareWithPrecision(c.digits, c.a, c.b, &result), VI_SUCCESS);
    EXPECT_EQ(result, c.expected) << c.digits << ": " << c.a << " vs " << c.b;
  }
}

TEST(CompareWithPrecisionTest, DigitsOutsideOneToFourteenAreRefusedOnTheThread) {
  // 0 is accepted (it means 14), but 15, -1 and 100 are refused with the output untouched.
  for (ViInt32 digits : {15, -1, 100}) {
    ViInt32 result = 99;
    EXPECT_EQ(Zor_CompareWithPrecision(digits, 1.0, 2.0, &result), ZOR_ERROR_INVALID_VALUE);
    EXPECT_EQ(result, 99);
    const ErrorInfo error = TakeErrorInfo(VI_NULL);
    EXPECT_EQ(error.primary, ZOR_ERROR_INVALID_VALUE);
    EXPECT_EQ(error.elaboration, "Comparison precision must be from 1 to 14");
  }
}

TEST_F(DefaultCallbackTest, CompareCallbackUsesTheAttributePrecision) {
  ViInt32 result = 99;
  EXPECT_EQ(Zor_DefaultCompareCallbackViReal64(vi_, nullptr, kFree, 1.0, 1.5, &result),
            VI_SUCCESS);
  // At the default precision 1.0 and 1.5 differ, giving -1.
  EXPECT_EQ(result, -1);
  ASSERT_EQ(Zor_SetAttrComparePrecision(vi_, kFree, 1), VI_SUCCESS);
  // The channel name is not checked here, unlike the check callback earlier; only the precision
  // set just above decides.
  EXPECT_EQ(Zor_DefaultCompareCallbackViReal64(vi_, "ignored", kFree, 1.0, 1.5, &result),
            VI_SUCCESS);
  EXPECT_EQ(result, 0);

  result = 99;
  EXPECT_EQ(Zor_DefaultCompareCallbackViReal64(vi_, nullptr, kUnknown, 1.0, 1.0, &result),
            ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  // An unknown attribute leaves the result at 99 and is recorded on the session.
  EXPECT_EQ(result, 99);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
}

// ---- Minimum and maximum ----

class MinMaxTest : public DefaultCallbackTest {
 protected:
  // Replaces the attribute's stored table for one test; the table must outlive its use.
  void UseTable(ViAttr attributeId, RangeTable* table) {
    ASSERT_EQ(Zor_SetStoredRangeTablePtr(vi_, attributeId, table), VI_SUCCESS);
  }
};

TEST_F(MinMaxTest, ScansTheCandidatesOfEachTableType) {
  static RangeTableEntry discrete[] = {{5.0, 0.0, 0.0, nullptr, 0},
                                       {1.0, 0.0, 0.0, nullptr, 0},
                                       {3.0, 0.0, 0.0, nullptr, 0},
                                       ZOR_RANGE_TABLE_LAST_ENTRY};
  static RangeTableEntry ranged[] = {
      {2.0, 4.0, 0.0, nullptr, 0}, {-1.0, 3.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
  struct Case {
    ViInt32 type;
    RangeTableEntry* rows;
    ViReal64 min;
    ViReal64 max;
  };
  const Case cases[] = {
      {ZOR_RANGE_DISCRETE, discrete, 1.0, 5.0},
      {ZOR_RANGE_RANGED, ranged, -1.0, 4.0},
      {ZOR_RANGE_COERCED, gStepRows, 0.1, 1.0},  // coerced values, not interval bounds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RangeTable table{c.type, 3, 1, nullptr, c.rows};  // 3 counts as true, reported as 1
    UseTable(kFree, &table);
    ViReal64 min = 0;
    ViReal64 max = 0;
    ViBoolean hasMin = 9;
    ViBoolean hasMax = 9;
    EXPECT_EQ(Zor_GetAttrMinMaxViReal64(vi_, nullptr, kFree, &min, &max, &hasMin, &hasMax),
              VI_SUCCESS);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
    EXPECT_EQ(hasMin, VI_TRUE);
    EXPECT_EQ(hasMax, VI_TRUE);
  }
}

TEST_F(MinMaxTest, OnlyDefinedBoundsAreReported) {
  static RangeTableEntry rows[] = {{5.0, 0.0, 0.0, nullptr, 0},
                                   {1.0, 0.0, 0.0, nullptr, 0},
                                   {3.0, 0.0, 0.0, nullptr, 0},
                                   ZOR_RANGE_TABLE_LAST_ENTRY};
  // No minimum is defined, so min keeps -7.0 and hasMin reports false; the maximum 5.0 is still
  // reported.
  RangeTable table{ZOR_RANGE_DISCRETE, VI_FALSE, VI_TRUE, nullptr, rows};
  UseTable(kFree, &table);
  ViReal64 min = -7.0;
  ViReal64 max = -7.0;
  ViBoolean hasMin = 9;
  EXPECT_EQ(Zor_GetAttrMinMaxViReal64(vi_, nullptr, kFree, &min, &max, &hasMin, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(min, -7.0);
  EXPECT_EQ(max, 5.0);
  EXPECT_EQ(hasMin, VI_FALSE);
  // Every output may be null.
  EXPECT_EQ(Zor_GetAttrMinMaxViReal64(vi_, nullptr, kFree, nullptr, nullptr, nullptr, nullptr),
            VI_SUCCESS);
}

TEST_F(MinMaxTest, IntegerFamilies) {
  // 0.5 and 9.9 truncate toward zero to 0 and 9 for ViInt32.
  static RangeTableEntry rows[] = {{0.5, 9.9, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
  RangeTable table{ZOR_RANGE_RANGED, VI_TRUE, VI_TRUE, nullptr, rows};
  UseTable(kCount, &table);
  ViInt32 min = -1;
  ViInt32 max = -1;
  EXPECT_EQ(Zor_GetAttrMinMaxViInt32(vi_, nullptr, kCount, &min, &max, nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(min, 0);  // truncated toward zero
  EXPECT_EQ(max, 9);

  ViInt64 min64 = 0;
  ViInt64 max64 = 0;
  // The run-time ViInt64 table from setup gives exact results: -5 and kBig + 1, with no rounding
  // through doubles.
  EXPECT_EQ(Zor_GetAttrMinMaxViInt64(vi_, nullptr, kSamples, &min64, &max64, nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(min64, -5);  // coerced values of the two rows
  EXPECT_EQ(max64, kBig + 1);
}

// Unlike the check and coerce callbacks, min/max returns success even though the table callback's
// warning is recorded.
TEST_F(MinMaxTest, ATableCallbackWarningIsRecordedButNotReturned) {
  ASSERT_EQ(Zor_SetAttrRangeTableCallback(vi_, kCount, WarningTableCallback), VI_SUCCESS);
  ViInt32 min = 0;
  ViInt32 max = 0;
  EXPECT_EQ(Zor_GetAttrMinMaxViInt32(vi_, nullptr, kCount, &min, &max, nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 10);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, kWarning);
}

TEST_F(MinMaxTest, ANaNCandidateReplacesNothing) {
  // The NaN row is skipped because no comparison with NaN holds, so the minimum and maximum come
  // from 2.0 and 1.0.
  static RangeTableEntry rows[] = {{2.0, 0.0, 0.0, nullptr, 0},
                                   {kNaN, 0.0, 0.0, nullptr, 0},
                                   {1.0, 0.0, 0.0, nullptr, 0},
                                   ZOR_RANGE_TABLE_LAST_ENTRY};
  RangeTable table{ZOR_RANGE_DISCRETE, VI_TRUE, VI_TRUE, nullptr, rows};
  UseTable(kFree, &table);
  ViReal64 min = 0;
  ViReal64 max = 0;
  EXPECT_EQ(Zor_GetAttrMinMaxViReal64(vi_, nullptr, kFree, &min, &max, nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(min, 1.0);
  EXPECT_EQ(max, 2.0);
}

TEST_F(MinMaxTest, FailuresAreRecordedOnTheSession) {
  // A table holding only the end row is invalid; kFree has no table at all, which gives a
  // different error.
  static RangeTableEntry noRows[] = {ZOR_RANGE_TABLE_LAST_ENTRY};
  RangeTable invalid{ZOR_RANGE_DISCRETE, VI_TRUE, VI_TRUE, nullptr, noRows};
  UseTable(kStep, &invalid);
  struct Case {
    ViSession vi;
    ViAttr attributeId;
    ViStatus expected;
  };
  const Case cases[] = {
      {vi_, kFree, ZOR_ERROR_NO_RANGE_TABLE},
      {vi_, kStep, ZOR_ERROR_INVALID_RANGE_TABLE},
      {vi_, kUnknown, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN},
      {kNoSuchSession, kFree, ZOR_ERROR_INVALID_SESSION_HANDLE},
  };
  for (const Case& c : cases) {
    ViReal64 min = 4.0;
    ViReal64 max = 4.0;
    ViBoolean hasMin = 9;
    // On every failure each output keeps its value, including hasMin.
    EXPECT_EQ(Zor_GetAttrMinMaxViReal64(c.vi, nullptr, c.attributeId, &min, &max, &hasMin,
                                        nullptr),
              c.expected);
    EXPECT_EQ(min, 4.0);
    EXPECT_EQ(max, 4.0);
    EXPECT_EQ(hasMin, 9);
    // A dead session can only be recorded on the thread.
    EXPECT_EQ(TakeErrorInfo(c.vi == vi_ ? vi_ : VI_NULL).primary, c.expected);
    ClearErrors();
  }
  // The failed lock was not released: the session still works as before.
  ViInt32 min = 0;
  // After each failure the session still serves a later call normally.
  EXPECT_EQ(Zor_GetAttrMinMaxViInt32(vi_, nullptr, kCount, &min, nullptr, nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(min, 1);
}

// ---- Coerced value of a prospective set ----

struct WriteProbe {
  // Counts calls of the write callback, which must stay at zero.
  int writes = 0;
  int checks = 0;
  ViStatus checkAnswer = VI_SUCCESS;
  ViStatus coerceAnswer = VI_SUCCESS;
  std::string repCapName;
};
// Global because the callbacks are plain function pointers with fixed signatures.
WriteProbe gWrites;

ViStatus CountingWrite(ViSession, ViSession, ViConstString, ViAttr, ViInt32) {
  ++gWrites.writes;
  return VI_SUCCESS;
}
ViStatus ProbeCheck(ViSession, ViConstString repCapName, ViAttr, ViReal64) {
  ++gWrites.checks;
  // Stores the channel name as the check received it, after the engine resolved it.
  gWrites.repCapName = repCapName != nullptr ? repCapName : "(null)";
  return gWrites.checkAnswer;
}
ViStatus DoublingCoerce(ViSession, ViConstString, ViAttr, ViReal64 value, ViReal64* coerced) {
  // Warnings are non-negative, so the value is doubled on success or warning; an error leaves the
  // output as it was.
  if (gWrites.coerceAnswer >= VI_SUCCESS) *coerced = value * 2.0;
  return gWrites.coerceAnswer;
}

class CoercedValueTest : public DefaultCallbackTest {
 protected:
  void SetUp() override {
    DefaultCallbackTest::SetUp();
    // Fresh counters and answers for every test.
    gWrites = WriteProbe{};
  }
};

TEST_F(CoercedValueTest, RunsCheckAndCoerceWithoutTouchingTheCache) {
  // A write callback is installed only to detect any write.
  ASSERT_EQ(Zor_SetAttrWriteCallbackViInt32(vi_, kCount, CountingWrite), VI_SUCCESS);
  static RangeTableEntry rows[] = {{1.0, 10.0, 7.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
  RangeTable table{ZOR_RANGE_COERCED, 0, 0, nullptr, rows};
  ASSERT_EQ(Zor_SetStoredRangeTablePtr(vi_, kCount, &table), VI_SUCCESS);
  ViInt32 coerced = 0;
  // 3 lies in the row [1, 10], whose coerced value is 7.
  EXPECT_EQ(Zor_GetCoercedValViInt32(vi_, nullptr, kCount, 3, &coerced), VI_SUCCESS);
  EXPECT_EQ(coerced, 7);
  EXPECT_EQ(gWrites.writes, 0);
  SessionData* data = nullptr;
  ASSERT_EQ(LookupSession(vi_, &data), VI_SUCCESS);
  // The attribute is not repeated, so its single instance is at index 1; its value is still the
  // default 1 and its state 0.
  const AttributeInstance& instance = *FindOwnAttribute(*data, kCount)->instances[1];
  EXPECT_EQ(instance.currentValue.i32(), 1);  // still the default, never written or cached
  EXPECT_EQ(StateOf(instance), 0);

  coerced = -1;
  // 11 lies in no row: refused, and the output keeps -1.
  EXPECT_EQ(Zor_GetCoercedValViInt32(vi_, nullptr, kCount, 11, &coerced),
            ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(coerced, -1);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_INVALID_VALUE);
}

TEST_F(CoercedValueTest, RefusesOtherTypesReadOnlyAttributesAndDeadSessions) {
  ASSERT_EQ(Zor_AddAttributeViReal64(vi_, 1200120, "Locked", 0.0, ZOR_VAL_NOT_WRITABLE, nullptr,
                                     nullptr, nullptr, 0),
            VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeViReal64(vi_, 1200121, "Private", 0.0, ZOR_VAL_NOT_USER_WRITABLE,
                                     nullptr, nullptr, nullptr, 0),
            VI_SUCCESS);
  ViReal64 real = -1;
  ViInt32 int32 = -1;
  // Before creation is complete the driver may still set read-only attributes.
  EXPECT_EQ(Zor_GetCoercedValViReal64(vi_, nullptr, 1200120, 2.0, &real), VI_SUCCESS);
  EXPECT_EQ(real, 2.0);
  // From here on, attributes that are not writable are refused.
  CompleteCreation();
  real = -1;
  struct Case {
    const char* what;
    std::function<ViStatus()> call;
    ViSession recordedOn;
    ViStatus expected;
  };
  // Mismatched types, read-only flags, unknown IDs, disallowed channel names and dead handles are
  // each refused; every error is recorded on the session, or on the thread for a dead handle.
  const Case cases[] = {
      {"Int32 on ViReal64", [&] { return Zor_GetCoercedValViInt32(vi_, nullptr, kFree, 1, &int32); }, vi_, ZOR_ERROR_TYPE_MISMATCH},
      {"Real64 on ViInt32", [&] { return Zor_GetCoercedValViReal64(vi_, nullptr, kCount, 1, &real); }, vi_, ZOR_ERROR_TYPE_MISMATCH},
      {"not writable", [&] { return Zor_GetCoercedValViReal64(vi_, nullptr, 1200120, 1, &real); }, vi_, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {"not user writable", [&] { return Zor_GetCoercedValViReal64(vi_, nullptr, 1200121, 1, &real); }, vi_, ZOR_ERROR_ATTRIBUTE_READ_ONLY},
      {"unknown", [&] { return Zor_GetCoercedValViReal64(vi_, nullptr, kUnknown, 1, &real); }, vi_, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN},
      {"name not allowed", [&] { return Zor_GetCoercedValViReal64(vi_, "CH1", kFree, 1, &real); }, vi_, ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED},
      {"dead session", [&] { return Zor_GetCoercedValViInt32(kNoSuchSession, nullptr, kCount, 1, &int32); }, VI_NULL, ZOR_ERROR_INVALID_SESSION_HANDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.expected);
    EXPECT_EQ(TakeErrorInfo(c.recordedOn).primary, c.expected);
    ClearErrors();
  }
  // None of the refused calls wrote an output.
  EXPECT_EQ(real, -1);
  EXPECT_EQ(int32, -1);
}

TEST_F(CoercedValueTest, DriverCallbacksDecideAndTheirWarningsArePassedOn) {
  // Builds two channels, Out1 and Out2, for the repeated attribute below.
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Output", "Out1,Out2"), VI_SUCCESS);
  constexpr ViAttr kGain = 1200130;
  ASSERT_EQ(Zor_AddRepeatedAttributeViReal64(vi_, "Output", kGain, "Gain", 0.0, 0, nullptr,
                                             nullptr, nullptr, 0),
            VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttrCheckCallbackViReal64(vi_, kGain, ProbeCheck), VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttrCoerceCallbackViReal64(vi_, kGain, DoublingCoerce), VI_SUCCESS);
  // The check runs even with range checking switched off.
  SessionData* data = nullptr;
  ASSERT_EQ(LookupSession(vi_, &data), VI_SUCCESS);
  data->rangeCheckEnabled = VI_FALSE;

  ViReal64 coerced = 0;
  // "out2" is resolved to the table's spelling "Out2", as the probe shows; the coerce doubles 1.5
  // to 3.0.
  EXPECT_EQ(Zor_GetCoercedValViReal64(vi_, "out2", kGain, 1.5, &coerced), VI_SUCCESS);
  EXPECT_EQ(coerced, 3.0);
  EXPECT_EQ(gWrites.checks, 1);
  EXPECT_EQ(gWrites.repCapName, "Out2");

  gWrites.checkAnswer = kWarning;
  gWrites.coerceAnswer = ZOR_WARN_SELF_TEST_UNSUPPORTED;
  // When both callbacks warn, the check's warning is returned and recorded, and the coerced value
  // is still written.
  EXPECT_EQ(Zor_GetCoercedValViReal64(vi_, "Out1", kGain, 2.0, &coerced), kWarning);
  EXPECT_EQ(coerced, 4.0);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, kWarning);

  gWrites.checkAnswer = VI_SUCCESS;
  // With the check succeeding, the coerce step's warning is returned instead.
  EXPECT_EQ(Zor_GetCoercedValViReal64(vi_, "Out1", kGain, 2.5, &coerced), ZOR_WARN_SELF_TEST_UNSUPPORTED);
  EXPECT_EQ(coerced, 5.0);
  ClearErrors();

  gWrites.coerceAnswer = ZOR_ERROR_INVALID_VALUE;
  EXPECT_EQ(Zor_GetCoercedValViReal64(vi_, "Out1", kGain, 9.0, &coerced),
            ZOR_ERROR_INVALID_VALUE);
  // A failing coerce leaves the output at the 5.0 from the call before.
  EXPECT_EQ(coerced, 5.0);
  gWrites.checkAnswer = ZOR_ERROR_INVALID_VALUE;
  gWrites.coerceAnswer = VI_SUCCESS;
  EXPECT_EQ(Zor_GetCoercedValViReal64(vi_, "Out1", kGain, 9.0, &coerced),
            ZOR_ERROR_INVALID_VALUE);
  // A failing check also leaves the output at 5.0.
  EXPECT_EQ(coerced, 5.0);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_INVALID_VALUE);
}

// ---- Helpers without a session ----

TEST(ValueHelperTest, NumericRangeIsInclusiveAndLetsNaNThrough) {
  // An arbitrary code: the helper returns it for values out of range, not a code of its own.
  const ViStatus kCode = static_cast<ViStatus>(0xBFFC0002);
  struct Case {
    ViReal64 value;
    ViReal64 min;
    ViReal64 max;
    ViStatus expected;
  };
  // Both bounds are inclusive, so the single point [5, 5] holds 5; NaN passes, and infinity fits
  // when the maximum is infinite.
  const Case cases[] = {
      {5.0, 5.0, 5.0, VI_SUCCESS},   {5.0000001, 0.0, 5.0, kCode}, {0.0, 0.0, 5.0, VI_SUCCESS},
      {-0.1, 0.0, 5.0, kCode},       {kNaN, 0.0, 5.0, VI_SUCCESS}, {kInf, 0.0, kInf, VI_SUCCESS},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Zor_CheckNumericRange(c.value, c.min, c.max, kCode), c.expected) << c.value;
  }
  // Only 0 and 1 pass the boolean check; other nonzero values get the given code.
  EXPECT_EQ(Zor_CheckBooleanRange(0, kCode), VI_SUCCESS);
  EXPECT_EQ(Zor_CheckBooleanRange(1, kCode), VI_SUCCESS);
  EXPECT_EQ(Zor_CheckBooleanRange(2, kCode), kCode);
  EXPECT_EQ(Zor_CheckBooleanRange(0xFFFF, kCode), kCode);
}

char kDc[] = "DC";
char kAc[] = "AC";
char kAcAgain[] = "AC";
// Value 2 and the text "AC" each appear twice, so first-match order is visible; the {0, nullptr}
// row ends the table.
const StringValueEntry kCouplings[] = {
    {1, kDc}, {2, kAc}, {3, kAcAgain}, {2, kAcAgain}, {0, nullptr}};

TEST(StringValueTableTest, GivesTheFirstMatchingRow) {
  ViString text = nullptr;
  EXPECT_EQ(Zor_GetStringFromTable(kCouplings, 2, &text), VI_SUCCESS);
  // The pointer is into the table (kAc, not kAcAgain), not a copy.
  EXPECT_EQ(text, kAc);  // the table's own text, from the first row with the value
  // A null output is allowed when only the lookup's status is wanted.
  EXPECT_EQ(Zor_GetStringFromTable(kCouplings, 3, nullptr), VI_SUCCESS);
  EXPECT_EQ(Zor_GetStringFromTable(kCouplings, 0, &text), ZOR_ERROR_INVALID_VALUE);
  // 0 is the end row's value but the end row is never matched, so the lookup fails and the output
  // is cleared to null.
  EXPECT_EQ(text, nullptr);  // the end row's value is not looked at

  struct Case {
    const char* text;
    ViStatus expected;
    ViInt32 value;
  };
  // One trailing "\n" or "\r\n" is ignored; the match is otherwise exact and case-sensitive, and
  // null text is refused with the output kept at -1.
  const Case cases[] = {
      {"DC", VI_SUCCESS, 1},  {"DC\n", VI_SUCCESS, 1}, {"AC\r\n", VI_SUCCESS, 2},
      {"dc", ZOR_ERROR_INVALID_VALUE, -1}, {"D", ZOR_ERROR_INVALID_VALUE, -1},
      {nullptr, ZOR_ERROR_INVALID_VALUE, -1},
  };
  for (const Case& c : cases) {
    ViInt32 value = -1;
    EXPECT_EQ(Zor_GetValueFromTable(kCouplings, c.text, &value), c.expected);
    EXPECT_EQ(value, c.value);
  }
  // The table helpers record nothing, even on refusal.
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);  // nothing recorded
}

}  // namespace
}  // namespace zor::test
