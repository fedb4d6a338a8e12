// Exported get and check functions, and the delivery of texts from inside string callbacks.
#include <cstdarg>
#include <cstring>

#include "attribute/attribute_errors.h"
#include "session/export_guard.h"
#include "attribute/pipeline.h"
#include "common/text.h"
#include "attribute/base/value_traits.h"
#include "session/error_recording.h"
#include "zorbase.h"
#include "zor/attribute_ids.h"
#include "zor/attributes.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

// Writes the value a get designates into the caller's storage, in the record's type. Texts are
// copied whole: a caller of the untyped get provides the room.
void CopyOutValue(const Value& value, ViInt32 type, void* out) {
  // The record's type decides this branch, so the untyped get copies text here for a string
  // record; strcpy writes up to and including the terminator with no size limit.
  if (type == ZOR_TYPE_STRING) {
    std::strcpy(static_cast<char*>(out), value.text());
    return;
  }
  // DispatchScalar selects the traits for `type` and stores Traits::Get(value) as Traits::Type;
  // the lambda's 0 and the trailing 0 only give the dispatch a result, which is ignored here.
  DispatchScalar(type, [&](auto traits) {
    using Traits = decltype(traits);
    *static_cast<typename Traits::Type*>(out) = Traits::Get(value);
    return 0;
  }, 0);
}

// The typed get: `type` is the function's type code (ZOR_TYPE_ANY for the untyped get).
ViStatus GetAttribute(ViSession vi, const char* repCapName, ViAttr id, ViInt32 optionFlags,
                      ViInt32 type, void* out) {
  // The same failure object wraps the inner status and is also WithAcquiredSession's failure
  // handler, so a failed acquisition and a failed get are both recorded with the attribute id,
  // name and flags.
  const AttributeFailure recordFailure{id, repCapName, optionFlags};
  return WithAcquiredSession(vi, [&](SessionData& acquired) {
    // The output is checked only after the session is acquired, so a bad session handle is
    // reported before a null output.
    if (out == nullptr) {
      return recordFailure(vi, RefuseNullOutput(vi, NullOutput::kNotRecorded));  // with the attribute
    }
    return recordFailure(vi, WithAttributeInstance(acquired, id, type, repCapName,
                                                   [&](SessionData& session, AttributeRecord& record, AttributeInstance& instance) {
      const Value* value = nullptr;
      // GetCore points `value` at the held value; it is read only for success or a warning, and a
      // warning is passed back in `got` after the copy.
      const ViStatus got = GetCore(session, record, instance, optionFlags, &value);
      // record.type, not the function's type code, drives the copy, so the untyped get writes in
      // the attribute's own type.
      if (got >= VI_SUCCESS) CopyOutValue(*value, record.type, out);
      return got;
    }));
  }, recordFailure);
}

// The check: permission and the check callback, nothing else. `type` as for GetAttribute;
// `makeValue(recordType)` gives the proposed value.
template <typename MakeValue>
ViStatus CheckAttribute(ViSession vi, const char* repCapName, ViAttr id, ViInt32 optionFlags,
                        ViInt32 type, MakeValue makeValue) {
  const AttributeFailure recordFailure{id, repCapName, optionFlags};
  return WithAcquiredSession(vi, [&](SessionData& acquired) {
    return recordFailure(vi, WithAttributeInstance(acquired, id, type, repCapName, [&](SessionData& session, AttributeRecord& record, AttributeInstance& instance) {
      // The proposed value is built in the record's type, which lets the variadic check read its
      // argument as the attribute's type.
      const Value value = makeValue(record.type);
      // Permission is checked first; when it refuses, the check callback is never called.
      const ViStatus permitted = WritePermission(session, record, optionFlags);
      // The check callback runs whatever the range-check switch says.
      return permitted < VI_SUCCESS ? permitted : CallCheck(session.handle, record, instance, value);
    }));
  }, recordFailure);
}

template <typename Traits>
ViStatus CheckScalar(ViSession vi, const char* repCapName, ViAttr id, ViInt32 optionFlags, ViInt32 type,
                     typename Traits::Type value) {
  // The value is converted in the function's own type; the record's type is ignored here.
  return CheckAttribute(vi, repCapName, id, optionFlags, type, [&](ViInt32) { return Traits::Make(value); });
}

