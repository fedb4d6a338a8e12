// Exported attribute definition and description: the fourteen add functions, deletion,
// callback slots, comparison precision, flags, enumeration and the availability checks.
#include <cstdio>

#include "attribute/attribute.h"
#include "session/export_guard.h"
#include "attribute/invalidation.h"
#include "attribute/pipeline.h"
#include "session/session.h"
#include "common/text.h"
#include "session/error_recording.h"
#include "zorbase.h"
#include "zor/attributes.h"
#include "zor/errors.h"
#include "zor/range_tables.h"
#include "zor/status_codes.h"
#include "zor/types.h"

using namespace zor;

namespace {

// Shared by the add path and Zor_SetAttributeFlags, which report it against parameter positions 5
// and 3.
constexpr const char* kConflictingCacheFlags =
    "Conflicting flags: Attribute cannot be both NEVER and ALWAYS cached!";

bool HasConflictingCacheFlags(ViInt32 flags) noexcept {
  // Either cache flag alone, or neither, is accepted.
  return (flags & ZOR_VAL_NEVER_CACHE) != 0 && (flags & ZOR_VAL_ALWAYS_CACHE) != 0;
}

// A ViAddr attribute must be private to the driver in both directions.
bool HiddenBothWays(ViInt32 flags) noexcept {
  // At least one read-hiding bit and one write-hiding bit are needed: NOT_USER_READABLE with
  // NOT_WRITABLE passes, NOT_READABLE alone fails.
  return (flags & (ZOR_VAL_NOT_READABLE | ZOR_VAL_NOT_USER_READABLE)) != 0 &&
         (flags & (ZOR_VAL_NOT_WRITABLE | ZOR_VAL_NOT_USER_WRITABLE)) != 0;
}

// Carries the arguments of every add function into AddAttribute; `defaultValue` points at a Value
// owned by the caller, which must outlive the call.
struct AddRequest {
  ViSession vi;
  const char* repCapName;
  ViAttr id;
  const char* name;
  ViInt32 type;
  const Value* defaultValue;
  ViInt32 flags;
  AnyCallback readCallback;
  AnyCallback writeCallback;
  RangeTablePtr rangeTable;
};

// Checks run in a fixed order: blank name (parameter 3), type, the ViAddr hiding rule, an existing
// id, the channel default, conflicting cache flags, and only then creation and insertion.
ViStatus AddAttribute(const AddRequest& request) {
  const ViSession vi = request.vi;
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    if (text::IsBlank(request.name)) {
      return RecordError(vi, ZOR_ERROR_INVALID_PARAMETER, "Attribute Name", Zor_ParamPositionError(3));
    }
    if (!IsStoredType(request.type)) return RecordError(vi, ZOR_ERROR_INVALID_TYPE);
    if (request.type == ZOR_TYPE_ADDR && !HiddenBothWays(request.flags)) {
      return RecordError(vi, ZOR_ERROR_EXPORTED_VIADDR_ATTRIBUTE);
    }
    SessionData* owner = &session;
    AttributeRecord* existing = nullptr;
    // FindAttribute follows specific-driver links, so a supported attribute of this id anywhere
    // along the chain blocks the add, and `owner` becomes the session where the search ended,
    // which is where the new record is inserted.
    if (FindAttribute(owner, request.id, &existing) >= VI_SUCCESS) {
      if ((existing->flags & ZOR_VAL_NOT_SUPPORTED) != 0) {
        // An existing not-supported record is replaced: it is removed here and the new record
        // takes its id.
        DeleteAttributeRecord(*owner, request.id);
      } else if ((request.flags & ZOR_VAL_NOT_SUPPORTED) != 0) {
        return VI_SUCCESS;  // a driver declaring "not supported" over a real attribute keeps it
      } else {
        return RecordError(vi, ZOR_ERROR_ITEM_EXISTS);
      }
    }
    const char* repCapName = request.repCapName;
    // A channel-based attribute with no repeated-capability name is repeated over kChannelRepCap.
    if ((request.flags & ZOR_VAL_CHANNEL_BASED) != 0 && (repCapName == nullptr || repCapName[0] == '\0')) {
      repCapName = kChannelRepCap;
    }
    if (HasConflictingCacheFlags(request.flags)) {
      return RecordError(vi, ZOR_ERROR_INVALID_PARAMETER, kConflictingCacheFlags, Zor_ParamPositionError(5));
    }
    Value defaultValue;
    // The default is copied into a local of the requested type; the definition points at this
    // local, and CreateAttributeRecord copies from it again.
    defaultValue.Assign(*request.defaultValue, request.type);

    AttributeDefinition definition;
    definition.id = request.id;
    definition.name = request.name;
    definition.type = request.type;
    definition.flags = request.flags;
    definition.repCapName = repCapName;
    definition.readCallback = request.readCallback;
    definition.writeCallback = request.writeCallback;
    definition.rangeTable = request.rangeTable;
    definition.defaultValue = &defaultValue;
    std::unique_ptr<AttributeRecord> record;
    ViStatus running = VI_SUCCESS;
    const ViStatus created = CreateAttributeRecord(*owner, definition, &record);
    // Any status other than VI_SUCCESS is recorded, warnings included; only failures stop the add.
    if (created != VI_SUCCESS) RecordError(vi, created);
    if (created < VI_SUCCESS) return created;
    // A warning from creation is kept in `running` and returned once the record is inserted.
    KeepFirstWarning(&running, created);
    // InsertAttributeRecord may throw std::bad_alloc, leaving the record uninserted.
    InsertAttributeRecord(*owner, std::move(record));
    return running;
  });
}

