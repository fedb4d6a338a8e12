/* zor/range_tables.h: range tables, their lookups, the default check, coerce and compare
 * callbacks, and the value helpers.
 *
 * Contract: a table is plain data a driver may declare statically; the engine reads it in place
 * and never keeps a copy. Lookups have no session: their failures (ZOR_ERROR_NO_RANGE_TABLE,
 * ZOR_ERROR_INVALID_RANGE_TABLE, ZOR_ERROR_INVALID_VALUE) are recorded on the calling thread
 * only, and command strings they hand out are the table's own. Tables built with
 * Zor_RangeTableNew on a session live in its memory and go with it.  */
#ifndef ZOR_RANGE_TABLES_H
#define ZOR_RANGE_TABLES_H

#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Range tables ---- */
ZOR_EXPORT ViStatus Zor_RangeTableNew(ViSession vi, ViInt32 numberOfEntries, ViInt32 tableType,
                                      ViBoolean hasMin, ViBoolean hasMax,
                                      RangeTablePtr *rangeTable);
/* Pass the same session the table was built on with Zor_RangeTableNew, because such a table lives
   in that session's memory. */
ZOR_EXPORT ViStatus Zor_RangeTableFree(ViSession vi, RangeTablePtr rangeTable,
                                       ViBoolean freeCmdStrings);
ZOR_EXPORT ViStatus Zor_SetRangeTableEntry(RangeTablePtr rangeTable, ViInt32 index,
                                           ViReal64 minValue, ViReal64 maxValue,
                                           ViReal64 coercedValue, ViString cmdString,
                                           ViInt32 cmdValue);
/* The 64-bit setter widens only minValue, maxValue and coercedValue; cmdValue stays ViInt32, as it
   does in the ViInt64 lookups below. */
ZOR_EXPORT ViStatus Zor_SetRangeTableEntryViInt64(RangeTablePtr rangeTable, ViInt32 index,
                                                  ViInt64 minValue, ViInt64 maxValue,
                                                  ViInt64 coercedValue, ViString cmdString,
                                                  ViInt32 cmdValue);
ZOR_EXPORT ViStatus Zor_SetRangeTableEnd(RangeTablePtr rangeTable, ViInt32 index);
ZOR_EXPORT ViStatus Zor_ValidateRangeTable(RangeTablePtr rangeTable);
/* Has no session argument, so a failure here cannot be recorded on any session. */
ZOR_EXPORT ViStatus Zor_GetRangeTableNumEntries(RangeTablePtr rangeTable, ViInt32 *numEntries);
/* Takes a repeated-capability name, unlike the stored-pointer pair below, so the answer can depend
   on the instance as well as the attribute id. */
ZOR_EXPORT ViStatus Zor_GetAttrRangeTable(ViSession vi, ViConstString repCapName,
                                          ViAttr attributeId, RangeTablePtr *rangeTable);
/* Has no repeated-capability name, so the stored pointer is reached by attribute id alone. */
ZOR_EXPORT ViStatus Zor_GetStoredRangeTablePtr(ViSession vi, ViAttr attributeId,
                                               RangeTablePtr *rangeTable);
/* The engine reads a table in place and keeps no copy, so the table given here must stay valid for
   as long as the attribute may use it. */
ZOR_EXPORT ViStatus Zor_SetStoredRangeTablePtr(ViSession vi, ViAttr attributeId,
                                               RangeTablePtr rangeTable);
/* Each ViReal64 lookup takes one key (value, string, index, command value or coerced value) and
   leaves out the output that would only echo that key; index and cmdValue stay ViInt32 in every
   type family. */
ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromValue(ViReal64 value, RangeTablePtr rangeTable,
                                                ViReal64 *minValue, ViReal64 *maxValue,
                                                ViReal64 *coercedValue, ViInt32 *index,
                                                ViString *cmdString, ViInt32 *cmdValue);
/* The key is a string, so this lookup has no cmdString output, and the string is only read. */
ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromString(ViConstString string, RangeTablePtr rangeTable,
                                                 ViReal64 *minValue, ViReal64 *maxValue,
                                                 ViReal64 *coercedValue, ViInt32 *index,
                                                 ViInt32 *cmdValue);
/* The key is the entry's position, so this lookup has no index output. */
ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromIndex(ViInt32 index, RangeTablePtr rangeTable,
                                                ViReal64 *minValue, ViReal64 *maxValue,
                                                ViReal64 *coercedValue, ViString *cmdString,
                                                ViInt32 *cmdValue);
