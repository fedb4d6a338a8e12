// The configuration store facade: logical names, driver sessions, class-driver configurations
// and simulation-driver settings, asked of a ConfigSource. The store of the process is the
// store file (config_store_source.h); without one every lookup here ends with
// ZOR_ERROR_CONFIG_SERVER_MISSING ("The Config Server module is not present on the system."),
// and only the question whether a resource name is a logical name turns that answer into a
// plain "no".
//
// Every operation takes the configuration-store lock (recursive) for its whole duration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "zor/visa_types.h"

namespace zor::config {

// Kinds of binding a class-driver configuration asks for.
enum class BindingKind : ViInt32 { kSpecificModule = 0, kComAdapter = 1, kDotNetAdapter = 2 };

// Which module, prefix and kind of adapter a class session binds; filled by a successful
// lookup of its logical name.
struct ClassDriverConfig {
  std::string moduleFile;       // empty: none
  std::string locator;          // for ZOR_ATTR_SPECIFIC_DRIVER_LOCATOR when moduleFile is empty
  std::string prefix;           // specific driver prefix
  std::string simulationSetup;  // handed to the session's simulation driver
  ViBoolean useSpecificSimulation = VI_TRUE;
  ViInt32 kind = static_cast<ViInt32>(BindingKind::kSpecificModule);
};

// The option defaults a store keeps for a session; an empty optional leaves the engine's
// default, and the program's own option string overrides them all.
struct SessionDefaults {
  std::optional<bool> rangeCheck;
  std::optional<bool> cache;
  std::optional<bool> simulate;
  std::optional<bool> queryInstrumentStatus;
  std::optional<bool> recordCoercions;
  std::optional<bool> interchangeCheck;
  std::optional<std::string> driverSetup;
};

// What a specific-driver session opened on a logical name starts from.
struct ResolvedSession {
  std::string resource;  // the preferred resource; empty when the session names no instrument
  SessionDefaults defaults;
};

// One value a session's default setup gives an attribute.
struct SetupValue {
  using Value = std::variant<bool, std::int64_t, double, std::string>;
  std::string attribute;  // the attribute's name as its driver defined it
  std::string channel;    // empty: the attribute is not per channel
  Value value;
  std::string where;  // "file:line: key", for messages
};

// A logical name as the logical-names list shows it: the flag tells whether opening the name
// simulates the instrument.
using LogicalNameListing = std::vector<std::pair<std::string, bool>>;

// Where the answers of a configuration store come from. The base class answers "not present"
// to everything; the store of the process and the sources tests install derive from it. Its
// operations run under the configuration-store lock.
class ConfigSource {
 public:
  virtual ~ConfigSource() = default;
  virtual ViStatus ResolveLogicalName(const char* logicalName);
  virtual ViStatus FetchClassDriverConfig(const char* logicalName, ClassDriverConfig* config);
  virtual ViStatus FetchSimulationDriverModule(ViSession vi, std::string* moduleFile,
                                               std::string* prefix);

  // The rest of a store's questions. By default the first three fall back on the questions
  // above, and the others answer "not present".
  virtual ViStatus ResolveSession(const char* logicalName, ResolvedSession* session);
  virtual ViStatus ResolveSimulationName(const char* simulationName);
  // `logicalName` is that of session `vi`, read by the facade: a source does not reach into
  // sessions.
  virtual ViStatus FetchSimulationDriverOf(ViSession vi, const char* logicalName, std::string* moduleFile,
                                           std::string* prefix, std::string* defaultSetup);
  virtual ViStatus IsLogicalName(const char* name, bool* isLogicalName, std::string* resource);
  virtual ViStatus FetchDefaultSetup(const char* logicalName, std::vector<SetupValue>* setup);
  virtual ViStatus FetchSimulationDefaultSetup(const char* simulationDriver, std::string* setup);
  virtual ViStatus ListLogicalNames(LogicalNameListing* names);