// The text copy of string gets: the copy-out rule, where a NULL buffer only matters when
// something is to be copied (the caller checked that case before).
ViStatus CopyOutText(const char* text, ViInt32 bufferSize, ViChar* buffer) {
  // CopyOut gets the full length without the terminator, plus the error code it is to use for a
  // refused copy.
  return text::CopyOut(text, std::strlen(text), bufferSize, buffer, ZOR_ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace zor

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_GetAttributeViInt32(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt32* value) {
  // With no session, the primary and secondary errors come from the calling thread's error record;
  // both are served before any session lookup or widening.
  if (vi == VI_NULL && attributeId == ZOR_ATTR_PRIMARY_ERROR) return ZorThreadError_GetErrorCode(value);
  if (vi == VI_NULL && attributeId == ZOR_ATTR_SECONDARY_ERROR) {
    // The null output is recorded against the null session, the only place available.
    if (value == nullptr) return RefuseNullOutput(VI_NULL, NullOutput::kNotRecorded);
    *value = ThreadSecondaryError();
    return VI_SUCCESS;
  }
  // The narrowing path: the value is read as 64 bits, then must fit in 32, so a stored 3000000000
  // exceeds INT32_MAX (2147483647) and yields ZOR_ERROR_TYPE_MISMATCH with nothing written.
  const auto asInt64 = [&] {
    ViInt64 wide = 0;
    const ViStatus status = Zor_GetAttributeViInt64(vi, repCapName, attributeId, optionFlags, &wide);
    if (status < VI_SUCCESS) return status;
    if (wide < INT32_MIN || wide > INT32_MAX) return RecordError(vi, ZOR_ERROR_TYPE_MISMATCH);
    // The null check follows the 64-bit get because `wide` gave that get valid storage; the
    // refusal is recorded here, as no failure object wraps this path.
    if (value == nullptr) return RefuseNullOutput(vi, NullOutput::kRecorded);
    *value = static_cast<ViInt32>(wide);
    // The 64-bit get's status is returned, so a warning survives the narrowing.
    return status;
  };
  // WithInt32Widening chooses, from the session and the attribute id, between the narrowing path
  // and the plain 32-bit get.
  return WithInt32Widening(vi, attributeId, asInt64, [&] {
    return GetAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_INT32, value);
  });
}

ZOR_EXPORT ViStatus Zor_GetAttributeViInt64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt64* value) {
  return GetAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_INT64, value);
}

ZOR_EXPORT ViStatus Zor_GetAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                             ViInt32 optionFlags, ViReal64* value) {
  return GetAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_REAL64, value);
}

ZOR_EXPORT ViStatus Zor_GetAttributeViAddr(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                           ViInt32 optionFlags, ViAddr* value) {
  return GetAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_ADDR, value);
}

ZOR_EXPORT ViStatus Zor_GetAttributeViSession(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViSession* value) {
  return GetAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_SESSION, value);
}

ZOR_EXPORT ViStatus Zor_GetAttributeViBoolean(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViBoolean* value) {
  return GetAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_BOOLEAN, value);
}

ZOR_EXPORT ViStatus Zor_GetAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                     ViInt32 optionFlags, void* value) {
  return GetAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_ANY, value);
}

ZOR_EXPORT ViStatus Zor_GetAttributeViString(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                             ViInt32 optionFlags, ViInt32 bufferSize, ViChar buffer[]) {
  if (vi == VI_NULL) {
    // A NULL buffer with size 0 is let through; CopyOut then decides from the text whether
    // anything must be copied.
    if (buffer == nullptr && bufferSize != 0) return RefuseNullOutput(VI_NULL, NullOutput::kRecorded);
    // Without a session only the elaboration is served; any other id is refused as an invalid
    // session handle, even after the buffer test passed.
    if (attributeId != ZOR_ATTR_ERROR_ELABORATION) return RecordError(VI_NULL, ZOR_ERROR_INVALID_SESSION_HANDLE);
    ViConstString elaboration = nullptr;
    const ViStatus status = ZorThreadError_GetErrorDescription(&elaboration);
    if (status < VI_SUCCESS) return status;
    // A missing description is delivered as an empty text.
    return CopyOutText(elaboration != nullptr ? elaboration : "", bufferSize, buffer);
  }
  const AttributeFailure recordFailure{attributeId, repCapName, optionFlags};
  return WithAcquiredSession(vi, [&](SessionData& acquired) -> ViStatus {
    // Like every other failure of the get, elaborated with the attribute for end-user calls.
    if (buffer == nullptr && bufferSize != 0) return recordFailure(vi, RefuseNullOutput(vi, NullOutput::kNotRecorded));
    const Value* value = nullptr;
    // `value` is set inside the instance callback and read after it returns, while the session is
    // still acquired.
    const ViStatus status = WithAttributeInstance(acquired, attributeId, ZOR_TYPE_STRING, repCapName, [&](SessionData& session, AttributeRecord& record, AttributeInstance& instance) {
      return GetCore(session, record, instance, optionFlags, &value);
    });
    // Failures of the lookup and the get are recorded with the attribute; a failure of the text
    // copy is returned without the failure object.
    if (status < VI_SUCCESS) return recordFailure(vi, status);
    // A warning of the get is not returned: the result is the text copy's.
    return CopyOutText(value->text(), bufferSize, buffer);
  }, recordFailure);
}