/* The key is the entry's command value, so this lookup has no cmdValue output. */
ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromCmdValue(ViInt32 cmdValue, RangeTablePtr rangeTable,
                                                   ViReal64 *minValue, ViReal64 *maxValue,
                                                   ViReal64 *coercedValue, ViInt32 *index,
                                                   ViString *cmdString);
/* The key is the entry's coerced value, so this lookup has no coercedValue output. */
ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromCoercedVal(ViReal64 coercedValue, RangeTablePtr rangeTable,
                                                     ViReal64 *minValue, ViReal64 *maxValue,
                                                     ViInt32 *index, ViString *cmdString,
                                                     ViInt32 *cmdValue);
/* The ViInt32 lookups follow the ViReal64 ones argument for argument; only the bounds and coerced
   value are ViInt32. */
ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromValue(ViInt32 value, RangeTablePtr rangeTable,
                                                ViInt32 *minValue, ViInt32 *maxValue,
                                                ViInt32 *coercedValue, ViInt32 *index,
                                                ViString *cmdString, ViInt32 *cmdValue);
/* As in the ViReal64 family, the string is the key, so no cmdString output is returned. */
ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromString(ViConstString string, RangeTablePtr rangeTable,
                                                 ViInt32 *minValue, ViInt32 *maxValue,
                                                 ViInt32 *coercedValue, ViInt32 *index,
                                                 ViInt32 *cmdValue);
/* The index is the key, so no index output is returned. */
ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromIndex(ViInt32 index, RangeTablePtr rangeTable,
                                                ViInt32 *minValue, ViInt32 *maxValue,
                                                ViInt32 *coercedValue, ViString *cmdString,
                                                ViInt32 *cmdValue);
/* The command value is the key, so no cmdValue output is returned. */
ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromCmdValue(ViInt32 cmdValue, RangeTablePtr rangeTable,
                                                   ViInt32 *minValue, ViInt32 *maxValue,
                                                   ViInt32 *coercedValue, ViInt32 *index,
                                                   ViString *cmdString);
/* The coerced value is the key, so no coercedValue output is returned. */
ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromCoercedVal(ViInt32 coercedValue, RangeTablePtr rangeTable,
                                                     ViInt32 *minValue, ViInt32 *maxValue,
                                                     ViInt32 *index, ViString *cmdString,
                                                     ViInt32 *cmdValue);
/* The ViInt64 family widens only the bounds and the coerced value; index and cmdValue remain
   ViInt32. */
ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromValue(ViInt64 value, RangeTablePtr rangeTable,
                                                ViInt64 *minValue, ViInt64 *maxValue,
                                                ViInt64 *coercedValue, ViInt32 *index,
                                                ViString *cmdString, ViInt32 *cmdValue);
/* The string is the key, so no cmdString output is returned. */
ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromString(ViConstString string, RangeTablePtr rangeTable,
                                                 ViInt64 *minValue, ViInt64 *maxValue,
                                                 ViInt64 *coercedValue, ViInt32 *index,
                                                 ViInt32 *cmdValue);
/* The index is the key, so no index output is returned. */
ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromIndex(ViInt32 index, RangeTablePtr rangeTable,
                                                ViInt64 *minValue, ViInt64 *maxValue,
                                                ViInt64 *coercedValue, ViString *cmdString,
                                                ViInt32 *cmdValue);
/* The command value is still passed as a ViInt32 even though the table's values are 64-bit. */
ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromCmdValue(ViInt32 cmdValue, RangeTablePtr rangeTable,
                                                   ViInt64 *minValue, ViInt64 *maxValue,
                                                   ViInt64 *coercedValue, ViInt32 *index,
                                                   ViString *cmdString);
/* The coerced value is the key, so no coercedValue output is returned. */
ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromCoercedVal(ViInt64 coercedValue, RangeTablePtr rangeTable,
                                                     ViInt64 *minValue, ViInt64 *maxValue,
                                                     ViInt32 *index, ViString *cmdString,
                                                     ViInt32 *cmdValue);

/* ---- Default callbacks and value helpers ---- */
ZOR_EXPORT ViStatus Zor_DefaultCheckCallbackViInt32(ViSession vi, ViConstString repCapName,
                                                    ViAttr attributeId, ViInt32 value);
/* The 64-bit check callback has the same session, repeated-capability name and attribute id
   arguments as the ViInt32 one; only the value is wider. */
ZOR_EXPORT ViStatus Zor_DefaultCheckCallbackViInt64(ViSession vi, ViConstString repCapName,
                                                    ViAttr attributeId, ViInt64 value);
/* The ViReal64 check callback has the same shape, with a ViReal64 value. */
ZOR_EXPORT ViStatus Zor_DefaultCheckCallbackViReal64(ViSession vi, ViConstString repCapName,
                                                     ViAttr attributeId, ViReal64 value);