// `makeDefault()` gives the default value; it runs inside the export boundary, since copying a
// default text may run out of memory.
template <typename MakeDefault, typename Read, typename Write>
ViStatus Add(ViSession vi, const char* repCapName, ViAttr id, const char* name, ViInt32 type,
             MakeDefault makeDefault, ViInt32 flags, Read read, Write write,
             RangeTablePtr rangeTable = nullptr) {
  return ExportGuard(vi, [&] {
    // Building the default inside the guard means a failure copying a default text is handled at
    // the export boundary.
    const Value defaultValue = makeDefault();
    // The typed read and write callbacks are stored in untyped slots; the record's type tells
    // later code how to call them.
    return AddAttribute({vi, repCapName, id, name, type, &defaultValue, flags, ToAnyCallback(read),
                         ToAnyCallback(write), rangeTable});
  });
}

// ViReal64 attributes get their comparison precision right after they are added.
ViStatus AddReal64(ViSession vi, const char* repCapName, ViAttr id, const char* name,
                   ViReal64 defaultValue, ViInt32 flags, ZorReadCallbackViReal64 read,
                   ZorWriteCallbackViReal64 write, RangeTablePtr rangeTable, ViInt32 precision) {
  // The precision is set only once the attribute exists, through the exported setter, which
  // acquires the session again on its own.
  const ViStatus added = Add(vi, repCapName, id, name, ZOR_TYPE_REAL64, [&] { return Value::OfReal64(defaultValue); },
                             flags, read, write, rangeTable);
  if (added < VI_SUCCESS) return added;
  ViStatus kept = added;
  // A refused precision does not remove the attribute that was just added.
  KeepFirstWarning(&kept, Zor_SetAttrComparePrecision(vi, id, precision));
  return kept;
}

// The typed lookup makes a setter for one type fail with a type mismatch on an attribute of
// another type. All failures are recorded on `vi`.
ViStatus SetCallback(ViSession vi, ViAttr id, ViInt32 type, ViInt32 kind, AnyCallback callback) {
  return WithAcquiredSession(vi, [&](SessionData& session) {
    SessionData* owner = &session;
    AttributeRecord* record = nullptr;
    const ViStatus status = FindTypedAttribute(owner, id, type, &record);
    if (status < VI_SUCCESS) return RecordError(vi, status);
    if (kind == ZOR_CALLBACK_RANGE_TABLE) {
      // The range-table callback has its own field rather than a slot in CallbackSlot.
      record->rangeTableCallback = FromAnyCallback<ZorRangeTableCallback>(callback);
      return VI_SUCCESS;
    }
    AnyCallback* slot = record->CallbackSlot(kind);
    // A callback kind with no slot is reported as an invalid type.
    if (slot == nullptr) return RecordError(vi, ZOR_ERROR_INVALID_TYPE);
    *slot = callback;
    return VI_SUCCESS;
  });
}

