// The reports: `list` (a table of the logical names and of the sessions that have none) and
// `show` (everything one name stands for, in every table that holds it).
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "common/text.h"

namespace zor::config_tool {
namespace {

using config::ResolvedName;
using config::StoreSnapshot;

// Prints rows as columns two spaces apart; the last column is not padded.
void PrintTable(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; each column's width is the widest cell in it, the header row
    // included.
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // The padding is the column width less the cell's length, plus two. For example, a width of
      // 12 and the cell "dmm" give 12 - 3 + 2 = 11 spaces before the next column.
      if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
    }
    std::printf("%s\n", line.c_str());
  }
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// A heading naming what was found and where, then its fields indented and aligned.
void PrintEntry(const std::string& heading, const std::string& where, const Fields& fields) {
  std::printf("%s (%s)\n", heading.c_str(), where.c_str());
  std::size_t width = 0;
  // Keys are padded to the longest one, so an empty key (further hardware resources) lines its
  // value up under the one before it.
  for (const auto& field : fields) width = std::max(width, field.first.size());
  for (const auto& [key, value] : fields) {
    std::printf("  %s%s  %s\n", key.c_str(), std::string(width - key.size(), ' ').c_str(), value.c_str());
  }
}

std::string Joined(const std::vector<std::string>& items) {
  std::string joined;
  // {"a", "b"} gives "a, b"; an empty list gives "none".
  for (const std::string& item : items) joined += (joined.empty() ? "" : ", ") + item;
  return joined.empty() ? "none" : joined;
}

std::string Boolean(bool value) { return value ? "true" : "false"; }

// Where the resolved name leads: the preferred resource, or why there is none.
std::string ResourceText(const ResolvedName& resolved) {
  // An unset simulate counts as false. No hardware gives "simulated only" or "no hardware"; with
  // hardware, the resource is shown, suffixed with " (simulated)" when simulation is on.
  const bool simulated = resolved.defaults.simulate.value_or(false);
  if (resolved.hardware == nullptr) return simulated ? "simulated only" : "no hardware";
  return simulated ? resolved.resource + " (simulated)" : resolved.resource;
}

std::string DriverText(const config::DriverEntry& driver) {
  return driver.name + " (prefix " + driver.prefix + ", module " + driver.moduleFile + ")";
}

// The option defaults as the session resolves them; `logicalSimulate` marks a simulate that
// the logical name sets.
void AddDefaults(const config::SessionDefaults& defaults, bool logicalSimulate, Fields* fields) {
  const auto option = [fields](const char* key, const std::optional<bool>& value, const char* note = "") {
    // An option that is unset shows "engine default", and the note is appended only to a value
    // that is set.
    fields->emplace_back(key, value ? Boolean(*value) + note : "engine default");
  };
  option("range_check", defaults.rangeCheck);
  option("cache", defaults.cache);
  option("simulate", defaults.simulate, logicalSimulate ? " (set by the logical name)" : "");
  option("query_instrument_status", defaults.queryInstrumentStatus);
  option("record_coercions", defaults.recordCoercions);
  option("interchange_check", defaults.interchangeCheck);
  fields->emplace_back("driver_setup", defaults.driverSetup ? Quoted(*defaults.driverSetup) : "engine default");
}

// The fields of a logical name or a session as it resolves.
Fields ResolvedFields(const ResolvedName& resolved, bool logicalSimulate) {
  // Both `session` and `driver` are dereferenced, so callers pass a resolution that has both. The
  // session comes first because Show erases it for a session's own entry.
  Fields fields;
  fields.emplace_back("session", resolved.session->name);
  fields.emplace_back("driver", DriverText(*resolved.driver));
  fields.emplace_back("hardware", resolved.hardware != nullptr ? resolved.hardware->name : "none");
  fields.emplace_back("resource", ResourceText(resolved));
  AddDefaults(resolved.defaults, logicalSimulate, &fields);
  return fields;
}

// Every entry whose `member` names `target` (ignoring case), by name.
template <typename Entry, typename Member>
std::vector<std::string> NamesReferring(const config::EntryTable<Entry>& entries, Member member,
                                        const std::string& target) {
  std::vector<std::string> names;
  for (const auto& [upper, entry] : entries) {
    // `member` points at the string field that holds the name to compare, for example
    // LogicalNameEntry::session. Matching ignores case and keeps the table's order.
    if (text::EqualIgnoringCase((entry.*member).c_str(), target.c_str())) names.push_back(entry.name);
  }
  return names;
}

}  // namespace

