// Exported invalidation functions: the invalidation lists (which caches a write of an attribute
// makes untrustworthy), explicit invalidation, and the per-instance cache queries.
#include "attribute/invalidation.h"

#include <cstdlib>
#include <new>

#include "attribute/attribute_errors.h"
#include "attribute/attribute.h"
#include "session/export_guard.h"
#include "session/session.h"
#include "common/text.h"
#include "session/error_recording.h"
#include "zor/attributes.h"
#include "zor/errors.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

constexpr const char* kSelfInvalidation = "An attribute cannot invalidate itself";

// The attributes `attributeId` and `attributeToInvalidate` of the acquired session, looked up
// in that order; a link followed by the first lookup is where the second one starts.
ViStatus FindPair(SessionData& acquired, ViAttr attributeId, ViAttr attributeToInvalidate,
                  AttributeRecord** owner, AttributeRecord** target) {
  SessionData* session = &acquired;
  ViStatus status = FindAttribute(session, attributeId, owner);
  if (status < VI_SUCCESS) return status;
  status = FindAttribute(session, attributeToInvalidate, target);
  if (status < VI_SUCCESS) return status;
  // A list entry is a plain pointer that only its own session prunes when the target goes
  // away; a target living in another (linked) session could outlive the entry's validity.
  if ((*owner)->session != (*target)->session) return ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN;
  return VI_SUCCESS;
}

