/*
 * Builds, stores, looks up and frees the attribute records of a session. A session keeps two
 * parallel arrays, attributeIds and attributes, sorted by unsigned id and addressed by 1-based
 * position; BinarySearch returning 0 means the id is absent, and insert and delete always change
 * both arrays at the same position. A lookup searches the session's own records first, then walks
 * its specific-driver links, moving the caller's session pointer to where the search ended.
 * ResolveInstance then maps an optional repeated-capability name onto one of the record's
 * instances. Deleting a record clears the session's coercion cursor if it points at it, and drops
 * the record from invalidation lists before freeing it.
 */
#include "attribute/attribute.h"

#include <cstdio>
#include <new>

#include "session/error_recording.h"

#include "attribute/instance_names.h"
#include "attribute/invalidation.h"
#include "range/base/range_table.h"
#include "session/session.h"
#include "repcap/base/repcap_table.h"
#include "zor/attribute_ids.h"
#include "zor/range_tables.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

// Ids that only class-driver sessions define; asking a session without them says so.
bool IsClassDriverOnlyId(ViAttr id) noexcept {
  switch (id) {
    case ZOR_ATTR_SPY:
    case ZOR_ATTR_CLASS_DRIVER_PREFIX:
    case ZOR_ATTR_SPECIFIC_DRIVER_LOCATOR:
    case ZOR_ATTR_FUNCTION_CAPABILITIES:
    case ZOR_ATTR_CLASS_DRIVER_MAJOR_VERSION:
    case ZOR_ATTR_CLASS_DRIVER_MINOR_VERSION:
    case ZOR_ATTR_CLASS_DRIVER_VENDOR:
    case ZOR_ATTR_CLASS_DRIVER_DESCRIPTION:
    case ZOR_ATTR_CLASS_DRIVER_CLASS_SPEC_MAJOR_VERSION:
    case ZOR_ATTR_CLASS_DRIVER_CLASS_SPEC_MINOR_VERSION:
    case ZOR_ATTR_CLASS_DRIVER_REVISION:
      return true;
    default:
      return false;
  }
}

// Ids are searched as unsigned values, matching the order the array is kept in.
int CompareIds(ViAttr stored, ViAttr id) noexcept { return stored < id ? -1 : (stored > id ? 1 : 0); }

// Overwrites the check and coerce slots with the library defaults for the numeric types. ViBoolean
// gets only a default coerce callback. String, address and session records are left as they are.
void InstallDefaultCallbacks(AttributeRecord& record) noexcept {
  switch (record.type) {
    case ZOR_TYPE_INT32:
      record.checkCallback = ToAnyCallback(&Zor_DefaultCheckCallbackViInt32);
      record.coerceCallback = ToAnyCallback(&Zor_DefaultCoerceCallbackViInt32);
      break;
    case ZOR_TYPE_INT64:
      record.checkCallback = ToAnyCallback(&Zor_DefaultCheckCallbackViInt64);
      record.coerceCallback = ToAnyCallback(&Zor_DefaultCoerceCallbackViInt64);
      break;
    case ZOR_TYPE_REAL64:
      record.checkCallback = ToAnyCallback(&Zor_DefaultCheckCallbackViReal64);
      record.coerceCallback = ToAnyCallback(&Zor_DefaultCoerceCallbackViReal64);
      break;
    case ZOR_TYPE_BOOLEAN:
      record.coerceCallback = ToAnyCallback(&Zor_DefaultCoerceCallbackViBoolean);
      break;
    default:
      break;
  }
}

}  // namespace

// 0 is turned into kDefaultComparePrecision before the range check, so a request of 0 never fails
// as long as the default lies in range. On failure `*digits` is left untouched.
ViStatus ResolveComparePrecision(ViSession vi, ViInt32 requested, ViInt32* digits) noexcept {
  const ViInt32 resolved = requested == 0 ? kDefaultComparePrecision : requested;
  if (resolved < kMinComparePrecision || resolved > kMaxComparePrecision) {
    // 64 bytes hold the message with both bounds; snprintf cuts rather than overflows if the text
    // were longer.
    char elaboration[64];
    std::snprintf(elaboration, sizeof elaboration, "Comparison precision must be from %d to %d",
                  static_cast<int>(kMinComparePrecision), static_cast<int>(kMaxComparePrecision));
    return RecordError(vi, ZOR_ERROR_INVALID_VALUE, elaboration);
  }
  *digits = resolved;
  return VI_SUCCESS;
}