// Runs `use(record)` on the attribute `id` of the acquired session; records failures. A NULL
// output (`outputGiven` false) is refused with 0xBFFA000F before the attribute is looked up.
template <typename Use>
ViStatus ReadAttribute(ViSession vi, ViAttr id, bool outputGiven, Use use);

// Runs `use(record)` on the attribute `id` of the acquired session; records failures.
template <typename Use>
ViStatus WithAttribute(ViSession vi, ViAttr id, Use use) {
  // The lookup is untyped; only failures, from the lookup or from `use`, are recorded, and a
  // warning from `use` is returned as is.
  return WithAcquiredSession(vi, [&](SessionData& session) {
    SessionData* owner = &session;
    AttributeRecord* record = nullptr;
    ViStatus status = FindAttribute(owner, id, &record);
    if (status >= VI_SUCCESS) status = use(*record);
    return status < VI_SUCCESS ? RecordError(vi, status) : status;
  });
}


template <typename Use>
ViStatus ReadAttribute(ViSession vi, ViAttr id, bool outputGiven, Use use) {
  // A null output is refused without looking the attribute up, yet still under the acquired
  // session.
  if (!outputGiven) {
    return WithAcquiredSession(vi, [&](SessionData&) { return RefuseNullOutput(vi, NullOutput::kRecorded); });
  }
  return WithAttribute(vi, id, use);
}

}  // namespace

