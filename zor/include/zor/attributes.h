/* zor/attributes.h: attributes: definition, callbacks, comparison precision, enumeration and
 * description, the set, get and check pipelines, invalidation and cache state.
 *
 * Contract: every function acquires the session for its whole call (callbacks included; they
 * may re-enter the engine). Failures are returned and recorded on the session; with
 * ZOR_VAL_USER_CALL an error is also elaborated as "Attribute: NAME, Channel: NAME". The first
 * warning of a call's steps is its result unless a later step fails. Names and texts the engine
 * keeps are its own copies; Zor_GetAttributeViString follows the copy-out rule (size 0: the
 * needed size; too small: a cut text and the needed size; negative: no limit). Lists from
 * Zor_GetInvalidationList are released with Zor_DisposeInvalidationList.  */
#ifndef ZOR_ATTRIBUTES_H
#define ZOR_ATTRIBUTES_H

#include <stdarg.h>
#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Attribute definition ---- */
ZOR_EXPORT ViStatus Zor_AddAttributeViInt32(ViSession vi, ViAttr attributeId,
                                          ViConstString attributeName, ViInt32 defaultValue,
                                          ViInt32 flags, ZorReadCallbackViInt32 readCallback,
                                          ZorWriteCallbackViInt32 writeCallback, RangeTablePtr rangeTable);
ZOR_EXPORT ViStatus Zor_AddAttributeViInt64(ViSession vi, ViAttr attributeId,
                                          ViConstString attributeName, ViInt64 defaultValue,
                                          ViInt32 flags, ZorReadCallbackViInt64 readCallback,
                                          ZorWriteCallbackViInt64 writeCallback, RangeTablePtr rangeTable);
ZOR_EXPORT ViStatus Zor_AddAttributeViReal64(ViSession vi, ViAttr attributeId,
                                          ViConstString attributeName, ViReal64 defaultValue,
                                          ViInt32 flags, ZorReadCallbackViReal64 readCallback,
                                          ZorWriteCallbackViReal64 writeCallback, RangeTablePtr rangeTable, ViInt32 comparePrecision);
ZOR_EXPORT ViStatus Zor_AddAttributeViString(ViSession vi, ViAttr attributeId,
                                          ViConstString attributeName, ViConstString defaultValue,
                                          ViInt32 flags, ZorReadCallbackViString readCallback,
                                          ZorWriteCallbackViString writeCallback);
ZOR_EXPORT ViStatus Zor_AddAttributeViAddr(ViSession vi, ViAttr attributeId,
                                          ViConstString attributeName, ViAddr defaultValue,
                                          ViInt32 flags, ZorReadCallbackViAddr readCallback,
                                          ZorWriteCallbackViAddr writeCallback);
ZOR_EXPORT ViStatus Zor_AddAttributeViSession(ViSession vi, ViAttr attributeId,
                                          ViConstString attributeName, ViSession defaultValue,
                                          ViInt32 flags, ZorReadCallbackViSession readCallback,
                                          ZorWriteCallbackViSession writeCallback);