// The state bit `bit` of one instance; any failure answers VI_FALSE and leaves the failure on
// the calling thread only, so that a driver's probe does not disturb the session's record.
ViBoolean StateBit(ViSession vi, const char* repCapName, ViAttr attributeId, std::uint8_t bit) noexcept {
  ViBoolean answer = VI_FALSE;
  const ViStatus status = WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& session) {
    return WithAttributeInstance(session, attributeId, ZOR_TYPE_ANY, repCapName,
                                 [&](SessionData&, AttributeRecord&, AttributeInstance& instance) {
                                   answer = HasState(instance, bit) ? VI_TRUE : VI_FALSE;
                                   return VI_SUCCESS;
                                 });
  });
  if (status < VI_SUCCESS) {
    RecordError(vi, status);
    Zor_ClearErrorInfo(vi);
    return VI_FALSE;
  }
  return answer;
}

}  // namespace

}  // namespace zor

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_AddAttributeInvalidation(ViSession vi, ViAttr attributeId,
                                                 ViAttr attributeToInvalidate, ViBoolean allInstances) {
  return WithAcquiredSession(vi, [&](SessionData& session) {
    if (attributeId == attributeToInvalidate) {
      return RecordError(vi, ZOR_ERROR_INVALID_VALUE, kSelfInvalidation);
    }
    AttributeRecord* owner = nullptr;
    AttributeRecord* target = nullptr;
    const ViStatus status = FindPair(session, attributeId, attributeToInvalidate, &owner, &target);
    if (status < VI_SUCCESS) return RecordError(vi, status);
    if (!owner->invalidations) owner->invalidations = std::make_unique<OrderedArray<Invalidation>>();
    // The first entry for a target stays, flag included.
    if (FindTarget(*owner->invalidations, target) == 0) {
      owner->invalidations->Append({target, allInstances != VI_FALSE});
    }
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_DeleteAttributeInvalidation(ViSession vi, ViAttr attributeId,
                                                    ViAttr attributeToInvalidate) {
  return WithAcquiredSession(vi, [&](SessionData& session) {
    AttributeRecord* owner = nullptr;
    AttributeRecord* target = nullptr;
    const ViStatus status = FindPair(session, attributeId, attributeToInvalidate, &owner, &target);
    if (status < VI_SUCCESS) return RecordError(vi, status);
    if (owner->invalidations) {
      const ViInt32 at = FindTarget(*owner->invalidations, target);
      if (at != 0) owner->invalidations->RemoveAt(at);
    }
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_GetInvalidationList(ViSession vi, ViAttr attributeId,
                                            InvalidationEntry** invalidationList, ViInt32* numEntries) {
  if (invalidationList != nullptr) *invalidationList = nullptr;
  if (numEntries != nullptr) *numEntries = 0;
  return WithAcquiredSession(vi, [&](SessionData& acquired) {
    SessionData* session = &acquired;
    AttributeRecord* record = nullptr;
    const ViStatus status = FindAttribute(session, attributeId, &record);
    if (status < VI_SUCCESS) return RecordError(vi, status);
    const ViInt32 count = record->invalidations ? record->invalidations->count() : 0;
    if (invalidationList != nullptr) {
      // malloc, not new: the caller hands the array back through a C function.
      auto* entries = static_cast<InvalidationEntry*>(
          std::malloc(sizeof(InvalidationEntry) * static_cast<std::size_t>(count + 1)));
      if (entries == nullptr) return RecordError(vi, VI_ERROR_ALLOC);
      for (ViInt32 i = 1; i <= count; ++i) {
        const Invalidation& entry = (*record->invalidations)[i];
        entries[i - 1].attributeId = entry.attribute->id;
        entries[i - 1].allInstances = entry.allInstances ? VI_TRUE : VI_FALSE;
      }
      entries[count].attributeId = static_cast<ViAttr>(-1);
      entries[count].allInstances = VI_FALSE;
      *invalidationList = entries;
    }
    if (numEntries != nullptr) *numEntries = count;
    return VI_SUCCESS;
  });
}

ZOR_EXPORT void Zor_DisposeInvalidationList(InvalidationEntry* invalidationList) {
  std::free(invalidationList);
}

ZOR_EXPORT ViStatus Zor_InvalidateAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId) {
  const ViStatus status = WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& acquired) {
    SessionData* session = &acquired;
    AttributeRecord* record = nullptr;
    ViStatus found = FindAttribute(session, attributeId, &record);
    if (found < VI_SUCCESS) return found;
    if (repCapName != nullptr && text::EqualIgnoringCase(repCapName, ZOR_ALL_CHANNELS)) {
      return InvalidateAttributeInstances(*record);
    }
    AttributeInstance* instance = nullptr;
    found = ResolveInstance(*record, repCapName, &instance);
    if (found < VI_SUCCESS) return found;
    InvalidateInstance(*instance);
    return VI_SUCCESS;
  });
  return status < VI_SUCCESS ? RecordAttributeFailure(vi, status, attributeId, repCapName, ZOR_VAL_USER_CALL) : status;
}

ZOR_EXPORT ViStatus Zor_InvalidateAllAttributes(ViSession vi) {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    return InvalidateSessionAttributes(session);
  });
}

ZOR_EXPORT ViStatus Zor_AttributeIsCached(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                          ViBoolean* isCached) {
  const ViStatus status = WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& acquired) {
    if (isCached == nullptr) return RefuseNullOutput(vi, NullOutput::kNotRecorded);  // recorded below, with the attribute
    *isCached = VI_FALSE;
    return WithAttributeInstance(acquired, attributeId, ZOR_TYPE_ANY, repCapName,
                                 [&](SessionData&, AttributeRecord& record, AttributeInstance& instance) {
                                   // The session's cache switch is not consulted: the answer is
                                   // about the instance's own cache.
                                   *isCached = CacheTrusted(record, instance, true) ? VI_TRUE : VI_FALSE;
                                   return VI_SUCCESS;
                                 });
  });
  return status < VI_SUCCESS ? RecordAttributeFailure(vi, status, attributeId, repCapName, ZOR_VAL_USER_CALL) : status;
}

ZOR_EXPORT ViBoolean Zor_AttributeWasSetByUser(ViSession vi, ViConstString repCapName, ViAttr attributeId) {
  return StateBit(vi, repCapName, attributeId, kSetByUser);
}

ZOR_EXPORT ViBoolean Zor_AttributeEverSetByUser(ViSession vi, ViConstString repCapName, ViAttr attributeId) {
  return StateBit(vi, repCapName, attributeId, kEverSetByUser);
}

}  // extern "C"
