/* zor: the run-time engine for instrument drivers. The one header drivers and applications
 * include: it brings every area of the engine's interface, each in a header of its own under
 * zor/ with the contract of its functions.
 *
 * Valid C99 and C++. The VISA types and ZOR_EXPORT come from zor/visa_types.h, shared with
 * zorbase.h and zornum.h, so the three headers may be included in any order; a VISA
 * visatype.h included first supplies the types instead. */
#ifndef ZOR_H
#define ZOR_H

#include "zor/visa_types.h"
#include "zor/status_codes.h"
#include "zor/attribute_ids.h"
#include "zor/types.h"
#include "zor/sessions.h"
#include "zor/errors.h"
#include "zor/attributes.h"
#include "zor/repcap.h"
#include "zor/range_tables.h"
#include "zor/interchange.h"
#include "zor/driver.h"
#include "zor/memory.h"
#include "zor/io.h"
#include "zor/messages.h"

#endif /* ZOR_H */