ZOR_EXPORT ViStatus Zor_AddAttributeViBoolean(ViSession vi, ViAttr attributeId,
                                          ViConstString attributeName, ViBoolean defaultValue,
                                          ViInt32 flags, ZorReadCallbackViBoolean readCallback,
                                          ZorWriteCallbackViBoolean writeCallback);
ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViInt32(ViSession vi, ViConstString repCapName,
                                                  ViAttr attributeId, ViConstString attributeName,
                                                  ViInt32 defaultValue, ViInt32 flags,
                                                  ZorReadCallbackViInt32 readCallback,
                                                  ZorWriteCallbackViInt32 writeCallback, RangeTablePtr rangeTable);
ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViInt64(ViSession vi, ViConstString repCapName,
                                                  ViAttr attributeId, ViConstString attributeName,
                                                  ViInt64 defaultValue, ViInt32 flags,
                                                  ZorReadCallbackViInt64 readCallback,
                                                  ZorWriteCallbackViInt64 writeCallback, RangeTablePtr rangeTable);
ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViReal64(ViSession vi, ViConstString repCapName,
                                                  ViAttr attributeId, ViConstString attributeName,
                                                  ViReal64 defaultValue, ViInt32 flags,
                                                  ZorReadCallbackViReal64 readCallback,
                                                  ZorWriteCallbackViReal64 writeCallback, RangeTablePtr rangeTable, ViInt32 comparePrecision);
ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViString(ViSession vi, ViConstString repCapName,
                                                  ViAttr attributeId, ViConstString attributeName,
                                                  ViConstString defaultValue, ViInt32 flags,
                                                  ZorReadCallbackViString readCallback,
                                                  ZorWriteCallbackViString writeCallback);
ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViAddr(ViSession vi, ViConstString repCapName,
                                                  ViAttr attributeId, ViConstString attributeName,
                                                  ViAddr defaultValue, ViInt32 flags,
                                                  ZorReadCallbackViAddr readCallback,
                                                  ZorWriteCallbackViAddr writeCallback);
ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViSession(ViSession vi, ViConstString repCapName,
                                                  ViAttr attributeId, ViConstString attributeName,
                                                  ViSession defaultValue, ViInt32 flags,
                                                  ZorReadCallbackViSession readCallback,
                                                  ZorWriteCallbackViSession writeCallback);
ZOR_EXPORT ViStatus Zor_AddRepeatedAttributeViBoolean(ViSession vi, ViConstString repCapName,
                                                  ViAttr attributeId, ViConstString attributeName,
                                                  ViBoolean defaultValue, ViInt32 flags,
                                                  ZorReadCallbackViBoolean readCallback,
                                                  ZorWriteCallbackViBoolean writeCallback);
ZOR_EXPORT ViStatus Zor_DeleteAttribute(ViSession vi, ViAttr attributeId);

/* ---- Attribute callbacks and comparison precision ---- */
ZOR_EXPORT ViStatus Zor_SetAttrReadCallbackViInt32(ViSession vi, ViAttr attributeId,
                                                   ZorReadCallbackViInt32 callback);
