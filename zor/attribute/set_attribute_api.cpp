// Exported set functions: the seven typed sets, the variable-argument set, reset, update and
// the pending-update query.
#include <cstdarg>

#include "attribute/attribute_errors.h"
#include "session/export_guard.h"
#include "attribute/invalidation.h"
#include "attribute/pipeline.h"
#include "attribute/base/value_traits.h"
#include "session/error_recording.h"
#include "zor/attributes.h"
#include "zor/types.h"

namespace zor {
namespace {

// The typed and the variable-argument set differ only in how the attribute is found and where
// the value comes from: `type` is the function's type code, or ZOR_TYPE_ANY to take the
// record's type and read the value with `makeValue(recordType)`.
template <typename MakeValue>
ViStatus SetAttribute(ViSession vi, const char* repCapName, ViAttr id, ViInt32 optionFlags,
                      ViInt32 type, MakeValue makeValue) {
  // One recorder with this attribute's id, repeated-capability name and options. It serves both
  // the instance's failure and the acquisition's.
  const AttributeFailure recordFailure{id, repCapName, optionFlags};
  return WithAcquiredSession(vi, [&](SessionData& acquired) {
    // Typed calls look the instance up under their own type code; ZOR_TYPE_ANY defers to the
    // record's type.
    return recordFailure(vi, WithAttributeInstance(acquired, id, type, repCapName, [&](SessionData& session, AttributeRecord& record, AttributeInstance& instance) {
      // The value is built after the lookup, so a variable-argument set reads exactly one argument
      // of the record's type.
      const Value value = makeValue(record.type);
      return SetCore(session, record, instance, value, optionFlags);
    }));
  }, recordFailure);
}

template <typename Traits>
ViStatus SetScalar(ViSession vi, const char* repCapName, ViAttr id, ViInt32 optionFlags,
                   ViInt32 type, typename Traits::Type value) {
  // The typed value already fixes the type, so the record type passed in is ignored.
  return SetAttribute(vi, repCapName, id, optionFlags, type, [&](ViInt32) { return Traits::Make(value); });
}

}  // namespace

}  // namespace zor

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_SetAttributeViInt32(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt32 value) {
  // The type query is its own acquired call; if it fails, no set runs. Example: 7 set on a ViInt64
  // attribute runs the first lambda and stores 7 as a ViInt64.
  return WithInt32Widening(
      vi, attributeId,
      [&] { return SetScalar<Int64Traits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_INT64, value); },
      [&] { return SetScalar<Int32Traits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_INT32, value); });
}

ZOR_EXPORT ViStatus Zor_SetAttributeViInt64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt64 value) {
  return SetScalar<Int64Traits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_INT64, value);
}

ZOR_EXPORT ViStatus Zor_SetAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                             ViInt32 optionFlags, ViReal64 value) {
  return SetScalar<Real64Traits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_REAL64, value);
}

// The copy is made inside the acquired call, before the pipeline runs.
ZOR_EXPORT ViStatus Zor_SetAttributeViString(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                             ViInt32 optionFlags, ViConstString value) {
  // The caller keeps its text: the pipeline works on a copy.
  return SetAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_STRING,
                      [&](ViInt32) { return Value::OfText(value); });
}

ZOR_EXPORT ViStatus Zor_SetAttributeViAddr(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                           ViInt32 optionFlags, ViAddr value) {
  return SetScalar<AddrTraits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_ADDR, value);
}

ZOR_EXPORT ViStatus Zor_SetAttributeViSession(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViSession value) {
  return SetScalar<SessionTraits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_SESSION, value);
}

ZOR_EXPORT ViStatus Zor_SetAttributeViBoolean(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViBoolean value) {
  return SetScalar<BooleanTraits>(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_BOOLEAN, value);
}

ZOR_EXPORT ViStatus Zor_SetAttributeByVaList(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                             ViInt32 optionFlags, va_list arguments) {
  // ValueFromArguments advances a va_list by reference; the copy gives it a local list to advance.
  va_list copy;
  va_copy(copy, arguments);
  // ZOR_TYPE_ANY makes the record's type choose how the single argument is read.
  const ViStatus status = SetAttribute(vi, repCapName, attributeId, optionFlags, ZOR_TYPE_ANY,
                                       [&](ViInt32 type) { return ValueFromArguments(type, copy); });
  va_end(copy);
  return status;
}

ZOR_EXPORT ViStatus Zor_SetAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                     ViInt32 optionFlags, ...) {
  va_list arguments;
  // The value is the one argument after optionFlags.
  va_start(arguments, optionFlags);
  const ViStatus status = Zor_SetAttributeByVaList(vi, repCapName, attributeId, optionFlags, arguments);
  va_end(arguments);
  return status;
}

// Reset stores the record's default directly, with no permission check, callback or instrument
// write. It is recorded as an end-user call.
ZOR_EXPORT ViStatus Zor_ResetAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId) {
  // Reset takes no options; an error is always elaborated.
  const AttributeFailure recordFailure{attributeId, repCapName, ZOR_VAL_USER_CALL};
  return WithAcquiredSession(vi, [&](SessionData& acquired) {
    return recordFailure(vi, WithAttributeInstance(acquired, attributeId, ZOR_TYPE_ANY, repCapName,
                                                   [](SessionData&, AttributeRecord& record, AttributeInstance& instance) {
      instance.currentValue.Assign(record.defaultValue, record.type);
      // The default source lets WriteNeeded compare the next set plainly against the default.
      instance.source = kSourceDefault;
      ClearState(instance, kInvalidatedBits | kEverSetByUser);
      // Any interchange check method is dropped along with the state bits.
      instance.interchangeCheckMethod = ZOR_INTERCHANGE_CHECK_NONE;
      return VI_SUCCESS;
    }));
  }, recordFailure);
}

ZOR_EXPORT ViStatus Zor_Update(ViSession vi) {
  // Only acquires and releases the session: every set has already taken effect, so the result is
  // that of the acquisition alone.
  return WithAcquiredSession(vi, [](SessionData&) { return VI_SUCCESS; });
}

ZOR_EXPORT ViStatus Zor_AttributeUpdateIsPending(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                 ViBoolean* updatePending) {
  const ViStatus status = WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& acquired) {
    if (updatePending == nullptr) return RefuseNullOutput(vi, NullOutput::kNotRecorded);  // recorded below, with the attribute
    return WithAttributeInstance(acquired, attributeId, ZOR_TYPE_ANY, repCapName,
                                 [&](SessionData&, AttributeRecord&, AttributeInstance&) {
      *updatePending = VI_FALSE;  // every set takes effect at once, so nothing is ever waiting
      return VI_SUCCESS;
    });
  });
  // Failures are recorded here once, with the attribute, as an end-user call. The null-output
  // refusal is recorded here too.
  if (status < VI_SUCCESS) RecordAttributeFailure(vi, status, attributeId, repCapName, ZOR_VAL_USER_CALL);
  // Any warning is dropped: a call that does not fail always returns VI_SUCCESS.
  return status < VI_SUCCESS ? status : VI_SUCCESS;
}

}  // extern "C"