std::unique_ptr<AttributeInstance> NewInstance(AttributeRecord& record, ViInt32 index,
                                               const char* repCapName) {
  auto instance = std::make_unique<AttributeInstance>();
  // Each instance starts from the record's default, copied according to the record's type, so the
  // default must already be set when instances are made.
  instance->currentValue.Assign(record.defaultValue, record.type);
  instance->attribute = &record;
  instance->index = index;
  instance->repCapName = repCapName;
  return instance;
}

ViStatus CreateAttributeRecord(SessionData& session, const AttributeDefinition& definition,
                               std::unique_ptr<AttributeRecord>* out) {
  // Cleared first so that every failure path leaves `*out` empty.
  out->reset();
  // Type and range table are checked before anything is allocated, so these failures cost nothing
  // to undo.
  if (!IsStoredType(definition.type)) return ZOR_ERROR_INVALID_TYPE;
  ViStatus status = ValidateTable(definition.rangeTable);
  if (status < VI_SUCCESS) return status;
  try {
    auto record = std::make_unique<AttributeRecord>();
    record->session = &session;
    record->id = definition.id;
    record->flags = definition.flags;
    record->type = definition.type;
    record->name = definition.name != nullptr ? definition.name : "";
    // With no default given, a string record gets empty text and the other types keep the Value's
    // initial state.
    if (definition.defaultValue != nullptr) {
      record->defaultValue.Assign(*definition.defaultValue, definition.type);
    } else if (definition.type == ZOR_TYPE_STRING) {
      record->defaultValue.SetText("");
    }
    // A record without a repeated capability has exactly one instance; a repeated one has one
    // instance per name in its table.
    ViInt32 count = 1;
    if (definition.repCapName != nullptr && definition.repCapName[0] != '\0') {
      SessionData* owner = &session;
      RepCapTable* table = nullptr;
      status = FindRepCapTable(owner, definition.repCapName, &table);
      // Returning here destroys the partly built record, and the table's hasAttributes mark is not
      // touched.
      if (status < VI_SUCCESS) return status;
      record->repCapTable = table;
      count = table->count();
    }
    record->instances.Reserve(static_cast<std::size_t>(count));
    // Instances are numbered from 1 to match the table's positions: a table of 3 names yields
    // instances 1, 2 and 3 named by NameAt(1..3).
    for (ViInt32 i = 1; i <= count; ++i) {
      const char* name = record->repCapTable != nullptr ? record->repCapTable->NameAt(i) : nullptr;
      record->instances.Append(NewInstance(*record, i, name));
    }
    record->readCallback = definition.readCallback;
    record->writeCallback = definition.writeCallback;
    // Runs after the read and write callbacks are copied; the definition carries no check or
    // coerce callback, so the defaults are all those slots get here.
    InstallDefaultCallbacks(*record);
    record->rangeTable = definition.rangeTable;
    // Only a record that exists marks its table: a failed creation leaves the table as it was.
    if (record->repCapTable != nullptr) record->repCapTable->hasAttributes = true;
    *out = std::move(record);
    return VI_SUCCESS;
  } catch (const std::bad_alloc&) {
    return VI_ERROR_ALLOC;
  }
}

AttributeRecord* FindOwnAttribute(const SessionData& session, ViAttr id) noexcept {
  const ViInt32 at = session.attributeIds.BinarySearch(id, &CompareIds);
  // The position found in attributeIds is used directly in attributes, which relies on both arrays
  // staying aligned.
  return at == 0 ? nullptr : session.attributes[at].get();
}

void InsertAttributeRecord(SessionData& session, std::unique_ptr<AttributeRecord> record) {
  // Room first: once a record of the same id is gone, the inserts below must not fail.
  session.attributes.Reserve(session.attributes.size() + 1);
  session.attributeIds.Reserve(session.attributeIds.size() + 1);
  // The old record goes before the insert position is looked up, so the session never holds two
  // records of one id and the position is computed on the final array.
  DeleteAttributeRecord(session, record->id);
  ViInt32 insertAt = 1;
  // `insertAt` receives the position where the id belongs; the id and the record are both inserted
  // there to keep the arrays parallel.
  session.attributeIds.BinarySearch(record->id, &CompareIds, &insertAt);
  session.attributeIds.InsertAt(insertAt, record->id);
  session.attributes.InsertAt(insertAt, std::move(record));
}

bool DeleteAttributeRecord(SessionData& session, ViAttr id) noexcept {
  const ViInt32 at = session.attributeIds.BinarySearch(id, &CompareIds);
  if (at == 0) return false;
  session.attributeIds.RemoveAt(at);
  std::unique_ptr<AttributeRecord> removed = session.attributes.RemoveAt(at);
  // Without this the cursor would point at freed memory once the record is gone.
  if (session.coercionCursor == removed.get()) session.coercionCursor = nullptr;
  FreeAttribute(std::move(removed));
  return true;
}