  // Run-time definitions; a source without a store to hold them answers "not supported".
  virtual ViStatus DefineDriver(const char* name, const char* moduleFile, const char* prefix);
  virtual ViStatus DefineHardware(const char* name, const char* resource);
  virtual ViStatus DefineSession(const char* name, const char* driver, const char* resource,
                                 const char* options, const char* description);
  virtual ViStatus DefineLogicalName(const char* name, const char* session);
  virtual ViStatus DefineClassDriver(const char* logicalName, const char* driver);
  enum class Kind { kDriver, kHardware, kSession, kLogicalName, kClassDriver };
  virtual void Undefine(Kind kind, const char* name);
  virtual ViStatus WriteRunTimeDefines(const char* path);

  // Whether lookups first need a store handle attached (Zor_AttachToConfigStoreHandle): the
  // sources tests install do; the store file of the process does not.
  virtual bool NeedsAttachedHandle() const { return true; }

  // The elaboration of the last failure (file, line and key), taken once. Read under the
  // configuration-store lock right after the failing question.
  virtual std::string TakeElaboration() { return {}; }
};

// Installs `source` and returns the one it replaces; nullptr installs the store of the process
// again (StoreConfigSource: the store file with the run-time definitions). The caller keeps
// the source alive while it is installed.
ConfigSource* InstallConfigSource(ConfigSource* source) noexcept;

// The store handle a caller attached (ZOR_ERROR_CONFIG_SERVER_MISSING when none), and attaching
// one (0 detaches).
ViStatus GetHandle(ViUInt32* handle) noexcept;
void Attach(ViUInt32 handle) noexcept;

// Every question below takes the configuration-store lock for its whole duration. A failure that
// the store explains (file, line and key) is recorded with that elaboration, on `recordOn` where
// a question has one and on the calling thread otherwise, once the lock is released.

// Resolves the logical name of a specific-driver session; `session` (may be nullptr) receives
// the resource and option defaults the store keeps for it.
ViStatus ResolveLogicalName(const char* logicalName, ResolvedSession* session = nullptr) noexcept;

// Resolves the name a simulation-driver session is opened with.
ViStatus ResolveSimulationName(const char* simulationName) noexcept;

// Fills `config` for a class session's logical name; `config` is left untouched on failure.
ViStatus FetchClassDriverConfig(const char* logicalName, ClassDriverConfig* config) noexcept;

// Tells whether `resourceName` is a logical name and, if so, the resource it stands for. A
// missing store is no failure: the name is then simply not a logical name (status 0).
ViStatus LookUpResourceName(const char* resourceName, bool* isLogicalName, std::string* resource) noexcept;

// Applies the default setup the store keeps for a logical name to session `vi` (held by the
// caller; VI_NULL: only looks the setup up).
ViStatus ApplyDefaultSetup(const char* logicalName, ViSession vi = VI_NULL) noexcept;

// The default setup of a simulation driver, into `setup` when given.
ViStatus FetchSimulationDefaultSetup(const char* setupName, std::string* setup = nullptr,
                                     ViSession recordOn = VI_NULL) noexcept;

// The module file name, prefix and (when asked) default setup of the simulation driver
// configured for session `vi`, whose logical name is `logicalName`.
ViStatus FetchSimulationDriverModule(ViSession vi, std::string* moduleFile, std::string* prefix,
                                     const char* logicalName = "", std::string* defaultSetup = nullptr) noexcept;

// The store's logical names, each with whether it opens its instrument simulated.
ViStatus ListLogicalNames(LogicalNameListing* names) noexcept;

// Run-time definitions (ZOR_ERROR_NOT_SUPPORTED without a store to hold them).
ViStatus DefineDriver(const char* name, const char* moduleFile, const char* prefix) noexcept;
ViStatus DefineHardware(const char* name, const char* resource) noexcept;
ViStatus DefineSession(const char* name, const char* driver, const char* resource, const char* options,
                       const char* description) noexcept;
ViStatus DefineLogicalName(const char* name, const char* session) noexcept;
ViStatus DefineClassDriver(const char* logicalName, const char* driver) noexcept;
void Undefine(ConfigSource::Kind kind, const char* name) noexcept;
ViStatus WriteRunTimeDefines(const char* path) noexcept;

}  // namespace zor::config
