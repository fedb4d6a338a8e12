#include "driver/config_store.h"

#include <cstdlib>

#include "core/engine_startup.h"
#include "common/text.h"
#include "core/error_recording.h"

namespace zor::config {
namespace {

// The store handle a caller attached; guarded by the configuration-store lock.
struct StoreHolder {
  ViUInt32 handle = 0;
  bool attached = false;
};

StoreHolder gHolder;

}  // namespace

ViStatus Lookup() noexcept {
  const MultithreadLockGuard hold(ConfigStoreLock());
  // Without a handle attached there is no store to ask.
  if (!gHolder.attached) return ZOR_ERROR_CONFIG_SERVER_MISSING;
  // With one, the lookup still finds nothing: the store module is not part of the engine.
  return ZOR_ERROR_CONFIG_SERVER_MISSING;
}

ViStatus ResolveLogicalName(const char* /*logicalName*/) noexcept { return Lookup(); }

ViStatus FetchClassDriverConfig(const char* /*logicalName*/,
                                ClassDriverConfig* /*config*/) noexcept {
  return Lookup();
}

ViStatus LookUpResourceName(const char* /*resourceName*/, bool* isLogicalName,
                            std::string* /*resource*/) noexcept {
  *isLogicalName = false;
  const ViStatus status = Lookup();
  return status == ZOR_ERROR_CONFIG_SERVER_MISSING ? VI_SUCCESS : status;
}

ViStatus ApplyDefaultSetup(const char* /*logicalName*/) noexcept { return Lookup(); }

ViStatus FetchSimulationDefaultSetup(const char* /*setupName*/) noexcept { return Lookup(); }

ViStatus FetchSimulationDriverModule(ViSession /*vi*/, std::string* /*moduleFile*/,
                                     std::string* /*prefix*/) noexcept {
  return Lookup();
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

