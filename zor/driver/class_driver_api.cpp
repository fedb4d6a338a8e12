// What a class driver asks of the engine about the specific driver behind its session: the
// addresses of the specific driver's functions, by id or by name, and which class functions
// and attributes it offers.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/text.h"
#include "session/error_recording.h"
#include "session/export_guard.h"
#include "session/session.h"
#include "driver/module_binding.h"
#include "zor/driver.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

constexpr const char* kNotClassSession = "The session is not initialized with the class driver.";

}  // namespace
}  // namespace zor

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_GetFunctionPtr(ViSession vi, ViInt32 functionId, ViAddr* functionPtr) {
  ViStatus status = VI_SUCCESS;
  char elaboration[256] = "";
  {
    // The binding does not change after creation, so the record is read without the lock.
    const UnlockedRead read(vi);
    status = read.status();
    if (read.record() == nullptr) {
      // the handle's failure, recorded below
    } else if (!read.record()->driverBinding) {
      status = ZOR_ERROR_NOT_CONNECTED;
      text::CopyBounded(kNotClassSession, elaboration, sizeof elaboration);
    } else if (functionPtr == nullptr) {
      status = RefuseNullOutput(vi, NullOutput::kNotRecorded);  // recorded below
    } else {
      const DriverBinding& binding = *read.record()->driverBinding;
      *functionPtr = binding::FindById(binding, functionId);
      if (*functionPtr != nullptr) return VI_SUCCESS;
      const char* name = binding::NameById(binding, functionId);
      std::snprintf(elaboration, sizeof elaboration, "FunctionId: %" PRId32 ",  FunctionName: %s",
                    functionId, name != nullptr ? name : "<Unknown>");
      status = ZOR_ERROR_NOT_SUPPORTED;
    }
  }
  // Recorded once the record is no longer being read.
  return RecordError(vi, status, elaboration[0] != '\0' ? elaboration : nullptr);
}

ZOR_EXPORT ViStatus Zor_GetFunctionPtrByName(ViSession vi, ViConstString functionName,
                                             ViBoolean addPrefix, ViAddr* functionPtr) {
  ViStatus status = VI_SUCCESS;
  {
    const UnlockedRead read(vi);
    status = read.status();
    if (read.record() != nullptr) {
      if (functionPtr == nullptr) {
        status = RefuseNullOutput(vi, NullOutput::kNotRecorded);  // recorded below
      } else if (read.record()->driverBinding && functionName != nullptr) {
        *functionPtr = binding::FindByName(*read.record()->driverBinding, functionName, addPrefix != VI_FALSE);
        if (*functionPtr != nullptr) return VI_SUCCESS;
      }
    }
  }
  // Recorded once the record is no longer being read.
  if (status < VI_SUCCESS) return RecordError(vi, status);
  return RecordError(vi, ZOR_ERROR_NOT_SUPPORTED, functionName);
}

ZOR_EXPORT ViStatus Zor_ClassFunctionCapabilities(ViSession vi, const ZorFunctionTableEntry functionTable[],
                                                  ViChar capabilities[], ViBoolean* allSupported) {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    const DriverBinding* binding = session.driverBinding.get();
    if (binding == nullptr) return RecordError(vi, ZOR_ERROR_NOT_CONNECTED, kNotClassSession);
    if (allSupported != nullptr) *allSupported = VI_TRUE;
    for (const ZorFunctionTableEntry* entry = functionTable; entry != nullptr && entry->name != nullptr; ++entry) {
      if (binding::FindById(*binding, entry->id) == nullptr) {
        if (allSupported != nullptr) *allSupported = VI_FALSE;
        continue;
      }
      // The caller's buffer holds its text and every name that can be appended.
      if (capabilities == nullptr) continue;
      if (capabilities[0] != '\0') std::strcat(capabilities, ", ");
      std::strcat(capabilities, entry->name);
    }
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_ClassAttributeCapabilities(ViSession vi, const ZorFunctionTableEntry* /*table*/,
                                                   ViChar* /*capabilities*/, ViBoolean* allSupported) {
  return WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData&) -> ViStatus {
    if (allSupported != nullptr) *allSupported = VI_FALSE;
    return RecordError(vi, ZOR_ERROR_NOT_SUPPORTED, "Zor_ClassAttributeCapabilities");
  });
}

}  // extern "C"
