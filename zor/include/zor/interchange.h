/* zor/interchange.h: coercion records: what coerce callbacks changed, kept while the session
 * records coercions, read back one at a time as fields or as a sentence.
 *
 * Contract: reading takes the record. Names handed out belong to the session and stay valid
 * while the attribute lives; the sentence follows the copy-out rule.  */
#ifndef ZOR_INTERCHANGE_H
#define ZOR_INTERCHANGE_H

#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Coercion records ---- */
ZOR_EXPORT ViStatus Zor_GetNextCoercionInfo(ViSession vi, ViAttr *attributeId, ViConstString *attributeName,
                                            ViConstString *repCapName, ViInt32 *type,
                                            ViReal64 *requestedValue, ViReal64 *coercedValue);
ZOR_EXPORT ViStatus Zor_GetNextCoercionString(ViSession vi, ViInt32 bufferSize, ViChar buffer[]);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_INTERCHANGE_H */
