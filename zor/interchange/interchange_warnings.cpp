/*
 * Builds interchange warnings, stores them in a session's queue, and turns a stored warning back
 * into its sentence. LogWarning and the check routines fill a WarningEntry, and Append copies it
 * into a fixed-size InterchangeWarning record in the queue. DescribeWarning later finds the
 * attribute again by id to get its current name and instance name, so an attribute removed in
 * between makes it fail. CheckAttributeInstances runs each instance's own check method and rereads
 * the record between instances, because a user callback can change the attributes while the loop
 * runs.
 */
#include "interchange/interchange_warnings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "attribute/attribute_errors.h"
#include "common/text.h"
#include "session/error_recording.h"
#include "attribute/invalidation.h"
#include "attribute/instance_names.h"
#include "repcap/base/repcap_table.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

constexpr const char* kNotSupportedText = "The specific driver does not support the attribute.";
constexpr const char* kNeverSetText = "The application never set the attribute.";
constexpr const char* kInvalidatedText =
    "The value the application set became invalid as a result of calling another instrument driver operation.";

// Copies `text` into a fixed field, cut to the field's size; NULL gives the empty text.
template <std::size_t N>
void CopyField(const char* text, char (&field)[N]) noexcept {
  // The field size is passed as the limit, so the copy never runs past the array.
  text::CopyBounded(text != nullptr ? text : "", field, static_cast<std::int32_t>(N));
}

void Append(SessionData& session, const WarningEntry& entry, ViInt32 position, bool hasAttribute,
            ViAttr attributeId) {
  InterchangeWarning warning;
  warning.kind = entry.kind;
  warning.functionId = entry.functionId;
  warning.instanceIndex = position;
  warning.hasAttribute = hasAttribute;
  // An id is stored only together with hasAttribute, so a warning about no attribute always
  // carries 0.
  warning.attributeId = hasAttribute ? attributeId : 0;
  CopyField(entry.text, warning.text);
  CopyField(entry.functionName, warning.functionName);
  session.interchangeWarnings.Append(warning);
}

// The name at `functionId` (from 0) in the session's driver binding, or the empty text.
std::string BoundFunctionName(const SessionData& session, ViInt32 functionId) {
  if (!session.driverBinding || functionId < 0) return {};
  const auto& names = session.driverBinding->names;
  if (functionId >= names.count()) return {};
  // The names table is read from index 1 while ids count from 0, so id 0 reads names[1]; an id
  // equal to count() or more gives the empty text.
  return names[functionId + 1];
}

// The sentence of `kind` for attribute name `a` on instance name `on` (empty: none).
std::string KindSentence(ViInt32 kind, const std::string& a, const std::string& on) {
  // The instance part reads " on <name>", four characters more than the name, which matches the
  // instance + 4 that AnnouncedSize counts.
  const std::string where = on.empty() ? std::string() : " on " + on;
  switch (kind) {
    case ZOR_INTERCHANGE_WARN_NOT_USER_SPECIFIED:
      return "The " + a + " attribute" + where + " was not in a user-specified state. ";
    case ZOR_INTERCHANGE_WARN_READ_ONLY_SET:
      return "The class defines the " + a + " attribute as read-only. The application set the" +
             " attribute" + where + ". ";
    case ZOR_INTERCHANGE_WARN_NOT_CLASS_VALUE:
      return "The " + a + " attribute" + where + " was not set to a class-defined value. ";
    case ZOR_INTERCHANGE_WARN_EXTENSION_ERROR:
      return "The class driver applies values for extension groups that the application does not use. "
             "The class driver encountered an error setting the " +
             a + " attribute" + where + ". ";
    default:
      return {};
  }
}

// The needed size as announced ahead of the text: it counts an attribute part for every kind
// but 5, also for unknown kinds whose sentence has none.
ViInt32 AnnouncedSize(ViInt32 kind, std::size_t functionName, std::size_t text, std::size_t attribute,
                      std::size_t instance) {
  // For example, kind 5 with a function name of 4 characters and a text of 10 announces 34 + 4 +
  // 10 + 1 = 49, with no attribute or instance part.
  std::size_t needed = 34 + functionName + text + 1;
  if (kind != ZOR_INTERCHANGE_WARN_CUSTOM) {
    needed += attribute + 10;
    if (instance != 0) needed += instance + 4;
  }
  switch (kind) {
    case ZOR_INTERCHANGE_WARN_NOT_USER_SPECIFIED: needed += 40; break;
    case ZOR_INTERCHANGE_WARN_READ_ONLY_SET: needed += 72; break;
    case ZOR_INTERCHANGE_WARN_NOT_CLASS_VALUE: needed += 43; break;
    case ZOR_INTERCHANGE_WARN_EXTENSION_ERROR: needed += 140; break;
    default: break;
  }
  // Clamped so that very long names cannot overflow the 32-bit result.
  return static_cast<ViInt32>(std::min<std::size_t>(needed, INT32_MAX));
}

}  // namespace