ZOR_EXPORT ViStatus Zor_SetAttrReadCallbackViInt64(ViSession vi, ViAttr attributeId,
                                                   ZorReadCallbackViInt64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrReadCallbackViReal64(ViSession vi, ViAttr attributeId,
                                                   ZorReadCallbackViReal64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrReadCallbackViString(ViSession vi, ViAttr attributeId,
                                                   ZorReadCallbackViString callback);
ZOR_EXPORT ViStatus Zor_SetAttrReadCallbackViAddr(ViSession vi, ViAttr attributeId,
                                                   ZorReadCallbackViAddr callback);
ZOR_EXPORT ViStatus Zor_SetAttrReadCallbackViSession(ViSession vi, ViAttr attributeId,
                                                   ZorReadCallbackViSession callback);
ZOR_EXPORT ViStatus Zor_SetAttrReadCallbackViBoolean(ViSession vi, ViAttr attributeId,
                                                   ZorReadCallbackViBoolean callback);
ZOR_EXPORT ViStatus Zor_SetAttrWriteCallbackViInt32(ViSession vi, ViAttr attributeId,
                                                   ZorWriteCallbackViInt32 callback);
ZOR_EXPORT ViStatus Zor_SetAttrWriteCallbackViInt64(ViSession vi, ViAttr attributeId,
                                                   ZorWriteCallbackViInt64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrWriteCallbackViReal64(ViSession vi, ViAttr attributeId,
                                                   ZorWriteCallbackViReal64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrWriteCallbackViString(ViSession vi, ViAttr attributeId,
                                                   ZorWriteCallbackViString callback);
ZOR_EXPORT ViStatus Zor_SetAttrWriteCallbackViAddr(ViSession vi, ViAttr attributeId,
                                                   ZorWriteCallbackViAddr callback);
ZOR_EXPORT ViStatus Zor_SetAttrWriteCallbackViSession(ViSession vi, ViAttr attributeId,
                                                   ZorWriteCallbackViSession callback);
ZOR_EXPORT ViStatus Zor_SetAttrWriteCallbackViBoolean(ViSession vi, ViAttr attributeId,
                                                   ZorWriteCallbackViBoolean callback);
ZOR_EXPORT ViStatus Zor_SetAttrCheckCallbackViInt32(ViSession vi, ViAttr attributeId,
                                                   ZorCheckCallbackViInt32 callback);
ZOR_EXPORT ViStatus Zor_SetAttrCheckCallbackViInt64(ViSession vi, ViAttr attributeId,
                                                   ZorCheckCallbackViInt64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrCheckCallbackViReal64(ViSession vi, ViAttr attributeId,
                                                   ZorCheckCallbackViReal64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrCheckCallbackViString(ViSession vi, ViAttr attributeId,
                                                   ZorCheckCallbackViString callback);
ZOR_EXPORT ViStatus Zor_SetAttrCheckCallbackViAddr(ViSession vi, ViAttr attributeId,
                                                   ZorCheckCallbackViAddr callback);
ZOR_EXPORT ViStatus Zor_SetAttrCheckCallbackViSession(ViSession vi, ViAttr attributeId,
                                                   ZorCheckCallbackViSession callback);
ZOR_EXPORT ViStatus Zor_SetAttrCheckCallbackViBoolean(ViSession vi, ViAttr attributeId,
                                                   ZorCheckCallbackViBoolean callback);
ZOR_EXPORT ViStatus Zor_SetAttrCoerceCallbackViInt32(ViSession vi, ViAttr attributeId,
                                                   ZorCoerceCallbackViInt32 callback);
ZOR_EXPORT ViStatus Zor_SetAttrCoerceCallbackViInt64(ViSession vi, ViAttr attributeId,
                                                   ZorCoerceCallbackViInt64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrCoerceCallbackViReal64(ViSession vi, ViAttr attributeId,
                                                   ZorCoerceCallbackViReal64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrCoerceCallbackViString(ViSession vi, ViAttr attributeId,
                                                   ZorCoerceCallbackViString callback);
ZOR_EXPORT ViStatus Zor_SetAttrCoerceCallbackViAddr(ViSession vi, ViAttr attributeId,
                                                   ZorCoerceCallbackViAddr callback);
ZOR_EXPORT ViStatus Zor_SetAttrCoerceCallbackViSession(ViSession vi, ViAttr attributeId,
                                                   ZorCoerceCallbackViSession callback);
ZOR_EXPORT ViStatus Zor_SetAttrCoerceCallbackViBoolean(ViSession vi, ViAttr attributeId,
                                                   ZorCoerceCallbackViBoolean callback);
ZOR_EXPORT ViStatus Zor_SetAttrCompareCallbackViInt32(ViSession vi, ViAttr attributeId,
                                                   ZorCompareCallbackViInt32 callback);
ZOR_EXPORT ViStatus Zor_SetAttrCompareCallbackViInt64(ViSession vi, ViAttr attributeId,
                                                   ZorCompareCallbackViInt64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrCompareCallbackViReal64(ViSession vi, ViAttr attributeId,
                                                   ZorCompareCallbackViReal64 callback);
ZOR_EXPORT ViStatus Zor_SetAttrCompareCallbackViString(ViSession vi, ViAttr attributeId,
                                                   ZorCompareCallbackViString callback);
ZOR_EXPORT ViStatus Zor_SetAttrCompareCallbackViAddr(ViSession vi, ViAttr attributeId,
                                                   ZorCompareCallbackViAddr callback);
ZOR_EXPORT ViStatus Zor_SetAttrCompareCallbackViSession(ViSession vi, ViAttr attributeId,
                                                   ZorCompareCallbackViSession callback);
ZOR_EXPORT ViStatus Zor_SetAttrCompareCallbackViBoolean(ViSession vi, ViAttr attributeId,
                                                   ZorCompareCallbackViBoolean callback);
ZOR_EXPORT ViStatus Zor_SetAttrRangeTableCallback(ViSession vi, ViAttr attributeId,
                                                  ZorRangeTableCallback callback);
ZOR_EXPORT ViStatus Zor_SetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 attributeType,
                                        ViInt32 callbackType, ViAddr callback);
ZOR_EXPORT ViStatus Zor_GetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 attributeType,
                                        ViInt32 callbackType, ViAddr *callback);
ZOR_EXPORT ViStatus Zor_SetAttrComparePrecision(ViSession vi, ViAttr attributeId,
                                                ViInt32 comparePrecision);
ZOR_EXPORT ViStatus Zor_GetAttrComparePrecision(ViSession vi, ViAttr attributeId,
                                                ViInt32 *comparePrecision);

/* ---- Attribute enumeration and description ---- */
ZOR_EXPORT ViStatus Zor_GetNumAttributes(ViSession vi, ViInt32 *numAttributes);
ZOR_EXPORT ViStatus Zor_GetNthAttribute(ViSession vi, ViInt32 index, ViAttr *attributeId);
ZOR_EXPORT ViStatus Zor_GetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32 *flags);
ZOR_EXPORT ViStatus Zor_SetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32 flags);
ZOR_EXPORT ViStatus Zor_GetAttributeType(ViSession vi, ViAttr attributeId, ViInt32 *attributeType);
ZOR_EXPORT ViStatus Zor_GetAttributeName(ViSession vi, ViAttr attributeId, ViChar buffer[],
                                         ViInt32 bufferSize);
ZOR_EXPORT ViStatus Zor_ValidateAttribute(ViSession vi, ViAttr attributeId, ViInt32 attributeType);
ZOR_EXPORT ViBoolean Zor_AttributeIsAvailable(ViSession vi, ViAttr attributeId);

/* ---- Setting, getting and checking attribute values ----
 *
 * Every set, get and check first finds the attribute (following the session's link to its
 * specific driver's session; unknown id 0xBFFA000C, another type 0xBFFA0015, except that
 * the ViInt32 functions also reach ViInt64 attributes) and its instance (the repeated-capability name must
 * fit the attribute), then runs its steps in the order below. The first error ends the call
 * and is its result; otherwise the first warning of any step is, and later warnings are
 * dropped.
 *
 * Set: 1. permission (once creation is complete: a read-only attribute, or an attribute the
 *         user may not write with ZOR_VAL_USER_CALL, is refused);
 *      2. with ZOR_VAL_CACHE_ONLY, a never-cached attribute is refused and an attribute that
 *         is not cached ends the call here;
 *      3. check callback, while range checking is on;
 *      4. coerce callback (the value it gives replaces the requested one; coercions are
 *         recorded when recording is on);
 *      5. compare with the cached value: an equal value of a cached attribute ends the call
 *         without a write (the compare callback decides, a failing one counts as different);
 *      6. invalidation of the attributes this one invalidates (their status is not kept);
 *      7. write callback, unless simulating (ZOR_VAL_CALLBACKS_IN_SIMULATION overrides): a
 *         failed write leaves the cache invalid; a successful one (or none) stores the value;
 *      8. operation-complete callback after the write (ZOR_VAL_OPC_AFTER_WRITE);
 *      9. instrument status check (end-user calls, when one is due and status queries are on);
 *     10. the set-by-user marks, unless ZOR_VAL_NOT_SET_BY_USER.
 * Get:  1. permission (once creation is complete: a write-only attribute, or one the user may
 *          not read with ZOR_VAL_USER_CALL, is refused);
 *       2. while the instance is being written (a callback asking for it), the value being
 *          written, with no other step;
 *       3. a trusted cached value ends the call;
 *       4. otherwise the read callback, unless simulating (as for writes): an
 *          operation-complete callback first (ZOR_VAL_OPC_BEFORE_READ), then the read (a text
 *          read's own warning replaces an earlier one), then the status check as for sets.
 * Check: permission as for a set, then the check callback whatever range checking says.
 * Zor_GetAttributeViString returns the status of its copy-out (see the contract at the top)
 * instead of a warning of the get. */
ZOR_EXPORT ViStatus Zor_SetAttributeViInt32(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt32 value);
ZOR_EXPORT ViStatus Zor_SetAttributeViInt64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt64 value);
ZOR_EXPORT ViStatus Zor_SetAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViReal64 value);
ZOR_EXPORT ViStatus Zor_SetAttributeViString(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViConstString value);
ZOR_EXPORT ViStatus Zor_SetAttributeViAddr(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViAddr value);
ZOR_EXPORT ViStatus Zor_SetAttributeViSession(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViSession value);
ZOR_EXPORT ViStatus Zor_SetAttributeViBoolean(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViBoolean value);
ZOR_EXPORT ViStatus Zor_SetAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                     ViInt32 optionFlags, ...);
ZOR_EXPORT ViStatus Zor_SetAttributeByVaList(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViInt32 optionFlags,
                                             va_list arguments);
ZOR_EXPORT ViStatus Zor_GetAttributeViInt32(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt32 *value);
ZOR_EXPORT ViStatus Zor_GetAttributeViInt64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt64 *value);
ZOR_EXPORT ViStatus Zor_GetAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViReal64 *value);
ZOR_EXPORT ViStatus Zor_GetAttributeViString(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViInt32 optionFlags,
                                             ViInt32 bufferSize, ViChar buffer[]);