ZOR_EXPORT ViStatus Zor_CheckAttributeViInt32(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViInt32 value) {
  // As for the get, the widening decides whether the 32-bit value is checked as a 64-bit value
  // against a 64-bit record or as a 32-bit one; -5 becomes the Int64 -5.
  return WithInt32Widening(
      vi, attributeId,
      [&] { return CheckScalar<Int64Traits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_INT64, value); },
      [&] { return CheckScalar<Int32Traits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_INT32, value); });
}

ZOR_EXPORT ViStatus Zor_CheckAttributeViInt64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViInt64 value) {
  return CheckScalar<Int64Traits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_INT64, value);
}

ZOR_EXPORT ViStatus Zor_CheckAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                               ViInt32 optionFlags, ViReal64 value) {
  return CheckScalar<Real64Traits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_REAL64, value);
}

ZOR_EXPORT ViStatus Zor_CheckAttributeViString(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                               ViInt32 optionFlags, ViConstString value) {
  // The caller's text is wrapped as the proposed value whatever the record's type.
  return CheckAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_STRING,
                        [&](ViInt32) { return Value::OfText(value); });
}

ZOR_EXPORT ViStatus Zor_CheckAttributeViAddr(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                             ViInt32 optionFlags, ViAddr value) {
  return CheckScalar<AddrTraits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_ADDR, value);
}

ZOR_EXPORT ViStatus Zor_CheckAttributeViSession(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                ViInt32 optionFlags, ViSession value) {
  return CheckScalar<SessionTraits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_SESSION, value);
}

ZOR_EXPORT ViStatus Zor_CheckAttributeViBoolean(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                ViInt32 optionFlags, ViBoolean value) {
  return CheckScalar<BooleanTraits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_BOOLEAN, value);
}

ZOR_EXPORT ViStatus Zor_CheckAttributeByVaList(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                               ViInt32 optionFlags, va_list arguments) {
  va_list copy;
  // The copy lets ValueFromArguments advance through the arguments without consuming the caller's
  // list, which stays usable afterwards.
  va_copy(copy, arguments);
  // ZOR_TYPE_ANY lets a record of any type through; one argument is then read in that record's
  // type.
  const ViStatus status = CheckAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_ANY,
                                         [&](ViInt32 type) { return ValueFromArguments(type, copy); });
  va_end(copy);
  return status;
}

// The single argument after optionFlags must have the attribute's type, as it is read through the
// va_list in that type.
ZOR_EXPORT ViStatus Zor_CheckAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                       ViInt32 optionFlags, ...) {
  va_list arguments;
  va_start(arguments, optionFlags);
  const ViStatus status = Zor_CheckAttributeByVaList(vi, repCapName, attributeId, optionFlags, arguments);
  va_end(arguments);
  return status;
}

ZOR_EXPORT ViStatus Zor_SetValInStringCallback(ViSession vi, ViAttr attributeId, ViConstString value) {
  return ExportGuard(vi, [&] {
    // No lock: this runs inside a string callback that already holds the session.
    SessionData* session = nullptr;
    // The session is only looked up here, not acquired.
    ViStatus status = LookupSession(vi, &session);
    AttributeRecord* record = nullptr;
    if (status >= VI_SUCCESS) status = FindTypedAttribute(session, attributeId, ZOR_TYPE_STRING, &record);
    // A record with no target to receive the text fails with ZOR_ERROR_INVALID_PARAMETER.
    if (status >= VI_SUCCESS && record->valueInStringTarget == nullptr) status = ZOR_ERROR_INVALID_PARAMETER;
    if (status >= VI_SUCCESS) record->valueInStringTarget->SetText(value);
    // Any failure is recorded on the session and returned; success always returns VI_SUCCESS.
    return status < VI_SUCCESS ? RecordError(vi, status) : VI_SUCCESS;
  });
}

}  // extern "C"
