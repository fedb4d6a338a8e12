// The attribute tables of the five instrument classes with a built-in interchange check: each
// class's attribute ids and names, in stored order, ended by a row whose text is NULL. The
// checks use them only to name an attribute the specific driver does not know.
#pragma once

#include "zor/types.h"

namespace zor {

// The instrument classes, numbered as Zor_PerformClassInterchangeCheck takes them.
enum class InstrumentClass : ViInt32 { kDCPwr = 1, kDmm = 2, kFgen = 3, kScope = 4, kSwtch = 5 };

// The class's table (engine-owned, never changes).
const StringValueEntry* ClassAttributeTable(InstrumentClass instrumentClass) noexcept;

// The multimeter's multipoint attributes: any of them ever set makes the check look at the
// multipoint configuration.
extern const ViAttr kDmmMultipointAttributes[5];

}  // namespace zor