extern "C" {

// ---- Adding ----

ZOR_EXPORT ViStatus Zor_AddAttributeViInt32(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                            ViInt32 defaultValue, ViInt32 flags,
                                            ZorReadCallbackViInt32 readCallback,
                                            ZorWriteCallbackViInt32 writeCallback, RangeTablePtr rangeTable) {
  // The non-repeated add functions pass a null repeated-capability name, giving a record with a
  // single instance unless ZOR_VAL_CHANNEL_BASED is set.
  return Add(vi, nullptr, attributeId, attributeName, ZOR_TYPE_INT32, [&] { return Value::OfInt32(defaultValue); }, flags,
             readCallback, writeCallback, rangeTable);
}

ZOR_EXPORT ViStatus Zor_AddAttributeViInt64(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                            ViInt64 defaultValue, ViInt32 flags,
                                            ZorReadCallbackViInt64 readCallback,
                                            ZorWriteCallbackViInt64 writeCallback, RangeTablePtr rangeTable) {
  return Add(vi, nullptr, attributeId, attributeName, ZOR_TYPE_INT64, [&] { return Value::OfInt64(defaultValue); }, flags,
             readCallback, writeCallback, rangeTable);
}

ZOR_EXPORT ViStatus Zor_AddAttributeViReal64(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                             ViReal64 defaultValue, ViInt32 flags,
                                             ZorReadCallbackViReal64 readCallback,
                                             ZorWriteCallbackViReal64 writeCallback, RangeTablePtr rangeTable,
                                             ViInt32 comparePrecision) {
  // Both ViReal64 adds go through AddReal64 so that the compare precision is applied after the
  // add.
  return AddReal64(vi, nullptr, attributeId, attributeName, defaultValue, flags, readCallback, writeCallback,
                   rangeTable, comparePrecision);
}

ZOR_EXPORT ViStatus Zor_AddAttributeViString(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                             ViConstString defaultValue, ViInt32 flags,
                                             ZorReadCallbackViString readCallback,
                                             ZorWriteCallbackViString writeCallback) {
  // The default text is copied into a Value, so the caller's string need not outlive the call.
  return Add(vi, nullptr, attributeId, attributeName, ZOR_TYPE_STRING, [&] { return Value::OfText(defaultValue); },
             flags, readCallback, writeCallback);
}

ZOR_EXPORT ViStatus Zor_AddAttributeViAddr(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                           ViAddr defaultValue, ViInt32 flags, ZorReadCallbackViAddr readCallback,
                                           ZorWriteCallbackViAddr writeCallback) {
  // Added only when the flags hide the attribute for both reading and writing; otherwise the add
  // is refused.
  return Add(vi, nullptr, attributeId, attributeName, ZOR_TYPE_ADDR, [&] { return Value::OfAddr(defaultValue); }, flags,
             readCallback, writeCallback);
}

ZOR_EXPORT ViStatus Zor_AddAttributeViSession(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                              ViSession defaultValue, ViInt32 flags,
                                              ZorReadCallbackViSession readCallback,
                                              ZorWriteCallbackViSession writeCallback) {
  return Add(vi, nullptr, attributeId, attributeName, ZOR_TYPE_SESSION, [&] { return Value::OfSession(defaultValue); }, flags,
             readCallback, writeCallback);
}

ZOR_EXPORT ViStatus Zor_AddAttributeViBoolean(ViSession vi, ViAttr attributeId, ViConstString attributeName,
                                              ViBoolean defaultValue, ViInt32 flags,
                                              ZorReadCallbackViBoolean readCallback,
                                              ZorWriteCallbackViBoolean writeCallback) {
  return Add(vi, nullptr, attributeId, attributeName, ZOR_TYPE_BOOLEAN, [&] { return Value::OfBoolean(defaultValue); }, flags,
             readCallback, writeCallback);
}

ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViInt32(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                    ViConstString attributeName, ViInt32 defaultValue,
                                                    ViInt32 flags, ZorReadCallbackViInt32 readCallback,
                                                    ZorWriteCallbackViInt32 writeCallback,
                                                    RangeTablePtr rangeTable) {
  // The repeated add functions pass `repCapName` on; an unknown name fails when the record is
  // created.
  return Add(vi, repCapName, attributeId, attributeName, ZOR_TYPE_INT32, [&] { return Value::OfInt32(defaultValue); }, flags,
             readCallback, writeCallback, rangeTable);
}

ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViInt64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                    ViConstString attributeName, ViInt64 defaultValue,
                                                    ViInt32 flags, ZorReadCallbackViInt64 readCallback,
                                                    ZorWriteCallbackViInt64 writeCallback,
                                                    RangeTablePtr rangeTable) {
  return Add(vi, repCapName, attributeId, attributeName, ZOR_TYPE_INT64, [&] { return Value::OfInt64(defaultValue); }, flags,
             readCallback, writeCallback, rangeTable);
}

ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                     ViConstString attributeName, ViReal64 defaultValue,
                                                     ViInt32 flags, ZorReadCallbackViReal64 readCallback,
                                                     ZorWriteCallbackViReal64 writeCallback,
                                                     RangeTablePtr rangeTable, ViInt32 comparePrecision) {
  return AddReal64(vi, repCapName, attributeId, attributeName, defaultValue, flags, readCallback, writeCallback,
                   rangeTable, comparePrecision);
}

ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViString(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                     ViConstString attributeName, ViConstString defaultValue,
                                                     ViInt32 flags, ZorReadCallbackViString readCallback,
                                                     ZorWriteCallbackViString writeCallback) {
  return Add(vi, repCapName, attributeId, attributeName, ZOR_TYPE_STRING, [&] { return Value::OfText(defaultValue); },
             flags, readCallback, writeCallback);
}

ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViAddr(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                   ViConstString attributeName, ViAddr defaultValue, ViInt32 flags,
                                                   ZorReadCallbackViAddr readCallback,
                                                   ZorWriteCallbackViAddr writeCallback) {
  return Add(vi, repCapName, attributeId, attributeName, ZOR_TYPE_ADDR, [&] { return Value::OfAddr(defaultValue); }, flags,
             readCallback, writeCallback);
}

ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViSession(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                      ViConstString attributeName, ViSession defaultValue,
                                                      ViInt32 flags, ZorReadCallbackViSession readCallback,
                                                      ZorWriteCallbackViSession writeCallback) {
  return Add(vi, repCapName, attributeId, attributeName, ZOR_TYPE_SESSION, [&] { return Value::OfSession(defaultValue); }, flags,
             readCallback, writeCallback);
}

ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViBoolean(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                      ViConstString attributeName, ViBoolean defaultValue,
                                                      ViInt32 flags, ZorReadCallbackViBoolean readCallback,
                                                      ZorWriteCallbackViBoolean writeCallback) {
  return Add(vi, repCapName, attributeId, attributeName, ZOR_TYPE_BOOLEAN, [&] { return Value::OfBoolean(defaultValue); }, flags,
             readCallback, writeCallback);
}

