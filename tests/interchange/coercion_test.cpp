// Coercion records: what is recorded, the order records come out in, and the two readers.
// Records are made by calling RecordCoercion directly, as the set pipeline does after a
// coerce callback; the last tests go through the set pipeline itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "attribute/attribute.h"
#include "attribute/coercion_recording.h"

namespace zor::test {
namespace {

constexpr ViAttr kReal = 1250010;    // ViReal64 per channel (CH1..CH3)
constexpr ViAttr kInt = 1250011;     // ViInt32, not repeated
constexpr ViAttr kLong = 1250012;    // ViInt64, not repeated
constexpr ViAttr kText = 1250013;    // ViString
constexpr ViAttr kFlag = 1250014;    // ViBoolean
// The readers walk attributes in id order, so this attribute's records come out ahead of those of
// kReal (1250010), kInt and kLong in the ordering tests below.
constexpr ViAttr kEarly = 1250001;   // ViReal64, not repeated, lowest id

// Holds one result of Zor_GetNextCoercionInfo. Both names are copied into strings, and a null
// pointer becomes "(null)", so tests can compare the end-of-records reply as text.
struct Read {
  ViAttr id = 0;
  std::string name;
  std::string repCapName;
  ViInt32 type = 0;
  ViReal64 requested = 0.0;
  ViReal64 coerced = 0.0;
};

// Every test starts with a three-entry Channel table, one attribute of each value type, and
// recording switched on. RecordCoercion therefore stores records unless a test turns
// recordCoercions off.
class CoercionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    BuildTable(vi_, "Channel", {"CH1", "CH2", "CH3"});
    ASSERT_STATUS(Zor_AddRepeatedAttributeViReal64(vi_, "Channel", kReal, "RANGE", 0.0, 0, nullptr, nullptr,
                                                   nullptr, 0),
                  VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViInt32(vi_, kInt, "COUNT", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViInt64(vi_, kLong, "POINTS", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViString(vi_, kText, "LABEL", "", 0, nullptr, nullptr), VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViBoolean(vi_, kFlag, "ENABLED", VI_FALSE, 0, nullptr, nullptr), VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViReal64(vi_, kEarly, "EARLY", 0.0, 0, nullptr, nullptr, nullptr, 0), VI_SUCCESS);
    Data(vi_).recordCoercions = VI_TRUE;
  }

  // Dereferences FindOwnAttribute without a check. Use it only for ids that the fixture or the
  // test added, and never for an id after Zor_DeleteAttribute.
  AttributeRecord& Record(ViAttr id) { return *FindOwnAttribute(Data(vi_), id); }
  // Instances are reached by position, counting from 1. Position 2 of kReal reads back as CH2, and
  // a non-repeated attribute uses position 1.
  AttributeInstance& Instance(ViAttr id, ViInt32 position = 1) { return *Record(id).instances[position]; }

  // Calls RecordCoercion the way the set pipeline does after coercing, with both values as
  // ViReal64, so a test can add a record without going through a set.
  ViStatus Real(ViAttr id, ViInt32 position, ViReal64 requested, ViReal64 coerced) {
    return RecordCoercion(Record(id), Instance(id, position), Value::OfReal64(requested), Value::OfReal64(coerced));
  }

  // An attribute that never got a record has a null container rather than an empty one, so this
  // reports 0 for it instead of dereferencing.
  ViInt32 Count(ViAttr id) {
    const auto& records = Record(id).coercionRecords;
    return records ? records->count() : 0;
  }

  // Uses EXPECT rather than ASSERT, so a failed status is reported while the Read is still
  // returned for the caller's comparison.
  Read Next() {
    Read read;
    ViConstString name = nullptr;
    ViConstString repCapName = nullptr;
    EXPECT_STATUS(Zor_GetNextCoercionInfo(vi_, &read.id, &name, &repCapName, &read.type, &read.requested,
                                          &read.coerced),
                  VI_SUCCESS);
    read.name = name != nullptr ? name : "(null)";
    read.repCapName = repCapName != nullptr ? repCapName : "(null)";
    return read;
  }

  // Reads every remaining record as (attribute, channel, requested, coerced) texts.
  std::vector<std::string> Drain() {
    std::vector<std::string> out;
    // The reader answers id -1 once nothing is left, which ends the loop. std::to_string prints
    // six decimals, so 0.7 appears as 0.700000. A non-repeated attribute's empty channel name
    // leaves two spaces, as in "1250001  9.000000 10.000000".
    for (Read read = Next(); read.id != static_cast<ViAttr>(-1); read = Next()) {
      out.push_back(std::to_string(read.id) + " " + read.repCapName + " " + std::to_string(read.requested) +
                    " " + std::to_string(read.coerced));
    }
    return out;
  }
};

TEST_F(CoercionTest, WhatIsRecorded) {
  const ViReal64 nan = std::numeric_limits<ViReal64>::quiet_NaN();
  struct Case {
    const char* what;
    ViAttr id;
    Value requested;
    Value coerced;
    bool switchOn;
    bool recorded;
  };
  // The cases pin down the equality rule: -0.0 and 0.0 count as equal, and two NaNs count as
  // equal. NaN against a number differs, and int64 values that differ only above bit 31 still
  // differ. Text and boolean changes are never recorded.
  Case cases[] = {
      {"real changed", kReal, Value::OfReal64(0.7), Value::OfReal64(1.0), true, true},
      {"real unchanged", kReal, Value::OfReal64(0.7), Value::OfReal64(0.7), true, false},
      {"switch off", kReal, Value::OfReal64(0.7), Value::OfReal64(1.0), false, false},
      {"negative zero equals zero", kReal, Value::OfReal64(-0.0), Value::OfReal64(0.0), true, false},
      {"NaN kept", kReal, Value::OfReal64(nan), Value::OfReal64(nan), true, false},
      {"NaN replaced by a number", kReal, Value::OfReal64(nan), Value::OfReal64(1.0), true, true},
      {"number replaced by NaN", kReal, Value::OfReal64(1.0), Value::OfReal64(nan), true, true},
      {"int32 changed", kInt, Value::OfInt32(3), Value::OfInt32(5), true, true},
      {"int32 unchanged", kInt, Value::OfInt32(3), Value::OfInt32(3), true, false},
      {"int64 changed", kLong, Value::OfInt64(5000000000), Value::OfInt64(4000000000), true, true},
      {"int64 differing above 32 bits", kLong, Value::OfInt64(1), Value::OfInt64(1 + (ViInt64{1} << 32)), true, true},
      {"text", kText, Value::OfText("a"), Value::OfText("b"), true, false},
      {"boolean", kFlag, Value::OfBoolean(2), Value::OfBoolean(1), true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Data(vi_).recordCoercions = c.switchOn ? VI_TRUE : VI_FALSE;
    // Parking the cursor on kEarly's record lets the check below see whether RecordCoercion
    // cleared it.
    Data(vi_).coercionCursor = &Record(kEarly);
    // Cases add to the same attribute's records, so the count is compared against its value before
    // the call. No recorded case repeats an earlier recorded pair, so each one adds exactly one
    // record.
    const ViInt32 before = Count(c.id);
    EXPECT_EQ(RecordCoercion(Record(c.id), Instance(c.id), c.requested, c.coerced), VI_SUCCESS);
    EXPECT_EQ(Count(c.id), before + (c.recorded ? 1 : 0));
    // A new record sends the readers back to the first attribute that has any.
    EXPECT_EQ(Data(vi_).coercionCursor, c.recorded ? nullptr : &Record(kEarly));
  }
  // Text and boolean attributes never got a container at all, not even an empty one.
  EXPECT_EQ(Record(kText).coercionRecords, nullptr);
  EXPECT_EQ(Record(kFlag).coercionRecords, nullptr);
}

// kEarly comes first by id. Within kReal, records sort by instance (CH1, CH2, CH3), then by
// requested value, then by coerced value. So CH1 0.2 precedes 0.3 though recorded later, and CH2
// 0.7 to 0.5 precedes 0.7 to 1.0. The repeated pair leaves five kReal records.
TEST_F(CoercionTest, RecordsComeOutByAttributeThenInstanceThenValues) {
  ASSERT_EQ(Real(kReal, 2, 0.7, 1.0), VI_SUCCESS);
  ASSERT_EQ(Real(kReal, 1, 0.3, 0.0), VI_SUCCESS);
  ASSERT_EQ(Real(kReal, 2, 0.7, 1.0), VI_SUCCESS);  // the same coercion once more: kept once
  ASSERT_EQ(Real(kReal, 1, 0.2, 0.0), VI_SUCCESS);
  ASSERT_EQ(Real(kReal, 3, 0.2, 0.0), VI_SUCCESS);
  ASSERT_EQ(Real(kReal, 2, 0.7, 0.5), VI_SUCCESS);  // same request, another result
  ASSERT_EQ(Real(kEarly, 1, 9.0, 10.0), VI_SUCCESS);
  EXPECT_EQ(Count(kReal), 5);
  const std::vector<std::string> expected = {
      "1250001  9.000000 10.000000",     "1250010 CH1 0.200000 0.000000", "1250010 CH1 0.300000 0.000000",
      "1250010 CH2 0.700000 0.500000",   "1250010 CH2 0.700000 1.000000", "1250010 CH3 0.200000 0.000000",
  };
  EXPECT_EQ(Drain(), expected);
  // Once every record has been read, the cursor is left null.
  EXPECT_EQ(Data(vi_).coercionCursor, nullptr);
}

// NaN sorts after every number: the three stored requests come out as -1, then 2, then NaN. A
// second NaN request with the same result matches the first and is not stored again.
TEST_F(CoercionTest, NaNRequestsKeepAConsistentOrder) {
  const ViReal64 nan = std::numeric_limits<ViReal64>::quiet_NaN();
  ASSERT_EQ(Real(kReal, 1, nan, 1.0), VI_SUCCESS);
  ASSERT_EQ(Real(kReal, 1, 2.0, 1.0), VI_SUCCESS);
  ASSERT_EQ(Real(kReal, 1, nan, 1.0), VI_SUCCESS);  // equal to the first: not stored again
  ASSERT_EQ(Real(kReal, 1, -1.0, 1.0), VI_SUCCESS);
  ASSERT_EQ(Count(kReal), 3);
  EXPECT_EQ(Next().requested, -1.0);
  EXPECT_EQ(Next().requested, 2.0);
  EXPECT_TRUE(std::isnan(Next().requested));
}

TEST_F(CoercionTest, TheCursorStaysOnTheAttributeBeingRead) {
  ASSERT_EQ(Real(kReal, 1, 0.3, 0.0), VI_SUCCESS);
  ASSERT_EQ(Real(kReal, 2, 0.3, 0.0), VI_SUCCESS);
  ASSERT_EQ(Real(kEarly, 1, 1.5, 2.0), VI_SUCCESS);
  // A cursor left on an attribute with records wins over the attribute order...
  Data(vi_).coercionCursor = &Record(kReal);
  EXPECT_EQ(Next().id, kReal);
  EXPECT_EQ(Data(vi_).coercionCursor, &Record(kReal));
  // ...until a new record clears it.
  ASSERT_EQ(Real(kEarly, 1, 2.5, 2.0), VI_SUCCESS);
  // Both kEarly records, 1.5 to 2.0 and 2.5 to 2.0, are read before the cursor moves on.
  EXPECT_EQ(Next().id, kEarly);
  EXPECT_EQ(Next().id, kEarly);
  EXPECT_EQ(Data(vi_).coercionCursor, nullptr);  // that attribute is used up
  // With the cursor null, the walk starts again and finds kReal's remaining record.
  EXPECT_EQ(Next().repCapName, "CH2");
  // Records go with their attribute.
  ASSERT_EQ(Real(kReal, 3, 0.3, 0.0), VI_SUCCESS);
  // Deleting kReal takes its CH3 record with it, so the reader reports id -1.
  ASSERT_EQ(Zor_DeleteAttribute(vi_, kReal), VI_SUCCESS);
  EXPECT_EQ(Next().id, static_cast<ViAttr>(-1));
}

// Integer values are reported widened to ViReal64: -3 reads as -3.0, and 5000000001 as
// 5000000001.0, which a double holds exactly. Non-repeated attributes report an empty channel
// name. The end reply leaves both names null, the type ZOR_TYPE_ANY and both values 0.0.
TEST_F(CoercionTest, InfoReportsEveryField) {
  ASSERT_EQ(Real(kReal, 2, 0.7, 1.0), VI_SUCCESS);
  ASSERT_EQ(RecordCoercion(Record(kInt), Instance(kInt), Value::OfInt32(-3), Value::OfInt32(5)), VI_SUCCESS);
  ASSERT_EQ(RecordCoercion(Record(kLong), Instance(kLong), Value::OfInt64(5000000001), Value::OfInt64(-7)),
            VI_SUCCESS);
  struct Expected {
    ViAttr id;
    const char* name;
    const char* repCapName;
    ViInt32 type;
    ViReal64 requested;
    ViReal64 coerced;
  };
  // Records are read in id order: RANGE 1250010, COUNT 1250011, POINTS 1250012.
  const Expected expected[] = {
      {kReal, "RANGE", "CH2", ZOR_TYPE_REAL64, 0.7, 1.0},
      {kInt, "COUNT", "", ZOR_TYPE_INT32, -3.0, 5.0},
      {kLong, "POINTS", "", ZOR_TYPE_INT64, 5000000001.0, -7.0},
      {static_cast<ViAttr>(-1), "(null)", "(null)", ZOR_TYPE_ANY, 0.0, 0.0},  // nothing left
  };
  for (const auto& e : expected) {
    const Read read = Next();
    EXPECT_EQ(read.id, e.id);
    EXPECT_EQ(read.name, e.name);
    EXPECT_EQ(read.repCapName, e.repCapName);
    EXPECT_EQ(read.type, e.type);
    EXPECT_EQ(read.requested, e.requested);
    EXPECT_EQ(read.coerced, e.coerced);
  }
  // The returned name is the engine's own copy.
  ASSERT_EQ(Real(kReal, 1, 0.7, 1.0), VI_SUCCESS);
  ViConstString name = nullptr;
  // Only the name is asked for, and the call succeeds. InfoFailures shows that asking for the type
  // alone is refused.
  ASSERT_EQ(Zor_GetNextCoercionInfo(vi_, nullptr, &name, nullptr, nullptr, nullptr, nullptr), VI_SUCCESS);
  // The pointer equals the c_str of the record's own name string, so no separate copy is handed
  // out.
  EXPECT_EQ(name, Record(kReal).name.c_str());
  // A successful read leaves no error on the session.
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(CoercionTest, InfoFailures) {
  ASSERT_EQ(Real(kReal, 2, 0.7, 1.0), VI_SUCCESS);
  ViInt32 type = 0;
  // A call whose only output is the type is refused with INVALID_PARAMETER. The error is recorded
  // both on the session and under VI_NULL, and the record is not taken.
  EXPECT_EQ(Zor_GetNextCoercionInfo(vi_, nullptr, nullptr, nullptr, &type, nullptr, nullptr),
            ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Count(kReal), 1);  // nothing consumed
  ViAttr id = 0;
  // An unknown session is refused, and its error is recorded under VI_NULL.
  EXPECT_EQ(Zor_GetNextCoercionInfo(kNoSuchSession, &id, nullptr, nullptr, nullptr, nullptr, nullptr),
            ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

// Reals are written in exponent form with six digits, and integers in full, so 2147483647 and
// 5000000000 stay intact. A repeated attribute adds "on" and its channel name. Sentences come out
// in the same order as from the info reader, EARLY first by id.
TEST_F(CoercionTest, SentencesByType) {
  ASSERT_EQ(Real(kReal, 1, 0.7, 1.0), VI_SUCCESS);
  ASSERT_EQ(RecordCoercion(Record(kInt), Instance(kInt), Value::OfInt32(-3), Value::OfInt32(2147483647)),
            VI_SUCCESS);
  ASSERT_EQ(RecordCoercion(Record(kLong), Instance(kLong), Value::OfInt64(5000000000), Value::OfInt64(-4)),
            VI_SUCCESS);
  ASSERT_EQ(Real(kEarly, 1, -1.5e-300, 2.0e10), VI_SUCCESS);
  const std::vector<std::string> expected = {
      "Attribute EARLY coerced from -1.500000e-300 to 2.000000e+10.",
      "Attribute RANGE on CH1 coerced from 7.000000e-01 to 1.000000e+00.",
      "Attribute COUNT coerced from -3 to 2147483647.",
      "Attribute POINTS coerced from 5000000000 to -4.",
  };
  for (const auto& sentence : expected) {
    char buffer[128] = "";
    EXPECT_EQ(Zor_GetNextCoercionString(vi_, static_cast<ViInt32>(sizeof buffer), buffer), VI_SUCCESS);
    EXPECT_EQ(buffer, sentence);
  }
}

// The sentence has 65 characters, so needed is 66, counting the terminator.
TEST_F(CoercionTest, SentenceCopyOut) {
  const std::string sentence = "Attribute RANGE on CH2 coerced from 7.000000e-01 to 1.000000e+00.";
  const auto needed = static_cast<ViInt32>(sentence.size() + 1);
  ASSERT_EQ(Real(kReal, 2, 0.7, 1.0), VI_SUCCESS);
  ASSERT_EQ(Real(kReal, 3, 0.7, 1.0), VI_SUCCESS);
  ASSERT_EQ(Real(kEarly, 1, 0.7, 1.0), VI_SUCCESS);
  // Looking does not consume, and it keeps the readers on the attribute looked at.
  Data(vi_).coercionCursor = &Record(kReal);
  // A size of 0 with a null buffer only asks for the needed size. Asking twice gives the same
  // answer because nothing is consumed.
  EXPECT_EQ(Zor_GetNextCoercionString(vi_, 0, nullptr), needed);
  EXPECT_EQ(Zor_GetNextCoercionString(vi_, 0, nullptr), needed);
  EXPECT_EQ(Count(kReal), 2);
  EXPECT_EQ(Data(vi_).coercionCursor, &Record(kReal));

  std::string buffer(static_cast<std::size_t>(needed), '#');
  // A buffer of exactly the needed size gets the whole sentence, returns VI_SUCCESS and takes the
  // CH2 record, leaving the CH3 one.
  EXPECT_EQ(Zor_GetNextCoercionString(vi_, needed, buffer.data()), VI_SUCCESS);
  EXPECT_STREQ(buffer.c_str(), sentence.c_str());
  EXPECT_EQ(Count(kReal), 1);

  // A short buffer takes the start of the text, and the record is gone all the same.
  char small[10];
  std::fill(std::begin(small), std::end(small), '#');
  // Size 10 gets nine characters plus the terminator and returns 66, the size that would have
  // fitted. The CH3 record is taken anyway.
  EXPECT_EQ(Zor_GetNextCoercionString(vi_, 10, small), needed);
  EXPECT_STREQ(small, "Attribute");
  EXPECT_EQ(Count(kReal), 0);

  // No limit at all.
  char big[256];
  // Size -1 writes without a limit. With kReal empty, the next record is kEarly's.
  EXPECT_EQ(Zor_GetNextCoercionString(vi_, -1, big), VI_SUCCESS);
  EXPECT_STREQ(big, "Attribute EARLY coerced from 7.000000e-01 to 1.000000e+00.");

  // Nothing left: the empty text.
  char rest[8] = "stale";
  // The empty text needs one byte, its terminator, and reading it overwrites "stale" with ""
  // without an error.
  EXPECT_EQ(Zor_GetNextCoercionString(vi_, 0, nullptr), 1);
  EXPECT_EQ(Zor_GetNextCoercionString(vi_, static_cast<ViInt32>(sizeof rest), rest), VI_SUCCESS);
  EXPECT_STREQ(rest, "");
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(CoercionTest, SentenceFailures) {
  ASSERT_EQ(Real(kReal, 2, 0.7, 1.0), VI_SUCCESS);
  for (const ViInt32 size : {10, -1}) {
    // A null buffer with any nonzero size, positive or -1, is refused with INVALID_PARAMETER. The
    // error is recorded on the session and under VI_NULL.
    EXPECT_EQ(Zor_GetNextCoercionString(vi_, size, nullptr), ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_PARAMETER);
  }
  // Neither refusal took the record.
  EXPECT_EQ(Count(kReal), 1);
  char buffer[16];
  // An unknown session is refused, and the error is recorded under VI_NULL.
  EXPECT_EQ(Zor_GetNextCoercionString(kNoSuchSession, 16, buffer), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

// ---- Through the set pipeline ----

RangeTableEntry gCoercedRows[] = {
    {0.0, 0.5, 0.0, const_cast<char*>(""), 0},
    {0.5, 1.0, 1.0, const_cast<char*>(""), 0},
    ZOR_RANGE_TABLE_LAST_ENTRY,
};
RangeTable gCoercedTable = {ZOR_RANGE_COERCED, VI_TRUE, VI_TRUE, nullptr, gCoercedRows};

constexpr ViAttr kCoerced = 1250020;  // ViReal64 per channel over the coerced table

// Coerce callback that hands the value back as it came, so a set through it changes nothing.
ViStatus LeaveUnchanged(ViSession, ViConstString, ViAttr, ViReal64 value, ViReal64* coerced) {
  *coerced = value;
  return VI_SUCCESS;
}

TEST_F(CoercionTest, SetsRecordWhatTheCoercedTableChanged) {
  ASSERT_EQ(Zor_AddRepeatedAttributeViReal64(vi_, "Channel", kCoerced, "LEVEL", 0.0, 0, nullptr, nullptr,
                                             &gCoercedTable, 0),
            VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttributeViReal64(vi_, "CH2", kCoerced, 0, 0.7), VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttributeViReal64(vi_, "CH1", kCoerced, 0, 0.3), VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttributeViReal64(vi_, "CH1", kCoerced, 0, 0.3), VI_SUCCESS);  // recorded once
  ASSERT_EQ(Zor_SetAttributeViReal64(vi_, "CH3", kCoerced, 0, 1.0), VI_SUCCESS);  // not changed
  EXPECT_EQ(Drain(), (std::vector<std::string>{"1250020 CH1 0.300000 0.000000", "1250020 CH2 0.700000 1.000000"}));

  // Switched off, nothing more is recorded; what was recorded stays.
  ASSERT_EQ(Zor_SetAttributeViReal64(vi_, "CH2", kCoerced, 0, 0.6), VI_SUCCESS);
  // Turning recording off keeps the CH3 0.1 set from adding a record. The CH2 0.6 record made
  // before stays to be read.
  Data(vi_).recordCoercions = VI_FALSE;
  ASSERT_EQ(Zor_SetAttributeViReal64(vi_, "CH3", kCoerced, 0, 0.1), VI_SUCCESS);
  EXPECT_EQ(Drain(), std::vector<std::string>{"1250020 CH2 0.600000 1.000000"});
}

// With the callback in place, the 0.7 set on CH1 comes back unchanged. After the callback is set
// to null, the CH2 set records nothing either.
TEST_F(CoercionTest, SetsWithoutACoercionRecordNothing) {
  ASSERT_EQ(Zor_AddRepeatedAttributeViReal64(vi_, "Channel", kCoerced, "LEVEL", 0.0, 0, nullptr, nullptr,
                                             &gCoercedTable, 0),
            VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttrCoerceCallbackViReal64(vi_, kCoerced, &LeaveUnchanged), VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttributeViReal64(vi_, "CH1", kCoerced, 0, 0.7), VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttrCoerceCallbackViReal64(vi_, kCoerced, nullptr), VI_SUCCESS);
  ASSERT_EQ(Zor_SetAttributeViReal64(vi_, "CH2", kCoerced, 0, 0.7), VI_SUCCESS);
  EXPECT_EQ(Count(kCoerced), 0);
}

}  // namespace
}  // namespace zor::test
