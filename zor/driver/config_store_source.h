// The configuration store of the process: the store file (config_file.h) with the definitions
// the program made at run time laid over it. It answers the facade's questions whenever no
// other source is installed; without a store file every question answers "not present", as a
// machine without a store always did.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "driver/config_file.h"
#include "driver/config_store.h"

namespace zor::config {

// Called by the facade under the configuration-store lock only, so it keeps no lock of its
// own beyond the store cache's.
class StoreConfigSource final : public ConfigSource {
 public:
  StoreConfigSource();  // the located store file (LocateStoreFile)
  explicit StoreConfigSource(StoreCache::Locator locate);

  ViStatus ResolveLogicalName(const char* logicalName) override;
  ViStatus FetchClassDriverConfig(const char* logicalName, ClassDriverConfig* config) override;
  ViStatus ResolveSession(const char* logicalName, ResolvedSession* session) override;
  ViStatus ResolveSimulationName(const char* simulationName) override;
  ViStatus FetchSimulationDriverOf(ViSession vi, const char* logicalName, std::string* moduleFile,
                                   std::string* prefix, std::string* defaultSetup) override;
  ViStatus IsLogicalName(const char* name, bool* isLogicalName, std::string* resource) override;
  ViStatus FetchDefaultSetup(const char* logicalName, std::vector<SetupValue>* setup) override;
  ViStatus FetchSimulationDefaultSetup(const char* simulationDriver, std::string* setup) override;
  ViStatus ListLogicalNames(LogicalNameListing* names) override;

  ViStatus DefineDriver(const char* name, const char* moduleFile, const char* prefix) override;
  ViStatus DefineHardware(const char* name, const char* resource) override;
  ViStatus DefineSession(const char* name, const char* driver, const char* resource, const char* options,
                         const char* description) override;
  ViStatus DefineLogicalName(const char* name, const char* session) override;
  ViStatus DefineClassDriver(const char* logicalName, const char* driver) override;
  void Undefine(Kind kind, const char* name) override;
  ViStatus WriteRunTimeDefines(const char* path) override;

  bool NeedsAttachedHandle() const override { return false; }
  std::string TakeElaboration() override;

 private:
  // The store as lookups see it, or nullptr with the failure kept: no store file (not
  // present), or a refused file with nothing defined at run time.
  const StoreSnapshot* Current(ViStatus* status);
  // A name that the store does not hold: "not resolved", or the file's own failure when the
  // file was refused, since the name may be in it.
  ViStatus NotFound(ViStatus status, const char* section, const char* name);
  ViStatus Fail(ViStatus status, std::string why);
  // What a session name or logical name stands for, with every reference checked.
  ViStatus Resolve(const char* name, std::optional<ResolvedName>* resolved);
  // Where a run-time definition's references are looked up: the whole store, or the run-time
  // definitions alone while the file is refused.
  const StoreSnapshot& ForReferences();
  // Run-time definitions need a store file to sit above.
  bool HasStoreFile() const;
  std::string StorePath() const;
  void Changed() noexcept { ++layerVersion_; }

  // What the last question whether a name is a logical name found, per thread: a driver asks it
  // and then opens its session on that name, and the session's defaults come from the same
  // version of the store as its resource. Taken by the opening, or replaced by the next ask.
  struct PendingOpen {
    std::string name;
    unsigned long layerVersion = 0;
    std::chrono::steady_clock::time_point at;
    ResolvedSession session;
  };
  bool TakePendingOpen(const char* name, ResolvedSession* session);

  StoreCache::Locator locate_;
  StoreCache cache_;
  std::unordered_map<std::thread::id, PendingOpen> pendingOpens_;
  StoreSnapshot layer_;  // the run-time definitions
  unsigned long layerVersion_ = 0;
  // The view last built: from which file outcome and which version of the layer.
  std::shared_ptr<const LoadedStore> viewFile_;
  unsigned long viewVersion_ = 0;
  std::shared_ptr<const StoreSnapshot> view_;
  std::string why_;
};

}  // namespace zor::config
