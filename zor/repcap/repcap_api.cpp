// The exported repeated-capability functions: building and growing a session's tables, turning
// the names users pass into canonical spellings and positions, and the "Channel" shorthands.
//
// Each exported function takes the session, runs the logic below and records its failures on
// the session. Running out of memory is recorded only when the table itself cannot be created;
// elsewhere the out-of-memory status is only returned.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "attribute/attribute.h"
#include "session/export_guard.h"
#include "session/session.h"
#include "common/text.h"
#include "session/error_recording.h"
#include "attribute/instance_names.h"
#include "repcap/base/repcap_table.h"
#include "zor/repcap.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

bool IsEmpty(const char* text) noexcept { return text == nullptr || *text == '\0'; }

// ---- Building ----

ViStatus BuildTable(ViSession vi, SessionData& session, const char* repCapName,
                    const char* repCapList) {
  if (IsEmpty(repCapName)) return RecordError(vi, ZOR_ERROR_REPCAP_NAME_EMPTY);
  // Only the session's own tables count: a linked specific session may have a table of the
  // same name without preventing this one.
  if (session.repCapTables.Find(repCapName) != nullptr) {
    return RecordError(vi, ZOR_ERROR_REPCAP_TABLE_EXISTS, repCapName);
  }
  std::unique_ptr<RepCapTable> table;
  try {
    table = std::make_unique<RepCapTable>();
  } catch (const std::bad_alloc&) {
    return RecordError(vi, VI_ERROR_ALLOC);
  }
  if (text::IsBlank(repCapList)) return RecordError(vi, ZOR_ERROR_NO_REPCAP_STRINGS);

  // From here on a bad_alloc leaves through WithAcquiredSession, which frees the unfinished
  // table and returns the out-of-memory status without recording it.
  ViStatus status = VI_SUCCESS;
  text::ForEachListItem(repCapList, [&](const std::string& name) {
    if (!IsValidRepCapName(name.c_str())) {
      status = RecordError(vi, ZOR_ERROR_INVALID_REPCAP_CHARACTERS, name.c_str());
      return false;
    }
    table->Add(name);
    return true;
  });
  if (status < VI_SUCCESS) return status;

  // The index keeps equal names in the order they were added, so neighbours that compare
  // equal are the duplicates; the first of such a pair names the failure.
  for (ViInt32 at = 1; at < table->index.count(); ++at) {
    const char* name = table->index[at]->name.c_str();
    if (text::EqualIgnoringCase(name, table->index[at + 1]->name.c_str())) {
      return RecordError(vi, ZOR_ERROR_DUPLICATE_REPCAP_NAME, name);
    }
  }
  session.repCapTables.Insert(repCapName, std::move(table));
  return VI_SUCCESS;
}

// ---- Adding ----

// Whether the names just added to `table` (known to the caller as `repCapName`) concern
// `record`: it is repeated over that very table, or over one of the same name ignoring case.
bool RepeatedOver(const AttributeRecord& record, const RepCapTable& table,
                  const char* repCapName) noexcept {
  if (record.repCapTable == nullptr) return false;
  if (record.repCapTable == &table) return true;
  return text::EqualIgnoringCase(record.repCapTable->name.c_str(), repCapName);
}

// Gives `record` an instance for the new `name`, at the place of the name's position. Only a
// place beyond the current instances is filled: a place that exists but is empty belongs to
// a name the attribute was restricted away from, and restriction is permanent. Places skipped
// while the attribute could not be extended stay empty, so that every instance keeps the
// place of its name. Throws std::bad_alloc.
void ExtendAttribute(const SessionData& session, AttributeRecord& record, const char* name) {
  ViInt32 position = 0;
  if (RepCapNameToPosition(session, *record.repCapTable, name, &position) != VI_SUCCESS) return;
  AttributeInstance* instance = nullptr;
  if (ResolveInstance(record, name, &instance) != ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP) return;
  if (position <= record.instances.count()) return;
  const char* tableName = record.repCapTable->NameAt(position);
  auto created = NewInstance(record, position, tableName != nullptr ? tableName : name);
  record.instances.Reserve(static_cast<std::size_t>(position));
  while (record.instances.count() < position - 1) record.instances.Append(nullptr);
  record.instances.Append(std::move(created));
}

// The attributes that may be repeated over a table found from `start`: those of every session
// on the way along the specific-driver links to `holder`, which holds the table.
std::vector<SessionData*> SessionsUpTo(SessionData* start, const SessionData* holder) {
  std::vector<SessionData*> sessions;
  WalkSessionLinks(*start, [&](SessionData& candidate) {
    sessions.push_back(&candidate);
    return &candidate == holder;
  });
  return sessions;
}

// The table of `repCapName` as seen from `*session`, which moves to the session that holds it;
// a failure is recorded with the name as elaboration.
ViStatus FindTableRecorded(ViSession vi, SessionData*& session, const char* repCapName, RepCapTable** table) {
  const ViStatus status = FindRepCapTable(session, repCapName, table);
  return status < VI_SUCCESS ? RecordError(vi, status, repCapName) : status;
}

