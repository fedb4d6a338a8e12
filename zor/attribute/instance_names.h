// How a session finds a repeated capability's table and an instance's position in it: the
// first steps of resolving the instance an attribute call names. Run with the session acquired.
#pragma once

#include "repcap/base/repcap_table.h"
#include "zor/types.h"

namespace zor {

struct SessionData;

// Finds the table named `name`, following specific-driver links: when `*session` has a linked
// specific session, the search moves there (and on along its own link) and `*session` is
// replaced by the session that holds the table. Gives 0xBFFA6003 when there is no table, a
// link names no live session, or the links form a cycle.
ViStatus FindRepCapTable(SessionData*& session, const char* name, RepCapTable** table);

// The position of instance `name` in `table`, after virtual names are resolved: NULL or empty
// gives 1, an unknown name 0xBFFA0020.
ViStatus RepCapNameToPosition(const SessionData& session, const RepCapTable& table,
                              const char* name, ViInt32* position);

}  // namespace zor
