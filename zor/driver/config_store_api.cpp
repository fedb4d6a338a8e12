// The exported functions of the configuration store's facade.
#include <cstdlib>

#include "common/text.h"
#include "session/error_recording.h"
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

ZOR_EXPORT ViStatus Zor_GetLogicalNamesList(ViUInt32* logicalNamesList, ViUInt32* count) {
  if (logicalNamesList != nullptr) *logicalNamesList = 0;
  if (count != nullptr) *count = 0;
  return config::Lookup();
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

// Run-time definitions need a store to hold them.
ZOR_EXPORT ViStatus Zor_DefineVInstr(ViConstString, ViConstString, ViConstString, ViConstString,
                                     ViConstString, ViConstString) {
  return ZOR_ERROR_NOT_SUPPORTED;
}
ZOR_EXPORT ViStatus Zor_DefineLogicalName(ViConstString, ViConstString) {
  return ZOR_ERROR_NOT_SUPPORTED;
}
ZOR_EXPORT ViStatus Zor_DefineClass(ViConstString, ViConstString) { return ZOR_ERROR_NOT_SUPPORTED; }
ZOR_EXPORT ViStatus Zor_DefineHardware(ViConstString, ViConstString) {
  return ZOR_ERROR_NOT_SUPPORTED;
}
ZOR_EXPORT ViStatus Zor_DefineDriver(ViConstString, ViConstString, ViConstString) {
  return ZOR_ERROR_NOT_SUPPORTED;
}
ZOR_EXPORT void Zor_UndefVInstr(ViConstString) {}
ZOR_EXPORT void Zor_UndefLogicalName(ViConstString) {}
ZOR_EXPORT void Zor_UndefClass(ViConstString) {}
ZOR_EXPORT void Zor_UndefDriver(ViConstString) {}
ZOR_EXPORT void Zor_UndefHardware(ViConstString) {}
ZOR_EXPORT ViStatus Zor_WriteRunTimeDefinesToFile(ViConstString) { return ZOR_ERROR_NOT_SUPPORTED; }
ZOR_EXPORT ViStatus Zor_GetZorIniDir(ViConstString) { return ZOR_ERROR_NOT_SUPPORTED; }
ZOR_EXPORT ViStatus Zor_SetZorIniDir(ViConstString) { return ZOR_ERROR_NOT_SUPPORTED; }

}  // extern "C"
