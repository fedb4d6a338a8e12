// SCPI program messages as the simulator receives them: framing on the newline (with
// IEEE 488.2 blocks that may contain any byte), commands separated by ';', parameters by ','.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zor::sim {

// One command of a program message.
struct Command {
  std::string header;               // as sent, e.g. "SYST:ERR?" or "*IDN?"
  std::vector<std::string> params;  // trimmed texts; a block parameter holds its raw bytes
  bool query = false;               // the header ends with '?'
};

// What a command answers, and the errors it raises for the error queue.
class Reply {
 public:
  void Text(std::string text) { answers_.push_back(std::move(text)); }
  // An IEEE 488.2 definite-length block around `bytes`.
  void Block(const std::string& bytes);
  // Bytes sent exactly as given (for deliberately broken answers).
  void Raw(std::string bytes) { answers_.push_back(std::move(bytes)); }
  void Error(int code, const std::string& message) { errors_.emplace_back(code, message); }

  const std::vector<std::string>& answers() const { return answers_; }
  const std::vector<std::pair<int, std::string>>& errors() const { return errors_; }

 private:
  std::vector<std::string> answers_;
  std::vector<std::pair<int, std::string>> errors_;
};

using Handler = std::function<void(const Command&, Reply&)>;

// Commands by their SCPI pattern: "SYSTem:ERRor[:NEXT]?" accepts the short form (the upper
// case letters), the long form, any case, and leaves the bracketed nodes out or in.
class CommandTable {
 public:
  void Add(const std::string& pattern, Handler handler);
  // The handler for `header`, or null.
  const Handler* Find(const std::string& header) const;

 private:
  struct Node {
    std::string shortForm;  // upper case
    std::string longForm;   // upper case
    bool optional = false;
  };
  struct Entry {
    std::vector<Node> nodes;
    bool query = false;
    Handler handler;
  };
  static bool Matches(const std::vector<Node>& nodes, size_t at, const std::vector<std::string>& words, size_t word);
  std::vector<Entry> entries_;
};

// Cuts the first complete program message (without its newline) off the front of `input`;
// false while the message is still incomplete. Blocks inside it are skipped whole.
bool TakeMessage(std::string& input, std::string* message);

// The commands of one message.
std::vector<Command> SplitMessage(const std::string& message);

}  // namespace zor::sim