ViStatus AddToTable(ViSession vi, SessionData& caller, const char* repCapName,
                    const char* repCapList) {
  SessionData* holder = &caller;
  RepCapTable* table = nullptr;
  ViStatus status = FindTableRecorded(vi, holder, repCapName, &table);
  if (status < VI_SUCCESS) return status;

  const ViInt32 before = table->count();
  try {
    text::ForEachListItem(repCapList, [&](const std::string& name) {
      if (table->FindIgnoringCase(name.c_str()) != nullptr) return true;
      if (!IsValidRepCapName(name.c_str())) {
        status = RecordError(vi, ZOR_ERROR_INVALID_REPCAP_CHARACTERS, name.c_str());
        return false;
      }
      table->Add(name);
      return true;
    });
  } catch (const std::bad_alloc&) {
    table->TruncateTo(before);
    return VI_ERROR_ALLOC;
  }
  if (status < VI_SUCCESS) {
    table->TruncateTo(before);
    return status;
  }
  if (!table->hasAttributes || table->count() == before) return VI_SUCCESS;

  // The names stay added even when memory runs out while the attributes are extended.
  for (SessionData* session : SessionsUpTo(&caller, holder)) {
    for (auto& record : session->attributes) {
      if (!RepeatedOver(*record, *table, repCapName)) continue;
      for (ViInt32 position = before + 1; position <= table->count(); ++position) {
        ExtendAttribute(*session, *record, table->NameAt(position));
      }
    }
  }
  return VI_SUCCESS;
}

// ---- Lookups ----

// Runs `lookup(session, table, &value)` on the table of `repCapName` as seen from `caller` and
// hands out the value, or its zero when the table is missing or the lookup fails (the lookup
// records its own failures).
template <typename T, typename Lookup>
ViStatus LookUpInTable(ViSession vi, SessionData& caller, const char* repCapName, T* out, Lookup lookup) {
  T value{};
  SessionData* session = &caller;
  RepCapTable* table = nullptr;
  ViStatus status = FindTableRecorded(vi, session, repCapName, &table);
  if (status >= VI_SUCCESS) {
    status = lookup(*session, *table, &value);
    if (status < VI_SUCCESS) value = T{};
  }
  if (out != nullptr) *out = value;
  return status;
}

ViStatus CoerceName(ViSession vi, SessionData& caller, const char* repCapName,
                    const char* instanceName, ViConstString* coercedName) {
  return LookUpInTable(vi, caller, repCapName, coercedName,
                       [&](SessionData& session, RepCapTable& table, ViConstString* result) {
    const char* physical = session.virtualNames.Resolve(instanceName);
    if (IsEmpty(physical)) {
      *result = physical;
    } else if (const RepCapEntry* entry = table.FindIgnoringCase(physical)) {
      *result = entry->name.c_str();
    } else {
      return RecordError(vi, ZOR_ERROR_UNKNOWN_REPCAP_NAME);
    }
    return VI_SUCCESS;
  });
}

ViStatus NthName(ViSession vi, SessionData& caller, const char* repCapName, ViInt32 index,
                 ViConstString* instanceNameOut) {
  return LookUpInTable(vi, caller, repCapName, instanceNameOut,
                       [&](SessionData&, RepCapTable& table, ViConstString* result) {
    if (index < 1) return RecordError(vi, ZOR_ERROR_INDEX_ONE_BASED);
    *result = table.NameAt(index);  // NULL beyond the last name
    return VI_SUCCESS;
  });
}

ViStatus NameIndex(ViSession vi, SessionData& caller, const char* repCapName,
                   const char* instanceName, ViInt32* index) {
  return LookUpInTable(vi, caller, repCapName, index,
                       [&](SessionData& session, RepCapTable& table, ViInt32* position) {
    const ViStatus status = RepCapNameToPosition(session, table, instanceName, position);
    return status < VI_SUCCESS ? RecordError(vi, status) : status;
  });
}

ViStatus AttributeRepCapName(ViSession vi, SessionData& caller, ViAttr attributeId,
                             ViConstString* repCapNameOut) {
  if (repCapNameOut == nullptr) return RefuseNullOutput(vi, NullOutput::kRecorded);
  *repCapNameOut = nullptr;
  SessionData* session = &caller;
  AttributeRecord* record = nullptr;
  const ViStatus status = FindAttribute(session, attributeId, &record);
  if (status < VI_SUCCESS) return RecordError(vi, status);
  // The table's own name: it stays valid while the session and the table live.
  *repCapNameOut = record->repCapTable != nullptr ? record->repCapTable->name.c_str() : nullptr;
  return VI_SUCCESS;
}

// The virtual name the user knows a channel by, or the channel's own spelling.
const char* UserNameOf(const VirtualNameMap& map, const char* physical) noexcept {
  const auto& pairs = map.pairs();
  const ViInt32 exact = pairs.BinarySearch(physical, [](const VirtualName& pair, const char* key) {
    return std::strcmp(pair.virtualName.c_str(), key);
  });
  if (exact != 0) return pairs[exact].virtualName.c_str();
  for (const VirtualName& pair : pairs) {
    if (text::EqualIgnoringCase(pair.physicalName.c_str(), physical)) {
      return pair.virtualName.c_str();
    }
  }
  return physical;
}