ZOR_EXPORT ViStatus Zor_DeleteAttribute(ViSession vi, ViAttr attributeId) {
  // Removes only the session's own record of the id, not one in a linked session; an absent id
  // still returns VI_SUCCESS.
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    DeleteAttributeRecord(session, attributeId);
    return VI_SUCCESS;
  });
}

// ---- Callback slots ----

#define ZOR_DEFINE_CALLBACK_SETTER(Kind, KIND_CODE, T, TYPE_CODE)                                  \
  ZOR_EXPORT ViStatus Zor_SetAttr##Kind##Callback##T(ViSession vi, ViAttr attributeId,             \
                                                     Zor##Kind##Callback##T callback) {            \
    return SetCallback(vi, attributeId, TYPE_CODE, KIND_CODE, ToAnyCallback(callback));            \
  }
// Each kind expands to seven exported setters, one per type, named as in
// Zor_SetAttrReadCallbackViInt32, each passing its type code so the lookup checks the attribute's
// type.
#define ZOR_DEFINE_CALLBACK_SETTERS(Kind, KIND_CODE)                            \
  ZOR_DEFINE_CALLBACK_SETTER(Kind, KIND_CODE, ViInt32, ZOR_TYPE_INT32)          \
  ZOR_DEFINE_CALLBACK_SETTER(Kind, KIND_CODE, ViInt64, ZOR_TYPE_INT64)          \
  ZOR_DEFINE_CALLBACK_SETTER(Kind, KIND_CODE, ViReal64, ZOR_TYPE_REAL64)        \
  ZOR_DEFINE_CALLBACK_SETTER(Kind, KIND_CODE, ViString, ZOR_TYPE_STRING)        \
  ZOR_DEFINE_CALLBACK_SETTER(Kind, KIND_CODE, ViAddr, ZOR_TYPE_ADDR)            \
  ZOR_DEFINE_CALLBACK_SETTER(Kind, KIND_CODE, ViSession, ZOR_TYPE_SESSION)      \
  ZOR_DEFINE_CALLBACK_SETTER(Kind, KIND_CODE, ViBoolean, ZOR_TYPE_BOOLEAN)

// The five expansions define 35 setters: read, write, check, coerce and compare for each of the
// seven types.
ZOR_DEFINE_CALLBACK_SETTERS(Read, ZOR_CALLBACK_READ)
ZOR_DEFINE_CALLBACK_SETTERS(Write, ZOR_CALLBACK_WRITE)
ZOR_DEFINE_CALLBACK_SETTERS(Check, ZOR_CALLBACK_CHECK)
ZOR_DEFINE_CALLBACK_SETTERS(Coerce, ZOR_CALLBACK_COERCE)
ZOR_DEFINE_CALLBACK_SETTERS(Compare, ZOR_CALLBACK_COMPARE)

#undef ZOR_DEFINE_CALLBACK_SETTERS
#undef ZOR_DEFINE_CALLBACK_SETTER

