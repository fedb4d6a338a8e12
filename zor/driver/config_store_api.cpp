// The exported functions of the configuration store's facade.
#include <cstdlib>
#include <cstring>

#include "common/text.h"
#include "session/error_recording.h"
#include "session/export_guard.h"
#include "driver/config_store.h"
#include "zor/driver.h"
#include "zor/status_codes.h"
#include "zor/types.h"

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_GetConfigStoreHandle(ViUInt32* handle) {
  if (handle == nullptr) return VI_SUCCESS;
  *handle = 0;
  return config::GetHandle(handle);
}

ZOR_EXPORT ViStatus Zor_AttachToConfigStoreHandle(ViUInt32 handle, ViInt32 /*reserved*/) {
  config::Attach(handle);
  return VI_SUCCESS;
}

// The list itself does not fit the 32-bit first output on this platform: it stays 0, and
// Zor_NewLogicalNamesList hands the list out.
ZOR_EXPORT ViStatus Zor_GetLogicalNamesList(ViUInt32* logicalNamesList, ViUInt32* count) {
  if (logicalNamesList != nullptr) *logicalNamesList = 0;
  if (count != nullptr) *count = 0;
  return ExportGuard(VI_NULL, [&] {
    config::LogicalNameListing names;
    const ViStatus status = config::ListLogicalNames(&names);
    if (status >= VI_SUCCESS && count != nullptr) *count = static_cast<ViUInt32>(names.size());
    return status;
  });
}

ZOR_EXPORT ViStatus Zor_NewLogicalNamesList(ZorLogicalNameEntry** list, ViUInt32* count) {
  if (count != nullptr) *count = 0;
  if (list == nullptr) return RecordError(VI_NULL, ZOR_ERROR_INVALID_PARAMETER, "List");
  *list = nullptr;
  return ExportGuard(VI_NULL, [&] {
    config::LogicalNameListing names;
    const ViStatus status = config::ListLogicalNames(&names);
    if (status < VI_SUCCESS) return status;
    // The form Zor_GetNthLogicalName reads and Zor_DisposeLogicalNamesList frees: the array and
    // each name from the C heap, ended by an entry without a name.
    auto* built = static_cast<ZorLogicalNameEntry*>(std::calloc(names.size() + 1, sizeof(ZorLogicalNameEntry)));
    if (built == nullptr) return RecordError(VI_NULL, ZOR_ERROR_OUT_OF_MEMORY);
    for (std::size_t i = 0; i < names.size(); ++i) {
      built[i].name = strdup(names[i].first.c_str());
      if (built[i].name == nullptr) {
        Zor_DisposeLogicalNamesList(built);
        return RecordError(VI_NULL, ZOR_ERROR_OUT_OF_MEMORY);
      }
      built[i].flag = names[i].second ? VI_TRUE : VI_FALSE;
    }
    *list = built;
    if (count != nullptr) *count = static_cast<ViUInt32>(names.size());
    return status;
  });
}

// Lists come from whoever built them with malloc; this only reads the caller's list, so it
// takes no lock.
ZOR_EXPORT ViStatus Zor_GetNthLogicalName(ZorLogicalNameEntry* list, ViInt32 index,
                                          ViChar buffer[], ViInt32 bufferSize, ViBoolean* flag) {
  // A NULL buffer with a positive size is never written to.
  const bool writable = buffer != nullptr && bufferSize > 0;
  if (writable) buffer[0] = '\0';
  if (list == nullptr) return RecordError(VI_NULL, ZOR_ERROR_INVALID_PARAMETER);
  if (index < 1) return RecordError(VI_NULL, ZOR_ERROR_INDEX_ONE_BASED);
  for (ViInt32 i = 0; i < index; ++i) {
    if (list[i].name == nullptr) return VI_SUCCESS;  // the list ended before entry `index`
  }
  const ZorLogicalNameEntry& entry = list[index - 1];
  if (writable) text::CopyBounded(entry.name, buffer, bufferSize);
  if (flag != nullptr) *flag = entry.flag;
  return VI_SUCCESS;
}

ZOR_EXPORT void Zor_DisposeLogicalNamesList(ZorLogicalNameEntry* list) {
  if (list == nullptr) return;
  for (ZorLogicalNameEntry* entry = list; entry->name != nullptr; ++entry) std::free(entry->name);
  std::free(list);
}

// Run-time definitions: a layer above the store file that later lookups see. Without a store
// they answer ZOR_ERROR_NOT_SUPPORTED and record nothing; other failures are recorded on the
// thread.
namespace {

ViStatus Defined(ViStatus status) noexcept {
  if (status < VI_SUCCESS && status != ZOR_ERROR_NOT_SUPPORTED) RecordError(VI_NULL, status);
  return status;
}

}  // namespace

ZOR_EXPORT ViStatus Zor_DefineVInstr(ViConstString name, ViConstString driver, ViConstString resource,
                                     ViConstString options, ViConstString description, ViConstString /*reserved*/) {
  return Defined(config::DefineSession(name, driver, resource, options, description));
}
ZOR_EXPORT ViStatus Zor_DefineLogicalName(ViConstString logicalName, ViConstString vInstrName) {
  return Defined(config::DefineLogicalName(logicalName, vInstrName));
}
ZOR_EXPORT ViStatus Zor_DefineClass(ViConstString logicalName, ViConstString driverName) {
  return Defined(config::DefineClassDriver(logicalName, driverName));
}
ZOR_EXPORT ViStatus Zor_DefineHardware(ViConstString hardwareName, ViConstString resource) {
  return Defined(config::DefineHardware(hardwareName, resource));
}
ZOR_EXPORT ViStatus Zor_DefineDriver(ViConstString driverName, ViConstString moduleFile, ViConstString prefix) {
  return Defined(config::DefineDriver(driverName, moduleFile, prefix));
}
ZOR_EXPORT void Zor_UndefVInstr(ViConstString name) { config::Undefine(config::ConfigSource::Kind::kSession, name); }
ZOR_EXPORT void Zor_UndefLogicalName(ViConstString name) {
  config::Undefine(config::ConfigSource::Kind::kLogicalName, name);
}
ZOR_EXPORT void Zor_UndefClass(ViConstString name) {
  config::Undefine(config::ConfigSource::Kind::kClassDriver, name);
}
ZOR_EXPORT void Zor_UndefDriver(ViConstString name) { config::Undefine(config::ConfigSource::Kind::kDriver, name); }
ZOR_EXPORT void Zor_UndefHardware(ViConstString name) {
  config::Undefine(config::ConfigSource::Kind::kHardware, name);
}
ZOR_EXPORT ViStatus Zor_WriteRunTimeDefinesToFile(ViConstString fileName) {
  return Defined(config::WriteRunTimeDefines(fileName));
}
ZOR_EXPORT ViStatus Zor_GetZorIniDir(ViConstString) { return ZOR_ERROR_NOT_SUPPORTED; }
ZOR_EXPORT ViStatus Zor_SetZorIniDir(ViConstString) { return ZOR_ERROR_NOT_SUPPORTED; }

}  // extern "C"
