/*
 * Resolves a repeated-capability instance in two steps. FindRepCapTable walks the session links to
 * the last session reached and takes the named table there, then RepCapNameToPosition maps the
 * instance name through that session's virtual names to its position in the table.
 */
#include "attribute/instance_names.h"

#include "session/session.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {

ViStatus FindRepCapTable(SessionData*& session, const char* name, RepCapTable** table) {
  *table = nullptr;
  // Tables live in the session at the end of the chain of specific-driver links.
  SessionData* current = session;
  // current is overwritten at each session the walk visits, so it ends as the last one reached.
  const LinkWalkEnd end = WalkSessionLinks(*session, [&](SessionData& candidate) {
    current = &candidate;
    return false;
  });
  if (end == LinkWalkEnd::kDeadLink) return ZOR_ERROR_REPCAP_NOT_DEFINED;
  RepCapTable* found = current->repCapTables.Find(name);
  if (found == nullptr) return ZOR_ERROR_REPCAP_NOT_DEFINED;
  // The caller's session pointer changes only on success; every failure leaves it as it was.
  session = current;
  *table = found;
  return VI_SUCCESS;
}

ViStatus RepCapNameToPosition(const SessionData& session, const RepCapTable& table,
                              const char* name, ViInt32* position) {
  const char* physical = session.virtualNames.Resolve(name);
  if (physical == nullptr || *physical == '\0') {
    *position = 1;
    return VI_SUCCESS;
  }
  const RepCapEntry* entry = table.FindIgnoringCase(physical);
  if (entry == nullptr) return ZOR_ERROR_UNKNOWN_REPCAP_NAME;
  *position = entry->position;
  return VI_SUCCESS;
}

}  // namespace zor
