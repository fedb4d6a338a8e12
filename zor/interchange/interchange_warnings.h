// Interchange warnings: logging a warning into a session's queue, the per-instance check
// methods that log them, and the sentence a warning reads as. Everything here runs with the
// session acquired; the exported shells are in interchange_api.cpp.
#pragma once

#include <string>

#include "attribute/attribute.h"
#include "interchange/base/interchange_records.h"
#include "session/session.h"
#include "zor/types.h"

namespace zor {

// What a warning is about and where it comes from, before it is put in the queue.
struct WarningEntry {
  ViInt32 kind = 0;
  ViInt32 functionId = -1;
  const char* functionName = nullptr;  // cut to the record's field; NULL: empty
  const char* text = nullptr;          // cut to 255 characters; NULL: empty
};

// Appends a warning about `attributeId` (kNoAttribute: about no attribute) on the instance
// `repCapName` names to the queue of `session`. The attribute is found following links; its
// instance name is translated into a position (NULL or empty: 1) and ignored for an attribute
// that is not repeated. A name without an attribute gives 0xBFFA0045, lookups their own
// status. Throws std::bad_alloc when the queue cannot grow.
ViStatus LogWarning(SessionData& session, const WarningEntry& entry, const char* repCapName,
                    ViAttr attributeId);

// Runs check `method` (ZOR_INTERCHANGE_CHECK_...) on one instance of `record`, logging into
// the queue of `session` (the acquired one). Method 3 calls the session's user callback,
// which may re-enter the engine. Throws std::bad_alloc.
ViStatus CheckInstance(SessionData& session, AttributeRecord& record, AttributeInstance& instance,
                       ViInt32 functionId, ViInt32 method);

// CheckInstance with each instance's own method, instance by instance (restricted places are
// passed over). The first error stops; otherwise the first warning. Throws std::bad_alloc.
ViStatus CheckAttributeInstances(SessionData& session, AttributeRecord& record, ViInt32 functionId);

// The sentence `warning` reads as, and the size announced as needed for it (for kinds 1 to 5
// the sentence's length + 1; other kinds also count an attribute part they do not contain).
struct WarningSentence {
  std::string text;
  ViInt32 neededSize = 0;
};
// Fails with the lookup's status when the warning's attribute is no longer found. Throws
// std::bad_alloc.
ViStatus DescribeWarning(SessionData& session, const InterchangeWarning& warning, WarningSentence* sentence);

}  // namespace zor
