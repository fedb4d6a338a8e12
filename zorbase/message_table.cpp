// The standard message table for drivers, and the joining of a message with an elaboration.
// Texts are stored without a final period; the pointers handed out point into the table.
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "base_status.h"
#include "error_record.h"
#include "zor/status_list.h"

namespace {

// Every listed status with the support library's text; "" where its table has no row.
constexpr ZorErrorMessageEntry kListed[] = {
#define ZOR_SUPPORT_ROW(name, code, message, supportMessage) \
  {static_cast<ViStatus>(code), supportMessage},
    ZOR_STATUS_MAP(ZOR_SUPPORT_ROW)
#undef ZOR_SUPPORT_ROW
};

constexpr bool HasText(const ZorErrorMessageEntry& row) { return row.message[0] != '\0'; }

constexpr std::size_t CountWithText() {
  std::size_t count = 0;
  for (const ZorErrorMessageEntry& row : kListed) count += HasText(row) ? 1 : 0;
  return count;
}

// The rows that have a text, ended by the {0, ""} row that LookUp stops at.
constexpr std::array<ZorErrorMessageEntry, CountWithText() + 1> StandardMessages() {
  std::array<ZorErrorMessageEntry, CountWithText() + 1> rows{};
  std::size_t next = 0;
  for (const ZorErrorMessageEntry& row : kListed) {
    if (HasText(row)) rows[next++] = row;
  }
  rows[next] = {0, ""};
  return rows;
}

constexpr auto kStandardMessages = StandardMessages();

// Walks to the first row whose code is `code` or 0; an unknown code yields the end row's text.
ViConstString LookUp(const ZorErrorMessageEntry* table, ViStatus code) {
  while (table->code != code && table->code != 0) ++table;
  return table->message;
}

bool IsNullOrEmpty(ViConstString text) { return text == nullptr || text[0] == '\0'; }

}  // namespace

using namespace zor::base;

extern "C" {

ZOR_EXPORT ViStatus ZorErrorMessage_Get(ViStatus code, const ZorErrorMessageEntry messageTable[],
                                        ViConstString* message) {
  return Guarded([&] {
    if (message == nullptr) Raise(kNullPointer);
    if (code == 0) {
      *message = "";
      return kSuccess;
    }
    ViConstString found = messageTable != nullptr ? LookUp(messageTable, code) : nullptr;
    if (IsNullOrEmpty(found)) found = LookUp(kStandardMessages.data(), code);
    if (IsNullOrEmpty(found)) {
      *message = "";
      return kInvalidValue;
    }
    *message = found;
    return kSuccess;
  });
}

ZOR_EXPORT ViStatus ZorErrorMessage_FormatWithElaboration(ViConstString message,
                                                          ViConstString elaboration,
                                                          ViInt32 bufferSize, ViChar buffer[]) {
  return Guarded([&] {
    if (message == nullptr || elaboration == nullptr) return kInvalidValue;
    std::string text = message;
    text += " : ";
    text += elaboration;
    return CopyOutByBufferRule(text.c_str(), text.size(), bufferSize, buffer);
  });
}

}  // extern "C"