std::string Count(std::size_t n, const char* one, const char* many) {
  // Count(1, "name", "names") gives "1 name", and Count(0, ...) gives "0 names".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::optional<ReadStore> ReadForReport(const std::string& path) {
  // The store has to load before it is reported, and the text is then read as well, because it
  // supplies the file locations that Show prints.
  const config::LoadedStore loaded = config::LoadStoreFile(path);
  if (loaded.snapshot == nullptr) {
    std::fprintf(stderr, "zor-config: %s\n  fix the store file; `zor-config check` lists what it finds\n",
                 loaded.failure.elaboration.c_str());
    return std::nullopt;
  }
  std::string error;
  std::optional<StoreText> text = StoreText::Read(path, &error);
  if (!text) {
    std::fprintf(stderr, "zor-config: %s\n", error.c_str());
    return std::nullopt;
  }
  return ReadStore{loaded.snapshot, std::move(text)};
}

int List(const std::string& path) {
  const std::optional<ReadStore> read = ReadForReport(path);
  if (!read) return kExitFindings;
  const StoreSnapshot& store = *read->snapshot;
  // With no logical names and no sessions a single line is printed and the status is 0, even if
  // drivers or hardware exist.
  if (store.logicalNames.empty() && store.sessions.empty()) {
    std::printf("%s: no logical names and no sessions\n", path.c_str());
    return kExitOk;
  }
  if (store.logicalNames.empty()) {
    std::printf("No logical names.\n");
  } else {
    std::vector<std::vector<std::string>> rows = {{"LOGICAL NAME", "SESSION", "PREFIX", "MODULE", "RESOURCE"}};
    for (const auto& [upper, logical] : store.logicalNames) {
      // Each row shows where the logical name leads through its session: that session's driver
      // prefix, its module and its resource.
      const ResolvedName resolved = *store.Resolve(logical.name);
      rows.push_back({logical.name, resolved.session->name, resolved.driver->prefix,
                      resolved.driver->moduleFile, ResourceText(resolved)});
    }
    PrintTable(rows);
  }
  // The header row is pushed first, so `rows.size() > 1` below means at least one session has no
  // logical name.
  std::vector<std::vector<std::string>> rows = {{"SESSION", "PREFIX", "MODULE", "RESOURCE"}};
  for (const auto& [upper, session] : store.sessions) {
    // A session named by any logical name already appears in the table above, so it is left out
    // here.
    if (!NamesReferring(store.logicalNames, &config::LogicalNameEntry::session, session.name).empty()) continue;
    const ResolvedName resolved = *store.Resolve(session.name);
    rows.push_back({session.name, resolved.driver->prefix, resolved.driver->moduleFile, ResourceText(resolved)});
  }
  if (rows.size() > 1) {
    std::printf("\nSessions without a logical name:\n");
    PrintTable(rows);
  }
  return kExitOk;
}

