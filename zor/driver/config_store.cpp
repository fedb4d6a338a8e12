#include "driver/config_store.h"

#include <cstdlib>

#include "session/engine_startup.h"
#include "common/text.h"
#include "session/error_recording.h"
#include "zor/status_codes.h"

namespace zor::config {
namespace {

// The store handle a caller attached; guarded by the configuration-store lock.
struct StoreHolder {
  ViUInt32 handle = 0;
  bool attached = false;
};

StoreHolder gHolder;
ConfigSource* gSource = nullptr;  // guarded by the configuration-store lock

// The store check, then `ask(source)` when a source is installed; all under the lock.
template <typename Question>
ViStatus Ask(Question ask) noexcept {
  const MultithreadLockGuard hold(ConfigStoreLock());
  // Without a handle attached there is no store to ask; without a source nothing is found.
  if (!gHolder.attached || gSource == nullptr) return ZOR_ERROR_CONFIG_SERVER_MISSING;
  try {
    return ask(*gSource);
  } catch (...) {
    return VI_ERROR_ALLOC;  // a source copies texts; nothing else of it throws
  }
}

}  // namespace

ViStatus ConfigSource::ResolveLogicalName(const char*) { return ZOR_ERROR_CONFIG_SERVER_MISSING; }
ViStatus ConfigSource::FetchClassDriverConfig(const char*, ClassDriverConfig*) {
  return ZOR_ERROR_CONFIG_SERVER_MISSING;
}
ViStatus ConfigSource::FetchSimulationDriverModule(ViSession, std::string*, std::string*) {
  return ZOR_ERROR_CONFIG_SERVER_MISSING;
}

ConfigSource* InstallConfigSource(ConfigSource* source) noexcept {
  const MultithreadLockGuard hold(ConfigStoreLock());
  ConfigSource* previous = gSource;
  gSource = source;
  return previous;
}

ViStatus Lookup() noexcept {
  const MultithreadLockGuard hold(ConfigStoreLock());
  // Without a handle attached there is no store to ask.
  if (!gHolder.attached) return ZOR_ERROR_CONFIG_SERVER_MISSING;
  // With one, the lookup still finds nothing: the store module is not part of the engine.
  return ZOR_ERROR_CONFIG_SERVER_MISSING;
}

ViStatus ResolveLogicalName(const char* logicalName) noexcept {
  return Ask([&](ConfigSource& source) { return source.ResolveLogicalName(logicalName); });
}

ViStatus FetchClassDriverConfig(const char* logicalName, ClassDriverConfig* config) noexcept {
  // The record stays untouched unless the whole lookup succeeds.
  ClassDriverConfig fetched = *config;
  const ViStatus status =
      Ask([&](ConfigSource& source) { return source.FetchClassDriverConfig(logicalName, &fetched); });
  if (status >= VI_SUCCESS) *config = std::move(fetched);
  return status;
}

ViStatus LookUpResourceName(const char* /*resourceName*/, bool* isLogicalName,
                            std::string* /*resource*/) noexcept {
  *isLogicalName = false;
  const ViStatus status = Lookup();
  return status == ZOR_ERROR_CONFIG_SERVER_MISSING ? VI_SUCCESS : status;
}

ViStatus ApplyDefaultSetup(const char* /*logicalName*/) noexcept { return Lookup(); }

ViStatus FetchSimulationDefaultSetup(const char* /*setupName*/) noexcept { return Lookup(); }

ViStatus FetchSimulationDriverModule(ViSession vi, std::string* moduleFile,
                                     std::string* prefix) noexcept {
  return Ask([&](ConfigSource& source) { return source.FetchSimulationDriverModule(vi, moduleFile, prefix); });
}

ViStatus GetHandle(ViUInt32* handle) noexcept {
  const MultithreadLockGuard hold(ConfigStoreLock());
  if (!gHolder.attached) return ZOR_ERROR_CONFIG_SERVER_MISSING;
  *handle = gHolder.handle;
  return VI_SUCCESS;
}

void Attach(ViUInt32 handle) noexcept {
  const MultithreadLockGuard hold(ConfigStoreLock());
  gHolder.handle = handle;
  gHolder.attached = handle != 0;
}

}  // namespace zor::config

