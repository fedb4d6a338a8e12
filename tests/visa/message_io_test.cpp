// Reads, writes and formatted I/O of our VISA library against the simulator, the same cases
// over loopback TCP and over a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "sim_fixture.h"

namespace zor::test {
namespace {

enum class Line { kTcp, kSerial };

class MessageIo : public SimulatorTest, public ::testing::WithParamInterface<Line> {
 protected:
  ViSession OpenLine(ViUInt32 timeoutMs = 2000) {
    return GetParam() == Line::kTcp ? OpenTcp(timeoutMs) : OpenSerial(timeoutMs);
  }
  // Blocks of 1 MB over TCP; a terminal is slower, so it moves 64 kB.
  size_t BlockSize() const { return GetParam() == Line::kTcp ? (1u << 20) : (64u << 10); }
};

INSTANTIATE_TEST_SUITE_P(Lines, MessageIo, ::testing::Values(Line::kTcp, Line::kSerial),
                         [](const auto& line) { return line.param == Line::kTcp ? "Tcp" : "Serial"; });

TEST_P(MessageIo, QueriesAnswerThroughReadWriteAndFormattedIo) {
  const ViSession vi = OpenLine();
  ViStatus status = VI_SUCCESS;
  EXPECT_EQ(Ask(vi, "*IDN?", &status), "Zor,Simulator,0,1.0\n");
  EXPECT_EQ(status, VI_SUCCESS_TERM_CHAR);

  char text[256] = {};
  EXPECT_EQ(viQueryf(vi, "*IDN?\n", "%t", text), VI_SUCCESS);
  EXPECT_STREQ(text, "Zor,Simulator,0,1.0\n");
  int code = 1;
  char message[64] = {};
  EXPECT_EQ(viQueryf(vi, "SYST:ERR?\n", "%d,%s", &code, message), VI_SUCCESS);
  EXPECT_EQ(code, 0);
  EXPECT_STREQ(message, "\"No");
  // The rest of that answer was dropped: the next query reads its own answer.
  EXPECT_EQ(viQueryf(vi, "*OPC?\n", "%d", &code), VI_SUCCESS);
  EXPECT_EQ(code, 1);
}

TEST_P(MessageIo, ReadsEndAtTheTerminationCharacterOnlyWhenEnabled) {
  const ViSession vi = OpenLine(150);
  EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR, ','), VI_SUCCESS);
  ViStatus status = VI_SUCCESS;
  EXPECT_EQ(Ask(vi, "SIM:ECHO? ab,cd", &status), "ab,");
  EXPECT_EQ(status, VI_SUCCESS_TERM_CHAR);
  // The newline is no termination character now: the read waits for one, and times out.
  char rest[16];
  ViUInt32 n = 0;
  EXPECT_EQ(viRead(vi, reinterpret_cast<ViPBuf>(rest), sizeof rest, &n), VI_ERROR_TMO);
  EXPECT_EQ(std::string(rest, n), "cd\n");
  ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR, '\n'), VI_SUCCESS);

  // Off: a read ends only when the count is reached, or with a time-out and what came.
  EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_FALSE), VI_SUCCESS);
  if (GetParam() == Line::kSerial) {
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE), VI_SUCCESS);
  }
  EXPECT_EQ(Ask(vi, "*IDN?", &status), "Zor,Simulator,0,1.0\n");
  EXPECT_EQ(status, VI_ERROR_TMO);
  ASSERT_EQ(viWrite(vi, reinterpret_cast<ViConstBuf>("*IDN?\n"), 6, &n), VI_SUCCESS);
  EXPECT_EQ(viRead(vi, reinterpret_cast<ViPBuf>(rest), 3, &n), VI_SUCCESS_MAX_CNT);
  EXPECT_EQ(std::string(rest, n), "Zor");
}

