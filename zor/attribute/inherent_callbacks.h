// The callbacks of the inherent attributes. Most inherent attributes are views of SessionData
// fields (switches, callbacks, the I/O session, the secondary error): their callbacks copy
// between the attribute and the field. They run inside the set and get pipelines, which hold
// the session lock, so they reach the record without locking again.
#pragma once

#include "session/session.h"
#include "zor/types.h"

namespace zor::inherent {

// Engine version and the VISA standard version it follows, as the revision text reports them.
constexpr ViInt32 kEngineMajorVersion = 18;
constexpr ViInt32 kEngineMinorVersion = 0;
constexpr double kVisaSpecVersion = 5.7;

// Attribute ids of instrument-class attributes, listed by ZOR_ATTR_ATTRIBUTE_CAPABILITIES.
constexpr ViAttr kFirstClassAttributeId = 1250000;
constexpr ViAttr kEndOfClassAttributeIds = 1300000;


// `Field` names a SessionData member of type T, or a LockFreeField<T>.
template <typename T, auto Field>
ViStatus ReadField(ViSession vi, ViSession, ViConstString, ViAttr, T* value) {
  SessionData* data = nullptr;
  const ViStatus status = LookupSession(vi, &data);
  if (status < VI_SUCCESS) return status;
  *value = data->*Field;
  return VI_SUCCESS;
}

template <typename T, auto Field>
ViStatus WriteField(ViSession vi, ViSession, ViConstString, ViAttr, T value) {
  SessionData* data = nullptr;
  const ViStatus status = LookupSession(vi, &data);
  if (status < VI_SUCCESS) return status;
  data->*Field = value;
  return VI_SUCCESS;
}

template <auto Field>
constexpr auto kReadSwitch = &ReadField<ViBoolean, Field>;
template <auto Field>
constexpr auto kWriteSwitch = &WriteField<ViBoolean, Field>;

// The session's callbacks travel as ViAddr attributes.
template <typename F, F SessionData::*Field>
ViStatus ReadCallbackField(ViSession vi, ViSession, ViConstString, ViAttr, ViAddr* value) {
  SessionData* data = nullptr;
  const ViStatus status = LookupSession(vi, &data);
  if (status < VI_SUCCESS) return status;
  *value = reinterpret_cast<ViAddr>(data->*Field);
  return VI_SUCCESS;
}

template <typename F, F SessionData::*Field>
ViStatus WriteCallbackField(ViSession vi, ViSession, ViConstString, ViAttr, ViAddr value) {
  SessionData* data = nullptr;
  const ViStatus status = LookupSession(vi, &data);
  if (status < VI_SUCCESS) return status;
  data->*Field = reinterpret_cast<F>(value);
  return VI_SUCCESS;
}

// The I/O session reads back as the `io` the pipeline passes, which is the stored one.

// Hands a computed text to the get pipeline; a failure is recorded as well as returned.
ViStatus DeliverText(ViSession vi, ViAttr attributeId, const char* text);

ViStatus ReadIOSession(ViSession, ViSession io, ViConstString, ViAttr, ViSession* value);
ViStatus WriteSimulate(ViSession vi, ViSession, ViConstString, ViAttr, ViBoolean value);
ViStatus ReadVisaRMSession(ViSession vi, ViSession, ViConstString, ViAttr, ViSession* value);
ViStatus ReadEngineRevision(ViSession vi, ViSession, ViConstString, ViAttr attributeId,
                            ViConstString);
ViStatus ReadChannelCount(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32* value);
ViStatus ReadAttributeCapabilities(ViSession vi, ViSession, ViConstString, ViAttr attributeId,
                                   ViConstString);
ViStatus ReadPrimaryError(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32* value);
ViStatus WritePrimaryError(ViSession vi, ViSession, ViConstString, ViAttr, ViInt32 value);
ViStatus ReadErrorElaboration(ViSession vi, ViSession, ViConstString, ViAttr attributeId,
                              ViConstString);
ViStatus WriteErrorElaboration(ViSession vi, ViSession, ViConstString, ViAttr,
                               ViConstString value);

}  // namespace zor::inherent
