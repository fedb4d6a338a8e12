/*
 * Finds, reads, checks and writes the TOML store that names drivers, hardware, sessions, logical
 * names, simulation drivers and class drivers. LocateStoreFile picks the file from the
 * environment, the user's config folder or the build's sysconfdir. LoadStoreFile reads it under a
 * size limit and parses it with toml++. It then walks every table through Fields, which hands out
 * each key once and refuses whatever no check took; the first fault throws a Refusal that becomes
 * the load's failure. FormatStore writes a snapshot back as TOML, and MergeStores lays one
 * snapshot over another. StoreCache keeps the last load and reuses it while an inotify watch on
 * the folder and the file's stamp show no change.
 */
#include "driver/config_file.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sstream>
#include <utility>

#include "common/text.h"
#include "common/unique_fd.h"
#include "zor/status_codes.h"

#ifndef ZOR_SYSCONF_DIR
#error "ZOR_SYSCONF_DIR names the installation's sysconfdir (set by the build)"
#endif

namespace zor::config {
namespace {

// ---- locating the file ----

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// Any entry stat can reach counts, a folder included; a symbolic link counts only when its target
// exists, since stat follows it.
bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

// XDG_CONFIG_HOME wins when set and non-empty, then HOME with .config; with neither set there is
// no user file. The path is returned whether or not the file exists.
std::optional<std::string> UserStoreFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); IsSet(xdg)) {
    return std::string(xdg) + "/zor/config.toml";
  }
  if (const char* home = std::getenv("HOME"); IsSet(home)) {
    return std::string(home) + "/.config/zor/config.toml";
  }
  return std::nullopt;
}

