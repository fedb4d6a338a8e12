// The simulator's message framing, command splitting and header matching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scpi.h"

namespace zor::sim {
namespace {

TEST(ScpiFraming, MessagesEndAtNewlinesOutsideBlocksAndQuotes) {
  std::string input = "*IDN?\nSIM:BLOC #15a\nb\ncd\nECHO? \"x\ny\"\nPART";
  std::vector<std::string> messages;
  std::string message;
  while (TakeMessage(input, &message)) messages.push_back(message);
  EXPECT_EQ(messages, (std::vector<std::string>{"*IDN?", "SIM:BLOC #15a\nb\ncd", "ECHO? \"x\ny\""}));
  EXPECT_EQ(input, "PART");
  // A block still arriving keeps the message open, however many newlines it holds so far.
  input = "SIM:BLOC #210\n\n\n";
  EXPECT_FALSE(TakeMessage(input, &message));
  input += "1234567\n";
  ASSERT_TRUE(TakeMessage(input, &message));
  EXPECT_EQ(message, "SIM:BLOC #210\n\n\n1234567");
  // A malformed header is no block.
  input = "A #x\n";
  ASSERT_TRUE(TakeMessage(input, &message));
  EXPECT_EQ(message, "A #x");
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