ZOR_EXPORT ViStatus Zor_SetAttrRangeTableCallback(ViSession vi, ViAttr attributeId,
                                                  ZorRangeTableCallback callback) {
  // Uses ZOR_TYPE_ANY, so a range-table callback can be set on an attribute of any type.
  return SetCallback(vi, attributeId, ZOR_TYPE_ANY, ZOR_CALLBACK_RANGE_TABLE, ToAnyCallback(callback));
}

ZOR_EXPORT ViStatus Zor_SetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 attributeType,
                                        ViInt32 callbackType, ViAddr callback) {
  // The generic setter takes the callback as a ViAddr and checks the attribute type only when
  // `attributeType` is not ZOR_TYPE_ANY.
  return SetCallback(vi, attributeId, attributeType, callbackType, reinterpret_cast<AnyCallback>(callback));
}

ZOR_EXPORT ViStatus Zor_GetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 attributeType,
                                        ViInt32 callbackType, ViAddr* callback) {
  // The null output is refused before the lookup. An unknown callback type leaves `*callback`
  // unchanged and still returns VI_SUCCESS.
  return WithAcquiredSession(vi, [&](SessionData& session) {
    if (callback == nullptr) return RefuseNullOutput(vi, NullOutput::kRecorded);
    SessionData* owner = &session;
    AttributeRecord* record = nullptr;
    const ViStatus status = FindTypedAttribute(owner, attributeId, attributeType, &record);
    if (status < VI_SUCCESS) return RecordError(vi, status);
    if (callbackType == ZOR_CALLBACK_RANGE_TABLE) {
      *callback = reinterpret_cast<ViAddr>(record->rangeTableCallback);
    } else if (AnyCallback* slot = record->CallbackSlot(callbackType)) {
      *callback = reinterpret_cast<ViAddr>(*slot);
    }
    return VI_SUCCESS;
  });
}

// ---- Comparison precision ----