TEST_P(MessageIo, AnswersSplitIntoPiecesAreReadWhole) {
  const ViSession vi = OpenLine();
  sim_.hooks().chunkSize = 3;
  EXPECT_EQ(Ask(vi, "*IDN?"), "Zor,Simulator,0,1.0\n");
  // A small count returns the first bytes; the rest stays for the next read.
  ViUInt32 n = 0;
  char part[8];
  ASSERT_EQ(viWrite(vi, reinterpret_cast<ViConstBuf>("*IDN?\n"), 6, &n), VI_SUCCESS);
  EXPECT_EQ(viRead(vi, reinterpret_cast<ViPBuf>(part), 5, &n), VI_SUCCESS_MAX_CNT);
  EXPECT_EQ(std::string(part, n), "Zor,S");
  char rest[64];
  EXPECT_EQ(viRead(vi, reinterpret_cast<ViPBuf>(rest), sizeof rest, &n), VI_SUCCESS_TERM_CHAR);
  EXPECT_EQ(std::string(rest, n), "imulator,0,1.0\n");
  std::vector<unsigned char> block(1000);
  int count = static_cast<int>(block.size());
  EXPECT_EQ(viQueryf(vi, "SIM:BLOC? 1000\n", "%#b", &count, block.data()), VI_SUCCESS);
  EXPECT_EQ(count, 1000);
  EXPECT_EQ(block[999], 999 % 251);
}

// A large read ends at the first termination character; what came after it, here a block far
// larger than the session's own buffer, is kept whole for the next reads.
TEST_P(MessageIo, ALargeReadKeepsWhatFollowsTheTerminationCharacter) {
  const ViSession vi = OpenLine(5000);
  const std::string size = std::to_string(BlockSize() / 4);
  ASSERT_EQ(viPrintf(vi, "SIM:ECHO? a\nSIM:BLOC? %s\n", size.c_str()), VI_SUCCESS);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::vector<unsigned char> buffer(BlockSize());
  ViUInt32 n = 0;
  ASSERT_EQ(viRead(vi, buffer.data(), static_cast<ViUInt32>(buffer.size()), &n), VI_SUCCESS_TERM_CHAR);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data()), n), "a\n");
  int count = static_cast<int>(buffer.size());
  ASSERT_EQ(viScanf(vi, "%#b", &count, buffer.data()), VI_SUCCESS);
  ASSERT_EQ(std::to_string(count), size);
  for (int i = 0; i < count; ++i) ASSERT_EQ(buffer[static_cast<size_t>(i)], i % 251) << i;
  EXPECT_EQ(Ask(vi, "*OPC?"), "1\n");
}

TEST_P(MessageIo, AnUnansweredQueryTimesOutInTime) {
  const ViSession vi = OpenLine(100);
  const auto start = std::chrono::steady_clock::now();
  ViStatus status = VI_SUCCESS;
  EXPECT_EQ(Ask(vi, "SIM:SIL?", &status), "");
  EXPECT_EQ(status, VI_ERROR_TMO);
  const double elapsed = MillisecondsSince(start);
  EXPECT_GE(elapsed, 95.0);
  EXPECT_LT(elapsed, 1000.0);
  // A slow answer: too slow for 100 ms, in time for 1 s.
  sim_.hooks().answerDelayMs = 300;
  int code = 0;
  EXPECT_EQ(viQueryf(vi, "*OPC?\n", "%d", &code), VI_ERROR_TMO);
  viSetAttribute(vi, VI_ATTR_TMO_VALUE, 1000);
  EXPECT_EQ(viQueryf(vi, "*OPC?\n", "%d", &code), VI_SUCCESS);  // the late answer of the first
  EXPECT_EQ(code, 1);
}