namespace {

// ---- reading the file ----

// Thrown inside this file only: the first fault found ends the check.
struct Refusal {
  // The status and the message that the load reports as its failure.
  StoreFailure failure;
};

// The message reads path[:line][: key]: why, leaving out a line of 0 and an empty key, e.g.
// config.toml:12: drivers.dmm: is required.
[[noreturn]] void Refuse(ViStatus status, const std::string& path, std::size_t line, const std::string& key,
                         const std::string& why) {
  std::string text = path;
  if (line != 0) text += ":" + std::to_string(line);
  if (!key.empty()) text += ": " + key;
  throw Refusal{{status, text + ": " + why}};
}

[[noreturn]] void RefuseFile(const std::string& path, const std::string& why) {
  Refuse(ZOR_ERROR_STORE_DESERIALIZE, path, 0, "", why);
}

// The line where toml++ recorded the node as beginning; the refusals point at it.
std::size_t LineOf(const toml::node& node) { return node.source().begin.line; }

// Device, inode, size and modification time in nanoseconds, so a change in any of them makes
// another stamp; e.g. tv_sec 10 and tv_nsec 5 give 10000000005.
FileStamp StampOf(const struct stat& info) {
  const long long modified =
      static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  return {info.st_dev, info.st_ino, info.st_size, modified};
}

// The stamp of the file now; all zero when there is none, as for a file that could not be
// opened, so a missing file is not tried again on every lookup.
FileStamp StampOfPath(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? StampOf(info) : FileStamp{};
}

// The whole file, refused when it is no regular file or larger than kMaxStoreFileSize. The
// stamp is taken before the first byte is read.
std::string ReadFile(const std::string& path, FileStamp* stamp) {
  // The checks and the read go through one descriptor, so they concern the same file even if the
  // path is replaced meanwhile.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // Only a missing file gets its own status; every other failure to open or stat is a deserialize
  // failure.
  if (!fd && errno == ENOENT) Refuse(ZOR_ERROR_MASTER_STORE_MISSING, path, 0, "", "does not exist");
  if (!fd || fstat(fd.get(), &info) != 0) RefuseFile(path, "cannot be opened");
  *stamp = StampOf(info);
  if (!S_ISREG(info.st_mode)) RefuseFile(path, "is not a file");
  // The limit is shown in MiB for the message, e.g. 4194304 bytes read as 4 MiB.
  const std::string tooLarge = "is larger than " + std::to_string(kMaxStoreFileSize >> 20) + " MiB";
  if (static_cast<std::size_t>(info.st_size) > kMaxStoreFileSize) RefuseFile(path, tooLarge);
  // The file may grow while it is read, so the limit is checked on what was read as well.
  std::string contents;
  // Only a hint taken from fstat; the loop below reads until end of file, whatever the size has
  // become.
  contents.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[16384];
  for (;;) {
    // Read in 16 KiB chunks; EINTR retries the read, any other error refuses the file, and 0 ends
    // it.
    const ssize_t got = read(fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RefuseFile(path, "cannot be read");
    if (got == 0) break;
    contents.append(chunk, static_cast<std::size_t>(got));
    if (contents.size() > kMaxStoreFileSize) RefuseFile(path, tooLarge);
  }
  return contents;
}

// The path is passed so toml++ names it as the source; a syntax error's line goes into the
// refusal, and Refuse never returns, so nothing follows the catch.
toml::table ParseToml(const std::string& path, const std::string& contents) {
  try {
    return toml::parse(contents, path);
  } catch (const toml::parse_error& error) {
    Refuse(ZOR_ERROR_STORE_DESERIALIZE, path, error.source().begin.line, "",
           "is not TOML: " + std::string(error.description()));
  }
}

// ---- checking the document ----

[[noreturn]] void RefuseReference(const std::string& path, std::size_t line, const std::string& key,
                                  const std::string& target, const char* section) {
  // E.g. sessions.bench: driver: names "dmm", which [drivers] does not hold.
  Refuse(ZOR_ERROR_NAME_NOT_RESOLVED, path, line, key,
         "names \"" + target + "\", which [" + section + "] does not hold");
}

// One table of the document as the checks walk it: its dotted key for the messages and the
// keys not yet taken, so that whatever is left over is an unknown key.
class Fields {
 public:
  // Every key of the table starts unread; each accessor below removes the key it reads, so
  // NoOthers finds only keys no check asked for.
  Fields(const std::string& path, std::string key, const toml::table& table)
      : path_(path), key_(std::move(key)), table_(table) {
    for (auto&& [name, node] : table) unread_.emplace(std::string(name.str()), &node);
  }

  // Absent gives nullopt; a key of another type is refused. value_exact does no conversion, so 1
  // is no boolean and 2 is no text.
  std::optional<std::string> Text(const std::string& name) { return Take<std::string>(name, "a text"); }
  std::optional<bool> Boolean(const std::string& name) { return Take<bool>(name, "true or false"); }

  // Missing never returns, so the dereference is reached only with a value.
  std::string RequiredText(const std::string& name) {
    std::optional<std::string> value = Text(name);
    if (!value) Missing(name);
    return *value;
  }

  // A text that must name an entry of `entries`, the table `section`; empty when absent.
  template <typename Entry>
  std::string Reference(const std::string& name, const EntryTable<Entry>& entries, const char* section) {
    // The node is peeked before Text takes the key, for the line of a refusal. An absent key gives
    // an empty target and no check, while a present key is checked even when its text is empty.
    const toml::node* node = Peek(name);
    std::string target = Text(name).value_or("");
    if (node != nullptr && FindEntry(entries, target) == nullptr) {
      RefuseReference(path_, LineOf(*node), KeyOf(name), target, section);
    }
    return target;
  }

  // A text or a non-empty list of texts.
  std::vector<std::string> TextList(const std::string& name) {
    // One text becomes a list of one; an empty list or any non-text item is refused, e.g. resource
    // = ["a", 2] fails at the 2.
    const toml::node* node = Take(name);
    if (node == nullptr) Missing(name);
    if (const auto* single = node->as_string()) return {single->get()};
    const toml::array* list = node->as_array();
    if (list == nullptr || list->empty()) Wrong(*node, name, "a text or a list of texts");
    std::vector<std::string> texts;
    for (const toml::node& item : *list) {
      if (!item.is_string()) Wrong(item, name, "a list of texts");
      texts.push_back(item.as_string()->get());
    }
    return texts;
  }

  // The position of the text in `choices`; nullopt when absent.
  std::optional<std::size_t> Choice(const std::string& name, const std::vector<std::string>& choices,
                                    const char* expected) {
    // Peeked first so that Wrong can point at the value's line after Text has taken it; Wrong
    // never returns, so a text outside `choices` does not fall off the end.
    const toml::node* node = Peek(name);
    const std::optional<std::string> value = Text(name);
    if (!value) return std::nullopt;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      if (choices[i] == *value) return i;
    }
    Wrong(*node, name, expected);
  }

  // The dotted key of `name` in this table, for messages.
  std::string KeyOf(const std::string& name) const { return key_.empty() ? name : key_ + "." + name; }

  // A table below this one; nullptr when absent.
  const toml::table* Table(const std::string& name) {
    // The key is taken even when it is no table, and that is refused at once, so it is never
    // reported again as unknown.
    const toml::node* node = Take(name);
    if (node != nullptr && !node->is_table()) Wrong(*node, name, "a table");
    return node == nullptr ? nullptr : node->as_table();
  }

  // Refuses the first key that no check took.
  void NoOthers() const {
    // unread_ is ordered by name, so the key refused is the alphabetically first leftover, not the
    // first in the file.
    if (unread_.empty()) return;
    const auto& [name, node] = *unread_.begin();
    Refuse(ZOR_ERROR_STORE_DESERIALIZE, path_, LineOf(*node), KeyOf(name), "is not a known key");
  }

  // A missing key has no line of its own, so the line given is that of the enclosing table.
  [[noreturn]] void Missing(const std::string& name) const {
    Refuse(ZOR_ERROR_STORE_DESERIALIZE, path_, LineOf(table_), KeyOf(name), "is required");
  }

  [[noreturn]] void Wrong(const toml::node& node, const std::string& name, const char* expected) const {
    Refuse(ZOR_ERROR_STORE_DESERIALIZE, path_, LineOf(node), KeyOf(name), std::string("must be ") + expected);
  }

  const std::string& path() const { return path_; }

  // Only keys not yet taken are seen, so after Text(name) this answers false.
  bool Has(const std::string& name) const { return Peek(name) != nullptr; }
  const toml::node* Node(const std::string& name) const { return Peek(name); }

 private:
  const toml::node* Peek(const std::string& name) const {
    const auto found = unread_.find(name);
    return found == unread_.end() ? nullptr : found->second;
  }

  // Erasing an absent name does nothing, so taking an absent key returns null and changes nothing.
  const toml::node* Take(const std::string& name) {
    const toml::node* node = Peek(name);
    unread_.erase(name);
    return node;
  }

  template <typename T>
  std::optional<T> Take(const std::string& name, const char* expected) {
    const toml::node* node = Take(name);
    if (node == nullptr) return std::nullopt;
    // value_exact gives nullopt for any other node type, and the refusal then names `expected`.
    std::optional<T> value = node->value_exact<T>();
    if (!value) Wrong(*node, name, expected);
    return value;
  }

  // A reference: the path given to the constructor must outlive this object.
  const std::string& path_;
  std::string key_;
  const toml::table& table_;
  std::map<std::string, const toml::node*> unread_;  // ordered: the key refused is stable
};

// Fills `entries` from the top-level table `section`, one `read(name, dotted key, value)` per
// name, refusing empty names and two names that differ only in case (the later one in the file).
template <typename Entry, typename Read>
void ReadSection(Fields& document, const char* section, EntryTable<Entry>* entries, Read read) {
  // An absent section leaves `entries` as it was and is no error.
  const toml::table* table = document.Table(section);
  if (table == nullptr) return;
  struct Spelling {
    std::string name;
    std::size_t line;
  };
  std::map<std::string, Spelling> spelled;  // upper case -> as written, where
  for (auto&& [key, value] : *table) {
    const std::string name(key.str());
    // The key's own line, which the refusals below point at.
    const std::size_t line = key.source().begin.line;
    if (name.empty()) {
      Refuse(ZOR_ERROR_STORE_DESERIALIZE, document.path(), line, std::string(section) + ".",
             "is an empty name");
    }
    // Entries are kept under the upper-case name, so lookups ignore case; Bench and BENCH both
    // make BENCH, and only the first is added.
    const auto [other, added] = spelled.emplace(text::UpperCase(name), Spelling{name, line});
    if (!added) {
      // The table is ordered by name, not by position: the one further down is refused.
      const Spelling here{name, line};
      const bool hereLater = line > other->second.line;
      const Spelling& later = hereLater ? here : other->second;
      const Spelling& earlier = hereLater ? other->second : here;
      Refuse(ZOR_ERROR_ALREADY_IN_COLLECTION, document.path(), later.line,
             std::string(section) + "." + later.name, "differs from \"" + earlier.name + "\" only in case");
    }
    // The map key is the upper-case name while `read` gets the name as written, which the entry
    // keeps; `read` may itself refuse.
    entries->emplace(other->first, read(name, std::string(section) + "." + name, value));
  }
}

// A reader for ReadSection whose entries are tables: `readFields(name, fields)` takes the keys
// it knows and any other key is refused.
template <typename ReadFields>
auto TableEntries(const std::string& path, ReadFields readFields) {
  // `path` is captured by reference, so the reader may only be used while the caller's path lives,
  // as within ReadDocument.
  return [&path, readFields](const std::string& name, const std::string& dotted, const toml::node& value) {
    const toml::table* table = value.as_table();
    if (table == nullptr) Refuse(ZOR_ERROR_STORE_DESERIALIZE, path, LineOf(value), dotted, "must be a table");
    Fields fields(path, dotted, *table);
    auto entry = readFields(name, fields);
    // Runs after the entry is read, so an extra key such as version is refused only once module
    // and prefix have passed.
    fields.NoOthers();
    return entry;
  };
}

// Each default stays nullopt when its key is absent, so a session sets only what it writes.
SessionDefaults ReadDefaults(Fields& fields) {
  SessionDefaults defaults;
  defaults.rangeCheck = fields.Boolean("range_check");
  defaults.cache = fields.Boolean("cache");
  defaults.simulate = fields.Boolean("simulate");
  defaults.queryInstrumentStatus = fields.Boolean("query_instrument_status");
  defaults.recordCoercions = fields.Boolean("record_coercions");
  defaults.interchangeCheck = fields.Boolean("interchange_check");
  defaults.driverSetup = fields.Text("driver_setup");
  return defaults;
}

// A braced list is evaluated from left to right, so a missing module is reported before a missing
// prefix.
DriverEntry ReadDriver(const std::string& name, Fields& fields) {
  return DriverEntry{name, fields.RequiredText("module"), fields.RequiredText("prefix"),
                     fields.Text("description").value_or("")};
}

// TextList never gives an empty list, which Resolve relies on when it takes the first resource.
HardwareEntry ReadHardware(const std::string& name, Fields& fields) {
  return HardwareEntry{name, fields.TextList("resource")};
}

// The entries of a table in the order the file writes them (toml++ keeps them by name).
std::vector<std::pair<std::string, const toml::node*>> InFileOrder(const toml::table& table) {
  std::vector<std::pair<std::string, const toml::node*>> entries;
  for (auto&& [key, node] : table) entries.emplace_back(std::string(key.str()), &node);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    const toml::source_position& x = a.second->source().begin;
    const toml::source_position& y = b.second->source().begin;
    return x.line != y.line ? x.line < y.line : x.column < y.column;
  });
  return entries;
}