namespace {

// The search along specific-driver links, once the session itself has no record of `id`. Kept
// out of line: the walk's bookkeeping would otherwise weigh on every lookup.
[[gnu::noinline]] ViStatus FindAttributeAlongLinks(SessionData*& session, ViAttr id,
                                                   AttributeRecord** record) {
  // `last` follows every session the walk visits, so after the walk it names either the session
  // that held the record or the end of the chain.
  SessionData* const start = session;
  SessionData* last = start;
  const LinkWalkEnd end = WalkSessionLinks(*start, [&](SessionData& candidate) {
    last = &candidate;
    // The caller has searched the starting session already.
    if (&candidate == start) return false;
    *record = FindOwnAttribute(candidate, id);
    return *record != nullptr;
  });
  // The search ends in the last session of the chain; an add places its new record there.
  session = last;
  // A dead link gives an unknown id even for class-driver-only ids; only a walk that reached the
  // chain end can report that a class session is needed.
  switch (end) {
    case LinkWalkEnd::kStopped: return VI_SUCCESS;
    case LinkWalkEnd::kDeadLink: return ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN;
    case LinkWalkEnd::kChainEnd: break;
  }
  return IsClassDriverOnlyId(id) ? ZOR_ERROR_NOT_CLASS_SESSION : ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN;
}

}  // namespace

ViStatus FindAttribute(SessionData*& session, ViAttr id, AttributeRecord** record) {
  *record = FindOwnAttribute(*session, id);
  if (*record != nullptr) return VI_SUCCESS;
  return FindAttributeAlongLinks(session, id, record);
}

ViStatus FindTypedAttribute(SessionData*& session, ViAttr id, ViInt32 type,
                            AttributeRecord** record) {
  const ViStatus status = FindAttribute(session, id, record);
  if (status < VI_SUCCESS) return status;
  // ZOR_TYPE_ANY skips the check. On a mismatch `session` may already have moved along the links
  // even though no record is returned.
  if (type != ZOR_TYPE_ANY && type != (*record)->type) {
    *record = nullptr;
    return ZOR_ERROR_TYPE_MISMATCH;
  }
  return VI_SUCCESS;
}

ViStatus FindAttributeInstance(SessionData*& session, ViAttr id, ViInt32 type,
                               const char* repCapName, AttributeRecord** record,
                               AttributeInstance** instance) {
  *instance = nullptr;
  const ViStatus status = FindTypedAttribute(session, id, type, record);
  return status < VI_SUCCESS ? status : ResolveInstance(**record, repCapName, instance);
}

ViStatus ResolveInstance(const AttributeRecord& record, const char* repCapName,
                         AttributeInstance** instance) {
  *instance = nullptr;
  // The not-supported mark is checked before any name handling, so it wins over every name error.
  if ((record.flags & ZOR_VAL_NOT_SUPPORTED) != 0) return ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED;
  const bool named = repCapName != nullptr && repCapName[0] != '\0';
  ViInt32 position = 1;
  if (record.repCapTable != nullptr) {
    if (named) {
      // The record's own session resolves the name, which may differ from the session the caller
      // started from.
      const ViStatus status = RepCapNameToPosition(*record.session, *record.repCapTable, repCapName, &position);
      if (status < VI_SUCCESS) return status;
      const auto* slot = record.instances.At(position);
      // At returns null for a position outside the array, and a slot may be empty; both mean the
      // name does not address an instance of this record.
      if (position < 1 || slot == nullptr || *slot == nullptr) {
        return ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP;
      }
      *instance = slot->get();
      return VI_SUCCESS;
    }
    // An unnamed request is allowed on a repeated record only when its table has a single name,
    // which then acts as instance 1.
    if (record.repCapTable->count() > 1) return ZOR_ERROR_REPCAP_NAME_REQUIRED;
  } else if (named) {
    return ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED;
  }
  const auto* slot = record.instances.At(1);
  if (slot == nullptr || *slot == nullptr) return ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP;
  *instance = slot->get();
  return VI_SUCCESS;
}

void FreeAttribute(std::unique_ptr<AttributeRecord> record) noexcept {
  // A null record is ignored; a record without a session has no invalidation lists to leave.
  if (!record) return;
  if (record->session != nullptr) RemoveInvalidationTarget(*record->session, *record);
  record.reset();
}

}  // namespace zor