TEST_P(MessageIo, BlocksTravelWholeBothWays) {
  const ViSession vi = OpenLine(10000);
  const size_t size = BlockSize();
  std::vector<unsigned char> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>(i * 7 + (i >> 9));
  data[5] = '\n';  // bytes equal to the termination character belong to the data
  uint32_t sum = 0;
  for (unsigned char b : data) sum += b;
  ASSERT_EQ(viPrintf(vi, "SIM:BLOC %*b\n", static_cast<int>(size), data.data()), VI_SUCCESS);
  unsigned long long received = 0, checksum = 0;
  ASSERT_EQ(viQueryf(vi, "SIM:BLOC:SIZE?\n", "%llu", &received), VI_SUCCESS);
  EXPECT_EQ(received, size);
  ASSERT_EQ(viQueryf(vi, "SIM:BLOC:SUM?\n", "%llu", &checksum), VI_SUCCESS);
  EXPECT_EQ(checksum, sum);

  std::vector<unsigned char> back(size + 10, 0xEE);
  int count = static_cast<int>(size);
  const std::string query = "SIM:BLOC? " + std::to_string(size) + "\n";
  ASSERT_EQ(viQueryf(vi, query.c_str(), "%#b", &count, back.data()), VI_SUCCESS);
  ASSERT_EQ(count, static_cast<int>(size));
  for (size_t i = 0; i < size; ++i) ASSERT_EQ(back[i], i % 251) << i;
  EXPECT_EQ(back[size], 0xEE);  // nothing written past the count

  // 16-bit words, big-endian on the line: the bytes 0,1 and 2,3 make 0x0001 and 0x0203.
  ViInt16 words[2] = {};
  count = 2;
  ASSERT_EQ(viQueryf(vi, "SIM:BLOC? 4\n", "%#hb", &count, words), VI_SUCCESS);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(words[0], 0x0001);
  EXPECT_EQ(words[1], 0x0203);
  ASSERT_EQ(viQueryf(vi, "SIM:BLOC? 4\n", "%!ol#hb", &count, words), VI_SUCCESS);
  EXPECT_EQ(words[1], 0x0302);
  // Raw binary (%y) and a fixed count.
  unsigned char raw[4] = {1, 2, 3, 4};
  ASSERT_EQ(viPrintf(vi, "SIM:BLOC #14%4y\n", raw), VI_SUCCESS);
  ASSERT_EQ(viQueryf(vi, "SIM:BLOC:SUM?\n", "%llu", &checksum), VI_SUCCESS);
  EXPECT_EQ(checksum, 10u);
}

TEST_P(MessageIo, FormatsWriteAndReadEveryConversion) {
  const ViSession vi = OpenLine();
  char echoed[256] = {};
  ASSERT_EQ(viQueryf(vi, "SIM:ECHO? %d,%06.2f,%s,%x,%c,%lld,%+.3e,%g,%u\n", "%t", -12, 3.14159, "word", 255,
                     'Q', -9000000000LL, 12500.0, 0.25, 4000000000u, echoed),
            VI_SUCCESS);
  EXPECT_STREQ(echoed, "-12,003.14,word,ff,Q,-9000000000,+1.250e+04,0.25,4000000000\n");

  const int sent[3] = {7, -8, 9};
  int ints[3] = {};
  int count = 3;
  ASSERT_EQ(viQueryf(vi, "SIM:ECHO? %,3d\n", "%,#d", sent, &count, ints), VI_SUCCESS);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(ints[1], -8);
  double reals[4] = {};
  count = 4;
  ASSERT_EQ(viQueryf(vi, "SIM:ECHO? 1.5,-2.25E+01,3\n", "%,#lf", &count, reals), VI_SUCCESS);
  EXPECT_EQ(count, 3);
  EXPECT_DOUBLE_EQ(reals[1], -22.5);
  float single = 0;
  short small = 0;
  long long wide = 0;
  unsigned hex = 0;
  ASSERT_EQ(viQueryf(vi, "SIM:ECHO? 0.5,-7,123456789012,1F\n", "%f,%hd,%lld,%x", &single, &small, &wide, &hex),
            VI_SUCCESS);
  EXPECT_FLOAT_EQ(single, 0.5f);
  EXPECT_EQ(small, -7);
  EXPECT_EQ(wide, 123456789012LL);
  EXPECT_EQ(hex, 0x1Fu);
  // A word bounded by the width, characters, and a text into a buffer of a given size.
  char word[4] = {}, chars[3] = {}, sized[6] = {};
  int room = sizeof sized;
  ASSERT_EQ(viQueryf(vi, "SIM:ECHO? abcdef xyz\n", "%3s%2c", word, chars), VI_SUCCESS);
  EXPECT_STREQ(word, "abc");
  EXPECT_EQ(std::string(chars, 2), "de");
  ASSERT_EQ(viQueryf(vi, "SIM:ECHO? 0123456789\n", "%#t", &room, sized), VI_SUCCESS);
  EXPECT_EQ(room, 5);
  EXPECT_STREQ(sized, "01234");
}

class FormattedWrites : public SimulatorTest {
 protected:
  struct Modifier {
    const char* flags;
    const char* precision;
  };

