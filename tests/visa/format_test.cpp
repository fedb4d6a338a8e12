// Formatted I/O on a caller's buffer (viSPrintf, viSScanf and their va_list forms): the same
// conversions as viPrintf and viScanf, without a byte on the line.
#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace zor::test {
namespace {

class StringFormats : public SimulatorTest {
 protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    vi_ = OpenTcp();
  }
  void TearDown() override {
    viClose(vi_);
    SimulatorTest::TearDown();
  }

  // viSScanf on `text`, through the va_list form as a caller's own wrapper would.
  ViStatus Scan(const std::string& text, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const ViStatus status = viVSScanf(vi_, reinterpret_cast<ViConstBuf>(text.c_str()), format, arguments);
    va_end(arguments);
    return status;
  }

  ViSession vi_ = VI_NULL;
};

TEST_F(StringFormats, PrintsIntoTheCallersBuffer) {
  struct Case {
    const char* format;
    const char* expected;
  };
  // Every case takes the same arguments: an int, a double and a text.
  const Case cases[] = {
      {"%d", "-42"},
      {"V %5d|%.2f", "V   -42|2.50"},
      {"%-5d|%e|%s", "-42  |2.500000e+00|volt"},
      {"%+d%%", "-42%"},
      {"", ""},
  };
  for (const Case& c : cases) {
    char out[64];
    std::memset(out, 'X', sizeof out);
    EXPECT_EQ(viSPrintf(vi_, reinterpret_cast<ViPBuf>(out), c.format, -42, 2.5, "volt"), VI_SUCCESS) << c.format;
    EXPECT_STREQ(out, c.expected) << c.format;
  }
  // %n stores the count of bytes formatted so far.
  char out[32];
  int count = -1;
  ASSERT_EQ(viSPrintf(vi_, reinterpret_cast<ViPBuf>(out), "ab%nc", &count), VI_SUCCESS);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(out, "abc");
}

// %#b, %#y and their sizes take the count of elements from an int pointer when writing; when
// reading, the pointer holds the capacity on the way in and the count read on the way out.
TEST_F(StringFormats, CountsByPointerBothWays) {
  struct Case {
    const char* write;
    const char* read;
    size_t elementSize;
  };
  const Case cases[] = {{"%#b", "%#b", 1},    {"%#hb", "%#hb", 2}, {"%#lb", "%#lb", 4}, {"%#llb", "%#llb", 8},
                        {"%#zb", "%#zb", 4},  {"%#Zb", "%#Zb", 8}, {"%!ol#hb", "%!ol#hb", 2}};
  const unsigned char data[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  for (const Case& c : cases) {
    const int elements = static_cast<int>(sizeof data / c.elementSize);
    int count = elements;
    ViByte text[64] = {};
    ASSERT_EQ(viSPrintf(vi_, text, c.write, &count, data), VI_SUCCESS) << c.write;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 4), "#224") << c.write;

    // The whole block, then a capacity below its count (the rest is dropped), then none.
    for (const int capacity : {elements + 3, elements / 2, 0}) {
      unsigned char back[32];
      std::memset(back, 0xEE, sizeof back);
      int inOut = capacity;
      const std::string block(reinterpret_cast<char*>(text), 4 + sizeof data);
      ASSERT_EQ(Scan(block + ";7", (std::string(c.read) + ";%d").c_str(), &inOut, back, &count), VI_SUCCESS)
          << c.read << " " << capacity;
      EXPECT_EQ(inOut, std::min(capacity, elements)) << c.read;
      EXPECT_EQ(count, 7) << c.read;  // what follows the block is still read
      const size_t bytes = static_cast<size_t>(inOut) * c.elementSize;
      EXPECT_EQ(std::memcmp(back, data, bytes), 0) << c.read;
      EXPECT_EQ(back[bytes], 0xEE) << c.read;  // nothing written past the count
    }
  }
  // Raw bytes with a count by pointer.
  int count = 3;
  ViByte text[8] = {};
  ASSERT_EQ(viSPrintf(vi_, text, "<%#y>", &count, "abcdef"), VI_SUCCESS);
  EXPECT_STREQ(reinterpret_cast<char*>(text), "<abc>");
}

