// The resource-manager session behind ZOR_ATTR_VISA_RM_SESSION: opened through the VISA
// binding on first read, kept in the session's record, closed when the record is destroyed.
#include "attribute/inherent_callbacks.h"
#include "io/base/visa_binding.h"
#include "zor/types.h"

namespace zor::inherent {

ViStatus ReadVisaRMSession(ViSession vi, ViSession, ViConstString, ViAttr, ViSession* value) {
  SessionData* data = nullptr;
  ViStatus status = LookupSession(vi, &data);
  if (status < VI_SUCCESS) return status;
  status = VI_SUCCESS;
  if (data->visaRMSession == 0) {
    ViSession rm = 0;
    status = visa::OpenDefaultRM(&rm);
    if (status < VI_SUCCESS) return status;
    data->visaRMSession = rm;  // closed when the session's record is destroyed
  }
  *value = data->visaRMSession;
  return status;
}


}  // namespace zor::inherent
