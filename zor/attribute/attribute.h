// The operations on attribute records (attribute/base/attribute_record.h): creating, inserting
// and deleting them, and the lookups every attribute operation starts with: FindAttribute (id
// to record, following specific-driver links) and ResolveInstance (record and instance name to
// instance).
//
// Everything here runs with the owning session acquired.
#pragma once

#include <memory>

#include "attribute/base/attribute_record.h"
#include "zor/types.h"

namespace zor {

struct SessionData;

// The precision `requested` stands for (0: the default) in `*digits`; outside the range it is
// refused with 0xBFFA0010, recorded on `vi` with the allowed range as elaboration.
ViStatus ResolveComparePrecision(ViSession vi, ViInt32 requested, ViInt32* digits) noexcept;

// What a new record is made from.
struct AttributeDefinition {
  ViAttr id = 0;
  const char* name = nullptr;
  ViInt32 type = 0;
  ViInt32 flags = 0;
  const char* repCapName = nullptr;  // NULL or empty: not repeated
  AnyCallback readCallback = nullptr;
  AnyCallback writeCallback = nullptr;
  RangeTablePtr rangeTable = nullptr;
  const Value* defaultValue = nullptr;  // of `type`; NULL means zero / empty text
};

// Builds a record for `session` (not inserted). Fails with 0xBFFA0014 (type), the range-table
// validation status, 0xBFFA6003 (no such repeated capability) or 0xBFFF003C.
ViStatus CreateAttributeRecord(SessionData& session, const AttributeDefinition& definition,
                               std::unique_ptr<AttributeRecord>* record);

// Inserts `record` into its session in id order, replacing (and freeing) a record of the same
// id. Throws std::bad_alloc when the array cannot grow (the record is then not inserted).
void InsertAttributeRecord(SessionData& session, std::unique_ptr<AttributeRecord> record);

// Removes and frees the record of `id` from the session's own attributes; false when absent.
bool DeleteAttributeRecord(SessionData& session, ViAttr id) noexcept;

// The session's own record of `id`, or nullptr (no link followed).
AttributeRecord* FindOwnAttribute(const SessionData& session, ViAttr id) noexcept;

// The record of `id` in `*session` or, following specific-driver links, in a linked session
// (which then replaces `*session`; when nothing is found, the last session searched does).
// Gives 0xBFFA000C, or 0xBFFA004D for ids only class-driver sessions define.
ViStatus FindAttribute(SessionData*& session, ViAttr id, AttributeRecord** record);

// As FindAttribute, and 0xBFFA0015 when `type` is not ZOR_TYPE_ANY and differs.
ViStatus FindTypedAttribute(SessionData*& session, ViAttr id, ViInt32 type,
                            AttributeRecord** record);

// The record of `id` (type-checked unless `type` is ZOR_TYPE_ANY) and the instance that
// `repCapName` selects: the first steps of every operation on one attribute instance.
ViStatus FindAttributeInstance(SessionData*& session, ViAttr id, ViInt32 type,
                               const char* repCapName, AttributeRecord** record,
                               AttributeInstance** instance);

// FindAttributeInstance from `start`, then `use(session, record, instance)`, where `session`
// owns the attribute (`start` or a session along its links). The lookup's failure, or what
// `use` returns.
template <typename Use>
ViStatus WithAttributeInstance(SessionData& start, ViAttr id, ViInt32 type, const char* repCapName, Use use) {
  SessionData* session = &start;
  AttributeRecord* record = nullptr;
  AttributeInstance* instance = nullptr;
  const ViStatus status = FindAttributeInstance(session, id, type, repCapName, &record, &instance);
  if (status < VI_SUCCESS) return status;
  return use(*session, *record, *instance);
}

// The instance of `record` that `repCapName` selects.
ViStatus ResolveInstance(const AttributeRecord& record, const char* repCapName,
                         AttributeInstance** instance);

// A new instance of `record` at place `index`, starting from the default value.
std::unique_ptr<AttributeInstance> NewInstance(AttributeRecord& record, ViInt32 index,
                                               const char* repCapName);

// Frees `record`, first removing it from the invalidation lists of its session's attributes.
void FreeAttribute(std::unique_ptr<AttributeRecord> record) noexcept;

}  // namespace zor