TEST_F(StringFormats, ScanSetsAndSuppressedAssignments) {
  struct Case {
    const char* text;
    const char* format;
    ViStatus status;
    std::string expected;  // the one text argument afterwards
  };
  const std::string longLine = std::string(300, 'x') + "\nrest";
  const Case cases[] = {
      {"abc123,def", "%[a-z]", VI_SUCCESS, "abc"},
      {"abc123,def", "%[^,]", VI_SUCCESS, "abc123"},
      {"abc123,def", "%*[^,],%s", VI_SUCCESS, "def"},
      {"abc123,def", "%[]a-c]", VI_SUCCESS, "abc"},
      {"]]x", "%[]]", VI_SUCCESS, "]]"},
      {"a-b", "%[-a]", VI_SUCCESS, "a-"},
      {"12345", "%3[0-9]", VI_SUCCESS, "123"},
      {"line one\nline two", "%255[^\n]", VI_SUCCESS, "line one"},
      {longLine.c_str(), "%255[^\n]", VI_SUCCESS, longLine.substr(0, 255)},
      {"xyz", "%[0-9]", VI_ERROR_IO, ""},
      {"", "%[a]", VI_ERROR_IO, ""},
      {"42 volt", "%*d%s", VI_SUCCESS, "volt"},
      {"1.5e3 amp", "%*f %s", VI_SUCCESS, "amp"},
      {"1,2,3;four", "%*,d;%s", VI_SUCCESS, "four"},
      {"1,2,3;four", "%*,2d,3;%s", VI_SUCCESS, "four"},
      {"word rest", "%*s%s", VI_SUCCESS, "rest"},
      {"abcdef", "%*2c%s", VI_SUCCESS, "cdef"},
      {"#15hello tail", "%*b%s", VI_SUCCESS, "tail"},
      {"#0indefinite", "%*b%s", VI_ERROR_IO, ""},  // the block runs to the end: no word is left
      {"rawbytes next", "%*8y%s", VI_SUCCESS, "next"},
      {"all of it", "%*t%s", VI_ERROR_IO, ""},
      {"all of it", "%t", VI_SUCCESS, "all of it"},
      {"", "%t", VI_SUCCESS, ""},
      {"5%", "%*d%%%s", VI_ERROR_IO, ""},  // nothing is left for the word
      {"abc", "%10s", VI_SUCCESS, "abc"},
      {"abc", "%100c", VI_ERROR_IO, ""},  // fewer characters than asked for: no read past the end
  };
  for (const Case& c : cases) {
    char out[512] = {};
    EXPECT_EQ(Scan(c.text, c.format, out), c.status) << c.format << " on " << c.text;
    if (c.status == VI_SUCCESS) {
      EXPECT_EQ(out, c.expected) << c.format << " on " << c.text;
    }
  }
  // %n counts the bytes read so far; a scan set with a count by pointer.
  int taken = -1, room = 4;
  char word[8] = {};
  ASSERT_EQ(Scan("key=value", "%*[^=]=%n%#[a-z]", &taken, &room, word), VI_SUCCESS);
  EXPECT_EQ(taken, 4);
  EXPECT_EQ(room, 3);
  EXPECT_STREQ(word, "val");
  // viSScanf itself, with numbers.
  int a = 0;
  double b = 0;
  ASSERT_EQ(viSScanf(vi_, reinterpret_cast<ViConstBuf>("7;2.5"), "%d;%lf", &a, &b), VI_SUCCESS);
  EXPECT_EQ(a, 7);
  EXPECT_DOUBLE_EQ(b, 2.5);
}

