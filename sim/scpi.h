// SCPI program messages as the simulator receives them: framing on the newline (with
// IEEE 488.2 blocks that may contain any byte), commands separated by ';', parameters by ','.
#pragma once

#include <cstddef>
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

// The longest program message the simulator takes, blocks included. 16 MiB holds blocks
// sixteen times the largest any client of this project sends, and bounds what a client that
// never ends its line makes a connection keep.
constexpr size_t kLargestMessage = 16u << 20;

// Cuts program messages out of the bytes a connection receives, looking at each byte once
// however the bytes are split into reads; blocks inside a message are stepped over whole. A
// message that grows past the limit is refused: its bytes are dropped as they arrive, up to
// the newline that ends it, and the message after it is taken as usual.
class MessageFramer {
 public:
  enum class Result { kNone, kMessage, kTooLong };

  explicit MessageFramer(size_t limit = kLargestMessage) : limit_(limit) {}
  void Append(const char* bytes, size_t size) { buffer_.append(bytes, size); }
  // kMessage with the next complete message (without its newline), kTooLong once for each
  // message that outgrows the limit, kNone when the bytes so far hold neither.
  Result Next(std::string* message);
  // Bytes held: at most the limit and what arrived since the last kNone.
  size_t buffered() const { return buffer_.size(); }

 private:
  // Drops what no later message needs: taken messages and the scanned part of a refused one.
  void Compact();

  size_t limit_;
  std::string buffer_;
  size_t begin_ = 0;       // where the current message starts in buffer_
  size_t scanned_ = 0;     // bytes of buffer_ already looked at
  size_t blockLeft_ = 0;   // block data still to step over
  char quote_ = 0;         // the quote a quoted string inside the message opened, or 0
  bool refusing_ = false;  // the current message outgrew the limit
};

// The commands of one message.
std::vector<Command> SplitMessage(const std::string& message);

}  // namespace zor::sim
