#include "scpi.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "common/text.h"

namespace zor::sim {
namespace {

using text::Trimmed;
using text::UpperCase;

std::string TrimLeft(const std::string& text) {
  size_t begin = 0;
  while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  return text.substr(begin);
}

// The header of the block that starts at `at` (a '#'): its length, with the data length it
// announces in `dataLength`. 0 while the header is incomplete; npos when it is malformed (then
// '#' counts as an ordinary character).
size_t BlockHeader(const std::string& text, size_t at, size_t* dataLength) {
  if (at + 1 >= text.size()) return 0;
  const char digits = text[at + 1];
  if (digits < '1' || digits > '9') return std::string::npos;
  const size_t count = static_cast<size_t>(digits - '0');
  if (at + 2 + count > text.size()) return 0;
  size_t length = 0;
  for (size_t i = 0; i < count; ++i) {
    const char d = text[at + 2 + i];
    if (!std::isdigit(static_cast<unsigned char>(d))) return std::string::npos;
    length = length * 10 + static_cast<size_t>(d - '0');
  }
  *dataLength = length;
  return 2 + count;
}

// The length of the block that starts at `at` (a '#'): header and data. 0 while it is
// incomplete; npos when the header is malformed.
size_t BlockLength(const std::string& text, size_t at) {
  size_t data = 0;
  const size_t header = BlockHeader(text, at, &data);
  if (header == 0 || header == std::string::npos) return header;
  return at + header + data <= text.size() ? header + data : 0;
}

// Follows quoted strings, which may hold separators and newlines: true when `c` belongs to one,
// its quotes included. `quote` holds the quote of the open string, or 0.
bool Quoted(char c, char* quote) {
  if (*quote != 0) {
    if (c == *quote) *quote = 0;
    return true;
  }
  if (c != '"' && c != '\'') return false;
  *quote = c;
  return true;
}

// Calls `split` at every `separator` outside quotes and blocks.
template <typename Split>
void SplitOutside(const std::string& text, char separator, Split split) {
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (Quoted(c, &quote)) continue;
    if (c == '#') {
      const size_t length = BlockLength(text, i);
      if (length != 0 && length != std::string::npos) i += length - 1;
    } else if (c == separator) {
      split(start, i);
      start = i + 1;
    }
  }
  split(start, text.size());
}

}  // namespace

void Reply::Block(const std::string& bytes) {
  const std::string length = std::to_string(bytes.size());
  std::string block = "#" + std::to_string(length.size()) + length;
  block += bytes;
  answers_.push_back(std::move(block));
}

void CommandTable::Add(const std::string& pattern, Handler handler) {
  Entry entry;
  std::string text = pattern;
  if (!text.empty() && text.back() == '?') {
    entry.query = true;
    text.pop_back();
  }
  // Nodes are separated by ':'; "[:NODE]" is optional.
  size_t i = 0;
  while (i < text.size()) {
    Node node;
    if (text[i] == '[') {
      node.optional = true;
      ++i;
    }
    if (i < text.size() && text[i] == ':') ++i;
    std::string word;
    while (i < text.size() && text[i] != ':' && text[i] != '[' && text[i] != ']') word += text[i++];
    if (i < text.size() && text[i] == ']') ++i;
    for (char c : word)
      if (std::isupper(static_cast<unsigned char>(c)) || c == '*' || std::isdigit(static_cast<unsigned char>(c)))
        node.shortForm += c;
    node.longForm = UpperCase(word);
    entry.nodes.push_back(node);
  }
  entry.handler = std::move(handler);
  entries_.push_back(std::move(entry));
}

bool CommandTable::Matches(const std::vector<Node>& nodes, size_t at, const std::vector<std::string>& words,
                           size_t word) {
  if (at == nodes.size()) return word == words.size();
  const Node& node = nodes[at];
  if (word < words.size() && (words[word] == node.shortForm || words[word] == node.longForm) &&
      Matches(nodes, at + 1, words, word + 1))
    return true;
  return node.optional && Matches(nodes, at + 1, words, word);
}

const Handler* CommandTable::Find(const std::string& header) const {
  std::string text = UpperCase(header);
  const bool query = !text.empty() && text.back() == '?';
  if (query) text.pop_back();
  if (!text.empty() && text[0] == ':') text.erase(0, 1);
  std::vector<std::string> words;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(':', start);
    words.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  for (const Entry& entry : entries_)
    if (entry.query == query && Matches(entry.nodes, 0, words, 0)) return &entry.handler;
  return nullptr;
}

MessageFramer::Result MessageFramer::Next(std::string* message) {
  while (scanned_ < buffer_.size()) {
    if (blockLeft_ > 0) {
      // Block data may hold any byte, so it is counted, not looked at.
      const size_t step = std::min(blockLeft_, buffer_.size() - scanned_);
      blockLeft_ -= step;
      scanned_ += step;
    } else {
      const char c = buffer_[scanned_];
      const bool quoted = Quoted(c, &quote_);
      if (!quoted && c == '#') {
        size_t data = 0;
        const size_t header = BlockHeader(buffer_, scanned_, &data);
        if (header == 0) break;  // the header is still arriving: read it again when it has
        if (header != std::string::npos) {
          blockLeft_ = data;
          scanned_ += header - 1;
        }
      } else if (!quoted && c == '\n') {
        const size_t begin = begin_;
        begin_ = ++scanned_;
        if (refusing_) {
          refusing_ = false;  // the refused message ends here; the next one is taken
          continue;
        }
        message->assign(buffer_, begin, scanned_ - 1 - begin);
        return Result::kMessage;
      }
      ++scanned_;
    }
    if (!refusing_ && scanned_ - begin_ > limit_) {
      refusing_ = true;
      return Result::kTooLong;
    }
  }
  Compact();
  return Result::kNone;
}

void MessageFramer::Compact() {
  // What stays, at the front, is the start of the unfinished message (of a refused one only an
  // unfinished block header); the next erase drops it with that message, so no byte moves twice.
  const size_t done = refusing_ ? scanned_ : begin_;
  buffer_.erase(0, done);
  scanned_ -= done;
  begin_ = 0;
}

std::vector<Command> SplitMessage(const std::string& message) {
  std::vector<Command> commands;
  SplitOutside(message, ';', [&](size_t begin, size_t end) {
    // Only leading white space goes here: trailing bytes may belong to a block.
    const std::string text = TrimLeft(message.substr(begin, end - begin));
    if (Trimmed(text).empty()) return;
    Command command;
    size_t headerEnd = 0;
    while (headerEnd < text.size() && !std::isspace(static_cast<unsigned char>(text[headerEnd]))) ++headerEnd;
    command.header = text.substr(0, headerEnd);
    command.query = !command.header.empty() && command.header.back() == '?';
    const std::string rest = TrimLeft(text.substr(headerEnd));
    if (!Trimmed(rest).empty()) {
      SplitOutside(rest, ',', [&](size_t b, size_t e) {
        // Block data may begin or end with bytes that look like white space: it is taken
        // by its announced length, never trimmed.
        size_t first = b;
        while (first < e && std::isspace(static_cast<unsigned char>(rest[first]))) ++first;
        const size_t length = first < e && rest[first] == '#' ? BlockLength(rest, first) : std::string::npos;
        if (length != 0 && length != std::string::npos) {
          const size_t header = 2 + static_cast<size_t>(rest[first + 1] - '0');
          command.params.push_back(rest.substr(first + header, length - header));
        } else {
          command.params.push_back(Trimmed(rest.substr(b, e - b)));
        }
      });
    }
    commands.push_back(std::move(command));
  });
  return commands;
}

}  // namespace zor::sim
