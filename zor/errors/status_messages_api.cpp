// Status codes as text: the engine's status table, a driver's own table, the specific driver's
// error_message function (for class drivers) and, last, the VISA library's description.
#include "common/text.h"
#include "driver/driver_module.h"
#include "session/error_recording.h"
#include "session/export_guard.h"
#include "errors/status_table.h"
#include "io/base/visa_binding.h"
#include "zor/driver.h"
#include "zor/messages.h"
#include "zor/range_tables.h"
#include "zor/status_codes.h"
#include "zor/types.h"

using namespace zor;

namespace {

constexpr std::int32_t kMessageSize = 256;
constexpr char kUnknownStatus[] = "Unknown status code";
constexpr char kErrorMessageFunction[] = "error_message";

// A text written into a message buffer by code outside the engine (the VISA library, a
// driver) is cut at the buffer's end, in case the writer left it unterminated.
void TerminateForeignText(ViChar messageBuf[]) noexcept { messageBuf[kMessageSize - 1] = '\0'; }

bool CopyFromTable(const StringValueEntry table[], ViStatus statusCode, ViChar messageBuf[]) noexcept {
  if (table == nullptr) return false;
  ViString message = nullptr;
  if (Zor_GetStringFromTable(table, statusCode, &message) < VI_SUCCESS) return false;
  text::CopyBounded(message, messageBuf, kMessageSize);
  return true;
}

// Asks the specific driver behind class session `vi`; true when it knew the code. The result
// of locking the session and finding the function goes to `status`.
bool AskSpecificDriver(ViSession vi, ViStatus statusCode, ViChar messageBuf[], ViStatus& status) noexcept {
  bool known = false;
  status = WithAcquiredSession<OutOfMemory::kRecorded, RecordNotAcquiredOnThread>(vi, [&](SessionData&) {
    // A session without a binding, or a module without the function, records
    // ZOR_ERROR_NOT_SUPPORTED with the name as elaboration.
    ViAddr function = nullptr;
    const ViStatus found = Zor_GetFunctionPtrByName(vi, kErrorMessageFunction, VI_TRUE, &function);
    if (found < VI_SUCCESS || function == nullptr) return found;
    const auto errorMessage = reinterpret_cast<driver_module::ErrorMessageFunction>(function);
    known = errorMessage(vi, statusCode, messageBuf) == VI_SUCCESS;
    if (known) TerminateForeignText(messageBuf);
    return found;
  });
  return known;
}

}  // namespace

extern "C" {

ZOR_EXPORT ViStatus Zor_GetErrorMessage(ViStatus statusCode, ViChar messageBuf[]) {
  if (messageBuf == nullptr) return ZOR_ERROR_INVALID_PARAMETER;
  if (const StatusMessage* row = FindStatusMessage(statusCode)) {
    text::CopyBounded(row->message, messageBuf, kMessageSize);
    return VI_SUCCESS;
  }
  if (visa::StatusDesc(VI_NULL, statusCode, messageBuf) == VI_SUCCESS) {
    TerminateForeignText(messageBuf);
    return VI_SUCCESS;
  }
  text::CopyBounded(kUnknownStatus, messageBuf, kMessageSize);
  return VI_WARN_UNKNOWN_STATUS;
}

ZOR_EXPORT ViStatus Zor_GetSpecificDriverStatusDesc(ViSession /*vi*/, ViStatus statusCode,
                                                    ViChar messageBuf[],
                                                    const StringValueEntry additionalTableToSearch[]) {
  if (messageBuf == nullptr) return ZOR_ERROR_INVALID_PARAMETER;
  if (CopyFromTable(additionalTableToSearch, statusCode, messageBuf)) return VI_SUCCESS;
  return Zor_GetErrorMessage(statusCode, messageBuf) != VI_SUCCESS ? VI_WARN_UNKNOWN_STATUS
                                                                   : VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_GetClassDriverStatusDesc(ViSession vi, ViStatus statusCode,
                                                 ViChar messageBuf[],
                                                 const StringValueEntry additionalTableToSearch[]) {
  if (messageBuf == nullptr) return ZOR_ERROR_INVALID_PARAMETER;
  if (CopyFromTable(additionalTableToSearch, statusCode, messageBuf)) return VI_SUCCESS;
  // A failure to lock or to find the driver's function is this call's status, but the search
  // goes on with the engine's own texts.
  ViStatus status = VI_SUCCESS;
  if (vi != VI_NULL && AskSpecificDriver(vi, statusCode, messageBuf, status)) return status;
  if (Zor_GetErrorMessage(statusCode, messageBuf) != VI_SUCCESS) return VI_WARN_UNKNOWN_STATUS;
  return status;
}

}  // extern "C"
