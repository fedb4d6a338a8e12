// The store file as text, with toml++'s tree of it: the source lines that the engine's snapshot
// does not keep (for messages that name a line), TOML quoting of names and texts, the line
// edits that add and remove entries while keeping everything else byte for byte, and the
// checked, atomic replacement of the file.
#pragma once

#include <toml++/toml.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zor::config_tool {

class StoreText {
 public:
  // Parses `text`; nullopt (with *error) when it is no TOML.
  static std::optional<StoreText> Parse(std::string path, std::string text, std::string* error);
  // Reads the file at `path` and parses it; nullopt (with *error) when it cannot.
  static std::optional<StoreText> Read(const std::string& path, std::string* error);

  const std::string& path() const { return path_; }
  const std::string& text() const { return text_; }

  // The entry `name` (ignoring case) of the top-level table `section`; nullptr when absent.
  // *spelled receives the name as the file writes it.
  const toml::node* Entry(std::string_view section, std::string_view name, std::string* spelled = nullptr) const;

  // The line of that entry's name: its [section.NAME] header or its NAME = ... line; 0 when absent.
  std::size_t EntryLine(std::string_view section, std::string_view name) const;
  // The line of a key of a table entry, else the entry's line.
  std::size_t FieldLine(std::string_view section, std::string_view name, std::string_view field) const;
  // "path:line", or the path alone for line 0.
  std::string Where(std::size_t line) const;

  // The text with a `[logical_names]` entry added: after the last entry of the table, or in a
  // table of its own at the end when the file has none. nullopt (with *error) when the table
  // is written in a way that only a hand edit can extend (an inline table).
  std::optional<std::string> WithLogicalName(const std::string& line, std::string* error) const;
  // The text with `table` (a whole [section.NAME] table, header first) appended at the end.
  std::string WithTable(const std::string& table) const;
  // The text without the entry `name` of `section`: its lines, or its table's lines; nullopt
  // (with *error) when it shares its lines with other entries.
  std::optional<std::string> Without(std::string_view section, std::string_view name, std::string* error) const;

 private:
  StoreText(std::string path, std::string text, toml::table root);
  struct Range {
    std::size_t first, last;  // lines, inclusive
  };
  const toml::table* Section(std::string_view section) const;
  bool IsHeaderLine(std::size_t line) const;
  std::string_view Line(std::size_t line) const;
  std::size_t LineCount() const { return lineStarts_.size(); }
  std::size_t LastLineOf(const toml::node& node) const;
  void CollectLines(const toml::node& value, std::size_t keyLine, std::vector<Range>* ranges) const;
  std::string WithoutLines(std::vector<Range> ranges) const;
  std::string Terminated() const;

  std::string path_;
  std::string text_;
  toml::table root_;
  std::vector<std::size_t> lineStarts_;  // offset of line n + 1
};

// TOML spellings: a key bare when it can be, else quoted; a text as a basic string; a list of
// texts.
std::string Key(std::string_view name);
std::string Quoted(std::string_view text);
std::string QuotedList(const std::vector<std::string>& texts);

// Replaces the store file at `path` with `text`: written to a temporary file beside it (its
// folder made when missing), checked as a store, synced and renamed over the file, keeping
// the file's permission bits and owner. A text that does not check is not written: false,
// with *error naming the line of the refused text.
bool ReplaceStoreFile(const std::string& path, const std::string& text, std::string* error);

// The file's contents; nullopt when it does not exist. *error is set on other failures.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error);

}  // namespace zor::config_tool
