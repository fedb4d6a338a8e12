/*
 * Implements the read and write callbacks of the inherent attributes, each copying between the
 * attribute and the session's data or the support library's per-session error record. Read
 * callbacks for string attributes do not return their text through a parameter; they hand it to
 * Zor_SetValInStringCallback, mostly through DeliverText, which also records a failure.
 * WriteSimulate keeps the attribute cache consistent by invalidating it when simulation is
 * switched off. The capabilities reader builds its text from the session's class-range attribute
 * records.
 */
#include "attribute/inherent_callbacks.h"

#include <new>
#include <string>

#include "session/error_recording.h"
#include "attribute/invalidation.h"
#include "zorbase.h"
#include "zor/attributes.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor::inherent {

// The I/O session the engine passes in is returned unchanged; nothing is looked up.
ViStatus ReadIOSession(ViSession, ViSession io, ViConstString, ViAttr, ViSession* value) {
  *value = io;
  return VI_SUCCESS;
}

ViStatus WriteSimulate(ViSession vi, ViSession, ViConstString, ViAttr, ViBoolean value) {
  SessionData* data = nullptr;
  const ViStatus status = LookupSession(vi, &data);
  if (status < VI_SUCCESS) return status;
  // Only a change from simulating to not simulating is guarded: turning simulation on, or writing
  // the value it already has, just stores it.
  if (data->simulate != VI_FALSE && value == VI_FALSE) {
    if (data->simulateFixed != VI_FALSE) return ZOR_ERROR_SIMULATION_STATE_FIXED;
    // Values cached while simulating never came from the instrument.
    InvalidateSessionAttributes(*data);
  }
  data->simulate = value;
  return VI_SUCCESS;
}


ViStatus DeliverText(ViSession vi, ViAttr attributeId, const char* text) {
  const ViStatus status = Zor_SetValInStringCallback(vi, attributeId, text);
  // Any status other than VI_SUCCESS, a warning included, is recorded on the session before it is
  // returned to the callback's caller.
  if (status != VI_SUCCESS) RecordError(vi, status);
  return status;
}


ViStatus ReadChannelCount(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32* value) {
  SessionData* data = nullptr;
  const ViStatus status = LookupSession(vi, &data);
  if (status < VI_SUCCESS) return status;
  // The session's own channels: a linked specific driver reports its own count.
  const RepCapTable* channels = data->repCapTables.Find(kChannelRepCap);
  // A session without a channel table fails with ZOR_ERROR_REPCAP_NOT_DEFINED, recorded together
  // with the table's name.
  if (channels == nullptr) return RecordError(vi, ZOR_ERROR_REPCAP_NOT_DEFINED, kChannelRepCap);
  *value = channels->count();
  return VI_SUCCESS;
}

ViStatus ReadAttributeCapabilities(ViSession vi, ViSession, ViConstString, ViAttr attributeId,
                                   ViConstString) {
  SessionData* data = nullptr;
  const ViStatus status = LookupSession(vi, &data);
  if (status < VI_SUCCESS) return status;
  std::string list;
  try {
    for (const auto& record : data->attributes) {
      // Kept are records with ids in the half-open range from kFirstClassAttributeId to
      // kEndOfClassAttributeIds that are not flagged as unsupported; their names are joined by
      // commas in the table's order, so two such records give "A,B" and none gives an empty text.
      if (record->id < kFirstClassAttributeId || record->id >= kEndOfClassAttributeIds) continue;
      if ((record->flags & ZOR_VAL_NOT_SUPPORTED) != 0) continue;
      if (!list.empty()) list += ',';
      list += record->name;
    }
  } catch (const std::bad_alloc&) {
    // An allocation failure while building the list is returned without being recorded and
    // delivers no text.
    return ZOR_ERROR_OUT_OF_MEMORY;
  }
  return DeliverText(vi, attributeId, list.c_str());
}

// The primary error and the elaboration live in the support library's session record; they
// are read and written there as they are, without the precedence rule of recorded errors.

ViStatus ReadPrimaryError(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32* value) {
  return ZorSessionError_GetErrorCode(vi, value);
}

ViStatus WritePrimaryError(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32 value) {
  return ZorSessionError_SetErrorCode(vi, value);
}

ViStatus ReadErrorElaboration(ViSession vi, ViSession, ViConstString, ViAttr attributeId,
                              ViConstString) {
  ViConstString description = nullptr;
  const ViStatus status = ZorSessionError_GetErrorDescription(vi, &description);
  if (status < VI_SUCCESS) return status;
  // Unlike DeliverText, a failure of the delivery is returned here without being recorded.
  return Zor_SetValInStringCallback(vi, attributeId, description);
}

ViStatus WriteErrorElaboration(ViSession vi, ViSession, ViConstString, ViAttr,
                               ViConstString value) {
  return ZorSessionError_SetErrorDescription(vi, value);
}


}  // namespace zor::inherent
