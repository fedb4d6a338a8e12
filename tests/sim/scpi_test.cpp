// The simulator's message framing, command splitting and header matching.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scpi.h"

namespace zor::sim {
namespace {

constexpr char kTooLong[] = "<too long>";

// What a framer makes of `input` arriving in reads of `piece` bytes: the messages, and
// kTooLong for each refused one.
std::vector<std::string> Frame(const std::string& input, size_t piece, size_t limit = kLargestMessage) {
  MessageFramer framer(limit);
  std::vector<std::string> results;
  std::string message;
  for (size_t at = 0; at < input.size(); at += piece) {
    framer.Append(input.data() + at, std::min(piece, input.size() - at));
    for (auto result = framer.Next(&message); result != MessageFramer::Result::kNone; result = framer.Next(&message))
      results.push_back(result == MessageFramer::Result::kTooLong ? kTooLong : message);
  }
  return results;
}

TEST(ScpiFraming, MessagesEndAtNewlinesOutsideBlocksAndQuotes) {
  const std::string input = "*IDN?\nSIM:BLOC #15a\nb\ncd\nECHO? \"x\ny\"\nPART";
  const std::vector<std::string> messages = {"*IDN?", "SIM:BLOC #15a\nb\ncd", "ECHO? \"x\ny\""};
  // However the bytes are split into reads; the unfinished "PART" waits for its newline.
  for (size_t piece : {input.size(), size_t{1}, size_t{4}}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(Frame(input, piece), messages);
    std::vector<std::string> withPart = messages;
    withPart.push_back("PART");
    EXPECT_EQ(Frame(input + "\n", piece), withPart);
  }
  // A block still arriving keeps the message open, however many newlines it holds so far.
  MessageFramer framer;
  std::string message;
  framer.Append("SIM:BLOC #210\n\n\n", 16);
  EXPECT_EQ(framer.Next(&message), MessageFramer::Result::kNone);
  framer.Append("1234567\n", 8);
  ASSERT_EQ(framer.Next(&message), MessageFramer::Result::kMessage);
  EXPECT_EQ(message, "SIM:BLOC #210\n\n\n1234567");
  // A malformed header is no block.
  EXPECT_EQ(Frame("A #x\n", 1), (std::vector<std::string>{"A #x"}));
}

// With a limit of 8 bytes: a longer message is refused once and dropped up to the newline
// that ends it (not one inside its quotes or blocks); the next message is taken as usual.
TEST(ScpiFraming, MessagesOverTheLimitAreRefusedUpToTheirNewline) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"at the limit", "12345678\nOK\n", {"12345678", "OK"}},
      {"one byte over", "123456789\nOK\n", {kTooLong, "OK"}},
      {"over inside a block", "A #210abcdefghij\nOK\n", {kTooLong, "OK"}},
      {"newlines inside the refused block", "A #220" + std::string(20, '\n') + "\nOK\n", {kTooLong, "OK"}},
      {"newline inside refused quotes", "ECHO? \"123\n456\"\nOK\n", {kTooLong, "OK"}},
      {"two refused in a row", "123456789\n123456789\nOK\n", {kTooLong, kTooLong, "OK"}},
      {"never ended: refused once", "123456789" + std::string(100, 'x'), {kTooLong}},
  };
  for (const Case& c : cases) {
    for (size_t piece : {c.input.size(), size_t{1}, size_t{3}}) {
      SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(piece));
      EXPECT_EQ(Frame(c.input, piece, 8), c.expected);
    }
  }
}

// A line that never ends holds no more than the limit, however much of it arrives.
TEST(ScpiFraming, ARefusedLineKeepsNoBytes) {
  MessageFramer framer(1000);
  const std::string read(4096, 'x');
  std::string message;
  framer.Append(read.data(), read.size());
  EXPECT_EQ(framer.Next(&message), MessageFramer::Result::kTooLong);
  for (int i = 0; i < 100; ++i) {
    framer.Append(read.data(), read.size());
    ASSERT_EQ(framer.Next(&message), MessageFramer::Result::kNone);
    EXPECT_EQ(framer.buffered(), 0u);
  }
  framer.Append("\n*IDN?\n", 8);
  ASSERT_EQ(framer.Next(&message), MessageFramer::Result::kMessage);
  EXPECT_EQ(message, "*IDN?");
}

TEST(ScpiFraming, CommandsAndParametersSplitOutsideBlocksAndQuotes) {
  const auto commands = SplitMessage("*RST; VOLT 1.5 , 2 ;SIM:BLOC #13;, ;:MEAS?;ECHO? 'a;b',\"c,d\"");
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].header, "*RST");
  EXPECT_TRUE(commands[0].params.empty());
  EXPECT_EQ(commands[1].params, (std::vector<std::string>{"1.5", "2"}));
  EXPECT_EQ(commands[2].params, (std::vector<std::string>{";, "}));  // the block's raw bytes
  EXPECT_TRUE(commands[3].query);
  EXPECT_EQ(commands[4].params, (std::vector<std::string>{"'a;b'", "\"c,d\""}));
}

TEST(ScpiCommandTable, HeadersMatchShortAndLongFormsInAnyCase) {
  CommandTable table;
  int which = 0;
  table.Add("SYSTem:ERRor[:NEXT]?", [&](const Command&, Reply&) { which = 1; });
  table.Add("[SOURce]:VOLTage", [&](const Command&, Reply&) { which = 2; });
  table.Add("*IDN?", [&](const Command&, Reply&) { which = 3; });
  struct Case {
    const char* header;
    int expected;  // 0: no match
  };
  const Case cases[] = {{"SYST:ERR?", 1}, {"system:error:next?", 1}, {":Syst:Err:Next?", 1}, {"SYST:ERR", 0},
                        {"SYSTE:ERR?", 0}, {"VOLT", 2},            {"SOUR:VOLTAGE", 2},     {"VOLT?", 0},
                        {"*idn?", 3},      {"*IDN", 0},            {"", 0}};
  for (const Case& c : cases) {
    which = 0;
    const Handler* handler = table.Find(c.header);
    if (handler != nullptr) {
      Reply reply;
      (*handler)(Command{}, reply);
    }
    EXPECT_EQ(which, c.expected) << c.header;
  }
}

}  // namespace
}  // namespace zor::sim
