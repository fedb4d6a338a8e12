// The store file as text: source lines, TOML quoting, line edits and the checked replacement.
#include "store_text.h"

#include <fcntl.h>
#include <libgen.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "common/text.h"
#include "common/unique_fd.h"
#include "driver/config_file.h"

namespace zor::config_tool {

namespace {

// Strips spaces, tabs and carriage returns from both ends and returns a view into the caller's
// storage, so the result lives only as long as that text. Dropping '\r' lets a CRLF file read the
// same as an LF one.
std::string_view TrimmedView(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Whether `line` is the header "[name]", spaces and a comment allowed.
bool IsHeaderOf(std::string_view line, std::string_view name) {
  // Every blank is dropped, not only the outer ones, and the scan stops at the first '#'. So "[
  // logical_names ]  # names" compacts to "[logical_names]" and matches, while a "[[name]]" array
  // header never matches.
  std::string compact;
  for (const char c : line) {
    if (c == '#') break;
    if (c != ' ' && c != '\t' && c != '\r') compact += c;
  }
  return compact == "[" + std::string(name) + "]";
}

// Both helpers read the toml++ source region, whose lines count from 1, as Line and Where do.
template <typename Sourced>
std::size_t FirstLine(const Sourced& item) { return item.source().begin.line; }
template <typename Sourced>
std::size_t EndLine(const Sourced& item) { return item.source().end.line; }

// Reads errno, so it has to run before any other call can change it. An example result is
// "/etc/s.toml: cannot be read (Permission denied)".
std::string SystemError(const std::string& what, const std::string& path) {
  return path + ": " + what + " (" + std::strerror(errno) + ")";
}

}  // namespace

StoreText::StoreText(std::string path, std::string text, toml::table root)
    : path_(std::move(path)), text_(std::move(text)), root_(std::move(root)) {
  // Records where each line starts. "a\nb" gives {0, 2}, and "a\n" gives only {0} because a final
  // newline opens no further line. An empty text gives no lines at all.
  for (std::size_t at = 0; at < text_.size();) {
    lineStarts_.push_back(at);
    const std::size_t end = text_.find('\n', at);
    at = end == std::string::npos ? text_.size() : end + 1;
  }
}

// toml::parse throws on bad TOML. path is moved away only after parsing has succeeded, so the
// catch can still name it, as in "store.toml:7: is not TOML: ...". error must not be null.
std::optional<StoreText> StoreText::Parse(std::string path, std::string text, std::string* error) {
  try {
    toml::table root = toml::parse(text, std::string_view(path));
    return StoreText(std::move(path), std::move(text), std::move(root));
  } catch (const toml::parse_error& failure) {
    *error = path + ":" + std::to_string(failure.source().begin.line) + ": is not TOML: " +
             std::string(failure.description());
    return std::nullopt;
  }
}

std::optional<StoreText> StoreText::Read(const std::string& path, std::string* error) {
  std::optional<std::string> contents = ReadWholeFile(path, error);
  if (!contents) {
    // ReadWholeFile leaves *error as it was for a missing file. With an empty *error on entry,
    // that case reads "path: is gone", while open and read failures keep their own message.
    if (error->empty()) *error = path + ": is gone";
    return std::nullopt;
  }
  return Parse(path, std::move(*contents), error);
}

// nullptr both when the key is absent and when it holds something other than a table.
const toml::table* StoreText::Section(std::string_view section) const { return root_[section].as_table(); }

const toml::node* StoreText::Entry(std::string_view section, std::string_view name, std::string* spelled) const {
  const toml::table* table = Section(section);
  if (table == nullptr) return nullptr;
  // Names match whatever their case because both sides go through UpperCase. When two keys differ
  // only in case, the first one the table's iteration yields is taken.
  const std::string wanted = text::UpperCase(std::string(name));
  for (auto&& [key, value] : *table) {
    if (text::UpperCase(std::string(key.str())) != wanted) continue;
    if (spelled != nullptr) *spelled = std::string(key.str());
    return &value;
  }
  return nullptr;
}

std::size_t StoreText::EntryLine(std::string_view section, std::string_view name) const {
  std::string spelled;
  // 0 stands for "no line", which Where prints as the bare path.
  if (Entry(section, name, &spelled) == nullptr) return 0;
  // The key is looked up again by its exact spelling to reach the key object, whose source
  // position is the line the name is written on.
  return FirstLine(Section(section)->find(spelled)->first);
}

std::size_t StoreText::FieldLine(std::string_view section, std::string_view name, std::string_view field) const {
  const toml::node* entry = Entry(section, name);
  const toml::table* table = entry != nullptr ? entry->as_table() : nullptr;
  // Unlike Entry, the field is matched by its exact spelling. A missing field or a non-table entry
  // falls back to EntryLine, which also gives 0 when the entry itself is missing.
  const toml::node* value = table != nullptr ? table->get(field) : nullptr;
  return value != nullptr ? FirstLine(*value) : EntryLine(section, name);
}

std::string StoreText::Where(std::size_t line) const {
  return line == 0 ? path_ : path_ + ":" + std::to_string(line);
}

std::string_view StoreText::Line(std::size_t line) const {
  if (line == 0 || line > LineCount()) return {};
  const std::size_t start = lineStarts_[line - 1];
  const std::size_t end = line < LineCount() ? lineStarts_[line] : text_.size();
  std::string_view view(text_.data() + start, end - start);
  // Only '\n' is taken off; a '\r' before it stays and is left to TrimmedView.
  if (!view.empty() && view.back() == '\n') view.remove_suffix(1);
  return view;
}

bool StoreText::IsHeaderLine(std::size_t line) const {
  const std::string_view trimmed = TrimmedView(Line(line));
  // Any line whose first non-blank character is '[' counts, which covers "[a]" and "[[a]]" alike.
  return !trimmed.empty() && trimmed.front() == '[';
}

std::size_t StoreText::LastLineOf(const toml::node& node) const {
  // Taking the larger of start and end means a region whose end does not lie after its start still
  // yields its start line.
  std::size_t last = std::max(FirstLine(node), EndLine(node));
  // A table written under its own header has a region that need not reach the keys below it. Its
  // keys and nested values are therefore walked to find the last line they use. An inline table's
  // own region already spans it.
  if (const toml::table* table = node.as_table(); table != nullptr && !table->is_inline()) {
    for (auto&& [key, value] : *table) last = std::max({last, FirstLine(key), LastLineOf(value)});
  }
  return last;
}

// The lines an entry takes: a table with a header of its own up to its last key, a table of
// dotted keys key by key, anything else from its key to the end of its value.
void StoreText::CollectLines(const toml::node& value, std::size_t keyLine, std::vector<Range>* ranges) const {
  const toml::table* table = value.as_table();
  if (table != nullptr && !table->is_inline()) {
    // When the key line is a header, the table takes everything from that header through the last
    // line any of its keys uses.
    if (IsHeaderLine(keyLine)) {
      ranges->push_back({keyLine, LastLineOf(value)});
      return;
    }
    // Dotted keys ("a.b = 1") put each child on its own line, possibly apart from its siblings, so
    // each child adds its own range.
    for (auto&& [key, child] : *table) CollectLines(child, FirstLine(key), ranges);
    return;
  }
  ranges->push_back({keyLine, std::max(keyLine, EndLine(value))});
}

std::string StoreText::WithoutLines(std::vector<Range> ranges) const {
  // Indexed by 1-based line number, so slot 0 stays unused.
  std::vector<bool> removed(LineCount() + 2, false);
  for (Range range : ranges) {
    // A removed table takes the blank line before it along when a blank line (or the end of
    // the file) follows it, so that adding a table and removing it again leaves the file as it was.
    const bool blankAfter = range.last >= LineCount() || TrimmedView(Line(range.last + 1)).empty();
    if (IsHeaderLine(range.first) && range.first > 1 && TrimmedView(Line(range.first - 1)).empty() &&
        blankAfter) {
      --range.first;
    }
    // Clamped to LineCount so that a range past the end cannot write outside the mask.
    for (std::size_t line = range.first; line <= range.last && line <= LineCount(); ++line) removed[line] = true;
  }
  std::string kept;
  for (std::size_t line = 1; line <= LineCount(); ++line) {
    if (removed[line]) continue;
    const std::size_t end = line < LineCount() ? lineStarts_[line] : text_.size();
    // Each kept line is copied with its own line-ending bytes, so CRLF endings and a missing final
    // newline survive unchanged.
    kept.append(text_, lineStarts_[line - 1], end - lineStarts_[line - 1]);
  }
  return kept;
}

std::string StoreText::Terminated() const {
  // An empty text stays empty, so WithTable puts no blank line before the first table.
  if (text_.empty() || text_.back() == '\n') return text_;
  return text_ + "\n";
}

std::string StoreText::WithTable(const std::string& table) const {
  const std::string text = Terminated();
  // One blank line separates the old text from the table, which is appended exactly as given. "a =
  // 1" and "[t]\nx = 2\n" give "a = 1\n\n[t]\nx = 2\n".
  return text.empty() ? table : text + "\n" + table;
}

std::optional<std::string> StoreText::WithLogicalName(const std::string& line, std::string* error) const {
  const toml::table* names = Section("logical_names");
  // line is inserted verbatim, here and below, so it has to carry its own trailing newline.
  if (names == nullptr) return WithTable("[logical_names]\n" + line);
  if (names->is_inline()) {
    *error = Where(FirstLine(*names)) + ": logical_names is an inline table; add the name there by hand";
    return std::nullopt;
  }
  const std::size_t header = FirstLine(*names);
  // Without a [logical_names] header of its own (its names are tables or dotted keys), the
  // table gets one at the end; the check of the edited text refuses what TOML does not allow.
  if (!IsHeaderOf(Line(header), "logical_names")) return WithTable("[logical_names]\n" + line);
  // Finds the last line used by keys written under the header. Keys before the header belong
  // elsewhere. Subtables with their own header follow the plain keys, and inserting after them
  // would put the name into a subtable.
  std::size_t last = header;
  for (auto&& [key, value] : *names) {
    const std::size_t keyLine = FirstLine(key);
    const toml::table* table = value.as_table();
    const bool ownTable = table != nullptr && !table->is_inline() && IsHeaderLine(keyLine);
    if (keyLine > header && !ownTable) last = std::max(last, LastLineOf(value));
  }
  const std::string text = Terminated();
  const std::size_t at = last < LineCount() ? lineStarts_[last] : text.size();
  return text.substr(0, at) + line + text.substr(at);
}

std::optional<std::string> StoreText::Without(std::string_view section, std::string_view name,
                                              std::string* error) const {
  const toml::table* table = Section(section);
  std::string spelled;
  const toml::node* entry = Entry(section, name, &spelled);
  // A missing section and a missing entry give the same message.
  if (table == nullptr || entry == nullptr) {
    *error = path_ + ": " + std::string(section) + " has no \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  // The key's spelled form finds the key object, whose line is where the entry starts.
  const std::size_t keyLine = FirstLine(table->find(spelled)->first);
  if (table->is_inline()) {
    *error = Where(keyLine) + ": " + std::string(section) + " is an inline table; remove \"" + spelled +
             "\" there by hand";
    return std::nullopt;
  }
  std::vector<Range> ranges;
  CollectLines(*entry, keyLine, &ranges);
  // Sorted by first line so that front() is the range nearest the section header.
  std::sort(ranges.begin(), ranges.end(), [](Range a, Range b) { return a.first < b.first; });
  // The last entry of a bare [section] header that comes right before it takes the header along.
  const std::size_t header = FirstLine(*table);
  if (table->size() == 1 && IsHeaderOf(Line(header), section) && ranges.front().first == header + 1) {
    ranges.front().first = header;
  }
  return WithoutLines(std::move(ranges));
}

std::string Key(std::string_view name) {
  // Only ASCII letters, digits, '_' and '-' stay bare. "my.key" is quoted, and an empty name is
  // quoted as "".
  const bool bare = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  return bare ? std::string(name) : Quoted(name);
}

std::string Quoted(std::string_view text) {
  // A basic string on one line, whatever the text holds: keys may be nothing else.
  const toml::value<std::string> value{std::string(text)};
  // toml++ writes the value as a TOML string with escapes. allow_unicode_strings writes non-ASCII
  // characters as they are rather than as escape sequences.
  std::ostringstream out;
  out << toml::toml_formatter{value, toml::format_flags::allow_unicode_strings};
  return out.str();
}

std::string QuotedList(const std::vector<std::string>& texts) {
  std::string list = "[";
  // {"a", "b"} gives ["a", "b"], and an empty list gives [].
  for (std::size_t i = 0; i < texts.size(); ++i) list += (i == 0 ? "" : ", ") + Quoted(texts[i]);
  return list + "]";
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    // A missing file is not an error here: nullopt comes back with *error untouched, and Read
    // turns that into "is gone".
    if (errno != ENOENT) *error = SystemError("cannot be opened", path);
    return std::nullopt;
  }
  std::string contents;
  // The file is read in 16 KiB chunks until read returns 0.
  char chunk[16384];
  for (;;) {
    const ssize_t got = read(fd.get(), chunk, sizeof chunk);
    // A read interrupted by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *error = SystemError("cannot be read", path);
      return std::nullopt;
    }
    if (got == 0) return contents;
    contents.append(chunk, static_cast<std::size_t>(got));
  }
}

namespace {

std::string FolderOf(const std::string& path) {
  std::string copy = path;
  // dirname may write into its argument, so it works on a copy, and the result is copied into the
  // returned string before the copy goes. "/a/b" gives "/a" and "b" gives ".".
  return dirname(copy.data());
}

// Makes `folder` and the folders above it that are missing.
bool MakeFolders(const std::string& folder) {
  struct stat info {};
  // An existing path that is not a folder fails the call.
  if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::string parent = FolderOf(folder);
  // Recursion stops at "/" or ".", where dirname returns its input unchanged.
  if (parent != folder && !MakeFolders(parent)) return false;
  // EEXIST is accepted because another process may create the folder between stat and mkdir. The
  // 0777 is cut down by the umask.
  return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    // write may take only part of the buffer, so this loops until every byte is written and
    // retries on EINTR.
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

bool ReplaceStoreFile(const std::string& path, const std::string& text, std::string* error) {
  // A link stays a link: the file it points to is the one replaced.
  std::string target = path;
  // realpath fails for a file that does not exist yet, and then the path is used as given.
  if (char* resolved = realpath(path.c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }
  const std::string folder = FolderOf(target);
  if (!MakeFolders(folder)) {
    *error = SystemError("cannot be made", folder);
    return false;
  }
  struct stat existing {};
  const bool exists = stat(target.c_str(), &existing) == 0;
  // The umask can only be read by setting it, so it is set to 0 and put back at once.
  const mode_t mask = umask(0);
  umask(mask);
  // An existing file keeps all its mode bits. A new one gets what open would give with 0666, for
  // example 0644 under a mask of 022.
  const mode_t mode = exists ? existing.st_mode & 07777 : 0666 & ~mask;

  // The temporary file sits in the target's folder, so rename stays on one file system and swaps
  // the file in one step.
  std::string temporary = folder + "/.zor-config-XXXXXX";
  // mkstemp fills in the XXXXXX and creates the file with mode 0600, hence the fchmod below.
  const UniqueFd fd(mkstemp(temporary.data()));
  if (!fd) {
    *error = SystemError("cannot hold a new file", folder);
    return false;
  }
  if (exists && fchown(fd.get(), existing.st_uid, existing.st_gid) != 0) {
    // Only root may give the file back to its owner; anyone else owns what they write anyway.
  }
  // fsync puts the bytes on disk before the rename makes them the store.
  if (fchmod(fd.get(), mode) != 0 || !WriteAll(fd.get(), text) || fsync(fd.get()) != 0) {
    *error = SystemError("cannot be written", temporary);
    unlink(temporary.c_str());
    return false;
  }
  // The bytes as written to disk are loaded through the engine's own loader, so a text the engine
  // would refuse never replaces the store.
  const config::LoadedStore checked = config::LoadStoreFile(temporary);
  if (checked.snapshot == nullptr) {
    std::string why = checked.failure.elaboration;
    // The loader's message names the temporary file, so a leading temporary path is swapped for
    // the target. "/x/.zor-config-Ab12Cd:5: ..." becomes "/x/store.toml:5: ...".
    if (why.rfind(temporary, 0) == 0) why = target + why.substr(temporary.size());
    *error = why;
    unlink(temporary.c_str());
    return false;
  }
  // rename replaces the target in one step. If it fails, the old file is untouched and the
  // temporary one is removed.
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    *error = SystemError("cannot be replaced", target);
    unlink(temporary.c_str());
    return false;
  }
  // The rename itself is on disk only once the folder is.
  const UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder that cannot be opened or synced does not fail the call, because the file has already
  // been replaced.
  if (folderFd) fsync(folderFd.get());
  return true;
}

}  // namespace zor::config_tool