  // The C library's text for `value` with `cFormat`: 64-bit elements travel as long long,
  // narrower ones promoted to int.
  template <typename T>
  static std::string CText(const std::string& cFormat, T value) {
    char text[64];
    if constexpr (sizeof(T) == 8) std::snprintf(text, sizeof text, cFormat.c_str(), static_cast<long long>(value));
    else std::snprintf(text, sizeof text, cFormat.c_str(), static_cast<int>(value));
    return text;
  }

  // Arrays of T written with every integer letter, the modifiers below and each of
  // `visaSizes`, the count written and from the arguments, against the C library's text of
  // the same elements with `cSize`, joined by commas.
  template <typename T>
  static void ExpectArraysPrintLikeC(ViSession vi, std::initializer_list<const char*> visaSizes, const char* cSize) {
    const long long values[] = {1, -2, 3, 0, -1, 127, -32768, 32767, 65535, INT32_MIN, INT32_MAX, 4294967295LL,
                                INT64_MIN, INT64_MAX};
    std::vector<T> elements;
    for (long long value : values) elements.push_back(static_cast<T>(value));
    const int count = static_cast<int>(elements.size());
    const Modifier modifiers[] = {{"", ""}, {"+", ""}, {" ", ""}, {"#", ""}, {"-0", ".5"}, {"+", ".3"}};
    for (const char letter : std::string("diuxXo")) {
      for (const Modifier& m : modifiers) {
        if (m.flags[0] == '#' && std::strchr("diu", letter) != nullptr) continue;  // no alternative form in C
        const std::string cFormat = std::string("%") + m.flags + m.precision + cSize + letter;
        std::string expected;
        for (T element : elements) expected += (expected.empty() ? "" : ",") + CText(cFormat, element);
        for (const char* size : visaSizes) {
          const std::string tail = std::string(m.precision) + size + letter;
          const std::string written = std::string("%,") + m.flags + std::to_string(count) + tail;
          EXPECT_EQ(Printed(vi, written, elements.data()), expected) << written;
          const std::string fromArguments = std::string("%,") + m.flags + "*" + tail;
          EXPECT_EQ(Printed(vi, fromArguments, count, elements.data()), expected) << fromArguments;
        }
      }
    }
  }
};

// Each element of an integer array prints as a value of its own size and sign, as C prints
// that type: 16-bit (h), 32-bit (none or l, whatever the C long is) and 64-bit (ll).
TEST_F(FormattedWrites, IntegerArrayElementsPrintWithTheirOwnTypesSign) {
  const ViSession vi = OpenTcp();
  EXPECT_EQ(Printed(vi, "%,3d", std::vector<ViInt32>{1, -2, 3}.data()), "1,-2,3");
  ExpectArraysPrintLikeC<ViInt16>(vi, {"h"}, "h");
  ExpectArraysPrintLikeC<ViInt32>(vi, {"", "l"}, "");
  ExpectArraysPrintLikeC<ViInt64>(vi, {"ll"}, "ll");
  viClose(vi);
}

TEST_P(MessageIo, ClearAndFlushDropAnswersNobodyRead) {
  // Reading the first bytes of an answer shows it arrived (it is sent at once); the rest is
  // dropped, whether the session or the system still holds it.
  const ViSession vi = OpenLine();
  ViUInt32 n = 0;
  char first[3];
  ASSERT_EQ(viWrite(vi, reinterpret_cast<ViConstBuf>("*IDN?\n"), 6, &n), VI_SUCCESS);
  ASSERT_EQ(viRead(vi, reinterpret_cast<ViPBuf>(first), 3, &n), VI_SUCCESS_MAX_CNT);
  EXPECT_EQ(viClear(vi), VI_SUCCESS);
  EXPECT_EQ(Ask(vi, "*OPC?"), "1\n");
  ASSERT_EQ(viWrite(vi, reinterpret_cast<ViConstBuf>("*IDN?\n"), 6, &n), VI_SUCCESS);
  ASSERT_EQ(viRead(vi, reinterpret_cast<ViPBuf>(first), 3, &n), VI_SUCCESS_MAX_CNT);
  EXPECT_EQ(viFlush(vi, VI_READ_BUF_DISCARD | VI_IO_IN_BUF_DISCARD), VI_SUCCESS);
  EXPECT_EQ(Ask(vi, "*OPC?"), "1\n");
  for (ViUInt16 mask : {ViUInt16{0}, ViUInt16{0x100}, ViUInt16{VI_READ_BUF | VI_READ_BUF_DISCARD}})
    EXPECT_EQ(viFlush(vi, mask), VI_ERROR_INV_MASK) << mask;
}