ViStatus UserChannelName(ViSession vi, SessionData& caller, const char* channelName,
                         ViConstString* userChannelName) {
  return LookUpInTable(vi, caller, kChannelRepCap, userChannelName,
                       [&](SessionData& session, RepCapTable& table, ViConstString* result) {
    if (IsEmpty(channelName)) {
      *result = channelName;
    } else if (const RepCapEntry* entry = table.FindIgnoringCase(channelName)) {
      *result = UserNameOf(session.virtualNames, entry->name.c_str());
    } else {
      return RecordError(vi, ZOR_ERROR_UNKNOWN_REPCAP_NAME);
    }
    return VI_SUCCESS;
  });
}

}  // namespace
}  // namespace zor

using zor::SessionData;
using zor::OutOfMemory;
using zor::WithAcquiredSession;

extern "C" ZOR_EXPORT ViStatus Zor_BuildRepCapTable(ViSession vi, ViConstString repCapName,
                                                    ViConstString repCapList) {
  return WithAcquiredSession<OutOfMemory::kReturned>(vi, [&](SessionData& s) {
    return zor::BuildTable(vi, s, repCapName, repCapList);
  });
}

extern "C" ZOR_EXPORT ViStatus Zor_AddToRepCapTable(ViSession vi, ViConstString repCapName,
                                                    ViConstString repCapList) {
  return WithAcquiredSession<OutOfMemory::kReturned>(vi, [&](SessionData& s) {
    return zor::AddToTable(vi, s, repCapName, repCapList);
  });
}

extern "C" ZOR_EXPORT ViStatus Zor_CoerceRepCapName(ViSession vi, ViConstString repCapName,
                                                    ViConstString instanceName,
                                                    ViConstString* coercedName) {
  return WithAcquiredSession<OutOfMemory::kReturned>(vi, [&](SessionData& s) {
    return zor::CoerceName(vi, s, repCapName, instanceName, coercedName);
  });
}

extern "C" ZOR_EXPORT ViStatus Zor_GetNthRepCapName(ViSession vi, ViConstString repCapName,
                                                    ViInt32 index,
                                                    ViConstString* instanceNameOut) {
  return WithAcquiredSession<OutOfMemory::kReturned>(vi, [&](SessionData& s) {
    return zor::NthName(vi, s, repCapName, index, instanceNameOut);
  });
}

extern "C" ZOR_EXPORT ViStatus Zor_GetRepCapIndex(ViSession vi, ViConstString repCapName,
                                                  ViConstString instanceName, ViInt32* index) {
  return WithAcquiredSession<OutOfMemory::kReturned>(vi, [&](SessionData& s) {
    return zor::NameIndex(vi, s, repCapName, instanceName, index);
  });
}

extern "C" ZOR_EXPORT ViStatus Zor_GetAttributeRepCapName(ViSession vi, ViAttr attributeId,
                                                          ViConstString* repCapNameOut) {
  return WithAcquiredSession<OutOfMemory::kReturned>(vi, [&](SessionData& s) {
    return zor::AttributeRepCapName(vi, s, attributeId, repCapNameOut);
  });
}

extern "C" ZOR_EXPORT ViStatus Zor_BuildChannelTable(ViSession vi, ViConstString channelList,
                                                     ViInt32 /*reserved1*/,
                                                     ViInt32 /*reserved2*/) {
  return Zor_BuildRepCapTable(vi, zor::kChannelRepCap, channelList);
}

extern "C" ZOR_EXPORT ViStatus Zor_AddToChannelTable(ViSession vi, ViConstString channelList) {
  return Zor_AddToRepCapTable(vi, zor::kChannelRepCap, channelList);
}

extern "C" ZOR_EXPORT ViStatus Zor_CoerceChannelName(ViSession vi, ViConstString channelName,
                                                     ViConstString* coercedName) {
  return Zor_CoerceRepCapName(vi, zor::kChannelRepCap, channelName, coercedName);
}

extern "C" ZOR_EXPORT ViStatus Zor_GetNthChannelString(ViSession vi, ViInt32 index,
                                                       ViConstString* channelNameOut) {
  return Zor_GetNthRepCapName(vi, zor::kChannelRepCap, index, channelNameOut);
}

extern "C" ZOR_EXPORT ViStatus Zor_GetChannelIndex(ViSession vi, ViConstString channelName,
                                                   ViInt32* index) {
  return Zor_GetRepCapIndex(vi, zor::kChannelRepCap, channelName, index);
}

extern "C" ZOR_EXPORT ViStatus Zor_GetUserChannelName(ViSession vi, ViConstString channelName,
                                                      ViConstString* userChannelName) {
  return WithAcquiredSession<OutOfMemory::kReturned>(vi, [&](SessionData& s) {
    return zor::UserChannelName(vi, s, channelName, userChannelName);
  });
}