ViStatus LogWarning(SessionData& session, const WarningEntry& entry, const char* repCapName,
                    ViAttr attributeId) {
  if (attributeId == kNoAttribute) {
    // A warning about no attribute has no instances, so any non-empty instance name is refused
    // rather than ignored.
    if (repCapName != nullptr && repCapName[0] != '\0') return ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED;
    Append(session, entry, 1, false, 0);
    return VI_SUCCESS;
  }
  // FindAttribute takes the owner by pointer because it follows links, so the record found may
  // belong to another session.
  SessionData* owner = &session;
  AttributeRecord* record = nullptr;
  const ViStatus found = FindAttribute(owner, attributeId, &record);
  if (found < VI_SUCCESS) return found;
  ViInt32 position = 1;
  if (record->repCapTable != nullptr) {
    // The instance name is resolved against the record's own session; the warning still goes into
    // the calling session's queue.
    const ViStatus named = RepCapNameToPosition(*record->session, *record->repCapTable, repCapName, &position);
    if (named < VI_SUCCESS) return named;
  }
  Append(session, entry, position, true, attributeId);
  return VI_SUCCESS;
}

ViStatus CheckInstance(SessionData& session, AttributeRecord& record, AttributeInstance& instance,
                       ViInt32 functionId, ViInt32 method) {
  WarningEntry entry;
  entry.functionId = functionId;
  switch (method) {
    case ZOR_INTERCHANGE_CHECK_USER_SPECIFIED:
      if (HasState(instance, kSetByUser)) return VI_SUCCESS;
      entry.kind = ZOR_INTERCHANGE_WARN_NOT_USER_SPECIFIED;
      // Unsupported wins first, then "ever set" gives the invalidated text, because the user's
      // value is no longer current; otherwise the user never set it.
      entry.text = (record.flags & ZOR_VAL_NOT_SUPPORTED) != 0 ? kNotSupportedText
                   : HasState(instance, kEverSetByUser)    ? kInvalidatedText
                                                               : kNeverSetText;
      Append(session, entry, instance.index, true, record.id);
      return VI_SUCCESS;
    case ZOR_INTERCHANGE_CHECK_NEVER_SET:
      // The warning is logged only when the user has ever set the value; an instance never set
      // passes silently.
      if (!HasState(instance, kEverSetByUser)) return VI_SUCCESS;
      entry.kind = ZOR_INTERCHANGE_WARN_READ_ONLY_SET;
      Append(session, entry, instance.index, true, record.id);
      return VI_SUCCESS;
    case ZOR_INTERCHANGE_CHECK_CALLBACK:
      if (session.userInterchangeCheckCallback == nullptr) return ZOR_ERROR_INVALID_PARAMETER;
      // The callback's status is returned unchanged, warning or error, and the callback may
      // re-enter the engine.
      return session.userInterchangeCheckCallback(session.handle, functionId, instance.repCapName, record.id);
    default:
      return VI_SUCCESS;
  }
}

ViStatus CheckAttributeInstances(SessionData& session, AttributeRecord& record, ViInt32 functionId) {
  SessionData& owner = *record.session;
  const ViAttr id = record.id;
  ViStatus kept = VI_SUCCESS;
  for (ViInt32 position = 1;; ++position) {
    // A user callback may have changed the attributes or their instances: look again before
    // each instance, and stop when the record is gone.
    if (FindOwnAttribute(owner, id) != &record || position > record.instances.count()) break;
    AttributeInstance* instance = record.instances[position].get();
    if (instance == nullptr) continue;  // restricted away
    // The loop ends as soon as KeepFirstWarning returns true; `kept` holds the status that is
    // returned.
    if (KeepFirstWarning(&kept, CheckInstance(session, record, *instance, functionId,
                                              instance->interchangeCheckMethod))) {
      break;
    }
  }
  return kept;
}

ViStatus DescribeWarning(SessionData& session, const InterchangeWarning& warning, WarningSentence* sentence) {
  std::string attributeName;
  std::string instanceName;
  if (warning.hasAttribute) {
    SessionData* owner = &session;
    AttributeRecord* record = nullptr;
    const ViStatus found = FindAttribute(owner, warning.attributeId, &record);
    if (found < VI_SUCCESS) return found;
    attributeName = record->name;
    if (record->repCapTable != nullptr) {
      const char* name = record->repCapTable->NameAt(warning.instanceIndex);
      if (name != nullptr) instanceName = name;
    }
  }
  const std::string functionName =
      warning.functionId != -1 ? BoundFunctionName(session, warning.functionId) : std::string(warning.functionName);
  sentence->text = "Interchange Warning in " + functionName + " function. " +
                   KindSentence(warning.kind, attributeName, instanceName) + warning.text;
  sentence->neededSize = AnnouncedSize(warning.kind, functionName.size(), std::strlen(warning.text),
                                       attributeName.size(), instanceName.size());
  return VI_SUCCESS;
}

}  // namespace zor