// A formatted read that stops before the end of an answer, failed or not, drops the rest of
// it; a formatted write drops answers nobody read. Either way the next query reads its own.
TEST_P(MessageIo, AQueryNeverReadsAPreviousAnswer) {
  const ViSession vi = OpenLine();
  struct Case {
    const char* query;
    const char* format;
    ViStatus status;
  };
  const Case cases[] = {
      {"*IDN?\n", "%d", VI_ERROR_IO},           // a number expected, text came
      {"*IDN?\n", "Zor,X%t", VI_ERROR_IO},      // a literal that does not match
      {"*IDN?\n", "%3c", VI_SUCCESS},           // a part of the answer
      {"*IDN?\n", "%[A-Za-z]", VI_SUCCESS},     // a scan set that stops at the comma
      {"*IDN?\n", "%*[^,],%[0-9]", VI_ERROR_IO},  // the scan set matches nothing
      {"SIM:GARB? 40\n", "%d", VI_ERROR_IO},    // bytes that are no text at all
  };
  for (const Case& c : cases) {
    char first[64] = {};
    EXPECT_EQ(viQueryf(vi, c.query, c.format, first), c.status) << c.format;
    int opc = 0;
    EXPECT_EQ(viQueryf(vi, "*OPC?\n", "%d", &opc), VI_SUCCESS) << c.format;
    EXPECT_EQ(opc, 1) << c.format;
  }
  // An answer only partly read by viRead stays unread until the next formatted write.
  ViUInt32 n = 0;
  char part[3];
  ASSERT_EQ(viWrite(vi, reinterpret_cast<ViConstBuf>("*IDN?\n"), 6, &n), VI_SUCCESS);
  ASSERT_EQ(viRead(vi, reinterpret_cast<ViPBuf>(part), sizeof part, &n), VI_SUCCESS_MAX_CNT);
  char text[64] = {};
  EXPECT_EQ(viQueryf(vi, "*OPC?\n", "%t", text), VI_SUCCESS);
  EXPECT_STREQ(text, "1\n");
  // Two answers queued at once: a failed read of the first leaves the second to the next read.
  int code = -1;
  ASSERT_EQ(viPrintf(vi, "*IDN?\n*OPC?\n"), VI_SUCCESS);
  EXPECT_EQ(viScanf(vi, "%d", &code), VI_ERROR_IO);
  EXPECT_EQ(viScanf(vi, "%d", &code), VI_SUCCESS);
  EXPECT_EQ(code, 1);
  // The same through viPrintf and viScanf.
  EXPECT_EQ(viPrintf(vi, "*IDN?\n"), VI_SUCCESS);
  EXPECT_EQ(viScanf(vi, "%d", &code), VI_ERROR_IO);
  EXPECT_EQ(viPrintf(vi, "SYST:ERR?\n"), VI_SUCCESS);
  EXPECT_EQ(viScanf(vi, "%d", &code), VI_SUCCESS);
  EXPECT_EQ(code, 0);
}

TEST_P(MessageIo, StatusByteAndTriggerUseTheCommonCommands) {
  const ViSession vi = OpenLine();
  ViUInt16 stb = 0xFFFF;
  EXPECT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
  EXPECT_EQ(stb, 0);
  EXPECT_EQ(viPrintf(vi, "NO:SUCH:COMMAND\n"), VI_SUCCESS);
  EXPECT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
  EXPECT_EQ(stb & 4, 4);  // the error queue holds an error
  const int before = sim_.instrument().triggers();
  EXPECT_EQ(viAssertTrigger(vi, VI_TRIG_PROT_DEFAULT), VI_SUCCESS);
  EXPECT_EQ(Ask(vi, "*OPC?"), "1\n");
  EXPECT_EQ(sim_.instrument().triggers(), before + 1);
  EXPECT_EQ(viAssertTrigger(vi, 5), VI_ERROR_INV_PROT);
}

}  // namespace
}  // namespace zor::test