// value_exact matches exactly, so an integer stays an int64 rather than becoming a double; arrays,
// dates and tables give nullopt and are refused.
std::optional<SetupValue::Value> SetupScalar(const toml::node& node) {
  if (auto value = node.value_exact<bool>()) return SetupValue::Value(*value);
  if (auto value = node.value_exact<std::int64_t>()) return SetupValue::Value(*value);
  if (auto value = node.value_exact<double>()) return SetupValue::Value(*value);
  if (auto value = node.value_exact<std::string>()) return SetupValue::Value(*value);
  return std::nullopt;
}

// default_setup: attribute = value, or attribute = { channel = value, ... }.
std::vector<SetupValue> ReadDefaultSetup(Fields& fields) {
  std::vector<SetupValue> setup;
  const toml::table* table = fields.Table("default_setup");
  if (table == nullptr) return setup;
  const std::string base = fields.KeyOf("default_setup");
  const char* expected = "true, false, a number, a text, or a table of them by channel";
  // Each value keeps where it came from as path:line: key, e.g. config.toml:20:
  // sessions.bench.default_setup.RANGE.CH1.
  auto add = [&](const std::string& attribute, const std::string& channel, const std::string& key,
                 const toml::node& node) {
    std::optional<SetupValue::Value> value = SetupScalar(node);
    if (!value) {
      Refuse(ZOR_ERROR_STORE_DESERIALIZE, fields.path(), LineOf(node), key, std::string("must be ") + expected);
    }
    // The value is checked before the name, so a bad value under an empty name is reported as a
    // bad value.
    if (attribute.empty()) Refuse(ZOR_ERROR_STORE_DESERIALIZE, fields.path(), LineOf(node), key, "is an empty name");
    setup.push_back({attribute, channel, std::move(*value),
                     fields.path() + ":" + std::to_string(LineOf(node)) + ": " + key});
  };
  // Walked in file order so that `setup` lists values as written, not in toml++'s name order.
  for (const auto& [attribute, node] : InFileOrder(*table)) {
    const std::string key = base + "." + attribute;
    // A table holds one value per channel; a table nested deeper is no scalar and is refused.
    if (const toml::table* channels = node->as_table()) {
      for (const auto& [channel, value] : InFileOrder(*channels)) add(attribute, channel, key + "." + channel, *value);
    } else {
      add(attribute, "", key, *node);
    }
  }
  return setup;
}

