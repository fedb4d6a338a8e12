// Range tables: building and maintaining them, their lookups, and the table of an attribute.
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "range/base/range_table.h"

namespace zor::test {
namespace {

// Quiet NaN is used to check that comparisons and lookups never report a match when NaN is
// involved. Infinity is used to check that an infinity equals itself and orders against finite
// values.
constexpr ViReal64 kNaN = std::numeric_limits<ViReal64>::quiet_NaN();
constexpr ViReal64 kInf = std::numeric_limits<ViReal64>::infinity();
// Attribute ids are registered per test in AttrRangeTableTest::SetUp. kVoltage gets no stored
// table and kLevel gets gLevelTable.
constexpr ViAttr kVoltage = 1200001;
constexpr ViAttr kLevel = 1200002;

// Blocks currently registered on a session (0 when the list does not exist).
int SessionBlockCount(ViSession vi) {
  SessionData* data = nullptr;
  // A failed session lookup counts as zero blocks, the same as a session whose block list was
  // never created. Tests compare this count before and after allocating and freeing.
  if (LookupSession(vi, &data) != VI_SUCCESS || !data->memoryBlocks) return 0;
  return data->memoryBlocks->blocks().count();
}

ViInt32 NumEntries(RangeTablePtr table) {
  // The value -99 shows whether the call wrote its output. Every use here expects success,
  // including the null-table case, which is expected to write 0.
  ViInt32 count = -99;
  EXPECT_STATUS(Zor_GetRangeTableNumEntries(table, &count), VI_SUCCESS);
  return count;
}

// ---- The two comparison helpers ----

TEST(PrecisionCompareTest, ComparesToSignificantDigitsRelativeToTheFirstValue) {
  struct Case {
    ViInt32 digits;
    ViReal64 a;
    ViReal64 b;
    int expected;
  };
  // The cases fit a tolerance of 10^(1-digits): 1e-13 for 14 digits and 1 for 1 digit. The
  // difference is divided by |a| when a is nonzero, so the order of the arguments matters, as the
  // 1e-14/0.0 pair shows. NaN on either side always gives 1, so it never compares equal.
  const Case cases[] = {
      {14, 2.0, 2.0, 0},
      {14, 2.0, 3.0, -1},
      {14, 3.0, 2.0, 1},
      {14, 2.0000000000001, 2.0, 0},  // relative difference 5e-14 is below 1e-13
      {14, 2.000000000001, 2.0, 1},   // 5e-13 is not
      {14, 2.0, 2.000000000001, -1},
      {14, 0.0, 1e-14, 0},            // a is zero: the absolute value of b counts
      {14, 1e-14, 0.0, 1},            // relative to a, the difference is 1
      {14, -1e-14, 0.0, -1},
      {1, 1.0, 1.9, 0},               // relative difference 0.9 is below 1
      {1, 1.0, 2.0, -1},
      {1, 1.0, 0.05, 0},
      {14, kNaN, 1.0, 1},
      {14, 1.0, kNaN, 1},
      {14, kNaN, kNaN, 1},
      {14, kInf, kInf, 0},
      {14, -kInf, -kInf, 0},
      {14, 1.0, kInf, -1},
      {14, kInf, 1.0, 1},
      {14, -kInf, 1.0, -1},
  };
  for (const Case& c : cases) {
    // The streamed message names the failing case, because the loop would otherwise report only
    // the expected and actual results.
    EXPECT_EQ(PrecisionCompare(c.digits, c.a, c.b), c.expected)
        << "digits " << c.digits << ", " << c.a << " vs " << c.b;
  }
}

TEST(PrecisionCompareTest, AStaleMathErrorDoesNotSpoilTheComparison) {
  // A leftover ERANGE from earlier code must not make the comparison treat its own arithmetic as
  // failed. The two values differ by 1e-15, well inside 14 digits.
  errno = ERANGE;
  EXPECT_EQ(PrecisionCompare(14, 1.0, 1.0 + 1e-15), 0);
}

// The match is exact and case-sensitive over the stored text. After the stored text, the given
// text may only end or continue with CR or LF, and anything after that terminator is ignored. A
// null stored text matches only a null given text.
TEST(MatchResponseStringTest, MatchesTheStoredTextUpToALineTerminator) {
  struct Case {
    const char* stored;
    const char* given;
    bool expected;
  };
  const Case cases[] = {
      {"VOLT", "VOLT", true},
      {"VOLT", "VOLT\n", true},
      {"VOLT", "VOLT\r\n", true},
      {"VOLT", "VOLT\rignored", true},
      {"VOLT", "VOLTAGE", false},
      {"VOLT", "VOL", false},
      {"VOLT", "volt", false},
      {"VOLT", " VOLT", false},
      {"", "", true},
      {"", "\n", true},
      {"", "X", false},
      {nullptr, nullptr, true},
      {nullptr, "", false},
      {"", nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchResponseString(c.stored, c.given), c.expected)
        << (c.stored ? c.stored : "(null)") << " / " << (c.given ? c.given : "(null)");
  }
}

TEST(TruncateToInt32Test, TruncatesTowardZeroAndSaturates) {
  // Truncation goes toward zero, values outside the ViInt32 range clamp to its limits, and NaN
  // becomes 0.
  EXPECT_EQ(TruncateToInt32(2.7), 2);
  EXPECT_EQ(TruncateToInt32(-2.7), -2);
  EXPECT_EQ(TruncateToInt32(1e12), std::numeric_limits<ViInt32>::max());
  EXPECT_EQ(TruncateToInt32(-1e12), std::numeric_limits<ViInt32>::min());
  EXPECT_EQ(TruncateToInt32(kNaN), 0);
}

// ---- Building tables ----

class RangeTableTest : public EngineTest {};

TEST_F(RangeTableTest, NewTableHasZeroRowsBeforeItsEndRowWithOrWithoutSession) {
  // The same checks run once for a plain heap table (VI_NULL) and once for a table allocated in
  // session memory.
  for (ViSession vi : {static_cast<ViSession>(VI_NULL), vi_}) {
    RangeTablePtr table = nullptr;
    // Requesting 4 rows includes the end row, so 3 usable entries result. The hasMin argument of 7
    // is stored as VI_TRUE, while VI_FALSE for hasMax stays false.
    ASSERT_EQ(Zor_RangeTableNew(vi, 4, ZOR_RANGE_RANGED, 7, VI_FALSE, &table), VI_SUCCESS);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->type, ZOR_RANGE_RANGED);
    EXPECT_EQ(table->hasMin, VI_TRUE);  // normalised
    EXPECT_EQ(table->hasMax, VI_FALSE);
    EXPECT_EQ(table->reserved, nullptr);
    EXPECT_EQ(NumEntries(table), 3);
    for (int i = 0; i < 3; ++i) {
      const RangeTableEntry& row = table->entries[i];
      EXPECT_EQ(row.minValue, 0.0);
      EXPECT_EQ(row.maxValue, 0.0);
      EXPECT_EQ(row.coercedValue, 0.0);
      EXPECT_EQ(row.cmdString, nullptr);
      EXPECT_EQ(row.cmdValue, 0);
    }
    // The end row is recognised by holding the ZOR_RANGE_TABLE_END_STRING pointer itself, and
    // EXPECT_EQ compares it by address here.
    EXPECT_EQ(table->entries[3].cmdString, ZOR_RANGE_TABLE_END_STRING);
    EXPECT_EQ(table->entries[3].cmdValue, 0);
    // Rows without a command string match a NULL text.
    ViInt32 index = -1;
    EXPECT_EQ(Zor_GetViReal64EntryFromString(nullptr, table, nullptr, nullptr, nullptr, &index,
                                             nullptr),
              VI_SUCCESS);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(Zor_RangeTableFree(vi, table, VI_FALSE), VI_SUCCESS);
  }
  // After successful calls, neither the session's error record nor the thread's error record holds
  // anything.
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);
}

