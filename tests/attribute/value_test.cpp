/*
 * Exercises Value, the typed slot that holds one attribute value, together with CompareValues and
 * IsStoredType. The slot tests check that a slot keeps its own copy of any text it is given, and
 * that Assign copies by the type passed and drops text it no longer needs. The comparison table
 * checks that CompareValues returns the sign of the second value minus the first, with two NaNs
 * equal and a NaN different from any number. The last test fixes exactly which type codes a slot
 * may store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "attribute/base/value.h"

namespace zor {
namespace {

// Changing source after OfText leaves the slot reading "abc", so OfText keeps a copy. Assign with
// ZOR_TYPE_STRING likewise gives copy its own buffer, which is why the two pointers differ.
TEST(Value, TextsAreOwnedCopies) {
  char source[] = "abc";
  Value slot = Value::OfText(source);
  source[0] = 'x';
  EXPECT_STREQ(slot.text(), "abc");
  Value copy;
  copy.Assign(slot, ZOR_TYPE_STRING);
  EXPECT_NE(copy.text(), slot.text());
  EXPECT_STREQ(copy.text(), "abc");
  copy.SetText(copy.text());  // assigning a slot its own text is safe
  EXPECT_STREQ(copy.text(), "abc");
  // A null text, like a default-built Value, reads back as "" rather than null.
  copy.SetText(nullptr);
  EXPECT_STREQ(copy.text(), "");
  Value moved = std::move(slot);
  EXPECT_STREQ(moved.text(), "abc");
  EXPECT_STREQ(Value().text(), "");
}

TEST(Value, ScalarsAreCopiedByType) {
  Value slot = Value::OfText("owned");
  slot.Assign(Value::OfInt64(-5), ZOR_TYPE_INT64);  // frees the text it held (ASan checks)
  EXPECT_EQ(slot.i64(), -5);
  // Once the slot holds an integer, text() reads "" instead of the freed string.
  EXPECT_STREQ(slot.text(), "");
}

TEST(CompareValues, GivesTheSignOfTheSecondMinusTheFirst) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  int anchor = 0;
  struct Case {
    const char* what;
    Value a;
    Value b;
    ViInt32 type;
    int expected;
  };
  // Expected is the sign of b minus a: -3 then 2 gives 1. Sessions compare unsigned, so 0xFFFFFFFF
  // then 1 gives -1. NaN against a number gives 1 in either order. Type 99 always gives 0.
  Case cases[] = {
      {"int32 less", Value::OfInt32(-3), Value::OfInt32(2), ZOR_TYPE_INT32, 1},
      {"int32 equal", Value::OfInt32(7), Value::OfInt32(7), ZOR_TYPE_INT32, 0},
      {"int64 greater", Value::OfInt64(1LL << 40), Value::OfInt64(-1), ZOR_TYPE_INT64, -1},
      {"real", Value::OfReal64(1.5), Value::OfReal64(2.5), ZOR_TYPE_REAL64, 1},
      {"real infinities", Value::OfReal64(inf), Value::OfReal64(inf), ZOR_TYPE_REAL64, 0},
      {"two NaNs are equal", Value::OfReal64(nan), Value::OfReal64(nan), ZOR_TYPE_REAL64, 0},
      {"cached NaN, new number", Value::OfReal64(nan), Value::OfReal64(1.0), ZOR_TYPE_REAL64, 1},
      {"number, new NaN", Value::OfReal64(1.0), Value::OfReal64(nan), ZOR_TYPE_REAL64, 1},
      {"text", Value::OfText("abc"), Value::OfText("abd"), ZOR_TYPE_STRING, 1},
      {"text equal", Value::OfText("x"), Value::OfText("x"), ZOR_TYPE_STRING, 0},
      {"session unsigned", Value::OfSession(0xFFFFFFFFu), Value::OfSession(1), ZOR_TYPE_SESSION, -1},
      {"boolean", Value::OfBoolean(VI_TRUE), Value::OfBoolean(VI_FALSE), ZOR_TYPE_BOOLEAN, -1},
      {"addr", Value::OfAddr(&anchor), Value::OfAddr(&anchor), ZOR_TYPE_ADDR, 0},
      {"unknown type", Value::OfInt32(1), Value::OfInt32(2), 99, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CompareValues(c.a, c.b, c.type), c.expected) << c.what;
}

TEST(Value, StoredTypes) {
  // The accepted and refused codes interleave, for example 3 and 12 are refused, so no single
  // range check would pass both loops.
  for (ViInt32 type : {1, 2, 4, 5, 10, 11, 13}) EXPECT_TRUE(IsStoredType(type)) << type;
  for (ViInt32 type : {0, 3, 6, 12, 14, -1}) EXPECT_FALSE(IsStoredType(type)) << type;
}

}  // namespace
}  // namespace zor