SessionEntry ReadSession(const StoreSnapshot& store, const std::string& name, Fields& fields) {
  SessionEntry entry;
  entry.name = name;
  entry.driver = fields.Reference("driver", store.drivers, "drivers");
  // Reference gives an empty text for an absent key, so absence becomes "is required".
  if (entry.driver.empty()) fields.Missing("driver");
  entry.hardware = fields.Reference("hardware", store.hardware, "hardware");
  // Asked before Text takes resource, so giving both hardware and resource is refused at the
  // resource line.
  if (!entry.hardware.empty() && fields.Has("resource")) {
    fields.Wrong(*fields.Node("resource"), "resource", "left out when hardware is given");
  }
  // Without hardware, an absent resource stays empty.
  entry.resource = fields.Text("resource").value_or("");
  entry.description = fields.Text("description").value_or("");
  entry.defaults = ReadDefaults(fields);
  entry.defaultSetup = ReadDefaultSetup(fields);
  return entry;
}

// A session's name alone, or a table with the session and simulate.
LogicalNameEntry ReadLogicalName(const StoreSnapshot& store, const std::string& path, const std::string& name,
                                 const std::string& dotted, const toml::node& value) {
  // The short form name = "session" has no Fields around it, so the reference is checked here.
  if (const auto* session = value.as_string()) {
    if (FindEntry(store.sessions, session->get()) == nullptr) {
      RefuseReference(path, LineOf(value), dotted, session->get(), "sessions");
    }
    return LogicalNameEntry{name, session->get(), std::nullopt};
  }
  const toml::table* table = value.as_table();
  if (table == nullptr) {
    Refuse(ZOR_ERROR_STORE_DESERIALIZE, path, LineOf(value), dotted,
           "must be a session name or a table with session and simulate");
  }
  Fields fields(path, dotted, *table);
  // Members are initialized in order, so the session reference is checked before simulate's type.
  LogicalNameEntry entry{name, fields.Reference("session", store.sessions, "sessions"),
                         fields.Boolean("simulate")};
  if (entry.session.empty()) fields.Missing("session");
  fields.NoOthers();
  return entry;
}