int Show(const std::string& path, const std::string& name) {
  const std::optional<ReadStore> read = ReadForReport(path);
  if (!read) return kExitFindings;
  const StoreSnapshot& store = *read->snapshot;
  const StoreText& text = *read->text;
  // `first` puts a blank line between entries, and if it is still true at the end, no table held
  // the name.
  bool first = true;
  const auto print = [&](const std::string& kind, const std::string& spelled, const char* section,
                         const Fields& fields) {
    if (!first) std::printf("\n");
    first = false;
    PrintEntry(kind + " " + spelled, text.Where(text.EntryLine(section, spelled)), fields);
  };

  // The name is looked up in every table independently, so one name can print several entries, for
  // example a logical name and a session spelled alike.
  if (const config::LogicalNameEntry* logical = config::FindEntry(store.logicalNames, name)) {
    print("logical name", logical->name, "logical_names",
          ResolvedFields(*store.Resolve(logical->name), logical->simulate.has_value()));
  }
  if (const config::SessionEntry* session = config::FindEntry(store.sessions, name)) {
    // Resolve prefers a logical name of the same spelling; a session shows its own defaults.
    ResolvedName own;
    own.session = session;
    own.driver = config::FindEntry(store.drivers, session->driver);
    own.hardware = session->hardware.empty() ? nullptr : config::FindEntry(store.hardware, session->hardware);
    // The first resource is the preferred one, as `add hardware` writes them in order.
    own.resource = own.hardware != nullptr ? own.hardware->resources.front() : "";
    own.defaults = session->defaults;
    Fields fields = ResolvedFields(own, false);
    fields.erase(fields.begin());  // the session itself
    // The session's own entry ends by listing the logical names that point at it.
    fields.emplace_back("logical names",
                        Joined(NamesReferring(store.logicalNames, &config::LogicalNameEntry::session, session->name)));
    print("session", session->name, "sessions", fields);
  }
  if (const config::DriverEntry* driver = config::FindEntry(store.drivers, name)) {
    print("driver", driver->name, "drivers",
          {{"module", driver->moduleFile},
           {"prefix", driver->prefix},
           {"description", driver->description.empty() ? "none" : driver->description},
           {"sessions", Joined(NamesReferring(store.sessions, &config::SessionEntry::driver, driver->name))}});
  }
  if (const config::HardwareEntry* hardware = config::FindEntry(store.hardware, name)) {
    // Only the first resource is marked preferred; the rest follow under empty keys.
    Fields fields = {{"resource", hardware->resources.front() + " (preferred)"}};
    for (std::size_t i = 1; i < hardware->resources.size(); ++i) fields.emplace_back("", hardware->resources[i]);
    fields.emplace_back("sessions",
                        Joined(NamesReferring(store.sessions, &config::SessionEntry::hardware, hardware->name)));
    print("hardware", hardware->name, "hardware", fields);
  }
  if (const config::ClassDriverEntry* entry = store.FindClassDriver(name)) {
    const config::ClassDriverConfig* classDriver = &entry->config;
    static const char* const kAdapters[] = {"specific", "com", "dotnet"};
    // Kind values 0 to 2 index kAdapters, and any other value prints "unknown".
    const auto kind = static_cast<std::size_t>(classDriver->kind);
    print("class driver", entry->name, "class_drivers",
          {{classDriver->moduleFile.empty() ? "locator" : "module",
            classDriver->moduleFile.empty() ? classDriver->locator : classDriver->moduleFile},
           {"prefix", classDriver->prefix},
           {"simulation_setup", classDriver->simulationSetup.empty() ? "none" : classDriver->simulationSetup},
           {"use_specific_simulation", Boolean(classDriver->useSpecificSimulation != VI_FALSE)},
           {"adapter", kind < 3 ? kAdapters[kind] : "unknown"},
           {"simulation_driver", entry->simulationDriver.empty() ? "none" : entry->simulationDriver}});
  }
  if (const config::SimulationDriverEntry* simulation = store.FindSimulationDriver(name)) {
    print("simulation driver", simulation->name, "simulation_drivers",
          {{"module", simulation->moduleFile},
           {"prefix", simulation->prefix},
           {"default_setup", simulation->defaultSetup.empty() ? "none" : simulation->defaultSetup}});
  }
  if (first) {
    // Not being found in any table is a finding, reported on stderr with status 1.
    std::fprintf(stderr, "zor-config: %s has no name \"%s\"; `zor-config list` shows the names it holds\n",
                 path.c_str(), name.c_str());
    return kExitFindings;
  }
  return kExitOk;
}

}  // namespace zor::config_tool
