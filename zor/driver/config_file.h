// The configuration store file: where it is, what it may hold, and an immutable snapshot of
// it once read and checked. The facade (config_store.h) does not ask it yet.
//
// The file is TOML. Names (the part after the table name, e.g. "bench_dmm" in
// [sessions.bench_dmm]) are matched without regard to ASCII case, so two names of one table
// that differ only in case are refused. Unknown tables and keys are refused, so that a
// misspelt key is an error instead of a silently missing setting.
//
//   [drivers.NAME]             an instrument-specific driver module
//     module = "file"            required: the module file the engine loads
//     prefix = "text"            required: the driver's function prefix
//     description = "text"
//   [hardware.NAME]            one instrument
//     resource = "VISA name"     required: one resource name, or a list of the interfaces of
//                                the one instrument, preferred first
//   [sessions.NAME]            a driver bound to an instrument, with option defaults
//     driver = "NAME"            required: a [drivers] name
//     hardware = "NAME"          a [hardware] name, or
//     resource = "VISA name"     the instrument named directly; neither for a session only
//                                ever simulated
//     description = "text"
//     range_check, cache, simulate, query_instrument_status, record_coercions,
//     interchange_check = bool   option defaults; an absent one keeps the engine's default
//     driver_setup = "text"      handed to the driver as its DriverSetup option
//     default_setup = { ATTRIBUTE = value, ATTRIBUTE = { CHANNEL = value, ... }, ... }
//                                what Zor_ApplyDefaultSetup sets, in the order written: the
//                                attribute's name as its driver defined it, a boolean, integer,
//                                float or text
//   [logical_names]            what applications open
//     NAME = "SESSION"           the name stands for that session, or
//     NAME = { session = "SESSION", simulate = bool }
//                                simulate, when given, overrides the session's simulate
//                                default: one session can be reached both real and simulated
//   [class_drivers.NAME]       the binding a class-driver session of that logical name uses
//     module = "file"            the specific driver's module file, or
//     locator = "text"           when there is no module file; one of the two is required
//     prefix = "text"            required
//     simulation_setup = "text"  handed to the session's simulation driver
//     use_specific_simulation = bool   default true
//     adapter = "specific" | "com" | "dotnet"   default "specific"
//     simulation_driver = "NAME" a [simulation_drivers] name that Zor_LoadSimulationDriver binds
//   [simulation_drivers.NAME]  a simulation driver module
//     module = "file", prefix = "text"   both required
//     default_setup = "text"
//
// References only point from logical names to sessions, from sessions to drivers and hardware,
// and from class drivers to simulation drivers, so they cannot form a cycle. share/zor/config.example.toml is a commented example.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/unique_fd.h"
#include "driver/config_store.h"
#include "zor/visa_types.h"

namespace zor::config {

// The store file of this process: $ZOR_CONFIG_FILE when set, whether or not it exists (set but
// empty: no store); else the first that exists of $XDG_CONFIG_HOME/zor/config.toml (or
// $HOME/.config/zor/config.toml when XDG_CONFIG_HOME is unset or empty) and
// <systemConfigDir>/zor/config.toml. Nothing when none applies. The form without an argument
// uses the installation's sysconfdir.
std::optional<std::string> LocateStoreFile();
std::optional<std::string> LocateStoreFile(const std::string& systemConfigDir);

// The per-user store file: under $XDG_CONFIG_HOME, or $HOME/.config when that is unset or
// empty; nothing when neither is set. It need not exist.
std::optional<std::string> UserStoreFile();

// Larger files are refused rather than read: a store is a few kilobytes.
constexpr std::size_t kMaxStoreFileSize = std::size_t{4} << 20;

struct DriverEntry {
  std::string name;  // as written in the file
  std::string moduleFile;
  std::string prefix;
  std::string description;
};

struct HardwareEntry {
  std::string name;
  std::vector<std::string> resources;  // never empty; the first is the one opened
};

struct SessionEntry {
  std::string name;
  std::string driver;    // a DriverEntry's name
  std::string hardware;  // a HardwareEntry's name; empty: none
  std::string resource;  // a resource named directly instead of hardware; empty: none
  std::string description;
  SessionDefaults defaults;
  std::vector<SetupValue> defaultSetup;  // in the order of the file
};

struct LogicalNameEntry {
  std::string name;
  std::string session;  // a SessionEntry's name
  std::optional<bool> simulate;
};

struct ClassDriverEntry {
  std::string name;
  ClassDriverConfig config;
  std::string simulationDriver;  // a SimulationDriverEntry's name; empty: none
};

struct SimulationDriverEntry {
  std::string name;
  std::string moduleFile;
  std::string prefix;
  std::string defaultSetup;
};

// What a logical name (or, failing that, a session name) stands for. The pointers point into
// the snapshot that answered.
struct ResolvedName {
  const SessionEntry* session = nullptr;
  const DriverEntry* driver = nullptr;
  const HardwareEntry* hardware = nullptr;  // nullptr: the session names none
  std::string resource;                     // the preferred resource; empty without one
  SessionDefaults defaults;                 // the session's, with the logical name's simulate
};

// Entries of one kind by name, looked up ignoring case.
template <typename Entry>
using EntryTable = std::map<std::string, Entry>;  // key: the name in upper case

// The key of `name` in an EntryTable.
inline std::string EntryKey(std::string_view name) { return text::UpperCase(std::string(name)); }

// The entry named `name` (ignoring case); nullptr when there is none.
template <typename Entry>
const Entry* FindEntry(const EntryTable<Entry>& entries, std::string_view name) {
  const auto found = entries.find(EntryKey(name));
  return found == entries.end() ? nullptr : &found->second;
}

// One store file, read and checked; never changed afterwards, so readers share it freely.
class StoreSnapshot {
 public:
  // A logical name first, then a session name of that spelling; nothing when neither exists.
  std::optional<ResolvedName> Resolve(std::string_view name) const;
  const ClassDriverEntry* FindClassDriver(std::string_view name) const;
  const SimulationDriverEntry* FindSimulationDriver(std::string_view name) const;