ClassDriverEntry ReadClassDriver(const StoreSnapshot& store, const std::string& name, Fields& fields) {
  ClassDriverEntry entry;
  entry.name = name;
  ClassDriverConfig& config = entry.config;
  config.moduleFile = fields.Text("module").value_or("");
  config.locator = fields.Text("locator").value_or("");
  // Either module or locator is enough; with neither, the refusal names module.
  if (config.moduleFile.empty() && config.locator.empty()) fields.Missing("module");
  config.prefix = fields.RequiredText("prefix");
  config.simulationSetup = fields.Text("simulation_setup").value_or("");
  // Absent means true, as FormatStore expects when it writes only false.
  const bool specificSimulation = fields.Boolean("use_specific_simulation").value_or(true);
  config.useSpecificSimulation = specificSimulation ? VI_TRUE : VI_FALSE;
  // In the order of BindingKind.
  const std::optional<std::size_t> kind =
      fields.Choice("adapter", {"specific", "com", "dotnet"}, "\"specific\", \"com\" or \"dotnet\"");
  // The position in the list becomes kind; an absent adapter gives 0, "specific".
  config.kind = static_cast<ViInt32>(kind.value_or(0));
  // Checked against simulation_drivers, which ReadDocument reads before class_drivers.
  entry.simulationDriver = fields.Reference("simulation_driver", store.simulationDrivers, "simulation_drivers");
  return entry;
}

SimulationDriverEntry ReadSimulationDriver(const std::string& name, Fields& fields) {
  return SimulationDriverEntry{name, fields.RequiredText("module"), fields.RequiredText("prefix"),
                               fields.Text("default_setup").value_or("")};
}

