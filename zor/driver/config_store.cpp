/*
 * Routes every configuration-store question and run-time definition to one ConfigSource: the
 * installed one when set, else a process-wide StoreConfigSource made on first use. Each facade
 * function wraps its call in Ask, which takes the configuration-store lock, applies the
 * attached-handle check where needed, asks the source and collects its elaboration. Failures are
 * recorded on the caller's session once the lock is released. gSource and gHolder are shared by
 * all callers and are read and changed only under that lock. The ConfigSource base methods give
 * the answers of a source that has no store: lookups report a missing store, and definitions are
 * not supported.
 */
#include "driver/config_store.h"

#include <new>
#include <utility>

#include "driver/config_store_source.h"
#include "driver/default_setup.h"
#include "session/engine_startup.h"
#include "session/error_recording.h"
#include "zor/status_codes.h"

namespace zor::config {
namespace {

// The store handle a caller attached; guarded by the configuration-store lock.
struct StoreHolder {
  ViUInt32 handle = 0;
  // True only while a nonzero handle is attached; Attach(0) clears it.
  bool attached = false;
};

StoreHolder gHolder;
ConfigSource* gSource = nullptr;  // guarded by the configuration-store lock; nullptr: the process store

// The store of the process, made on first use.
ConfigSource& ProcessStore() {
  // A function-local static, so C++ builds it once, on the first call, even when threads race to
  // that call.
  static StoreConfigSource store;
  return store;
}

// Callers hold the configuration-store lock, because gSource can change under InstallConfigSource.
ConfigSource& CurrentSource() { return gSource != nullptr ? *gSource : ProcessStore(); }

// The store check, then `ask(source)`, under the lock; a failure the source explains is recorded
// on `recordOn` after the lock is released. `needsStore`: whether the answer needs the store
// check to pass (run-time definitions go to the source as it is).
template <typename Question>
ViStatus Ask(ViSession recordOn, Question ask, bool needsStore = true) noexcept {
  ViStatus status = VI_SUCCESS;
  std::string why;
  try {
    // The lock covers both the answer and TakeElaboration, so the text taken belongs to this
    // answer and not to another caller's.
    const MultithreadLockGuard hold(ConfigStoreLock());
    ConfigSource& source = CurrentSource();
    // A source that needs a handle has no store to ask until one is attached.
    if (needsStore && source.NeedsAttachedHandle() && !gHolder.attached) return ZOR_ERROR_CONFIG_SERVER_MISSING;
    status = ask(source);
    why = source.TakeElaboration();
  } catch (const std::bad_alloc&) {
    return VI_ERROR_ALLOC;  // a source copies texts; nothing else of it throws
  } catch (...) {
    return ZOR_ERROR_UNRECOVERABLE_FAILURE;
  }
  // Only failures (negative statuses) with a text are recorded; warnings and successes pass
  // through unrecorded, and recording happens outside the lock.
  if (status < VI_SUCCESS && !why.empty()) RecordError(recordOn, status, why.c_str());
  return status;
}

}  // namespace

// ---- what a source without a store answers ----

ViStatus ConfigSource::ResolveLogicalName(const char*) { return ZOR_ERROR_CONFIG_SERVER_MISSING; }
ViStatus ConfigSource::FetchClassDriverConfig(const char*, ClassDriverConfig*) {
  return ZOR_ERROR_CONFIG_SERVER_MISSING;
}
ViStatus ConfigSource::FetchSimulationDriverModule(ViSession, std::string*, std::string*) {
  return ZOR_ERROR_CONFIG_SERVER_MISSING;
}
// By default this falls back to ResolveLogicalName, so a source that overrides only that method
// still answers this and ResolveSimulationName.
ViStatus ConfigSource::ResolveSession(const char* logicalName, ResolvedSession*) {
  return ResolveLogicalName(logicalName);
}
ViStatus ConfigSource::ResolveSimulationName(const char* simulationName) {
  return ResolveLogicalName(simulationName);
}
// The logical name and the default-setup output are ignored here; only the module and prefix
// lookup is asked.
ViStatus ConfigSource::FetchSimulationDriverOf(ViSession vi, const char*, std::string* moduleFile,
                                               std::string* prefix, std::string*) {
  return FetchSimulationDriverModule(vi, moduleFile, prefix);
}
ViStatus ConfigSource::IsLogicalName(const char*, bool*, std::string*) { return ZOR_ERROR_CONFIG_SERVER_MISSING; }
ViStatus ConfigSource::FetchDefaultSetup(const char*, std::vector<SetupValue>*) {
  return ZOR_ERROR_CONFIG_SERVER_MISSING;
}
ViStatus ConfigSource::FetchSimulationDefaultSetup(const char*, std::string*) {
  return ZOR_ERROR_CONFIG_SERVER_MISSING;
}
ViStatus ConfigSource::ListLogicalNames(LogicalNameListing*) { return ZOR_ERROR_CONFIG_SERVER_MISSING; }
ViStatus ConfigSource::DefineDriver(const char*, const char*, const char*) { return ZOR_ERROR_NOT_SUPPORTED; }
ViStatus ConfigSource::DefineHardware(const char*, const char*) { return ZOR_ERROR_NOT_SUPPORTED; }
ViStatus ConfigSource::DefineSession(const char*, const char*, const char*, const char*, const char*) {
  return ZOR_ERROR_NOT_SUPPORTED;
}
ViStatus ConfigSource::DefineLogicalName(const char*, const char*) { return ZOR_ERROR_NOT_SUPPORTED; }
ViStatus ConfigSource::DefineClassDriver(const char*, const char*) { return ZOR_ERROR_NOT_SUPPORTED; }
// Does nothing by default, so undefining on a source without definitions is a no-op.
void ConfigSource::Undefine(Kind, const char*) {}
ViStatus ConfigSource::WriteRunTimeDefines(const char*) { return ZOR_ERROR_NOT_SUPPORTED; }

// ---- the facade ----

ConfigSource* InstallConfigSource(ConfigSource* source) noexcept {
  const MultithreadLockGuard hold(ConfigStoreLock());
  ConfigSource* previous = gSource;
  gSource = source;
  return previous;
}

ViStatus ResolveLogicalName(const char* logicalName, ResolvedSession* session) noexcept {
  ResolvedSession ignored;
  // A null output is replaced by a local record, so the source always has somewhere to write.
  ResolvedSession* into = session != nullptr ? session : &ignored;
  return Ask(VI_NULL, [&](ConfigSource& source) { return source.ResolveSession(logicalName, into); });
}

ViStatus ResolveSimulationName(const char* simulationName) noexcept {
  return Ask(VI_NULL, [&](ConfigSource& source) { return source.ResolveSimulationName(simulationName); });
}

ViStatus FetchClassDriverConfig(const char* logicalName, ClassDriverConfig* config) noexcept {
  // The record stays untouched unless the whole lookup succeeds.
  ClassDriverConfig fetched = *config;
  const ViStatus status =
      Ask(VI_NULL, [&](ConfigSource& source) { return source.FetchClassDriverConfig(logicalName, &fetched); });
  if (status >= VI_SUCCESS) *config = std::move(fetched);
  return status;
}

ViStatus LookUpResourceName(const char* resourceName, bool* isLogicalName, std::string* resource) noexcept {
  *isLogicalName = false;
  const ViStatus status =
      Ask(VI_NULL, [&](ConfigSource& source) { return source.IsLogicalName(resourceName, isLogicalName, resource); });
  // Without a store no name is logical, so the caller goes on to treat the text as a plain
  // resource name instead of failing. For example, "GPIB0::5::INSTR" with no store yields success
  // with isLogicalName false.
  if (status == ZOR_ERROR_CONFIG_SERVER_MISSING) {
    *isLogicalName = false;
    return VI_SUCCESS;
  }
  return status;
}

ViStatus ApplyDefaultSetup(const char* logicalName, ViSession vi) noexcept {
  std::vector<SetupValue> setup;
  try {
    const ViStatus status =
        Ask(vi, [&](ConfigSource& source) { return source.FetchDefaultSetup(logicalName, &setup); });
    // Set once the lock is released: the sets call the driver, which may take its time.
    if (status < VI_SUCCESS || vi == VI_NULL) return status;
  } catch (const std::bad_alloc&) {
    return VI_ERROR_ALLOC;
  }
  // Runs after Ask has released the lock, so the driver calls that set each attribute do not block
  // other store users.
  return ApplySetup(vi, setup);
}

ViStatus FetchSimulationDefaultSetup(const char* setupName, std::string* setup, ViSession recordOn) noexcept {
  std::string ignored;
  std::string* into = setup != nullptr ? setup : &ignored;
  return Ask(recordOn, [&](ConfigSource& source) { return source.FetchSimulationDefaultSetup(setupName, into); });
}

ViStatus FetchSimulationDriverModule(ViSession vi, std::string* moduleFile, std::string* prefix,
                                     const char* logicalName, std::string* defaultSetup) noexcept {
  std::string ignored;
  std::string* into = defaultSetup != nullptr ? defaultSetup : &ignored;
  return Ask(vi, [&](ConfigSource& source) {
    return source.FetchSimulationDriverOf(vi, logicalName, moduleFile, prefix, into);
  });
}

ViStatus ListLogicalNames(LogicalNameListing* names) noexcept {
  return Ask(VI_NULL, [&](ConfigSource& source) { return source.ListLogicalNames(names); });
}

ViStatus DefineDriver(const char* name, const char* moduleFile, const char* prefix) noexcept {
  // The final false skips the attached-handle check: definitions go to the source whether or not a
  // handle is attached.
  return Ask(VI_NULL, [&](ConfigSource& source) { return source.DefineDriver(name, moduleFile, prefix); }, false);
}

ViStatus DefineHardware(const char* name, const char* resource) noexcept {
  return Ask(VI_NULL, [&](ConfigSource& source) { return source.DefineHardware(name, resource); }, false);
}

ViStatus DefineSession(const char* name, const char* driver, const char* resource, const char* options,
                       const char* description) noexcept {
  return Ask(
      VI_NULL,
      [&](ConfigSource& source) { return source.DefineSession(name, driver, resource, options, description); },
      false);
}

ViStatus DefineLogicalName(const char* name, const char* session) noexcept {
  return Ask(VI_NULL, [&](ConfigSource& source) { return source.DefineLogicalName(name, session); }, false);
}

ViStatus DefineClassDriver(const char* logicalName, const char* driver) noexcept {
  return Ask(VI_NULL, [&](ConfigSource& source) { return source.DefineClassDriver(logicalName, driver); }, false);
}

void Undefine(ConfigSource::Kind kind, const char* name) noexcept {
  // The status is dropped; the lambda always reports success, so nothing is recorded either.
  Ask(
      VI_NULL,
      [&](ConfigSource& source) {
        source.Undefine(kind, name);
        return VI_SUCCESS;
      },
      false);
}

ViStatus WriteRunTimeDefines(const char* path) noexcept {
  return Ask(VI_NULL, [&](ConfigSource& source) { return source.WriteRunTimeDefines(path); }, false);
}

ViStatus GetHandle(ViUInt32* handle) noexcept {
  const MultithreadLockGuard hold(ConfigStoreLock());
  // Without an attached handle, *handle is left untouched.
  if (!gHolder.attached) return ZOR_ERROR_CONFIG_SERVER_MISSING;
  *handle = gHolder.handle;
  return VI_SUCCESS;
}

void Attach(ViUInt32 handle) noexcept {
  const MultithreadLockGuard hold(ConfigStoreLock());
  gHolder.handle = handle;
  // Attaching 0 detaches, so later store questions on a source that needs a handle get
  // ZOR_ERROR_CONFIG_SERVER_MISSING.
  gHolder.attached = handle != 0;
}

}  // namespace zor::config