TEST_F(RangeTableTest, SessionTableIsTwoBlocksOfSessionMemory) {
  RangeTablePtr table = nullptr;
  // A session table is built from two session blocks, the RangeTable struct and its entries array.
  // Each can be released separately with Zor_Free, entries first, because the table pointer is
  // read to reach them.
  ASSERT_EQ(Zor_RangeTableNew(vi_, 3, ZOR_RANGE_DISCRETE, VI_TRUE, VI_TRUE, &table), VI_SUCCESS);
  EXPECT_EQ(SessionBlockCount(vi_), 2);
  EXPECT_EQ(Zor_Free(vi_, table->entries), VI_SUCCESS);
  EXPECT_EQ(Zor_Free(vi_, table), VI_SUCCESS);
  EXPECT_EQ(SessionBlockCount(vi_), 0);
}

TEST_F(RangeTableTest, NewTableFailuresLeaveNothingBehind) {
  struct Case {
    ViInt32 rows;
    ViInt32 type;
    ViStatus expected;
    bool recordedByAlloc;
  };
  // Zero rows and row counts that cannot be allocated are recorded on the session. A bad type is
  // rejected without any record.
  const Case cases[] = {
      {0, ZOR_RANGE_DISCRETE, ZOR_ERROR_INVALID_PARAMETER, true},
      {-1, ZOR_RANGE_DISCRETE, VI_ERROR_ALLOC, true},
      {std::numeric_limits<ViInt32>::max(), ZOR_RANGE_RANGED, VI_ERROR_ALLOC, true},
      {2, 3, ZOR_ERROR_INVALID_PARAMETER, false},
      {2, -1, ZOR_ERROR_INVALID_PARAMETER, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rows " << c.rows << ", type " << c.type);
    // The output is preset to a local sentinel so that a failing call that overwrites it, even
    // with null, is caught.
    RangeTable sentinel{};
    RangeTablePtr table = &sentinel;
    EXPECT_EQ(Zor_RangeTableNew(vi_, c.rows, c.type, VI_TRUE, VI_TRUE, &table), c.expected);
    EXPECT_EQ(table, &sentinel);
    EXPECT_EQ(SessionBlockCount(vi_), 0);
    // Whether a status lands on the session's record depends on the case, so the record is taken
    // and then cleared before the heap variant runs.
    EXPECT_EQ(TakeErrorInfo(vi_).primary, c.recordedByAlloc ? c.expected : VI_SUCCESS);
    ClearErrors();

    EXPECT_EQ(Zor_RangeTableNew(VI_NULL, c.rows, c.type, VI_TRUE, VI_TRUE, &table), c.expected);
    EXPECT_EQ(table, &sentinel);
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);  // heap allocation records nothing
  }
}