ZOR_EXPORT ViStatus Zor_SetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32 comparePrecision) {
  // The precision is resolved before the lookup; a refused precision was already recorded by
  // ResolveComparePrecision, so it is returned without recording it again.
  return WithAcquiredSession(vi, [&](SessionData& session) {
    ViInt32 precision = kDefaultComparePrecision;
    const ViStatus resolved = ResolveComparePrecision(vi, comparePrecision, &precision);
    if (resolved < VI_SUCCESS) return resolved;
    SessionData* owner = &session;
    AttributeRecord* record = nullptr;
    const ViStatus status = FindAttribute(owner, attributeId, &record);
    if (status < VI_SUCCESS) return RecordError(vi, status);
    // Any attribute type stores the precision; only a ViReal64 record without a compare callback
    // gets the default one, so a compare callback set earlier is kept.
    record->comparePrecision = precision;
    if (record->type == ZOR_TYPE_REAL64 && record->compareCallback == nullptr) {
      record->compareCallback = ToAnyCallback(&Zor_DefaultCompareCallbackViReal64);
    }
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_GetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32* comparePrecision) {
  // Asked by the default compare callback about the attribute the pipeline is comparing.
  const PipelineContext* context = CurrentPipelineContext();
  // Answers from the running pipeline without a lookup when it is comparing this very attribute of
  // this session. A null output skips this path and is refused by ReadAttribute.
  if (context != nullptr && comparePrecision != nullptr && context->Matches(vi, attributeId)) {
    *comparePrecision = context->record->comparePrecision;
    return VI_SUCCESS;
  }
  return ReadAttribute(vi, attributeId, comparePrecision != nullptr, [&](AttributeRecord& record) {
    *comparePrecision = record.comparePrecision;
    return VI_SUCCESS;
  });
}

// ---- Enumeration and description ----

ZOR_EXPORT ViStatus Zor_GetNumAttributes(ViSession vi, ViInt32* numAttributes) {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    if (numAttributes == nullptr) return RefuseNullOutput(vi, NullOutput::kRecorded);
    *numAttributes = session.attributes.count();
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_GetNthAttribute(ViSession vi, ViInt32 index, ViAttr* attributeId) {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    if (attributeId == nullptr) return RefuseNullOutput(vi, NullOutput::kRecorded);
    // Positions are 1-based and follow ascending id order. An index past the end is not an error:
    // with 3 attributes, index 4 yields (ViAttr)-1.
    if (index < 1) return RecordError(vi, ZOR_ERROR_INDEX_ONE_BASED);
    const auto& attributes = session.attributes;
    *attributeId = index > attributes.count() ? static_cast<ViAttr>(-1) : attributes[index]->id;
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_GetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32* flags) {
  return ReadAttribute(vi, attributeId, flags != nullptr, [&](AttributeRecord& record) {
    *flags = record.flags;
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_SetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32 flags) {
  // The lookup runs before the flag check, so an unknown id is reported ahead of conflicting
  // flags.
  return WithAttribute(vi, attributeId, [&](AttributeRecord& record) -> ViStatus {
    if (HasConflictingCacheFlags(flags)) {
      return RecordError(vi, ZOR_ERROR_INVALID_PARAMETER, kConflictingCacheFlags, Zor_ParamPositionError(3));
    }
    // Whether a whole-session invalidation passes an instance over depends on the
    // not-supported mark: bring the bits up to date under the old mark first.
    for (auto& instance : record.instances) {
      if (instance) SetState(*instance, StateOf(*instance));
    }
    // ZOR_VAL_CHANNEL_BASED keeps the record's old value: flags 0 on a channel-based record leave
    // it channel-based, and the bit passed in cannot turn it on.
    record.flags = (flags & ~ZOR_VAL_CHANNEL_BASED) | (record.flags & ZOR_VAL_CHANNEL_BASED);
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_GetAttributeType(ViSession vi, ViAttr attributeId, ViInt32* attributeType) {
  return ReadAttribute(vi, attributeId, attributeType != nullptr, [&](AttributeRecord& record) {
    *attributeType = record.type;
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_GetAttributeName(ViSession vi, ViAttr attributeId, ViChar buffer[], ViInt32 bufferSize) {
  // The name is copied into the caller's buffer of `bufferSize` by CopyBounded.
  return ReadAttribute(vi, attributeId, buffer != nullptr, [&](AttributeRecord& record) {
    text::CopyBounded(record.name.c_str(), buffer, bufferSize);  // a cut name is not reported
    return VI_SUCCESS;
  });
}

// ---- Availability ----

ZOR_EXPORT ViStatus Zor_ValidateAttribute(ViSession vi, ViAttr attributeId, ViInt32 attributeType) {
  // Unlike Zor_AttributeIsAvailable this checks the type, and it records every failure, the
  // not-supported mark included.
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    SessionData* owner = &session;
    AttributeRecord* record = nullptr;
    ViStatus status = FindTypedAttribute(owner, attributeId, attributeType, &record);
    if (status >= VI_SUCCESS && (record->flags & ZOR_VAL_NOT_SUPPORTED) != 0) {
      status = ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED;
    }
    return status < VI_SUCCESS ? RecordError(vi, status) : VI_SUCCESS;
  });
}

ZOR_EXPORT ViBoolean Zor_AttributeIsAvailable(ViSession vi, ViAttr attributeId) {
  // Returns true only when the id is found in the session or along its links and is not marked not
  // supported; the type is not checked, and any failing status gives false.
  return ProbeKeepingThreadError([&] {
    // A probe: a failure is only the answer, never recorded.
    const ViStatus available =
        WithAcquiredSession<OutOfMemory::kReturned, ReturnNotAcquired>(vi, [&](SessionData& session) {
      SessionData* owner = &session;
      AttributeRecord* record = nullptr;
      const ViStatus found = FindAttribute(owner, attributeId, &record);
      if (found < VI_SUCCESS) return found;
      return (record->flags & ZOR_VAL_NOT_SUPPORTED) == 0 ? VI_SUCCESS : ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED;
    });
    return available >= VI_SUCCESS;
  });
}

}  // extern "C"