ZOR_EXPORT ViStatus Zor_GetAttributeViAddr(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViAddr *value);
ZOR_EXPORT ViStatus Zor_GetAttributeViSession(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViSession *value);
ZOR_EXPORT ViStatus Zor_GetAttributeViBoolean(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                            ViInt32 optionFlags, ViBoolean *value);
ZOR_EXPORT ViStatus Zor_GetAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                     ViInt32 optionFlags, void *value);
ZOR_EXPORT ViStatus Zor_CheckAttributeViInt32(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViInt32 value);
ZOR_EXPORT ViStatus Zor_CheckAttributeViInt64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViInt64 value);
ZOR_EXPORT ViStatus Zor_CheckAttributeViReal64(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViReal64 value);
ZOR_EXPORT ViStatus Zor_CheckAttributeViString(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViConstString value);
ZOR_EXPORT ViStatus Zor_CheckAttributeViAddr(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViAddr value);
ZOR_EXPORT ViStatus Zor_CheckAttributeViSession(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViSession value);
ZOR_EXPORT ViStatus Zor_CheckAttributeViBoolean(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                              ViInt32 optionFlags, ViBoolean value);
ZOR_EXPORT ViStatus Zor_CheckAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                       ViInt32 optionFlags, ...);
ZOR_EXPORT ViStatus Zor_CheckAttributeByVaList(ViSession vi, ViConstString repCapName,
                                               ViAttr attributeId, ViInt32 optionFlags,
                                               va_list arguments);