TEST_F(RangeTableTest, NewTableOnADeadSessionFailsAsTheLockDoes) {
  RangeTablePtr table = nullptr;
  // A handle with no session fails with the invalid-handle status. That status is recorded on the
  // thread record, because there is no session to hold it.
  EXPECT_EQ(Zor_RangeTableNew(kNoSuchSession, 2, ZOR_RANGE_DISCRETE, 0, 0, &table),
            ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

TEST_F(RangeTableTest, OneRowTableHasNoEntriesAndIsInvalid) {
  RangeTablePtr table = nullptr;
  // With one row, the table holds only the end marker. It counts 0 entries, validation rejects it,
  // and lookups report an invalid table rather than a bad index.
  ASSERT_EQ(Zor_RangeTableNew(vi_, 1, ZOR_RANGE_DISCRETE, 0, 0, &table), VI_SUCCESS);
  EXPECT_EQ(NumEntries(table), 0);
  EXPECT_EQ(Zor_ValidateRangeTable(table), ZOR_ERROR_INVALID_RANGE_TABLE);
  EXPECT_EQ(Zor_GetViReal64EntryFromIndex(0, table, nullptr, nullptr, nullptr, nullptr, nullptr),
            ZOR_ERROR_INVALID_RANGE_TABLE);
}

// Valid indexes run from 0 to the entry count minus one. Writing the end row through this call is
// refused, but a row can be made into an end row by passing the end string.
TEST_F(RangeTableTest, SetEntryWritesOnlyExistingRows) {
  RangeTablePtr table = nullptr;
  ASSERT_EQ(Zor_RangeTableNew(VI_NULL, 3, ZOR_RANGE_RANGED, 0, 0, &table), VI_SUCCESS);
  char cmd[] = "A";
  // The row keeps the caller's pointer itself, not a copy, as the address comparison below shows.
  EXPECT_EQ(Zor_SetRangeTableEntry(table, 1, 1.0, 2.0, 1.5, cmd, 42), VI_SUCCESS);
  EXPECT_EQ(table->entries[1].minValue, 1.0);
  EXPECT_EQ(table->entries[1].maxValue, 2.0);
  EXPECT_EQ(table->entries[1].coercedValue, 1.5);
  EXPECT_EQ(table->entries[1].cmdString, cmd);
  EXPECT_EQ(table->entries[1].cmdValue, 42);

  for (ViInt32 index : {-1, 2}) {  // 2 is the number of entries
    EXPECT_EQ(Zor_SetRangeTableEntry(table, index, 9.0, 9.0, 9.0, cmd, 9),
              ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Zor_SetRangeTableEntryViInt64(table, index, 9, 9, 9, cmd, 9),
              ZOR_ERROR_INVALID_PARAMETER);
  }
  // The rejected writes left row 0 zeroed and the end row unchanged.
  EXPECT_EQ(table->entries[0].minValue, 0.0);
  EXPECT_EQ(table->entries[2].cmdString, ZOR_RANGE_TABLE_END_STRING);
  // Both setters report a null table as an invalid range table rather than as a bad parameter.
  EXPECT_EQ(Zor_SetRangeTableEntry(nullptr, 0, 0, 0, 0, nullptr, 0),
            ZOR_ERROR_INVALID_RANGE_TABLE);
  EXPECT_EQ(Zor_SetRangeTableEntryViInt64(nullptr, 0, 0, 0, 0, nullptr, 0),
            ZOR_ERROR_INVALID_RANGE_TABLE);

  // The 64-bit form stores integers in the same fields, exactly.
  const ViInt64 big = (ViInt64{1} << 62) + 1;
  // The value 2^62+1 needs more significant bits than a double holds. The exact round trip
  // therefore shows that no double conversion happens on the ViInt64 path.
  EXPECT_EQ(Zor_SetRangeTableEntryViInt64(table, 0, -big, big, 7, nullptr, 3), VI_SUCCESS);
  ViInt64 low = 0;
  ViInt64 high = 0;
  ViInt64 coerced = 0;
  EXPECT_EQ(Zor_GetViInt64EntryFromIndex(0, table, &low, &high, &coerced, nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(low, -big);
  EXPECT_EQ(high, big);
  EXPECT_EQ(coerced, 7);

  // An end marker written as a command string shortens the table.
  EXPECT_EQ(Zor_SetRangeTableEntry(table, 1, 0, 0, 0, ZOR_RANGE_TABLE_END_STRING, 0), VI_SUCCESS);
  // Counting stops at the first end marker, so row 1 now ends the table while row 2 still holds
  // the original marker.
  EXPECT_EQ(NumEntries(table), 1);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);  // nothing is recorded
  // The strings are not freed (VI_FALSE): cmd is a stack array, and row 0 has no text.
  Zor_RangeTableFree(VI_NULL, table, VI_FALSE);
}

TEST_F(RangeTableTest, MovingTheEndShortensAndReexposesRows) {
  RangeTablePtr table = nullptr;
  // With 10 rows, 9 entries come before the end marker. Row i gets min value i+1 and cmdValue i,
  // so row 6 holds 7.0.
  ASSERT_EQ(Zor_RangeTableNew(vi_, 10, ZOR_RANGE_DISCRETE, 0, 0, &table), VI_SUCCESS);
  char cmd[] = "ROW";
  for (ViInt32 i = 0; i < 9; ++i) {
    ASSERT_EQ(Zor_SetRangeTableEntry(table, i, i + 1.0, 0.0, 0.0, cmd, i), VI_SUCCESS);
  }
  // Rows 5 to 8 keep their data behind the new marker, and the old end row at 9 is cleared to
  // zeros.
  EXPECT_EQ(Zor_SetRangeTableEnd(table, 5), VI_SUCCESS);
  EXPECT_EQ(NumEntries(table), 5);
  EXPECT_EQ(table->entries[9].cmdString, nullptr);  // the old end row is an ordinary row now

  // Moving the end back out clears only the row that was the marker, row 5. Rows 6 to 8 reappear
  // with their earlier contents.
  EXPECT_EQ(Zor_SetRangeTableEnd(table, 9), VI_SUCCESS);
  EXPECT_EQ(NumEntries(table), 9);
  EXPECT_EQ(table->entries[5].minValue, 0.0);  // was the end row
  EXPECT_EQ(table->entries[5].cmdString, nullptr);
  EXPECT_EQ(table->entries[5].cmdValue, 0);
  EXPECT_EQ(table->entries[6].minValue, 7.0);  // kept its contents
  EXPECT_EQ(table->entries[6].cmdString, cmd);

  EXPECT_EQ(Zor_SetRangeTableEnd(table, 9), VI_SUCCESS);  // at the end already
  EXPECT_EQ(NumEntries(table), 9);
  // Unlike the entry setters, a null table is accepted and treated as nothing to do.
  EXPECT_EQ(Zor_SetRangeTableEnd(nullptr, 3), VI_SUCCESS);
  // A negative index is refused before anything moves, so the count stays at 9.
  EXPECT_EQ(Zor_SetRangeTableEnd(table, -1), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(NumEntries(table), 9);
}

// Validation needs one of the three known types and at least one row before the end marker. A null
// entries pointer is invalid.
TEST(RangeTableValidationTest, ValidatesTypeAndFirstRow) {
  static RangeTableEntry rows[] = {{1.0, 0.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
  static RangeTableEntry empty[] = {ZOR_RANGE_TABLE_LAST_ENTRY};
  struct Case {
    ViInt32 type;
    RangeTableEntry* entries;
    ViStatus expected;
    ViInt32 entryCount;
  };
  const Case cases[] = {
      {ZOR_RANGE_DISCRETE, rows, VI_SUCCESS, 1},
      {ZOR_RANGE_RANGED, rows, VI_SUCCESS, 1},
      {ZOR_RANGE_COERCED, rows, VI_SUCCESS, 1},
      {3, rows, ZOR_ERROR_INVALID_RANGE_TABLE, 1},
      {-1, rows, ZOR_ERROR_INVALID_RANGE_TABLE, 1},
      {ZOR_RANGE_DISCRETE, empty, ZOR_ERROR_INVALID_RANGE_TABLE, 0},
      {ZOR_RANGE_DISCRETE, nullptr, ZOR_ERROR_INVALID_RANGE_TABLE, 0},
  };
  for (const Case& c : cases) {
    // The fields are initialised in this order: type, hasMin, hasMax, reserved, entries.
    RangeTable table{c.type, VI_TRUE, VI_TRUE, nullptr, c.entries};
    EXPECT_EQ(Zor_ValidateRangeTable(&table), c.expected) << "type " << c.type;
    EXPECT_EQ(NumEntries(&table), c.entryCount) << "type " << c.type;  // never validated
  }
  // A null table counts as valid with zero entries, and a null count pointer is accepted.
  EXPECT_EQ(Zor_ValidateRangeTable(nullptr), VI_SUCCESS);  // no table is not a bad table
  EXPECT_EQ(NumEntries(nullptr), 0);
  EXPECT_EQ(Zor_GetRangeTableNumEntries(nullptr, nullptr), VI_SUCCESS);
}

// ---- Lookups ----

char kVolt[] = "VOLT";
// These are mutable arrays because rows hold a ViString. Lookups hand back these same pointers,
// and tests compare them by address.
char kCurr[] = "CURR";
char kRes[] = "RES";

// A table as a driver declares it in static data.
RangeTableEntry gFunctionRows[] = {
    {1.0, 0.0, 0.0, kVolt, 10},
    {2.0, 0.0, 0.0, kCurr, 20},
    {5.0, 0.0, 0.0, kRes, 30},
    ZOR_RANGE_TABLE_LAST_ENTRY,
};
// A discrete table uses only the min values 1, 2 and 5 as keys. The command texts carry the
// cmdValues 10, 20 and 30.
RangeTable gFunctionTable = {ZOR_RANGE_DISCRETE, VI_TRUE, VI_TRUE, nullptr, gFunctionRows};

class LookupTest : public EngineTest {};

// Each discrete key is compared with each row's min value at 14 digits. 2.0000000000001 differs
// from 2.0 by 5e-14 relative and matches row 1, while 2.000000000001 does not. On failure the
// index output stays at -1.
TEST_F(LookupTest, DiscreteValuesMatchToFourteenDigits) {
  struct Case {
    ViReal64 value;
    ViStatus expected;
    ViInt32 index;
  };
  const Case cases[] = {
      {1.0, VI_SUCCESS, 0},
      {2.0000000000001, VI_SUCCESS, 1},
      {2.000000000001, ZOR_ERROR_INVALID_VALUE, -1},
      {5.0, VI_SUCCESS, 2},
      {3.0, ZOR_ERROR_INVALID_VALUE, -1},
      {kNaN, ZOR_ERROR_INVALID_VALUE, -1},
  };
  for (const Case& c : cases) {
    ViInt32 index = -1;
    EXPECT_EQ(Zor_GetViReal64EntryFromValue(c.value, &gFunctionTable, nullptr, nullptr, nullptr,
                                            &index, nullptr, nullptr),
              c.expected)
        << c.value;
    EXPECT_EQ(index, c.index) << c.value;
  }
}

// Outputs are preset to -1 so each one can be shown to come from row 1, including its zero max and
// coerced values.
TEST_F(LookupTest, EveryOutputComesFromTheMatchedRow) {
  ViReal64 min = -1;
  ViReal64 max = -1;
  ViReal64 coerced = -1;
  ViInt32 index = -1;
  ViString cmd = nullptr;
  ViInt32 cmdValue = -1;
  ASSERT_EQ(Zor_GetViReal64EntryFromValue(2.0, &gFunctionTable, &min, &max, &coerced, &index,
                                          &cmd, &cmdValue),
            VI_SUCCESS);
  EXPECT_EQ(min, 2.0);
  EXPECT_EQ(max, 0.0);
  EXPECT_EQ(coerced, 0.0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(cmd, kCurr);  // the table's own text
  EXPECT_EQ(cmdValue, 20);

  // Each kind of key finds the same row.
  index = -1;
  // The string form has no text output, so its last argument is cmdValue. The CR LF after CURR is
  // ignored.
  EXPECT_EQ(Zor_GetViReal64EntryFromString("CURR\r\n", &gFunctionTable, &min, nullptr, nullptr,
                                           &index, &cmdValue),
            VI_SUCCESS);
  EXPECT_EQ(index, 1);
  cmd = nullptr;
  // The cmdValue lookup returns the row's own text pointer through its last argument.
  EXPECT_EQ(Zor_GetViReal64EntryFromCmdValue(20, &gFunctionTable, &min, nullptr, nullptr, &index,
                                             &cmd),
            VI_SUCCESS);
  EXPECT_EQ(cmd, kCurr);
  cmdValue = 0;
  // For index lookups, the key is the row position and the last two outputs are text and cmdValue.
  EXPECT_EQ(Zor_GetViReal64EntryFromIndex(1, &gFunctionTable, &min, nullptr, nullptr, nullptr,
                                          &cmdValue),
            VI_SUCCESS);
  EXPECT_EQ(cmdValue, 20);
  ViInt32 intMin = 0;
  // The Int32 form converts the matched row's min value of 5.0 to the integer 5.
  EXPECT_EQ(Zor_GetViInt32EntryFromCmdValue(30, &gFunctionTable, &intMin, nullptr, nullptr,
                                            &index, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(intMin, 5);
  EXPECT_EQ(index, 2);
  // Every row's coerced value is 0.0, so the first row answers.
  EXPECT_EQ(Zor_GetViReal64EntryFromCoercedVal(0.0, &gFunctionTable, &min, nullptr, &index,
                                               nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(min, 1.0);
}

// A null key fails here because every row has text, and null matches only a null stored text.
TEST_F(LookupTest, StringsMatchCaseSensitivelyUpToALineTerminator) {
  struct Case {
    const char* key;
    ViStatus expected;
    ViInt32 cmdValue;
  };
  const Case cases[] = {
      {"VOLT", VI_SUCCESS, 10},     {"VOLT\n", VI_SUCCESS, 10},
      {"RES\r\n", VI_SUCCESS, 30},  {"VOLTAGE", ZOR_ERROR_INVALID_VALUE, -1},
      {"VOL", ZOR_ERROR_INVALID_VALUE, -1}, {"volt", ZOR_ERROR_INVALID_VALUE, -1},
      {nullptr, ZOR_ERROR_INVALID_VALUE, -1},
  };
  for (const Case& c : cases) {
    ViInt32 cmdValue = -1;
    EXPECT_EQ(Zor_GetViInt32EntryFromString(c.key, &gFunctionTable, nullptr, nullptr, nullptr,
                                            nullptr, &cmdValue),
              c.expected);
    EXPECT_EQ(cmdValue, c.cmdValue);
  }
}

// Rows match when min <= value <= max. The overlap from 5 to 10 goes to row 0 because rows are
// scanned in order, and 20 lies only in row 1.
TEST_F(LookupTest, RangedRowsAreClosedIntervalsAndTheFirstMatchWins) {
  static RangeTableEntry rows[] = {
      {0.0, 10.0, 0.0, nullptr, 1}, {5.0, 20.0, 0.0, nullptr, 2}, ZOR_RANGE_TABLE_LAST_ENTRY};
  RangeTable table{ZOR_RANGE_RANGED, VI_TRUE, VI_TRUE, nullptr, rows};
  struct Case {
    ViReal64 value;
    ViStatus expected;
    ViInt32 index;
  };
  const Case cases[] = {
      {7.0, VI_SUCCESS, 0},  {0.0, VI_SUCCESS, 0},  {10.0, VI_SUCCESS, 0},
      {20.0, VI_SUCCESS, 1},  {1e-15, VI_SUCCESS, 0},
      {20.1, ZOR_ERROR_INVALID_VALUE, -1}, {-0.1, ZOR_ERROR_INVALID_VALUE, -1},
      // Precision is relative to the value looked up: next to a bound of 0 it is not "close".
      {-1e-15, ZOR_ERROR_INVALID_VALUE, -1},
  };
  for (const Case& c : cases) {
    ViInt32 index = -1;
    EXPECT_EQ(Zor_GetViReal64EntryFromValue(c.value, &table, nullptr, nullptr, nullptr, &index,
                                            nullptr, nullptr),
              c.expected)
        << c.value;
    EXPECT_EQ(index, c.index) << c.value;
  }
}

// The looked-up value is the first argument of the comparison. With 0 as the key, |1e-14| is below
// the 1e-13 tolerance and matches. This is the opposite of the -1e-15 case above.
TEST_F(LookupTest, ZeroEqualsATinyValue) {
  static RangeTableEntry rows[] = {{1e-14, 0.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
  RangeTable table{ZOR_RANGE_DISCRETE, 0, 0, nullptr, rows};
  EXPECT_EQ(Zor_GetViReal64EntryFromValue(0.0, &table, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr),
            VI_SUCCESS);
}

// A coerced table matches by range here. Key 1 falls in [0.5, 1.5], and the outputs 0.5, 1.5 and
// 1.7 truncate to 0, 1 and 1. Key -2 falls in [-3, -2], and -2.7 truncates to -2.
TEST_F(LookupTest, Int32LookupsTruncateValueOutputsTowardZero) {
  static RangeTableEntry rows[] = {{0.5, 1.5, 1.7, nullptr, 1},
                                   {-3.0, -2.0, -2.7, nullptr, 2},
                                   ZOR_RANGE_TABLE_LAST_ENTRY};
  RangeTable table{ZOR_RANGE_COERCED, 0, 0, nullptr, rows};
  ViInt32 min = 99;
  ViInt32 max = 99;
  ViInt32 coerced = 99;
  ASSERT_EQ(Zor_GetViInt32EntryFromValue(1, &table, &min, &max, &coerced, nullptr, nullptr,
                                         nullptr),
            VI_SUCCESS);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 1);
  EXPECT_EQ(coerced, 1);
  ASSERT_EQ(Zor_GetViInt32EntryFromValue(-2, &table, &min, &max, &coerced, nullptr, nullptr,
                                         nullptr),
            VI_SUCCESS);
  EXPECT_EQ(min, -3);
  EXPECT_EQ(max, -2);
  EXPECT_EQ(coerced, -2);
  // An integer key finds a coerced value only if the row's value is that integer.
  EXPECT_EQ(Zor_GetViInt32EntryFromCoercedVal(1, &table, nullptr, nullptr, nullptr, nullptr,
                                              nullptr),
            ZOR_ERROR_INVALID_VALUE);
  ViInt32 index = -1;
  EXPECT_EQ(Zor_GetViInt32EntryFromIndex(1, &table, &min, nullptr, nullptr, nullptr, &index),
            VI_SUCCESS);
  EXPECT_EQ(min, -3);
  EXPECT_EQ(index, 2);  // the row's cmdValue
}

// ViInt64 keys are compared as integers. 2^53+1 matches as the upper bound, while 2^53+2, one past
// it, is rejected.
TEST_F(LookupTest, Int64LookupsCompareExactly) {
  const ViInt64 twoTo53 = ViInt64{1} << 53;
  RangeTablePtr table = nullptr;
  ASSERT_EQ(Zor_RangeTableNew(VI_NULL, 3, ZOR_RANGE_RANGED, 0, 0, &table), VI_SUCCESS);
  // Row 0 covers [0, 2^53+1] with coerced value 2^53+1. Row 1 covers [-10, -5] with coerced value
  // -7 and cmdValue 2.
  ASSERT_EQ(Zor_SetRangeTableEntryViInt64(table, 0, 0, twoTo53 + 1, twoTo53 + 1, nullptr, 1),
            VI_SUCCESS);
  ASSERT_EQ(Zor_SetRangeTableEntryViInt64(table, 1, -10, -5, -7, nullptr, 2), VI_SUCCESS);
  struct Case {
    ViInt64 value;
    ViStatus expected;
    ViInt32 index;
  };
  const Case cases[] = {
      {twoTo53 + 1, VI_SUCCESS, 0},
      {twoTo53 + 2, ZOR_ERROR_INVALID_VALUE, -1},
      {0, VI_SUCCESS, 0},
      {-5, VI_SUCCESS, 1},
      {-11, ZOR_ERROR_INVALID_VALUE, -1},
  };
  for (const Case& c : cases) {
    ViInt32 index = -1;
    EXPECT_EQ(Zor_GetViInt64EntryFromValue(c.value, table, nullptr, nullptr, nullptr, &index,
                                           nullptr, nullptr),
              c.expected)
        << c.value;
    EXPECT_EQ(index, c.index) << c.value;
  }
  ViInt32 index = -1;
  EXPECT_EQ(Zor_GetViInt64EntryFromCoercedVal(twoTo53 + 1, table, nullptr, nullptr, &index,
                                              nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(index, 0);
  // A neighbour that would round to the same double is a different key.
  EXPECT_EQ(Zor_GetViInt64EntryFromCoercedVal(twoTo53, table, nullptr, nullptr, &index, nullptr,
                                              nullptr),
            ZOR_ERROR_INVALID_VALUE);
  ViInt64 low = 0;
  ViInt64 coerced = 0;
  // A cmdValue of 2 finds row 1, and its low and coerced values come back exactly.
  EXPECT_EQ(Zor_GetViInt64EntryFromCmdValue(2, table, &low, nullptr, &coerced, &index, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(low, -10);
  EXPECT_EQ(coerced, -7);
  EXPECT_EQ(index, 1);
  table->type = ZOR_RANGE_DISCRETE;  // only the low value counts now
  // A discrete table matches -10 as row 1's low value. The value -7 lies inside the old range but
  // is neither row's low value.
  EXPECT_EQ(Zor_GetViInt64EntryFromValue(-10, table, nullptr, nullptr, nullptr, &index, nullptr,
                                         nullptr),
            VI_SUCCESS);
  EXPECT_EQ(Zor_GetViInt64EntryFromValue(-7, table, nullptr, nullptr, nullptr, &index, nullptr,
                                         nullptr),
            ZOR_ERROR_INVALID_VALUE);
  Zor_RangeTableFree(VI_NULL, table, VI_FALSE);
}

// Every lookup, called with `table` and a key that matches no row of gFunctionTable, and with
// every output requested.
std::vector<std::pair<const char*, std::function<ViStatus(RangeTablePtr)>>> AllLookups(
    ViReal64* real, ViInt32* int32, ViInt64* int64, ViString* cmd) {
  // Each key misses gFunctionTable: 9.0, "X", index 3 (the entry count), index -1, and cmdValue
  // 99. Every output pointer is passed so that a failing call that writes anything is caught. The
  // lambdas capture the pointers by value, so they stay usable while the caller's variables live.
  return {
      {"Real64 value", [=](RangeTablePtr t) { return Zor_GetViReal64EntryFromValue(9.0, t, real, real, real, int32, cmd, int32); }},
      {"Real64 string", [=](RangeTablePtr t) { return Zor_GetViReal64EntryFromString("X", t, real, real, real, int32, int32); }},
      {"Real64 index", [=](RangeTablePtr t) { return Zor_GetViReal64EntryFromIndex(3, t, real, real, real, cmd, int32); }},
      {"Real64 cmdValue", [=](RangeTablePtr t) { return Zor_GetViReal64EntryFromCmdValue(99, t, real, real, real, int32, cmd); }},
      {"Real64 coerced", [=](RangeTablePtr t) { return Zor_GetViReal64EntryFromCoercedVal(9.0, t, real, real, int32, cmd, int32); }},
      {"Int32 value", [=](RangeTablePtr t) { return Zor_GetViInt32EntryFromValue(9, t, int32, int32, int32, int32, cmd, int32); }},
      {"Int32 string", [=](RangeTablePtr t) { return Zor_GetViInt32EntryFromString("X", t, int32, int32, int32, int32, int32); }},
      {"Int32 index", [=](RangeTablePtr t) { return Zor_GetViInt32EntryFromIndex(-1, t, int32, int32, int32, cmd, int32); }},
      {"Int32 cmdValue", [=](RangeTablePtr t) { return Zor_GetViInt32EntryFromCmdValue(99, t, int32, int32, int32, int32, cmd); }},
      {"Int32 coerced", [=](RangeTablePtr t) { return Zor_GetViInt32EntryFromCoercedVal(9, t, int32, int32, int32, cmd, int32); }},
      {"Int64 value", [=](RangeTablePtr t) { return Zor_GetViInt64EntryFromValue(9, t, int64, int64, int64, int32, cmd, int32); }},
      {"Int64 string", [=](RangeTablePtr t) { return Zor_GetViInt64EntryFromString("X", t, int64, int64, int64, int32, int32); }},
      {"Int64 index", [=](RangeTablePtr t) { return Zor_GetViInt64EntryFromIndex(3, t, int64, int64, int64, cmd, int32); }},
      {"Int64 cmdValue", [=](RangeTablePtr t) { return Zor_GetViInt64EntryFromCmdValue(99, t, int64, int64, int64, int32, cmd); }},
      {"Int64 coerced", [=](RangeTablePtr t) { return Zor_GetViInt64EntryFromCoercedVal(9, t, int64, int64, int32, cmd, int32); }},
  };
}

// No lookup takes a session, so each failure status goes to the thread record and never to the
// session. A null table reports no table, an empty or mistyped table reports an invalid table, and
// a miss reports an invalid value.
TEST_F(LookupTest, FailuresAreRecordedOnTheThreadOnlyAndWriteNothing) {
  ViReal64 real = -123.0;
  ViInt32 int32 = -123;
  ViInt64 int64 = -123;
  char untouched[] = "untouched";
  ViString cmd = untouched;
  static RangeTableEntry noRows[] = {ZOR_RANGE_TABLE_LAST_ENTRY};
  RangeTable empty{ZOR_RANGE_DISCRETE, 0, 0, nullptr, noRows};
  // The type is rejected even though the rows are fine, so lookups check the type before scanning.
  RangeTable badType{7, 0, 0, nullptr, gFunctionRows};
  struct Case {
    const char* what;
    RangeTablePtr table;
    ViStatus expected;
  };
  const Case cases[] = {
      {"no table", nullptr, ZOR_ERROR_NO_RANGE_TABLE},
      {"no entries", &empty, ZOR_ERROR_INVALID_RANGE_TABLE},
      {"bad type", &badType, ZOR_ERROR_INVALID_RANGE_TABLE},
      {"no match", &gFunctionTable, ZOR_ERROR_INVALID_VALUE},
  };
  // The loop runs 15 lookups against 4 tables, which is 60 failing calls.
  for (const auto& [name, lookup] : AllLookups(&real, &int32, &int64, &cmd)) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << name << ", " << c.what);
      EXPECT_EQ(lookup(c.table), c.expected);
      EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, c.expected);
      EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
    }
  }
  // Every output still holds its -123 sentinel, so no failing path wrote a partial result.
  EXPECT_EQ(real, -123.0);
  EXPECT_EQ(int32, -123);
  EXPECT_EQ(int64, -123);
  EXPECT_EQ(cmd, untouched);
}

TEST_F(LookupTest, IndexMustLieAmongTheEntries) {
  // Valid indexes here are 0 to 2. An index of 3 (the entry count) or more, or a negative one, is
  // an invalid value.
  for (ViInt32 index : {-1, 3, 100}) {
    EXPECT_EQ(Zor_GetViReal64EntryFromIndex(index, &gFunctionTable, nullptr, nullptr, nullptr,
                                            nullptr, nullptr),
              ZOR_ERROR_INVALID_VALUE)
        << index;
  }
  EXPECT_EQ(Zor_GetViReal64EntryFromIndex(2, &gFunctionTable, nullptr, nullptr, nullptr, nullptr,
                                          nullptr),
            VI_SUCCESS);
}

// ---- Freeing ----

TEST_F(RangeTableTest, FreeingNoTableSucceedsButRecordsIt) {
  // Freeing a null table returns success but records an invalid range table. The record goes on
  // the session when one is given and on the thread otherwise.
  EXPECT_EQ(Zor_RangeTableFree(vi_, nullptr, VI_TRUE), VI_SUCCESS);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_INVALID_RANGE_TABLE);
  ClearErrors();
  EXPECT_EQ(Zor_RangeTableFree(VI_NULL, nullptr, VI_FALSE), VI_SUCCESS);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_RANGE_TABLE);
  EXPECT_EQ(Zor_RangeTableFree(kNoSuchSession, nullptr, VI_FALSE), VI_SUCCESS);
}

TEST_F(RangeTableTest, FreeingCommandStringsReleasesEverySessionBlock) {
  RangeTablePtr table = nullptr;
  // The table and its entries make 2 blocks, and the two strings allocated below bring the count
  // to 4.
  ASSERT_EQ(Zor_RangeTableNew(vi_, 4, ZOR_RANGE_DISCRETE, 0, 0, &table), VI_SUCCESS);
  for (ViInt32 i : {0, 2}) {  // row 1 keeps a NULL command string
    ViAddr text = nullptr;
    ASSERT_EQ(Zor_Alloc(vi_, 8, &text), VI_SUCCESS);
    // Each string comes from session memory, so freeing with VI_TRUE releases it through the
    // session along with the table.
    ASSERT_EQ(Zor_SetRangeTableEntry(table, i, i, 0, 0, static_cast<ViString>(text), i),
              VI_SUCCESS);
  }
  EXPECT_EQ(SessionBlockCount(vi_), 4);
  // Row 1's null text is skipped, and all 4 session blocks are gone.
  EXPECT_EQ(Zor_RangeTableFree(vi_, table, VI_TRUE), VI_SUCCESS);
  EXPECT_EQ(SessionBlockCount(vi_), 0);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(RangeTableTest, FreeingHeapTableWithHeapStrings) {
  RangeTablePtr table = nullptr;
  ASSERT_EQ(Zor_RangeTableNew(VI_NULL, 3, ZOR_RANGE_DISCRETE, 0, 0, &table), VI_SUCCESS);
  for (ViInt32 i : {0, 1}) {
    // malloc'd text is handed to a heap table, which is freed below with its strings.
    auto* text = static_cast<ViString>(std::malloc(4));
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(Zor_SetRangeTableEntry(table, i, i, 0, 0, text, i), VI_SUCCESS);
  }
  EXPECT_EQ(Zor_RangeTableFree(VI_NULL, table, VI_TRUE), VI_SUCCESS);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);
}

TEST_F(RangeTableTest, AForeignCommandStringStopsTheRelease) {
  RangeTablePtr table = nullptr;
  ASSERT_EQ(Zor_RangeTableNew(vi_, 3, ZOR_RANGE_DISCRETE, 0, 0, &table), VI_SUCCESS);
  ASSERT_EQ(Zor_SetRangeTableEntry(table, 0, 1, 0, 0, kVolt, 0), VI_SUCCESS);  // static text
  // Text that is not a session block makes the release record an unknown-pointer status, yet the
  // call returns VI_SUCCESS. The check happens before any block is released.
  EXPECT_EQ(Zor_RangeTableFree(vi_, table, VI_TRUE), VI_SUCCESS);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_UNKNOWN_MEMORY_POINTER);
  EXPECT_EQ(SessionBlockCount(vi_), 2);  // nothing was freed
  EXPECT_EQ(NumEntries(table), 2);      // and the table is still readable
  // Freeing without strings never touches the static text, so both blocks go.
  EXPECT_EQ(Zor_RangeTableFree(vi_, table, VI_FALSE), VI_SUCCESS);
  EXPECT_EQ(SessionBlockCount(vi_), 0);
}

TEST_F(RangeTableTest, AnInvalidTableKeepsItsCommandStrings) {
  RangeTablePtr table = nullptr;
  ASSERT_EQ(Zor_RangeTableNew(vi_, 2, ZOR_RANGE_DISCRETE, 0, 0, &table), VI_SUCCESS);
  // An unknown type makes freeing with strings stop at validation, recording the status and
  // releasing nothing.
  table->type = 9;
  EXPECT_EQ(Zor_RangeTableFree(vi_, table, VI_TRUE), VI_SUCCESS);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_INVALID_RANGE_TABLE);
  EXPECT_EQ(SessionBlockCount(vi_), 2);
  // Without string release, the type is not checked before the two blocks are freed.
  EXPECT_EQ(Zor_RangeTableFree(vi_, table, VI_FALSE), VI_SUCCESS);  // without strings it goes
  EXPECT_EQ(SessionBlockCount(vi_), 0);
}

// ---- The table of an attribute ----

RangeTableEntry gLevelRows[] = {{0.0, 10.0, 0.0, nullptr, 0}, ZOR_RANGE_TABLE_LAST_ENTRY};
// The ranged table [0, 10] is attached to kLevel in SetUp and is the stored table that callbacks
// are compared against.
RangeTable gLevelTable = {ZOR_RANGE_RANGED, VI_TRUE, VI_TRUE, nullptr, gLevelRows};

// What the range-table callback saw, and what it answers.
struct CallbackProbe {
  // The callback counts its calls and records the arguments it received.
  int calls = 0;
  ViSession vi = 0;
  std::string repCapName = "(unset)";
  ViAttr attributeId = 0;
  ViStatus answer = VI_SUCCESS;
  // The callback answers with gFunctionTable by default, so a test can tell its answer from the
  // stored gLevelTable.
  RangeTablePtr table = &gFunctionTable;
  // This holds what the stored-pointer query returned while the callback ran, to show that the
  // reentrant engine call worked.
  RangeTablePtr storedSeenInside = nullptr;
};
// The probe is global because the callback is a plain function pointer with nowhere to carry
// state. SetUp resets it.
CallbackProbe gProbe;

ViStatus ProbeRangeTableCallback(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                 RangeTablePtr* rangeTable) {
  ++gProbe.calls;
  gProbe.vi = vi;
  // A null name is recorded as "(null)", since std::string cannot be built from a null pointer.
  gProbe.repCapName = repCapName != nullptr ? repCapName : "(null)";
  gProbe.attributeId = attributeId;
  // The session lock is held and recursive: the engine may be called again from here.
  Zor_GetStoredRangeTablePtr(vi, attributeId, &gProbe.storedSeenInside);
  *rangeTable = gProbe.table;
  // The callback's status is passed back by Zor_GetAttrRangeTable, as CallbackStatusesAreRecorded
  // checks.
  return gProbe.answer;
}

// Each test gets two ViReal64 attributes. The eighth argument gives kLevel its stored table and
// leaves kVoltage with none.
class AttrRangeTableTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Resetting the probe stops calls and answers from an earlier test from carrying over.
    gProbe = CallbackProbe{};
    ASSERT_EQ(Zor_AddAttributeViReal64(vi_, kVoltage, "Voltage", 0.0, 0, nullptr, nullptr,
                                       nullptr, 0),
              VI_SUCCESS);
    ASSERT_EQ(Zor_AddAttributeViReal64(vi_, kLevel, "Level", 0.0, 0, nullptr, nullptr,
                                       &gLevelTable, 0),
              VI_SUCCESS);
  }
};

TEST_F(AttrRangeTableTest, GivesTheStoredTableOrNone) {
  // The output is preset to a non-null table to show that an attribute without a table writes
  // null. Null and empty names are both accepted for a non-repeated attribute.
  RangeTablePtr table = &gFunctionTable;
  EXPECT_EQ(Zor_GetAttrRangeTable(vi_, nullptr, kVoltage, &table), VI_SUCCESS);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(Zor_GetAttrRangeTable(vi_, "", kLevel, &table), VI_SUCCESS);
  EXPECT_EQ(table, &gLevelTable);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(AttrRangeTableTest, TheCallbackChoosesUnderTheSessionLock) {
  ASSERT_EQ(Zor_SetAttrRangeTableCallback(vi_, kLevel, ProbeRangeTableCallback), VI_SUCCESS);
  RangeTablePtr table = nullptr;
  EXPECT_EQ(Zor_GetAttrRangeTable(vi_, nullptr, kLevel, &table), VI_SUCCESS);
  // While the callback is set, it answers instead of the stored table, and the stored pointer
  // stays gLevelTable.
  EXPECT_EQ(table, &gFunctionTable);  // the callback wins over the stored table
  EXPECT_EQ(gProbe.calls, 1);
  EXPECT_EQ(gProbe.vi, vi_);
  EXPECT_EQ(gProbe.repCapName, "(null)");
  EXPECT_EQ(gProbe.attributeId, kLevel);
  EXPECT_EQ(gProbe.storedSeenInside, &gLevelTable);
}

TEST_F(AttrRangeTableTest, TheCallbackGetsThePhysicalInstanceName) {
  // The repeated capability "Output" has instances Out1 and Out2.
  ASSERT_EQ(Zor_BuildRepCapTable(vi_, "Output", "Out1,Out2"), VI_SUCCESS);
  constexpr ViAttr kOffset = 1200010;
  ASSERT_EQ(Zor_AddRepeatedAttributeViReal64(vi_, "Output", kOffset, "Offset", 0.0, 0, nullptr,
                                             nullptr, nullptr, 0),
            VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttrRangeTableCallback(vi_, kOffset, ProbeRangeTableCallback), VI_SUCCESS);
  RangeTablePtr table = nullptr;
  // The lower-case "out2" is resolved, and the callback receives the physical name as declared,
  // "Out2".
  EXPECT_EQ(Zor_GetAttrRangeTable(vi_, "out2", kOffset, &table), VI_SUCCESS);
  EXPECT_EQ(gProbe.repCapName, "Out2");
  // A repeated attribute needs an instance name, so null is refused.
  EXPECT_EQ(Zor_GetAttrRangeTable(vi_, nullptr, kOffset, &table),
            ZOR_ERROR_REPCAP_NAME_REQUIRED);
}

TEST_F(AttrRangeTableTest, CallbackStatusesAreRecorded) {
  ASSERT_EQ(Zor_SetAttrRangeTableCallback(vi_, kLevel, ProbeRangeTableCallback), VI_SUCCESS);
  const ViStatus kWarning = ZOR_WARN_ID_QUERY_UNSUPPORTED;
  // A warning answer is returned and recorded, but the table the callback wrote is still passed
  // back.
  gProbe.answer = kWarning;
  RangeTablePtr table = nullptr;
  EXPECT_EQ(Zor_GetAttrRangeTable(vi_, nullptr, kLevel, &table), kWarning);
  EXPECT_EQ(table, &gFunctionTable);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, kWarning);

  // A failing callback status is recorded with the attribute's name as elaboration.
  const ViStatus kFailure = static_cast<ViStatus>(0xBFFC0011);
  gProbe.answer = kFailure;
  EXPECT_EQ(Zor_GetAttrRangeTable(vi_, nullptr, kLevel, &table), kFailure);
  const ErrorInfo error = TakeErrorInfo(vi_);
  EXPECT_EQ(error.primary, kFailure);
  EXPECT_EQ(error.elaboration, "Attribute: Level");
}

// Each failure leaves the output unchanged. The status is recorded on the session when the handle
// is valid and on the thread otherwise.
TEST_F(AttrRangeTableTest, LookupFailuresAreRecordedWithTheAttribute) {
  struct Case {
    ViSession vi;
    const char* repCapName;
    ViAttr attributeId;
    ViStatus expected;
  };
  const Case cases[] = {
      {vi_, nullptr, 1299999, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN},
      {vi_, "CH1", kLevel, ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED},
      {kNoSuchSession, nullptr, kLevel, ZOR_ERROR_INVALID_SESSION_HANDLE},
  };
  for (const Case& c : cases) {
    RangeTablePtr table = &gLevelTable;
    EXPECT_EQ(Zor_GetAttrRangeTable(c.vi, c.repCapName, c.attributeId, &table), c.expected);
    EXPECT_EQ(table, &gLevelTable);
    EXPECT_EQ(TakeErrorInfo(c.vi == vi_ ? vi_ : VI_NULL).primary, c.expected);
    ClearErrors();
  }
  RangeTablePtr table = nullptr;
  // The elaboration names both the attribute and the rejected instance name as given.
  EXPECT_EQ(Zor_GetAttrRangeTable(vi_, "CH1", kLevel, &table), ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED);
  EXPECT_EQ(TakeErrorInfo(vi_).elaboration, "Attribute: Level, Channel: CH1");
}

// The stored-pointer calls bypass the callback and accept any pointer: a table with type 5, or
// null to clear the entry.
TEST_F(AttrRangeTableTest, StoredPointerIsReadAndReplacedWithoutValidation) {
  ASSERT_EQ(Zor_SetAttrRangeTableCallback(vi_, kLevel, ProbeRangeTableCallback), VI_SUCCESS);
  RangeTablePtr table = nullptr;
  EXPECT_EQ(Zor_GetStoredRangeTablePtr(vi_, kLevel, &table), VI_SUCCESS);
  EXPECT_EQ(table, &gLevelTable);
  EXPECT_EQ(gProbe.calls, 0);  // the callback is not consulted

  RangeTable invalid{5, 0, 0, nullptr, gLevelRows};
  EXPECT_EQ(Zor_SetStoredRangeTablePtr(vi_, kLevel, &invalid), VI_SUCCESS);
  EXPECT_EQ(Zor_GetStoredRangeTablePtr(vi_, kLevel, &table), VI_SUCCESS);
  EXPECT_EQ(table, &invalid);
  EXPECT_EQ(Zor_SetStoredRangeTablePtr(vi_, kLevel, nullptr), VI_SUCCESS);
  EXPECT_EQ(Zor_GetStoredRangeTablePtr(vi_, kLevel, &table), VI_SUCCESS);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);

  // Unknown attribute ids fail for both setting and getting, and each failure is recorded on the
  // session.
  EXPECT_EQ(Zor_SetStoredRangeTablePtr(vi_, 1299999, &gLevelTable),
            ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(Zor_GetStoredRangeTablePtr(vi_, 1299999, &table), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  ClearErrors();
  // For a dead handle, the status goes to the thread record.
  EXPECT_EQ(Zor_GetStoredRangeTablePtr(kNoSuchSession, kLevel, &table),
            ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

}  // namespace
}  // namespace zor::test