// Formats and arguments that cannot work give a status and touch nothing they should not.
TEST_F(StringFormats, BadFormatsAndArgumentsAreRefused) {
  struct Case {
    const char* format;
    ViStatus status;
  };
  const Case reads[] = {
      {"%[abc", VI_ERROR_INV_FMT},   {"%[^", VI_ERROR_INV_FMT},    {"%[", VI_ERROR_INV_FMT},
      {"%5[]", VI_ERROR_INV_FMT},    {"abc%", VI_ERROR_INV_FMT},    {"%", VI_ERROR_INV_FMT},
      {"%*#s", VI_ERROR_INV_FMT},    {"%*,#d", VI_ERROR_INV_FMT},  {"%*#b", VI_ERROR_INV_FMT},
      {"%.2d", VI_ERROR_INV_FMT},    {"%2147483648s", VI_ERROR_INV_FMT}, {"%*y", VI_ERROR_INV_FMT},
      {"%hs", VI_ERROR_INV_FMT},     {"%h[a]", VI_ERROR_INV_FMT},  {"%Lf", VI_ERROR_NSUP_FMT},
      {"%a", VI_ERROR_NSUP_FMT},     {"%k", VI_ERROR_INV_FMT},     {"%@1d", VI_ERROR_INV_FMT},
      {"%T", VI_ERROR_NSUP_FMT},     {"%S", VI_ERROR_NSUP_FMT},
  };
  for (const Case& c : reads) {
    char out[8] = "keep";
    EXPECT_EQ(Scan("abc 12", c.format, out), c.status) << c.format;
    EXPECT_STREQ(out, "keep") << c.format;
  }
  const Case writes[] = {
      {"%[abc]", VI_ERROR_INV_FMT}, {"abc%", VI_ERROR_INV_FMT}, {"%#5b", VI_ERROR_INV_FMT},
      {"%#*b", VI_ERROR_INV_FMT},   {"%[ab", VI_ERROR_INV_FMT}, {"%a", VI_ERROR_NSUP_FMT},
      {"%hn", VI_ERROR_INV_FMT},     {"%@3d", VI_ERROR_NSUP_FMT}, {"%@Hd", VI_ERROR_NSUP_FMT},
      {"%@x", VI_ERROR_INV_FMT},
  };
  for (const Case& c : writes) {
    char out[16] = "keep";
    EXPECT_EQ(viSPrintf(vi_, reinterpret_cast<ViPBuf>(out), c.format, 1, 2), c.status) << c.format;
    EXPECT_STREQ(out, "keep") << c.format;
  }

  // Counts by pointer that are NULL or negative, in both directions.
  const unsigned char data[4] = {1, 2, 3, 4};
  char out[16] = "keep";
  int negative = -1;
  for (const char* format : {"%#b", "%#hb", "%#y"}) {
    EXPECT_EQ(viSPrintf(vi_, reinterpret_cast<ViPBuf>(out), format, nullptr, data), VI_ERROR_USER_BUF) << format;
    EXPECT_EQ(viSPrintf(vi_, reinterpret_cast<ViPBuf>(out), format, &negative, data), VI_ERROR_USER_BUF) << format;
  }
  EXPECT_STREQ(out, "keep");
  for (const char* format : {"%#b", "%#s", "%#t", "%#[a-z]", "%,#d", "%#c"}) {
    EXPECT_EQ(Scan("#14abcd", format, nullptr, out), VI_ERROR_USER_BUF) << format;
    EXPECT_EQ(Scan("#14abcd", format, &negative, out), VI_ERROR_USER_BUF) << format;
    EXPECT_EQ(negative, -1) << format;
  }
  EXPECT_STREQ(out, "keep");

  // NULL buffers and formats, and sessions that are none.
  int number = 0;
  EXPECT_EQ(viSPrintf(vi_, nullptr, "%d", 1), VI_ERROR_USER_BUF);
  EXPECT_EQ(viSPrintf(vi_, reinterpret_cast<ViPBuf>(out), nullptr), VI_ERROR_USER_BUF);
  EXPECT_EQ(viSScanf(vi_, nullptr, "%d", &number), VI_ERROR_USER_BUF);
  EXPECT_EQ(viSScanf(vi_, reinterpret_cast<ViConstBuf>("1"), nullptr), VI_ERROR_USER_BUF);
  EXPECT_EQ(viSScanf(vi_, reinterpret_cast<ViConstBuf>("1"), "%d", nullptr), VI_ERROR_USER_BUF);
  EXPECT_EQ(viSPrintf(rm_, reinterpret_cast<ViPBuf>(out), "%d", 1), VI_ERROR_INV_OBJECT);
  EXPECT_EQ(viSScanf(0x7777, reinterpret_cast<ViConstBuf>("1"), "%d", &number), VI_ERROR_INV_OBJECT);
  EXPECT_EQ(number, 0);
}

}  // namespace
}  // namespace zor::test