// The sections are read in reference order, so a reference is checked against a complete table.
void ReadDocument(const std::string& path, const toml::table& root, StoreSnapshot* store) {
  Fields document(path, "", root);
  // Reading drivers and hardware before sessions, sessions before logical_names and simulation
  // drivers before class drivers is what lets each reference find its target; in another order
  // valid references would be refused.
  ReadSection(document, "drivers", &store->drivers, TableEntries(path, ReadDriver));
  ReadSection(document, "hardware", &store->hardware, TableEntries(path, ReadHardware));
  ReadSection(document, "sessions", &store->sessions,
              TableEntries(path, [store](const std::string& name, Fields& fields) {
                return ReadSession(*store, name, fields);
              }));
  ReadSection(document, "logical_names", &store->logicalNames,
              [&path, store](const std::string& name, const std::string& dotted, const toml::node& value) {
                return ReadLogicalName(*store, path, name, dotted, value);
              });
  ReadSection(document, "simulation_drivers", &store->simulationDrivers,
              TableEntries(path, ReadSimulationDriver));
  ReadSection(document, "class_drivers", &store->classDrivers,
              TableEntries(path, [store](const std::string& name, Fields& fields) {
                return ReadClassDriver(*store, name, fields);
              }));
  // Any top-level key other than the six sections is refused.
  document.NoOthers();
}

}  // namespace

// ZOR_SYSCONF_DIR is fixed by the build; the #error above stops a build without it.
std::optional<std::string> LocateStoreFile() { return LocateStoreFile(ZOR_SYSCONF_DIR); }

std::optional<std::string> LocateStoreFile(const std::string& systemConfigDir) {
  // Named explicitly, the file is the store even when it is missing: that is then an error to
  // report, not a reason to read another file.
  if (const char* named = std::getenv("ZOR_CONFIG_FILE"); named != nullptr) {
    // Set but empty means no store at all, and neither the user nor the system file is tried.
    if (*named == '\0') return std::nullopt;
    return std::string(named);
  }
  // The user file wins over the system file, but only when it exists.
  if (std::optional<std::string> user = UserStoreFile(); user && Exists(*user)) return user;
  std::string system = systemConfigDir + "/zor/config.toml";
  if (Exists(system)) return system;
  return std::nullopt;
}

bool FileStamp::operator==(const FileStamp& other) const noexcept {
  return device == other.device && inode == other.inode && size == other.size &&
         modifiedNs == other.modifiedNs;
}

// A logical name is looked up first; otherwise the name is taken as a session name. E.g. with
// logical name scope for session bench, Resolve("scope") and Resolve("bench") give the same
// session.
std::optional<ResolvedName> StoreSnapshot::Resolve(std::string_view name) const {
  const LogicalNameEntry* logical = FindEntry(logicalNames, name);
  const SessionEntry* session =
      FindEntry(sessions, logical != nullptr ? std::string_view(logical->session) : name);
  if (session == nullptr) return std::nullopt;
  ResolvedName resolved;
  resolved.session = session;
  resolved.driver = FindEntry(drivers, session->driver);
  resolved.hardware = session->hardware.empty() ? nullptr : FindEntry(hardware, session->hardware);
  // front() is safe since TextList never gives an empty list.
  if (resolved.hardware != nullptr) resolved.resource = resolved.hardware->resources.front();
  if (session->hardware.empty()) resolved.resource = session->resource;
  resolved.defaults = session->defaults;
  // simulate is an optional, so an explicit false on the logical name overrides the session's
  // default as well as true does.
  if (logical != nullptr && logical->simulate) resolved.defaults.simulate = logical->simulate;
  return resolved;
}

const ClassDriverEntry* StoreSnapshot::FindClassDriver(std::string_view name) const {
  return FindEntry(classDrivers, name);
}

const SimulationDriverEntry* StoreSnapshot::FindSimulationDriver(std::string_view name) const {
  return FindEntry(simulationDrivers, name);
}

// A bad file never throws out of here: a Refusal or an allocation failure becomes `failure`.
// `snapshot` is set only when the whole document was read, and the stamp is kept once fstat
// succeeded.
LoadedStore LoadStoreFile(const std::string& path) {
  LoadedStore loaded;
  loaded.path = path;
  try {
    const std::string contents = ReadFile(path, &loaded.stamp);
    // Filled in place and kept only on success, so a refusal midway leaves no half-read snapshot.
    auto snapshot = std::make_shared<StoreSnapshot>();
    ReadDocument(path, ParseToml(path, contents), snapshot.get());
    loaded.snapshot = std::move(snapshot);
  } catch (const Refusal& refusal) {
    loaded.failure = refusal.failure;
  } catch (const std::bad_alloc&) {
    loaded.failure = {ZOR_ERROR_OUT_OF_MEMORY, path + ": too large to hold in memory"};
  }
  return loaded;
}

