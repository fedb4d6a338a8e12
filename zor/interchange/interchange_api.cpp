// Exported interchange-warning functions: logging warnings, reading them back newest first as
// sentences, clearing them, the per-attribute check methods and the dispatch of class checks.

#include <cstdint>
#include <vector>

#include "common/text.h"
#include "session/error_recording.h"
#include "session/export_guard.h"
#include "attribute/invalidation.h"
#include "session/session.h"
#include "interchange/interchange_warnings.h"
#include "zor/attribute_ids.h"
#include "zor/attributes.h"
#include "zor/interchange.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

constexpr const char* kClassListText =
    "Interchangeability checking is valid only for the ZorDCPwr, ZorDmm, ZorFgen, ZorScope, and ZorSwtch classes.";

// The common shell of the two log functions: their failures are only returned.
ViStatus Log(ViSession vi, const WarningEntry& entry, const char* repCapName, ViAttr attributeId) {
  return WithAcquiredSession<OutOfMemory::kReturned, ReturnNotAcquired>(vi, [&](SessionData& session) {
    const ViStatus status = LogWarning(session, entry, repCapName, attributeId);
    return status > VI_SUCCESS ? VI_SUCCESS : status;
  });
}

// Every attribute of the session itself, in order. The ids are taken first: a user callback
// may add or delete attributes while the walk runs.
ViStatus CheckAllAttributes(SessionData& session, ViInt32 functionId) {
  std::vector<ViAttr> ids;
  ids.reserve(session.attributeIds.size());
  for (ViAttr id : session.attributeIds) ids.push_back(id);
  ViStatus kept = VI_SUCCESS;
  for (ViAttr id : ids) {
    AttributeRecord* record = FindOwnAttribute(session, id);
    if (record == nullptr) continue;
    if (KeepFirstWarning(&kept, CheckAttributeInstances(session, *record, functionId))) break;
  }
  return kept;
}

// The attributes a table names, up to its end row; their texts are not read.
ViStatus CheckListedAttributes(SessionData& session, const StringValueEntry* list, ViInt32 functionId) {
  ViStatus kept = VI_SUCCESS;
  for (const StringValueEntry* row = list; row->string != nullptr; ++row) {
    SessionData* owner = &session;
    AttributeRecord* record = nullptr;
    if (KeepFirstWarning(&kept, FindAttribute(owner, static_cast<ViAttr>(row->value), &record))) break;
    if (KeepFirstWarning(&kept, CheckAttributeInstances(session, *record, functionId))) break;
  }
  return kept;
}

}  // namespace
}  // namespace zor

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_LogInterchangeWarning(ViSession vi, ViInt32 kind, ViInt32 functionId,
                                              ViConstString repCapName, ViAttr attributeId,
                                              ViConstString text) {
  return Log(vi, WarningEntry{kind, functionId, nullptr, text}, repCapName, attributeId);
}

ZOR_EXPORT ViStatus Zor_LogInterchangeWarning2(ViSession vi, ViInt32 kind, ViConstString functionName,
                                               ViConstString repCapName, ViAttr attributeId,
                                               ViConstString text) {
  return Log(vi, WarningEntry{kind, -1, functionName, text}, repCapName, attributeId);
}

ZOR_EXPORT ViStatus Zor_GetNextInterchangeCheckString(ViSession vi, ViInt32 bufferSize, ViChar buffer[]) {
  return WithAcquiredSession<OutOfMemory::kReturned>(vi, [&](SessionData& session) {
    if (buffer == nullptr && bufferSize != 0) return RefuseNullOutput(vi, NullOutput::kRecorded);
    auto& warnings = session.interchangeWarnings;
    if (warnings.empty()) {
      if (bufferSize == 0) return 1;  // the size of the empty text
      buffer[0] = '\0';
      return VI_SUCCESS;
    }
    // The sentence is built before the warning is taken, so that running out of memory loses
    // nothing; a warning whose attribute is gone is taken all the same, or it would block the
    // queue for good.
    WarningSentence sentence;
    const ViStatus status = DescribeWarning(session, warnings[warnings.count()], &sentence);
    if (bufferSize != 0) warnings.RemoveAt(warnings.count());
    if (status < VI_SUCCESS) return RecordError(vi, status);
    return text::CopyOutAnnounced(sentence.text.c_str(), sentence.text.size(), sentence.neededSize, bufferSize,
                                  buffer, ZOR_ERROR_INVALID_PARAMETER);
  });
}