  EntryTable<DriverEntry> drivers;
  EntryTable<HardwareEntry> hardware;
  EntryTable<SessionEntry> sessions;
  EntryTable<LogicalNameEntry> logicalNames;
  EntryTable<ClassDriverEntry> classDrivers;
  EntryTable<SimulationDriverEntry> simulationDrivers;
};

// Why a store file was refused: a store status (ZOR_ERROR_STORE_DESERIALIZE for files that
// cannot be read or are not a store, ZOR_ERROR_NAME_NOT_RESOLVED for references to nothing,
// ZOR_ERROR_ALREADY_IN_COLLECTION for names given twice) and a text naming the file, the line
// and the key.
struct StoreFailure {
  ViStatus status = 0;
  std::string elaboration;
};

// Which version of a file was read: a rename gives a new inode, an edit a new time or size.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;
  bool operator==(const FileStamp& other) const noexcept;
  bool operator!=(const FileStamp& other) const noexcept { return !(*this == other); }
};

// The outcome of reading one store file: a snapshot, or the failure.
struct LoadedStore {
  std::string path;
  FileStamp stamp;  // taken before reading, so a change while reading shows as a change
  std::shared_ptr<const StoreSnapshot> snapshot;  // nullptr when refused
  StoreFailure failure;
};

LoadedStore LoadStoreFile(const std::string& path);

// `store` as the text of a store file (what Zor_WriteRunTimeDefinesToFile writes); the default
// setups are left out. Throws std::bad_alloc.
std::string FormatStore(const StoreSnapshot& store);

// `over` laid on `under`: an entry of `over` replaces the one of that name in `under`.
StoreSnapshot MergeStores(const StoreSnapshot& under, const StoreSnapshot& over);

// Tells cheaply whether a file may have changed: an inotify watch on its folder, read without
// blocking, so that asking about an unchanged file costs no path lookup. Where no watch can be
// set (no folder, a symbolic link, no watches left) it always answers that it may have.
class FileWatch {
 public:
  // Watches `path` from now on (events about it before this call are not reported).
  void Watch(const std::string& path);
  const std::string& path() const noexcept { return path_; }
  // Whether anything happened in the file's folder since the last call; reads the events.
  bool MayHaveChanged() noexcept;

 private:
  UniqueFd fd_;
  std::string path_;
};

// The store of the located file, read again when the file changed since it was read. A change
// is noticed by the next call: the folder's events say whether to look at the file again, and
// its stamp whether to read it. A reload replaces the shared outcome as a whole: a reader keeps
// the one it got, and never sees a file half read.
class StoreCache {
 public:
  using Locator = std::function<std::optional<std::string>()>;
  StoreCache();  // LocateStoreFile()
  explicit StoreCache(Locator locate);

  // The outcome for the file located now; nullptr when there is no store file.
  std::shared_ptr<const LoadedStore> Current();

 private:
  Locator locate_;
  std::mutex mutex_;  // guards the members below; files are read outside it
  std::shared_ptr<const LoadedStore> current_;
  FileWatch watch_;
  // Calls that saw events count them up; a look at the file that began after all of them
  // settles them. Until then every call looks at the file.
  unsigned long eventsSeen_ = 0;
  unsigned long eventsSettled_ = 0;
  unsigned long currentLooking_ = 0;  // the events seen when current_ began to be read
};

}  // namespace zor::config