namespace {

// Empty texts are left out, as the loader reads an absent optional text as empty.
void PutText(toml::table& table, const char* key, const std::string& value) {
  if (!value.empty()) table.insert_or_assign(key, value);
}

void PutBoolean(toml::table& table, const char* key, const std::optional<bool>& value) {
  if (value) table.insert_or_assign(key, *value);
}

// Each entry of `entries` as a table under its own name.
template <typename Entry, typename Fill>
void PutSection(toml::table& root, const char* section, const EntryTable<Entry>& entries, Fill fill) {
  // An empty section is left out rather than written as an empty table.
  if (entries.empty()) return;
  toml::table tables;
  for (const auto& [key, entry] : entries) {
    toml::table table;
    fill(table, entry);
    // Keyed by the name as written, not the upper-case map key, so writing and reading again keeps
    // its case.
    tables.insert_or_assign(entry.name, std::move(table));
  }
  root.insert_or_assign(section, std::move(tables));
}

}  // namespace

std::string FormatStore(const StoreSnapshot& store) {
  toml::table root;
  PutSection(root, "drivers", store.drivers, [](toml::table& t, const DriverEntry& e) {
    PutText(t, "module", e.moduleFile);
    PutText(t, "prefix", e.prefix);
    PutText(t, "description", e.description);
  });
  PutSection(root, "hardware", store.hardware, [](toml::table& t, const HardwareEntry& e) {
    // One resource is written as a plain text and several as a list; TextList reads either.
    if (e.resources.size() == 1) {
      t.insert_or_assign("resource", e.resources.front());
      return;
    }
    toml::array resources;
    for (const std::string& resource : e.resources) resources.push_back(resource);
    t.insert_or_assign("resource", std::move(resources));
  });
  PutSection(root, "sessions", store.sessions, [](toml::table& t, const SessionEntry& e) {
    PutText(t, "driver", e.driver);
    PutText(t, "hardware", e.hardware);
    PutText(t, "resource", e.resource);
    PutText(t, "description", e.description);
    const SessionDefaults& d = e.defaults;
    PutBoolean(t, "range_check", d.rangeCheck);
    PutBoolean(t, "cache", d.cache);
    PutBoolean(t, "simulate", d.simulate);
    PutBoolean(t, "query_instrument_status", d.queryInstrumentStatus);
    PutBoolean(t, "record_coercions", d.recordCoercions);
    PutBoolean(t, "interchange_check", d.interchangeCheck);
    if (d.driverSetup) t.insert_or_assign("driver_setup", *d.driverSetup);
  });
  if (!store.logicalNames.empty()) {
    toml::table names;
    for (const auto& [key, e] : store.logicalNames) {
      // Without simulate the short form name = session is written; with it an inline table holding
      // both.
      if (!e.simulate) {
        names.insert_or_assign(e.name, e.session);
        continue;
      }
      toml::table entry{{"session", e.session}, {"simulate", *e.simulate}};
      entry.is_inline(true);
      names.insert_or_assign(e.name, std::move(entry));
    }
    root.insert_or_assign("logical_names", std::move(names));
  }
  PutSection(root, "simulation_drivers", store.simulationDrivers, [](toml::table& t, const SimulationDriverEntry& e) {
    PutText(t, "module", e.moduleFile);
    PutText(t, "prefix", e.prefix);
    PutText(t, "default_setup", e.defaultSetup);
  });
  PutSection(root, "class_drivers", store.classDrivers, [](toml::table& t, const ClassDriverEntry& e) {
    const ClassDriverConfig& c = e.config;
    PutText(t, "module", c.moduleFile);
    PutText(t, "locator", c.locator);
    PutText(t, "prefix", c.prefix);
    PutText(t, "simulation_setup", c.simulationSetup);
    // Only false is written, since absence reads back as true.
    if (c.useSpecificSimulation == VI_FALSE) t.insert_or_assign("use_specific_simulation", false);
    static const char* const kAdapters[] = {"specific", "com", "dotnet"};
    // kind 0, "specific", is what an absent adapter reads back as, so it is left out, and so is
    // any kind outside 0 to 2.
    if (c.kind > 0 && c.kind < 3) t.insert_or_assign("adapter", kAdapters[c.kind]);
    PutText(t, "simulation_driver", e.simulationDriver);
  });
  std::ostringstream text;
  // toml++ writes each table's keys in its own name order, not the order of any file read before.
  text << root << "\n";
  return text.str();
}