/* The coerce callbacks have the check callbacks' arguments plus an output through which the
   coerced value is handed back. */
ZOR_EXPORT ViStatus Zor_DefaultCoerceCallbackViInt32(ViSession vi, ViConstString repCapName,
                                                     ViAttr attributeId, ViInt32 value,
                                                     ViInt32 *coercedValue);
/* This is the 64-bit form; the input and the coerced output are both ViInt64. */
ZOR_EXPORT ViStatus Zor_DefaultCoerceCallbackViInt64(ViSession vi, ViConstString repCapName,
                                                     ViAttr attributeId, ViInt64 value,
                                                     ViInt64 *coercedValue);
/* This is the ViReal64 form; the input and the coerced output are both ViReal64. */
ZOR_EXPORT ViStatus Zor_DefaultCoerceCallbackViReal64(ViSession vi, ViConstString repCapName,
                                                      ViAttr attributeId, ViReal64 value,
                                                      ViReal64 *coercedValue);
/* The Boolean coerce callback has the same shape; Zor_CoerceBoolean below is its sessionless
   counterpart. */
ZOR_EXPORT ViStatus Zor_DefaultCoerceCallbackViBoolean(ViSession vi, ViConstString repCapName,
                                                       ViAttr attributeId, ViBoolean value,
                                                       ViBoolean *coercedValue);
/* A compare callback receives two values and writes its verdict to result instead of returning it,
   so the status stays free for failures. */
ZOR_EXPORT ViStatus Zor_DefaultCompareCallbackViReal64(ViSession vi, ViConstString repCapName,
                                                       ViAttr attributeId, ViReal64 a, ViReal64 b,
                                                       ViInt32 *result);
/* Takes no session and no attribute, only a precision in digits and two values, so it works
   outside any attribute callback. */
ZOR_EXPORT ViStatus Zor_CompareWithPrecision(ViInt32 digits, ViReal64 a, ViReal64 b,
                                             ViInt32 *result);
/* hasMin and hasMax correspond to the flags Zor_RangeTableNew takes when a table is built. */
ZOR_EXPORT ViStatus Zor_GetAttrMinMaxViInt32(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViInt32 *min, ViInt32 *max,
                                             ViBoolean *hasMin, ViBoolean *hasMax);
/* The 64-bit form has the same outputs; only min and max are ViInt64. */
ZOR_EXPORT ViStatus Zor_GetAttrMinMaxViInt64(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViInt64 *min, ViInt64 *max,
                                             ViBoolean *hasMin, ViBoolean *hasMax);
/* The ViReal64 form has the same outputs; only min and max are ViReal64. */
ZOR_EXPORT ViStatus Zor_GetAttrMinMaxViReal64(ViSession vi, ViConstString repCapName,
                                              ViAttr attributeId, ViReal64 *min, ViReal64 *max,
                                              ViBoolean *hasMin, ViBoolean *hasMax);
/* Takes the same arguments as the default coerce callback and hands back the coerced value through
   coercedValue. */
ZOR_EXPORT ViStatus Zor_GetCoercedValViInt32(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViInt32 value,
                                             ViInt32 *coercedValue);
/* The ViReal64 counterpart takes a ViReal64 value and hands back a ViReal64 coerced value. */
ZOR_EXPORT ViStatus Zor_GetCoercedValViReal64(ViSession vi, ViConstString repCapName,
                                              ViAttr attributeId, ViReal64 value,
                                              ViReal64 *coercedValue);
/* Takes no session; the caller supplies the bounds and errorCode as plain arguments. */
ZOR_EXPORT ViStatus Zor_CheckNumericRange(ViReal64 value, ViReal64 min, ViReal64 max,
                                          ViStatus errorCode);
ZOR_EXPORT ViStatus Zor_CheckBooleanRange(ViBoolean value, ViStatus errorCode);
/* Works in place through the pointer, unlike the callback form, which writes to a separate output. */
ZOR_EXPORT ViStatus Zor_CoerceBoolean(ViBoolean *value);
/* Looks up a StringValueEntry table by value and hands the string back through a pointer. */
ZOR_EXPORT ViStatus Zor_GetStringFromTable(const StringValueEntry table[], ViInt32 value,
                                           ViString *string);
/* Does the reverse of Zor_GetStringFromTable: the string is the key and the value is handed back
   through value. */
ZOR_EXPORT ViStatus Zor_GetValueFromTable(const StringValueEntry table[], ViConstString string,
                                          ViInt32 *value);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_RANGE_TABLES_H */
