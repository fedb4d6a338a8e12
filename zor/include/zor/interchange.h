/* zor/interchange.h: interchangeability checking: coercion records, interchange warnings, the
 * per-attribute check methods and the checks of the five instrument classes.
 *
 * Contract: reading takes the record or warning. Names handed out belong to the session and
 * stay valid while the attribute lives; sentences follow the copy-out rule.  */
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

/* ---- Interchange warnings ----
 * Logging: kind ZOR_INTERCHANGE_WARN_..., attributeId (ViAttr)-1 for a warning about no
 * attribute (a repeated-capability name then gives 0xBFFA0045); a repeated capability's
 * instance name is translated into its position, and ignored for an attribute that is not
 * repeated. The text is kept to 255 characters, the function name to 91 (the rest is cut);
 * NULL for either is the empty text. Logging works whatever the interchange-check switch
 * says; failures (invalid session, lookups, 0xBFFF003C) are returned, not recorded.
 * Reading: the newest warning first, as one sentence, by the copy-out rule: size 0 returns
 * the needed size and keeps the warning; any other size takes it, even when the sentence is
 * cut; a NULL buffer with a nonzero size is 0xBFFA000F; no warning gives the empty text (or
 * 1 for a size query). For kinds outside 1 to 5 the needed size counts an attribute part the
 * sentence does not hold; a buffer between the two sizes gets the whole sentence.
 * Clear empties the queue; reset starts a new observation period of the set-by-user marks
 * (attributes not marked not supported) and keeps warnings and methods. */
ZOR_EXPORT ViStatus Zor_LogInterchangeWarning(ViSession vi, ViInt32 kind, ViInt32 functionId,
                                              ViConstString repCapName, ViAttr attributeId,
                                              ViConstString text);
ZOR_EXPORT ViStatus Zor_LogInterchangeWarning2(ViSession vi, ViInt32 kind, ViConstString functionName,
                                               ViConstString repCapName, ViAttr attributeId,
                                               ViConstString text);
ZOR_EXPORT ViStatus Zor_GetNextInterchangeCheckString(ViSession vi, ViInt32 bufferSize, ViChar buffer[]);
ZOR_EXPORT ViStatus Zor_ClearInterchangeWarnings(ViSession vi);
ZOR_EXPORT ViStatus Zor_ResetInterchangeCheck(ViSession vi);

/* ---- Per-attribute checks ----
 * Methods ZOR_INTERCHANGE_CHECK_...: 1 warns unless set by the application since the last
 * invalidation, 2 warns when ever set, 3 asks the session's user interchange-check callback
 * (0xBFFA000F without one), anything else checks nothing. Set stores a method unvalidated
 * (an excluded instance: VI_SUCCESS, nothing changed). Check-attribute runs `method` on one
 * instance; perform runs each instance's stored method for every attribute of the session,
 * or for the ids of `attributeList` (a StringValueTable up to its end row), and records its
 * error. Warnings found are logged, not returned: a warning status becomes VI_SUCCESS. */
ZOR_EXPORT ViStatus Zor_SetInterchangeCheckMethod(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                  ViInt32 method);
ZOR_EXPORT ViStatus Zor_InterchangeCheckAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                  ViInt32 method, ViInt32 functionId);
ZOR_EXPORT ViStatus Zor_PerformInterchangeCheck(ViSession vi, const StringValueEntry attributeList[],
                                                ViInt32 functionId);

/* ---- Class checks ----
 * While ZOR_ATTR_INTERCHANGE_CHECK is on, a class check logs a warning for each class
 * attribute that matters for `functionName` (e.g. "ZorDmm_ReadMultiPoint"; may be NULL) and
 * that the application did not set or the specific driver lacks. It changes no attribute,
 * and clears the session's error information once it has checked an attribute. The status
 * carries no finding: VI_SUCCESS, or the failure to read the switch. Classes for
 * Zor_PerformClassInterchangeCheck: 1 DCPwr, 2 Dmm, 3 Fgen, 4 Scope, 5 Swtch (VI_SUCCESS);
 * any other is 0xBFFA000F, recorded. The DisableUnusedExtensions functions do nothing and
 * return VI_SUCCESS. */
ZOR_EXPORT ViStatus Zor_PerformClassInterchangeCheck(ViSession vi, ViInt32 classType, ViConstString functionName);
ZOR_EXPORT ViStatus ZorDCPwr_InterchangeCheck(ViSession vi, ViConstString functionName);
ZOR_EXPORT ViStatus ZorDmm_InterchangeCheck(ViSession vi, ViConstString functionName);
ZOR_EXPORT ViStatus ZorFgen_InterchangeCheck(ViSession vi, ViConstString functionName);
ZOR_EXPORT ViStatus ZorScope_InterchangeCheck(ViSession vi, ViConstString functionName);
ZOR_EXPORT ViStatus ZorSwtch_InterchangeCheck(ViSession vi, ViConstString functionName);
ZOR_EXPORT ViStatus ZorDmm_DisableUnusedExtensions(ViSession vi, ViInt32 reserved);
ZOR_EXPORT ViStatus ZorFgen_DisableUnusedExtensions(ViSession vi, ViInt32 reserved);
ZOR_EXPORT ViStatus ZorScope_DisableUnusedExtensions(ViSession vi, ViInt32 reserved);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_INTERCHANGE_H */
