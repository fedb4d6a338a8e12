/*
 * Tests the error message lookups. ZorErrorMessage_Get searches an optional caller table first and
 * then the standard table. An entry with empty text in the caller's table falls through to the
 * standard text. A code no table knows gives ZOR_ERROR_INVALID_VALUE and an empty string.
 * ZorErrorMessage_FormatWithElaboration writes the message, " : " and the elaboration into a
 * buffer under the same size rule as GetError.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zor.h"
#include "zorbase.h"

namespace zor::test {
namespace {

// Code 0 gives empty text with success. An unknown code also gives a non-null empty string, so
// callers can always print the output.
TEST(ZorErrorMessage, GetFromTheStandardTable) {
  struct Case {
    ViStatus code;
    ViStatus result;
    const char* message;
  };
  const Case cases[] = {
      {ZOR_ERROR_NULL_POINTER, 0, "Null pointer passed for parameter or property"},
      {ZOR_ERROR_UNRECOVERABLE_FAILURE, 0, "Unrecoverable failure"},
      {ZOR_ERROR_STATUS_NOT_AVAILABLE, 0, "instrument status is not available"},
      {ZOR_WARN_REVISION_QUERY_UNSUPPORTED, 0, "Revision query not supported"},
      {0, 0, ""},
      {ZOR_ERROR_INVALID_TYPE, ZOR_ERROR_INVALID_VALUE, ""},  // not in the table
  };
  for (const auto& c : cases) {
    ViConstString message = nullptr;
    EXPECT_EQ(ZorErrorMessage_Get(c.code, nullptr, &message), c.result) << std::hex << c.code;
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(message, c.message) << std::hex << c.code;
  }
}

TEST(ZorErrorMessage, CallersTableComesFirstAndFallsBackToTheStandardTable) {
  // No length is passed, so the {0, nullptr} entry ends the table.
  const ZorErrorMessageEntry table[] = {
      {ZOR_ERROR_NULL_POINTER, "driver's own text"},
      {ZOR_ERROR_NOT_SUPPORTED, ""},  // empty: the standard text is used
      {ZOR_ERROR_INVALID_TYPE, "only here"},
      {0, nullptr},
  };
  struct Case {
    ViStatus code;
    ViStatus result;
    const char* message;
  };
  const Case cases[] = {
      {ZOR_ERROR_NULL_POINTER, 0, "driver's own text"},
      {ZOR_ERROR_NOT_SUPPORTED, 0, "Function or method not supported"},
      {ZOR_ERROR_INVALID_TYPE, 0, "only here"},
      {ZOR_ERROR_FILE_OPEN_FAILED, 0, "File could not be opened"},
      {static_cast<ViStatus>(0xBFFA0099), ZOR_ERROR_INVALID_VALUE, ""},  // a code no table knows
      {0, 0, ""},
  };
  for (const auto& c : cases) {
    ViConstString message = nullptr;
    EXPECT_EQ(ZorErrorMessage_Get(c.code, table, &message), c.result) << std::hex << c.code;
    EXPECT_STREQ(message, c.message) << std::hex << c.code;
  }
  // A null output is refused even when the code is found.
  EXPECT_EQ(ZorErrorMessage_Get(ZOR_ERROR_NULL_POINTER, table, nullptr), ZOR_ERROR_NULL_POINTER);
}

TEST(ZorErrorMessage, FormatWithElaborationFollowsTheBufferRule) {
  const char* message = "Attribute is read-only";
  // 27 is the 22 characters of the message, 3 for " : ", 1 for "X" and 1 for the terminator. Size
  // 0 with no buffer just asks for this size.
  EXPECT_EQ(ZorErrorMessage_FormatWithElaboration(message, "X", 0, nullptr), 27);
  char buffer[64];
  EXPECT_EQ(ZorErrorMessage_FormatWithElaboration(message, "X", 27, buffer), 0);
  EXPECT_STREQ(buffer, "Attribute is read-only : X");
  // Size 10 holds 9 characters plus a terminator, so the text is cut to "Attribute" and 27 is
  // returned.
  EXPECT_EQ(ZorErrorMessage_FormatWithElaboration(message, "X", 10, buffer), 27);
  EXPECT_STREQ(buffer, "Attribute");
  // A size of -1 means no limit.
  EXPECT_EQ(ZorErrorMessage_FormatWithElaboration(message, "X", -1, buffer), 0);
  EXPECT_STREQ(buffer, "Attribute is read-only : X");
  // Size 1 has room for the terminator only.
  EXPECT_EQ(ZorErrorMessage_FormatWithElaboration(message, "X", 1, buffer), 27);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(ZorErrorMessage_FormatWithElaboration(message, "X", 27, nullptr), ZOR_ERROR_NULL_POINTER);
  // A null message or a null elaboration is an invalid value, not a null pointer.
  EXPECT_EQ(ZorErrorMessage_FormatWithElaboration(nullptr, "X", 27, buffer), ZOR_ERROR_INVALID_VALUE);
  EXPECT_EQ(ZorErrorMessage_FormatWithElaboration(message, nullptr, 27, buffer), ZOR_ERROR_INVALID_VALUE);
  const std::string longElaboration(5000, 'e');
  // The size needed grows with the elaboration: 22 + 3 + 5000 + 1 = 5026.
  EXPECT_EQ(ZorErrorMessage_FormatWithElaboration(message, longElaboration.c_str(), 0, nullptr),
            static_cast<ViStatus>(std::strlen(message) + 3 + 5000 + 1));
}

}  // namespace
}  // namespace zor::test
