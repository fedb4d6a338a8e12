// The text helpers: blank tests, trimming, comparison ignoring case, bounded copies, the
// copy-out rule for caller-sized buffers and comma-separated lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/text.h"

namespace zor::text {
namespace {

// Null, empty and whitespace-only texts all count as blank. Trimmed strips spaces and tabs at both
// ends but keeps inner ones.
TEST(Text, BlankAndTrim) {
  EXPECT_TRUE(IsBlank(nullptr));
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank(" \t\r\n"));
  EXPECT_FALSE(IsBlank(" x "));
  EXPECT_EQ(Trimmed("  a b \t"), "a b");
  EXPECT_EQ(Trimmed(nullptr), "");
  EXPECT_EQ(Trimmed("   "), "");
}

TEST(Text, CompareIgnoringCase) {
  EXPECT_EQ(CompareIgnoringCase("Channel", "cHANNEL"), 0);
  EXPECT_LT(CompareIgnoringCase("ch1", "CH2"), 0);
  // When one text is a prefix of the other, the longer sorts after it.
  EXPECT_GT(CompareIgnoringCase("ch10", "CH1"), 0);
  EXPECT_TRUE(EqualIgnoringCase("", ""));
}

TEST(Text, CopyBoundedCutsAndTerminates) {
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  CopyBounded("abcdefghij", buffer, 5);
  EXPECT_STREQ(buffer, "abcd");
  CopyBounded(nullptr, buffer, 5);
  EXPECT_STREQ(buffer, "");
  buffer[0] = 'z';
  CopyBounded("abc", buffer, 0);  // nothing at all
  EXPECT_EQ(buffer[0], 'z');
}

TEST(Text, CopyOutRule) {
  struct Case {
    std::int32_t size;
    std::int32_t result;
    const char* delivered;
  };
  // For the five-character "abcde": size 0 with a null buffer writes nothing and returns the
  // needed 6. Size 3 delivers the cut "ab" yet still returns 6. Sizes 6 and 7 return 0. A negative
  // size copies the whole text and returns 0.
  const Case cases[] = {{0, 6, nullptr}, {3, 6, "ab"}, {6, 0, "abcde"}, {7, 0, "abcde"}, {-1, 0, "abcde"}};
  for (const auto& c : cases) {
    char buffer[16] = "untouched";
    EXPECT_EQ(CopyOut("abcde", 5, c.size, c.size == 0 ? nullptr : buffer, -99), c.result) << c.size;
    if (c.delivered != nullptr) {
      EXPECT_STREQ(buffer, c.delivered) << c.size;
    }
  }
  // A null buffer with a positive size returns the caller's error code instead.
  EXPECT_EQ(CopyOut("abcde", 5, 3, nullptr, -99), -99);
}

// A needed size announced beyond the text: sizes between the two get the whole text (and
// nothing read past it) and the announced size; nothing is written past any buffer.
TEST(Text, CopyOutAnnouncedReportsTheAnnouncedSize) {
  struct Case {
    std::int32_t size;
    std::int32_t result;
    const char* delivered;
  };
  // The announced size is 9. Every size below 9 returns 9, and sizes 6 to 8 already hold the whole
  // text. Size 1 gets only the terminator. Size 9 and above, or -1, return 0.
  const Case cases[] = {{0, 9, nullptr},  {1, 9, ""},       {3, 9, "ab"},   {6, 9, "abcde"},
                        {8, 9, "abcde"}, {9, 0, "abcde"}, {12, 0, "abcde"}, {-1, 0, "abcde"}};
  for (const auto& c : cases) {
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(CopyOutAnnounced("abcde", 5, 9, c.size, c.size == 0 ? nullptr : buffer, -99), c.result) << c.size;
    if (c.delivered != nullptr) {
      EXPECT_STREQ(buffer, c.delivered) << c.size;
      // The byte after the terminator is still '#', so nothing was written beyond the delivered
      // text.
      EXPECT_EQ(buffer[std::strlen(c.delivered) + 1], '#') << c.size;
    }
  }
  EXPECT_EQ(CopyOutAnnounced("abcde", 5, 9, 3, nullptr, -99), -99);
}

TEST(Text, ListItemsAreTrimmedAndEmptyOnesSkipped) {
  struct Case {
    const char* list;
    std::vector<std::string> items;
  };
  // Items are trimmed, and empty ones, trailing ones included, are skipped. Null, empty and blank
  // lists call the callback zero times.
  const Case cases[] = {
      {" 1 , 2,3 ,", {"1", "2", "3"}},
      {"1,,2", {"1", "2"}},
      {"", {}},
      {"  ", {}},
      {nullptr, {}},
      {",a b,", {"a b"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> seen;
    EXPECT_TRUE(ForEachListItem(c.list, [&](const std::string& item) {
      seen.push_back(item);
      return true;
    }));
    EXPECT_EQ(seen, c.items) << (c.list ? c.list : "(null)");
  }
  int visits = 0;
  // The walk stops as soon as the callback returns false, here on the second visit, and
  // ForEachListItem then returns false.
  EXPECT_FALSE(ForEachListItem("a,b,c", [&](const std::string&) { return ++visits < 2; }));
  EXPECT_EQ(visits, 2);
}

}  // namespace
}  // namespace zor::text