ZOR_EXPORT ViStatus Zor_ClearInterchangeWarnings(ViSession vi) {
  return WithAcquiredSession<OutOfMemory::kRecorded>(vi, [](SessionData& session) {
    session.interchangeWarnings.Clear();  // the storage stays for the next warnings
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_ResetInterchangeCheck(ViSession vi) {
  return WithAcquiredSession<OutOfMemory::kRecorded>(vi, [](SessionData& session) {
    constexpr auto kUserMarks = static_cast<std::uint8_t>(kSetByUser | kEverSetByUser);
    for (auto& record : session.attributes) {
      if ((record->flags & ZOR_VAL_NOT_SUPPORTED) != 0) continue;
      for (auto& instance : record->instances) {
        if (instance) ClearState(*instance, kUserMarks);
      }
    }
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_SetInterchangeCheckMethod(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                  ViInt32 method) {
  return WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& session) {
    SessionData* owner = &session;
    AttributeRecord* record = nullptr;
    const ViStatus found = FindAttribute(owner, attributeId, &record);
    if (found < VI_SUCCESS) return RecordError(vi, found);
    AttributeInstance* instance = nullptr;
    const ViStatus resolved = ResolveInstance(*record, repCapName, &instance);
    if (resolved == ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP) return VI_SUCCESS;  // excluded: nothing to set
    if (resolved < VI_SUCCESS) return resolved;
    instance->interchangeCheckMethod = method;
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_InterchangeCheckAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                  ViInt32 method, ViInt32 functionId) {
  return WithAcquiredSession<OutOfMemory::kReturned, ReturnNotAcquired>(vi, [&](SessionData& session) {
    SessionData* owner = &session;
    AttributeRecord* record = nullptr;
    AttributeInstance* instance = nullptr;
    const ViStatus found = FindAttributeInstance(owner, attributeId, ZOR_TYPE_ANY, repCapName, &record, &instance);
    if (found < VI_SUCCESS) return RecordError(vi, found);
    const ViStatus status = CheckInstance(session, *record, *instance, functionId, method);
    return status > VI_SUCCESS ? VI_SUCCESS : status;
  });
}

ZOR_EXPORT ViStatus Zor_PerformInterchangeCheck(ViSession vi, const StringValueEntry attributeList[],
                                                ViInt32 functionId) {
  return WithAcquiredSession<OutOfMemory::kRecorded, ReturnNotAcquired>(vi, [&](SessionData& session) {
    // Reading the callback attribute proves the session can be checked; the get records its
    // own failure.
    ViAddr callback = nullptr;
    const ViStatus readable = Zor_GetAttributeViAddr(vi, nullptr, ZOR_ATTR_USER_INTERCHANGE_CHECK_CALLBACK, 0, &callback);
    if (readable < VI_SUCCESS) return readable;
    const ViStatus status = attributeList == nullptr
                                ? CheckAllAttributes(session, functionId)
                                : CheckListedAttributes(session, attributeList, functionId);
    if (status < VI_SUCCESS) return RecordError(vi, status);
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_PerformClassInterchangeCheck(ViSession vi, ViInt32 classType, ViConstString functionName) {
  // The class check's own status carries no finding and is not passed on.
  switch (classType) {
    case 1: ZorDCPwr_InterchangeCheck(vi, functionName); return VI_SUCCESS;
    case 2: ZorDmm_InterchangeCheck(vi, functionName); return VI_SUCCESS;
    case 3: ZorFgen_InterchangeCheck(vi, functionName); return VI_SUCCESS;
    case 4: ZorScope_InterchangeCheck(vi, functionName); return VI_SUCCESS;
    case 5: ZorSwtch_InterchangeCheck(vi, functionName); return VI_SUCCESS;
    default: return RecordError(vi, ZOR_ERROR_INVALID_PARAMETER, kClassListText);
  }
}

}  // extern "C"