// An entry of `over` replaces the whole entry of `under` with the same upper-case key, not field
// by field; e.g. a user driver DMM replaces a system driver dmm.
StoreSnapshot MergeStores(const StoreSnapshot& under, const StoreSnapshot& over) {
  StoreSnapshot merged = under;
  auto lay = [](auto& to, const auto& from) {
    for (const auto& [key, entry] : from) to.insert_or_assign(key, entry);
  };
  lay(merged.drivers, over.drivers);
  lay(merged.hardware, over.hardware);
  lay(merged.sessions, over.sessions);
  lay(merged.logicalNames, over.logicalNames);
  lay(merged.classDrivers, over.classDrivers);
  lay(merged.simulationDrivers, over.simulationDrivers);
  return merged;
}

// The default locator asks the environment, the user file and the build's sysconfdir again on each
// Current.
StoreCache::StoreCache() : StoreCache([] { return LocateStoreFile(); }) {}

StoreCache::StoreCache(Locator locate) : locate_(std::move(locate)) {}

// The folder is watched rather than the file, so replacing the file by rename or by delete and
// create still gives events.
void FileWatch::Watch(const std::string& path) {
  path_ = path;
  // Any earlier watch is dropped first; with no descriptor, MayHaveChanged always answers true and
  // the file is stamped on every look.
  fd_ = UniqueFd();
  // A link's target may change without an event in the link's folder.
  struct stat info {};
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return;
  const std::string::size_type slash = path.rfind('/');
  // E.g. config.toml gives ., /config.toml gives / and /etc/zor/config.toml gives /etc/zor.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  // Non-blocking, so MayHaveChanged can drain the queue without waiting; on any failure below, fd_
  // stays empty.
  UniqueFd fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!fd) return;
  constexpr std::uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                                     IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;
  if (inotify_add_watch(fd.get(), folder.c_str(), kChanges) < 0) return;
  fd_ = std::move(fd);
}

// Drains every pending event without looking at which file it concerns, so a change to any file in
// the folder counts.
bool FileWatch::MayHaveChanged() noexcept {
  if (!fd_) return true;
  alignas(inotify_event) char events[4096];
  bool any = false;
  for (;;) {
    const ssize_t got = read(fd_.get(), events, sizeof events);
    if (got > 0) {
      any = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // EAGAIN: nothing (more) pending. Anything else, or an overflowed queue: stop trusting it.
    if (got < 0 && errno != EAGAIN) {
      fd_ = UniqueFd();
      return true;
    }
    // Reached on EAGAIN or a read of 0: true only when this call drained at least one event.
    return any;
  }
}

// eventsSeen_ counts watch events and path changes; eventsSettled_ is the highest count a stat or
// load has answered. The cached load comes back with no stat only when the path is the same and no
// event arrived since.
std::shared_ptr<const LoadedStore> StoreCache::Current() {
  const std::optional<std::string> path = locate_();
  if (!path) return nullptr;
  unsigned long looking = 0;  // the events this look at the file settles
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (watch_.path() != *path) {
      // Watch before looking at the file, so that a change after the look shows as an event.
      watch_.Watch(*path);
      // Counted as an event, so a new path always leads at least to a stamp check.
      ++eventsSeen_;
    } else if (watch_.MayHaveChanged()) {
      ++eventsSeen_;
    }
    if (current_ != nullptr && current_->path == *path && eventsSettled_ == eventsSeen_) return current_;
    // The count this look settles, taken under the lock before stat.
    looking = eventsSeen_;
  }
  // Stamped outside the lock; a missing file stamps all zero, as the loader leaves a file it could
  // not open.
  const FileStamp now = StampOfPath(*path);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Same stamp: the events concerned something else, e.g. another file in the folder, so the
    // kept load stands and the events are settled.
    if (current_ != nullptr && current_->path == *path && current_->stamp == now) {
      eventsSettled_ = std::max(eventsSettled_, looking);
      return current_;
    }
  }
  // Read outside the lock: readers meanwhile keep the outcome they hold. Of two reads, the one
  // that began after more events wins. Of two that began alike, the later to finish wins; should
  // that be the older file, the change after it is an event still to be read, and the next
  // call reads the file again.
  auto loaded = std::make_shared<const LoadedStore>(LoadStoreFile(*path));
  std::lock_guard<std::mutex> lock(mutex_);
  // E.g. reads that began at counts 3 and 4: if the one from 4 finishes first, the one from 3 does
  // not replace it.
  if (looking >= currentLooking_) {
    current_ = loaded;
    currentLooking_ = looking;
  }
  eventsSettled_ = std::max(eventsSettled_, looking);
  // The caller gets its own load even when a newer one is the one kept.
  return loaded;
}

}  // namespace zor::config
