/*
 * Answers configuration-store questions from the store file, read through a StoreCache, with a
 * layer of run-time definitions merged over it. Current() builds that merged view lazily and
 * reuses it until the cached file or the layer version changes; every lookup starts there and
 * fails with the file's own failure when the file could not be read. Failures leave their
 * explanation in why_ through Fail, and TakeElaboration hands it out once. IsLogicalName stores
 * the resolved session for the calling thread, so a ResolveSession that follows soon for the same
 * name reuses it without a second lookup. Definitions need a located store file, check their
 * references against the merged view, and call Changed() after each change to the layer.
 */
#include "driver/config_store_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "common/text.h"
#include "common/unique_fd.h"
#include "driver/option_string.h"
#include "zor/status_codes.h"

namespace zor::config {
namespace {

// Null and empty count alike, so the name checks below treat a null argument as blank instead of
// reading it.
bool IsBlank(const char* text) { return text == nullptr || *text == '\0'; }


// Writes `contents` to `path` through a temporary file in the same folder and a rename, so a
// reader never sees half a file. Returns errno, or 0.
int WriteWhole(const std::string& path, const std::string& contents) {
  // mkstemp replaces the six X characters in place, so afterwards `temporary` holds the real file
  // name; it sits beside the target so the final rename replaces the target in one step.
  std::string temporary = path + ".XXXXXX";
  const UniqueFd fd(mkstemp(temporary.data()));
  // When mkstemp fails no file exists, so there is nothing to unlink and errno is returned as it
  // stands.
  if (!fd) return errno;
  std::size_t written = 0;
  // write may take fewer bytes than asked, so the loop resumes from `written` until every byte is
  // out.
  while (written < contents.size()) {
    const ssize_t n = write(fd.get(), contents.data() + written, contents.size() - written);
    // An interrupted call wrote nothing, so the same chunk is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is saved before unlink, which could change it.
      const int error = errno;
      unlink(temporary.c_str());
      return error;
    }
    // n is not negative here, so the cast cannot wrap.
    written += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; a store file is read by whoever runs the programs.
  if (fchmod(fd.get(), 0644) != 0 || fsync(fd.get()) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
    // The conditions short-circuit, so errno belongs to whichever of fchmod, fsync or rename
    // failed first; the target is unchanged because the rename did not take place.
    const int error = errno;
    unlink(temporary.c_str());
    return error;
  }
  return 0;
}

}  // namespace

// The default source locates the store file of the process through LocateStoreFile.
StoreConfigSource::StoreConfigSource() : StoreConfigSource([] { return LocateStoreFile(); }) {}

// locate_ is copied from `locate` while cache_ receives it by move, so this depends on locate_
// being declared, and thus initialized, before cache_.
StoreConfigSource::StoreConfigSource(StoreCache::Locator locate) : locate_(locate), cache_(std::move(locate)) {}

// Leaves why_ empty, so a second call without a new failure returns an empty string.
std::string StoreConfigSource::TakeElaboration() { return std::exchange(why_, std::string()); }

// Passes `status` through so that a call site can record the reason and return in one statement.
ViStatus StoreConfigSource::Fail(ViStatus status, std::string why) {
  why_ = std::move(why);
  return status;
}

// Asks the locator afresh on each call rather than the cache, so whether definitions are accepted
// follows the file's presence at that moment.
bool StoreConfigSource::HasStoreFile() const { return locate_().has_value(); }

// Empty until Current has seen a loaded file.
std::string StoreConfigSource::StorePath() const { return viewFile_ != nullptr ? viewFile_->path : ""; }

// The view stays owned by view_ and the returned pointer stays valid until a later call rebuilds
// it.
const StoreSnapshot* StoreConfigSource::Current(ViStatus* status) {
  // No loaded store means no store file was found: the "not present" answer, with no elaboration.
  std::shared_ptr<const LoadedStore> file = cache_.Current();
  if (file == nullptr) {
    *status = ZOR_ERROR_CONFIG_SERVER_MISSING;
    return nullptr;
  }
  // The comparison is by pointer identity, so a newly loaded file object or a different layer
  // version rebuilds the view and anything else reuses it.
  if (file != viewFile_ || layerVersion_ != viewVersion_) {
    viewFile_ = file;
    viewVersion_ = layerVersion_;
    // Without any run-time definition the view shares the file's snapshot, which is null when the
    // file failed to load.
    const bool layered = !layer_.drivers.empty() || !layer_.hardware.empty() || !layer_.sessions.empty() ||
                         !layer_.logicalNames.empty() || !layer_.classDrivers.empty() ||
                         !layer_.simulationDrivers.empty();
    if (!layered) {
      view_ = file->snapshot;
    } else {
      // With definitions present a view exists even when the file failed to parse, because an
      // empty snapshot takes the file's place in the merge.
      view_ = std::make_shared<const StoreSnapshot>(
          MergeStores(file->snapshot != nullptr ? *file->snapshot : StoreSnapshot(), layer_));
    }
  }
  // Reached only when there is no layer and the file failed, so the file's own status and
  // elaboration are reported.
  if (view_ == nullptr) {
    *status = Fail(file->failure.status, file->failure.elaboration);
    return nullptr;
  }
  *status = VI_SUCCESS;
  return view_.get();
}

// When the file failed to load and only the layer answered, the miss is reported as the file's
// failure rather than as an undefined entry; otherwise the message reads like "<path>:
// logical_names.Scope: is not defined".
ViStatus StoreConfigSource::NotFound(ViStatus status, const char* section, const char* name) {
  if (viewFile_ != nullptr && viewFile_->snapshot == nullptr) {
    return Fail(viewFile_->failure.status, viewFile_->failure.elaboration);
  }
  return Fail(status, StorePath() + ": " + section + "." + name + ": is not defined");
}

ViStatus StoreConfigSource::Resolve(const char* name, std::optional<ResolvedName>* resolved) {
  ViStatus status = VI_SUCCESS;
  const StoreSnapshot* store = Current(&status);
  if (store == nullptr) return status;
  // The name is checked after Current, so a missing store outranks an empty name.
  if (IsBlank(name)) return Fail(ZOR_ERROR_NAME_NOT_RESOLVED, StorePath() + ": logical_names: the name is empty");
  *resolved = store->Resolve(name);
  // Here `*resolved` stays empty, which IsLogicalName uses to tell an unknown name from a dangling
  // reference.
  if (!*resolved) return NotFound(ZOR_ERROR_NAME_NOT_RESOLVED, "logical_names", name);
  // A file checks its own references; a run-time definition may point at an entry that the
  // file no longer holds.
  const SessionEntry& session = *(*resolved)->session;
  auto dangling = [&](const char* key, const std::string& target, const char* section) {
    return Fail(ZOR_ERROR_NAME_NOT_RESOLVED, StorePath() + ": sessions." + session.name + "." + key +
                                                 ": names \"" + target + "\", which [" + section +
                                                 "] does not hold");
  };
  // A dangling reference leaves `*resolved` set yet fails, so callers must test the status and not
  // only whether a resolution is present.
  if ((*resolved)->driver == nullptr) return dangling("driver", session.driver, "drivers");
  if (!session.hardware.empty() && (*resolved)->hardware == nullptr) {
    return dangling("hardware", session.hardware, "hardware");
  }
  return VI_SUCCESS;
}

ViStatus StoreConfigSource::ResolveLogicalName(const char* logicalName) {
  std::optional<ResolvedName> resolved;
  return Resolve(logicalName, &resolved);
}

namespace {

// An opening follows its question at once; one that comes much later asks the store again.
constexpr std::chrono::seconds kPendingOpenLifetime{1};
// Threads that asked and never opened leave an entry each; beyond this many they are dropped.
constexpr std::size_t kMostPendingOpens = 64;

}  // namespace

// The thread's entry is erased whether or not it matches, so each stored answer serves at most one
// open; a match needs the same name ignoring case, the same layer version, and an age under one
// second.
bool StoreConfigSource::TakePendingOpen(const char* name, ResolvedSession* session) {
  const auto pending = pendingOpens_.find(std::this_thread::get_id());
  if (pending == pendingOpens_.end()) return false;
  const bool same = !IsBlank(name) && text::EqualIgnoringCase(pending->second.name.c_str(), name) &&
                    pending->second.layerVersion == layerVersion_ &&
                    std::chrono::steady_clock::now() - pending->second.at < kPendingOpenLifetime;
  if (same) *session = std::move(pending->second.session);
  pendingOpens_.erase(pending);
  return same;
}

ViStatus StoreConfigSource::ResolveSession(const char* logicalName, ResolvedSession* session) {
  // Without a fresh stored answer the name is resolved in full.
  if (TakePendingOpen(logicalName, session)) return VI_SUCCESS;
  std::optional<ResolvedName> resolved;
  const ViStatus status = Resolve(logicalName, &resolved);
  if (status < VI_SUCCESS) return status;
  session->resource = resolved->resource;
  session->defaults = resolved->defaults;
  return status;
}

ViStatus StoreConfigSource::IsLogicalName(const char* name, bool* isLogicalName, std::string* resource) {
  *isLogicalName = false;
  // VISA resource names never stand for a logical name, so opening by resource costs no
  // lookup and does not depend on the store being readable.
  if (IsBlank(name) || std::strstr(name, "::") != nullptr) return VI_SUCCESS;
  std::optional<ResolvedName> resolved;
  const ViStatus status = Resolve(name, &resolved);
  // Only an unknown name turns into "not a logical name"; a name whose session names a missing
  // driver or hardware still fails.
  if (status == ZOR_ERROR_NAME_NOT_RESOLVED && !resolved) {
    TakeElaboration();  // not a logical name is an answer, not a failure
    return VI_SUCCESS;
  }
  if (status < VI_SUCCESS) return status;
  *isLogicalName = true;
  *resource = resolved->resource;
  // At the limit the whole table is cleared, not just the oldest entries.
  if (pendingOpens_.size() >= kMostPendingOpens) pendingOpens_.clear();
  // Keyed by thread, so a later answer on the same thread replaces the earlier one.
  pendingOpens_[std::this_thread::get_id()] =
      PendingOpen{name, layerVersion_, std::chrono::steady_clock::now(), {resolved->resource, resolved->defaults}};
  return status;
}

ViStatus StoreConfigSource::FetchClassDriverConfig(const char* logicalName, ClassDriverConfig* config) {
  ViStatus status = VI_SUCCESS;
  const StoreSnapshot* store = Current(&status);
  if (store == nullptr) return status;
  if (!IsBlank(logicalName)) {
    // An explicit class-driver entry wins over the logical name's session.
    if (const ClassDriverEntry* entry = store->FindClassDriver(logicalName)) {
      *config = entry->config;
      return VI_SUCCESS;
    }
  }
  // Without a class-driver entry the logical name's own session says which driver to bind.
  std::optional<ResolvedName> resolved;
  status = Resolve(logicalName, &resolved);
  if (status < VI_SUCCESS) return status;
  *config = ClassDriverConfig{};
  config->moduleFile = resolved->driver->moduleFile;
  config->prefix = resolved->driver->prefix;
  return VI_SUCCESS;
}

// The session handle is unused; only the logical name chooses the entry.
ViStatus StoreConfigSource::FetchSimulationDriverOf(ViSession, const char* logicalName, std::string* moduleFile,
                                                    std::string* prefix, std::string* defaultSetup) {
  ViStatus status = VI_SUCCESS;
  const StoreSnapshot* store = Current(&status);
  if (store == nullptr) return status;
  const char* name = logicalName != nullptr ? logicalName : "";
  const ClassDriverEntry* entry = store->FindClassDriver(name);
  if (entry == nullptr) return NotFound(ZOR_ERROR_NOT_IN_COLLECTION, "class_drivers", name);
  // A class-driver entry without a simulation driver fails with its own message, such as "<path>:
  // class_drivers.Scope.simulation_driver: is not given".
  if (entry->simulationDriver.empty()) {
    return Fail(ZOR_ERROR_NOT_IN_COLLECTION,
                StorePath() + ": class_drivers." + entry->name + ".simulation_driver: is not given");
  }
  const SimulationDriverEntry* simulation = store->FindSimulationDriver(entry->simulationDriver);
  if (simulation == nullptr) {
    // A named but absent simulation driver is reported as unresolved, unlike an absent
    // class-driver entry.
    return NotFound(ZOR_ERROR_NAME_NOT_RESOLVED, "simulation_drivers", entry->simulationDriver.c_str());
  }
  *moduleFile = simulation->moduleFile;
  *prefix = simulation->prefix;
  *defaultSetup = simulation->defaultSetup;
  return VI_SUCCESS;
}

ViStatus StoreConfigSource::ResolveSimulationName(const char* simulationName) {
  ViStatus status = VI_SUCCESS;
  const StoreSnapshot* store = Current(&status);
  if (store == nullptr) return status;
  // Simulation driver names are tried first, then logical names, whose failure and elaboration
  // become the answer.
  if (!IsBlank(simulationName) && store->FindSimulationDriver(simulationName) != nullptr) return VI_SUCCESS;
  return ResolveLogicalName(simulationName);
}

ViStatus StoreConfigSource::FetchDefaultSetup(const char* logicalName, std::vector<SetupValue>* setup) {
  std::optional<ResolvedName> resolved;
  const ViStatus status = Resolve(logicalName, &resolved);
  if (status < VI_SUCCESS) return status;
  *setup = resolved->session->defaultSetup;
  return status;
}

ViStatus StoreConfigSource::FetchSimulationDefaultSetup(const char* simulationDriver, std::string* setup) {
  ViStatus status = VI_SUCCESS;
  const StoreSnapshot* store = Current(&status);
  if (store == nullptr) return status;
  const char* name = simulationDriver != nullptr ? simulationDriver : "";
  const SimulationDriverEntry* entry = store->FindSimulationDriver(name);
  if (entry == nullptr) return NotFound(ZOR_ERROR_NOT_IN_COLLECTION, "simulation_drivers", name);
  *setup = entry->defaultSetup;
  return VI_SUCCESS;
}

ViStatus StoreConfigSource::ListLogicalNames(LogicalNameListing* names) {
  ViStatus status = VI_SUCCESS;
  const StoreSnapshot* store = Current(&status);
  if (store == nullptr) return status;
  names->clear();
  for (const auto& [key, entry] : store->logicalNames) {
    const std::optional<ResolvedName> resolved = store->Resolve(entry.name);
    // A name that does not resolve, or whose session leaves simulate unset, is listed as not
    // simulated.
    const bool simulated = resolved && resolved->defaults.simulate.value_or(false);
    names->emplace_back(entry.name, simulated);
  }
  return VI_SUCCESS;
}

// ---- run-time definitions ----

const StoreSnapshot& StoreConfigSource::ForReferences() {
  ViStatus status = VI_SUCCESS;
  const StoreSnapshot* store = Current(&status);
  TakeElaboration();
  return store != nullptr ? *store : layer_;
}

ViStatus StoreConfigSource::DefineDriver(const char* name, const char* moduleFile, const char* prefix) {
  // These answers are returned without an elaboration, and the exported layer does not record
  // them.
  if (!HasStoreFile()) return ZOR_ERROR_NOT_SUPPORTED;
  if (IsBlank(name) || IsBlank(moduleFile) || IsBlank(prefix)) return ZOR_ERROR_INVALID_PARAMETER;
  // Keyed by EntryKey(name), so a later definition under the same key replaces the earlier one.
  layer_.drivers.insert_or_assign(EntryKey(name), DriverEntry{name, moduleFile, prefix, ""});
  Changed();
  return VI_SUCCESS;
}

ViStatus StoreConfigSource::DefineHardware(const char* name, const char* resource) {
  if (!HasStoreFile()) return ZOR_ERROR_NOT_SUPPORTED;
  if (IsBlank(name) || IsBlank(resource)) return ZOR_ERROR_INVALID_PARAMETER;
  layer_.hardware.insert_or_assign(EntryKey(name), HardwareEntry{name, {resource}});
  Changed();
  return VI_SUCCESS;
}

ViStatus StoreConfigSource::DefineSession(const char* name, const char* driver, const char* resource,
                                          const char* options, const char* description) {
  if (!HasStoreFile()) return ZOR_ERROR_NOT_SUPPORTED;
  if (IsBlank(name) || IsBlank(driver)) return ZOR_ERROR_INVALID_PARAMETER;
  const StoreSnapshot& store = ForReferences();
  if (FindEntry(store.drivers, driver) == nullptr) return NotFound(ZOR_ERROR_NAME_NOT_RESOLVED, "drivers", driver);
  SessionEntry entry;
  entry.name = name;
  entry.driver = driver;
  entry.description = description != nullptr ? description : "";
  // The resource is a hardware entry's name or a resource name of its own.
  if (!IsBlank(resource)) {
    const HardwareEntry* hardware = FindEntry(store.hardware, resource);
    if (hardware != nullptr) {
      entry.hardware = hardware->name;
    } else {
      entry.resource = resource;
    }
  }
  // The options are an option string, read as session creation reads it (its failure is
  // recorded there); every option then counts as given.
  options::InitOptions parsed;
  // Parsed without a session, so a failure here is recorded on the thread.
  const ViStatus status = options::ParseOptionString(VI_NULL, options, &parsed);
  if (status < VI_SUCCESS) return status;
  SessionDefaults& d = entry.defaults;
  // All six flags are set, so a run-time session fixes each of these options even when its option
  // string did not mention them; only driverSetup stays unset unless given.
  d.simulate = parsed.simulate != VI_FALSE;
  d.rangeCheck = parsed.rangeCheck != VI_FALSE;
  d.recordCoercions = parsed.recordCoercions != VI_FALSE;
  d.queryInstrumentStatus = parsed.queryInstrStatus != VI_FALSE;
  d.cache = parsed.cache != VI_FALSE;
  d.interchangeCheck = parsed.interchangeCheck != VI_FALSE;
  if (parsed.driverSetup) d.driverSetup = *parsed.driverSetup;
  layer_.sessions.insert_or_assign(EntryKey(name), std::move(entry));
  Changed();
  return VI_SUCCESS;
}

ViStatus StoreConfigSource::DefineLogicalName(const char* name, const char* session) {
  if (!HasStoreFile()) return ZOR_ERROR_NOT_SUPPORTED;
  if (IsBlank(name) || IsBlank(session)) return ZOR_ERROR_INVALID_PARAMETER;
  const SessionEntry* found = FindEntry(ForReferences().sessions, session);
  if (found == nullptr) return NotFound(ZOR_ERROR_NAME_NOT_RESOLVED, "sessions", session);
  // The session is stored under the spelling its entry holds, not the caller's.
  layer_.logicalNames.insert_or_assign(EntryKey(name), LogicalNameEntry{name, found->name, std::nullopt});
  Changed();
  return VI_SUCCESS;
}

ViStatus StoreConfigSource::DefineClassDriver(const char* logicalName, const char* driver) {
  if (!HasStoreFile()) return ZOR_ERROR_NOT_SUPPORTED;
  if (IsBlank(logicalName) || IsBlank(driver)) return ZOR_ERROR_INVALID_PARAMETER;
  const DriverEntry* found = FindEntry(ForReferences().drivers, driver);
  if (found == nullptr) return NotFound(ZOR_ERROR_NAME_NOT_RESOLVED, "drivers", driver);
  ClassDriverEntry entry;
  entry.name = logicalName;
  // Module and prefix are copied now, so redefining the driver later leaves this class-driver
  // entry as it was.
  entry.config.moduleFile = found->moduleFile;
  entry.config.prefix = found->prefix;
  layer_.classDrivers.insert_or_assign(EntryKey(logicalName), std::move(entry));
  Changed();
  return VI_SUCCESS;
}

void StoreConfigSource::Undefine(Kind kind, const char* name) {
  // A null name is ignored; unlike the definitions, this runs whether or not a store file exists.
  if (name == nullptr) return;
  const std::string key = EntryKey(name);
  switch (kind) {
    case Kind::kDriver: layer_.drivers.erase(key); break;
    case Kind::kHardware: layer_.hardware.erase(key); break;
    case Kind::kSession: layer_.sessions.erase(key); break;
    case Kind::kLogicalName: layer_.logicalNames.erase(key); break;
    case Kind::kClassDriver: layer_.classDrivers.erase(key); break;
  }
  // Called even when nothing was erased.
  Changed();
}

ViStatus StoreConfigSource::WriteRunTimeDefines(const char* path) {
  if (!HasStoreFile()) return ZOR_ERROR_NOT_SUPPORTED;
  if (IsBlank(path)) return ZOR_ERROR_INVALID_PARAMETER;
  // The file stands on its own: the entries of the store file that the definitions refer to
  // go with them.
  const StoreSnapshot& all = ForReferences();
  // Starts from the layer, so its own entries take precedence over same-named file entries.
  StoreSnapshot out = layer_;
  // Skips empty references and entries already present, so no entry is copied twice and layer
  // entries are not overwritten.
  auto bring = [](auto& to, const auto& from, const std::string& name) {
    if (name.empty() || FindEntry(to, name) != nullptr) return;
    if (const auto* entry = FindEntry(from, name)) to.emplace(EntryKey(name), *entry);
  };
  // Sessions are brought in first so the next loop also pulls the drivers and hardware of those
  // copied sessions.
  for (const auto& [key, entry] : layer_.logicalNames) bring(out.sessions, all.sessions, entry.session);
  for (const auto& [key, entry] : out.sessions) {
    bring(out.drivers, all.drivers, entry.driver);
    bring(out.hardware, all.hardware, entry.hardware);
  }
  for (const auto& [key, entry] : layer_.classDrivers) {
    bring(out.simulationDrivers, all.simulationDrivers, entry.simulationDriver);
  }
  const int error = WriteWhole(path, FormatStore(out));
  if (error != 0) {
    // The message names the path and the system error text, for example "<path>: cannot be
    // written: Permission denied".
    return Fail(ZOR_ERROR_STORE_SERIALIZE, std::string(path) + ": cannot be written: " + std::strerror(error));
  }
  return VI_SUCCESS;
}

}  // namespace zor::config
