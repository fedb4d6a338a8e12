// The status list and what is made from it: the status macros of zor.h, the engine's status
// table (its shape, a sample of its exact texts, lookup by code) and the support library's
// standard message table.
#include "errors/status_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "zor.h"
#include "zor/status_list.h"
#include "zorbase.h"

namespace {

using zor::FindStatusMessage;
using zor::StatusMessage;
using zor::StatusTable;

// The status lists themselves, expanded here as a third reader beside the engine's and the
// support library's tables. `macro` is the zor.h macro of the row's name: a row without one
// does not compile, and one whose value differs shows up below.
struct ListedStatus {
  ViStatus macro;
  ViStatus code;
  const char* name;
  const char* message;
  const char* supportMessage;
};
#define ZOR_TEST_ROW(name, code, message, supportMessage) \
  ListedStatus{name, static_cast<ViStatus>(code), #name, message, supportMessage},
const ListedStatus kListed[] = {ZOR_VISA_STATUS_MAP(ZOR_TEST_ROW) ZOR_STATUS_MAP(ZOR_TEST_ROW)};
#undef ZOR_TEST_ROW

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

TEST(StatusTable, HasOneRowPerEngineStatus) {
  EXPECT_EQ(StatusTable().size(), std::size_t{145});
  EXPECT_EQ(zor::kStatusTableSize, std::size_t{145});
  EXPECT_EQ(std::size(kListed), StatusTable().size());
}

TEST(StatusTable, CodesAndNamesAreUnique) {
  std::set<ViStatus> codes;
  std::set<std::string> names;
  for (const StatusMessage& row : StatusTable()) {
    EXPECT_TRUE(codes.insert(row.code).second) << "code repeated by " << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << "name repeated: " << row.name;
  }
}

// Names follow the code's family: warnings are positive, errors negative, success is 0.
TEST(StatusTable, NamesMatchTheSignOfTheirCodes) {
  for (const StatusMessage& row : StatusTable()) {
    const std::string name = row.name;
    if (name == "VI_SUCCESS") {
      EXPECT_EQ(row.code, VI_SUCCESS);
    } else if (StartsWith(name, "ZOR_WARN_")) {
      EXPECT_GT(row.code, 0) << name;
    } else if (StartsWith(name, "ZOR_ERROR_")) {
      EXPECT_LT(row.code, 0) << name;
    } else {
      ADD_FAILURE() << "unexpected prefix: " << name;
    }
  }
}

// zor/status_codes.h is made from the list (a test of its own checks the made lines), so every
// macro is its row's code.
TEST(StatusList, EveryHeaderMacroIsItsRowsCode) {
  for (const ListedStatus& row : kListed) {
    EXPECT_EQ(row.macro, row.code) << row.name;
  }
}

TEST(StatusList, TheEngineTableIsTheListInOrder) {
  ASSERT_EQ(StatusTable().size(), std::size(kListed));
  for (std::size_t i = 0; i < std::size(kListed); ++i) {
    const StatusMessage& row = StatusTable()[i];
    EXPECT_EQ(row.code, kListed[i].code) << "row " << i;
    EXPECT_STREQ(row.name, kListed[i].name) << "row " << i;
    EXPECT_STREQ(row.message, kListed[i].message) << kListed[i].name;
  }
}

// The support library's standard table holds the rows with a support text, and only those.
TEST(StatusList, TheSupportLibraryAnswersWithItsOwnText) {
  std::size_t withText = 0;
  for (const ListedStatus& row : kListed) {
    ViConstString message = nullptr;
    const ViStatus result = ZorErrorMessage_Get(row.code, nullptr, &message);
    ASSERT_NE(message, nullptr) << row.name;
    EXPECT_STREQ(message, row.supportMessage) << row.name;
    if (row.supportMessage[0] != '\0') {
      ++withText;
      EXPECT_EQ(result, VI_SUCCESS) << row.name;
    } else {
      // Success answers "" as a success; any other code without a text is refused.
      EXPECT_EQ(result, row.code == VI_SUCCESS ? VI_SUCCESS : ZOR_ERROR_INVALID_VALUE) << row.name;
    }
  }
  EXPECT_EQ(withText, std::size_t{39});
}

// Lookups take the first match in stored order, so the order is part of the table.
TEST(StatusTable, KeepsItsStoredOrder) {
  const struct {
    std::size_t index;
    ViStatus code;
  } cases[] = {
      {0, VI_SUCCESS},
      {1, ZOR_WARN_NO_ID_QUERY},
      {6, ZOR_ERROR_PARAMETER1},
      {16, ZOR_WARN_ID_QUERY_UNSUPPORTED},
      {21, ZOR_ERROR_UNRECOVERABLE_FAILURE},
      {65, ZOR_ERROR_CONFIG_SERVER_MISSING},
      {66, ZOR_ERROR_INVALID_SESSION_HANDLE},
      {80, ZOR_ERROR_INVALID_PROPERTY_ID},
      {81, ZOR_ERROR_DRIVER_MODULE_NOT_FOUND},
      {144, ZOR_ERROR_ALREADY_INITIALIZED},
  };
  for (const auto& c : cases) {
    ASSERT_LT(c.index, StatusTable().size());
    EXPECT_EQ(StatusTable()[c.index].code, c.code) << "row " << c.index;
  }
}

TEST(StatusTable, MessagesAreExact) {
  const struct {
    ViStatus code;
    const char* message;
  } cases[] = {
      {VI_SUCCESS, "Operation completed successfully."},
      {ZOR_WARN_NO_SELF_TEST, "Self-test not supported."},
      {ZOR_ERROR_PARAMETER8,
       "Parameter 8 out of range, or error occurred while setting Parameter 8."},
      {ZOR_WARN_REVISION_QUERY_UNSUPPORTED, "Revision query not supported."},
      {ZOR_ERROR_INVALID_PARAMETER, "Invalid parameter."},
      // Runs of two and three spaces are part of the texts.
      {ZOR_ERROR_INSTRUMENT_ERROR_DETECTED,
       "Instrument error detected.  Call the PREFIX_error_query function and examine the "
       "error  code and error message parameters for additional information regarding the "
       "error."},
      {ZOR_ERROR_NO_CHANNEL_TABLE,
       "No channel table has been built for the session.   The instrument driver must call "
       "Zor_BuildChannelTable in its ZorInit function."},
      {ZOR_ERROR_NO_REPCAP_STRINGS, "Unable to find any channel  or repeated capability strings."},
      {ZOR_ERROR_NOT_REPCAP_ATTRIBUTE,
       "This operation requires a channel-  or repeated capability-based attribute.  The "
       "specified attribute is not channel-  or repeated capability-based."},
      {ZOR_ERROR_EXPORTED_VIADDR_ATTRIBUTE,
       "An instrument driver cannot export a ViAddr attribute to the end-user.  Use the "
       "ZOR_VAL_HIDDEN flag macro to make it a private attribute."},
      // A double quote inside the text.
      {ZOR_ERROR_RESERVED_CONFIG_FILENAME,
       "You cannot create a configuration file named \"zor.ini\".  That filename is reserved."},
      // Texts kept as they are: a misspelling and two without a final period.
      {ZOR_ERROR_NOT_CLASS_SESSION,
       "This operation is valid only on a sesssion created by a class driver."},
      {ZOR_ERROR_INVALID_REPCAP_CHARACTERS,
       "Channel  or repeated capability strings must contain only alphanumerics, underscores, "
       "or an exclamation point"},
      {ZOR_ERROR_PREFIX_MISMATCH,
       "The Prefix item in the configuration file does not match the specific driver's prefix"},
      {ZOR_ERROR_CONFIG_SERVER_MISSING, "The Config Server module is not present on the system."},
  };
  for (const auto& c : cases) {
    const StatusMessage* row = FindStatusMessage(c.code);
    ASSERT_NE(row, nullptr) << std::hex << c.code;
    EXPECT_STREQ(row->message, c.message) << row->name;
  }
}

TEST(StatusTable, MessagesAreSingleLinesWithoutEscapes) {
  for (const StatusMessage& row : StatusTable()) {
    const std::string message = row.message;
    EXPECT_FALSE(message.empty()) << row.name;
    EXPECT_EQ(message.find_first_of("\\\n\t"), std::string::npos) << row.name;
    EXPECT_NE(message.front(), ' ') << row.name;
    EXPECT_NE(message.back(), ' ') << row.name;
  }
}

TEST(StatusLookup, FindsEveryRowInPlace) {
  for (const StatusMessage& row : StatusTable()) {
    EXPECT_EQ(FindStatusMessage(row.code), &row) << row.name;
  }
}

TEST(StatusLookup, UnknownCodesYieldNull) {
  const ViStatus unknown[] = {
      // VISA's own codes are not the engine's.
      VI_ERROR_ALLOC,
      VI_ERROR_SYSTEM_ERROR,
      VI_WARN_UNKNOWN_STATUS,
      // Gaps next to engine codes.
      static_cast<ViStatus>(0xBFFA0068u),
      static_cast<ViStatus>(0xBFFA600Eu),
      static_cast<ViStatus>(0xBFFC0009u),
      static_cast<ViStatus>(0x3FFA0064u),
      1,
      -1,
  };
  for (ViStatus code : unknown) {
    EXPECT_EQ(FindStatusMessage(code), nullptr) << std::hex << code;
  }
}

}  // namespace