ZOR_EXPORT ViStatus Zor_SetValInStringCallback(ViSession vi, ViAttr attributeId, ViConstString value);
ZOR_EXPORT ViStatus Zor_ResetAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId);
ZOR_EXPORT ViStatus Zor_Update(ViSession vi);
ZOR_EXPORT ViStatus Zor_AttributeUpdateIsPending(ViSession vi, ViConstString repCapName,
                                                 ViAttr attributeId, ViBoolean *updatePending);

/* ---- Invalidation and cache state ---- */
ZOR_EXPORT ViStatus Zor_AddAttributeInvalidation(ViSession vi, ViAttr attributeId,
                                                 ViAttr attributeToInvalidate, ViBoolean allInstances);
ZOR_EXPORT ViStatus Zor_DeleteAttributeInvalidation(ViSession vi, ViAttr attributeId,
                                                    ViAttr attributeToInvalidate);
ZOR_EXPORT ViStatus Zor_GetInvalidationList(ViSession vi, ViAttr attributeId,
                                            InvalidationEntry **invalidationList, ViInt32 *numEntries);
ZOR_EXPORT void Zor_DisposeInvalidationList(InvalidationEntry *invalidationList);
ZOR_EXPORT ViStatus Zor_InvalidateAttribute(ViSession vi, ViConstString repCapName, ViAttr attributeId);
ZOR_EXPORT ViStatus Zor_InvalidateAllAttributes(ViSession vi);
ZOR_EXPORT ViStatus Zor_AttributeIsCached(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                          ViBoolean *isCached);
ZOR_EXPORT ViBoolean Zor_AttributeWasSetByUser(ViSession vi, ViConstString repCapName, ViAttr attributeId);
ZOR_EXPORT ViBoolean Zor_AttributeEverSetByUser(ViSession vi, ViConstString repCapName, ViAttr attributeId);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_ATTRIBUTES_H */
