/* zor/types.h: what every area of the engine's interface shares: attribute type codes,
 * flags and option bits, callback kinds, range-table constants, special-value classes,
 * interchange kinds and methods, the public structures and the callback signatures. */
#ifndef ZOR_TYPES_H
#define ZOR_TYPES_H

#include <stdint.h>

#include "zor/visa_types.h"

/* ======================================================================================
 * Attribute type codes (the type of an attribute's value)
 * ====================================================================================== */
#define ZOR_TYPE_INT32 1
#define ZOR_TYPE_INT64 2
#define ZOR_TYPE_REAL64 4
#define ZOR_TYPE_STRING 5
#define ZOR_TYPE_ADDR 10
#define ZOR_TYPE_SESSION 11
#define ZOR_TYPE_BOOLEAN 13
/* Never stored; as an argument it means "do not check the attribute's type". */
#define ZOR_TYPE_ANY 14

/* ======================================================================================
 * Attribute flags (the ViInt32 flag word of an attribute). Bits not named here are kept
 * as given and have no effect.
 * ====================================================================================== */
/* Defined but not supported by the instrument: every access to an instance fails. */
#define ZOR_VAL_NOT_SUPPORTED 0x0001
/* No get (ZOR_VAL_NOT_READABLE) or set (ZOR_VAL_NOT_WRITABLE) once the session is created. */
#define ZOR_VAL_NOT_READABLE 0x0002
#define ZOR_VAL_NOT_WRITABLE 0x0004
/* As the two above, but only for calls made on behalf of the end user (ZOR_VAL_USER_CALL). */
#define ZOR_VAL_NOT_USER_READABLE 0x0008
#define ZOR_VAL_NOT_USER_WRITABLE 0x0010
/* A private attribute of the driver: hidden from the end user in both directions. */
#define ZOR_VAL_HIDDEN 0x0018 /* ZOR_VAL_NOT_USER_READABLE | ZOR_VAL_NOT_USER_WRITABLE */
/* Cache policy: never use the cached value / cache even while the session's cache is off. */
#define ZOR_VAL_NEVER_CACHE 0x0020
#define ZOR_VAL_ALWAYS_CACHE 0x0040
/* Added without a repeated-capability name: repeat it over the "Channel" capability. */
#define ZOR_VAL_CHANNEL_BASED 0x0400
/* The instrument may change a value it is given: a cached value that came from a write is
 * read back from the instrument, and a new value is compared with the last one requested. */
#define ZOR_VAL_INSTRUMENT_COERCES 0x0800
/* Call the session's OPC callback before each read / after each successful write. */
#define ZOR_VAL_OPC_BEFORE_READ 0x1000
#define ZOR_VAL_OPC_AFTER_WRITE 0x2000
/* Keep calling the read and write callbacks while the session simulates. */
#define ZOR_VAL_CALLBACKS_IN_SIMULATION 0x4000
/* Reads and writes of this attribute never cause an instrument status check. */
#define ZOR_VAL_NO_STATUS_CHECK 0x8000

/* ======================================================================================
 * Options of set, get and check calls (the optionFlags argument)
 * ====================================================================================== */
/* On behalf of the end user: user permissions apply, the instrument status is checked
 * after a write, and failures are elaborated with the attribute and channel names. */
#define ZOR_VAL_USER_CALL 0x1
/* Store the checked and coerced value in the cache only; nothing reaches the instrument. */
#define ZOR_VAL_CACHE_ONLY 0x2
/* Do not mark the instance as set by the user. */
#define ZOR_VAL_NOT_SET_BY_USER 0x4

/* ======================================================================================
 * Callback kinds (Zor_SetAttrCallback, Zor_GetAttrCallback)
 * ====================================================================================== */
#define ZOR_CALLBACK_READ 1
#define ZOR_CALLBACK_WRITE 2
#define ZOR_CALLBACK_COMPARE 3
#define ZOR_CALLBACK_CHECK 4
#define ZOR_CALLBACK_COERCE 5
#define ZOR_CALLBACK_RANGE_TABLE 6

/* ======================================================================================
 * Range tables
 * ====================================================================================== */
/* Table types: each row is one legal value / a closed interval of legal values / a closed
 * interval whose values are all replaced by the row's coerced value. */
#define ZOR_RANGE_DISCRETE 0
#define ZOR_RANGE_RANGED 1
#define ZOR_RANGE_COERCED 2

/* The cmdString of the row that ends a table: the pointer with all bits set. */
#define ZOR_RANGE_TABLE_END_STRING ((ViString)(intptr_t)-1)
/* Initializer of the end row, for tables declared as static data. */
#define ZOR_RANGE_TABLE_LAST_ENTRY { 0.0, 0.0, 0.0, ZOR_RANGE_TABLE_END_STRING, 0 }
/* The end row, by its other name; same initializer. */
#define ZOR_RANGE_TABLE_END ZOR_RANGE_TABLE_LAST_ENTRY

/* ======================================================================================
 * Special values and names
 * ====================================================================================== */
/* Classes of a ViReal64 returned by ZorFloat_GetType. */
#ifndef ZOR_FLOAT_ORDINARY
#define ZOR_FLOAT_ORDINARY 0
#define ZOR_FLOAT_NAN 1
#define ZOR_FLOAT_POS_INF 2
#define ZOR_FLOAT_NEG_INF 3
#endif

/* Repeated-capability name that selects every instance of an attribute in invalidation
 * (compared without regard to case). */
#define ZOR_ALL_CHANNELS "ZOR_ALL_CHANNELS"

/* ======================================================================================
 * Interchangeability checking
 * ====================================================================================== */
/* Kinds of interchange warnings. */
#define ZOR_INTERCHANGE_WARN_NOT_USER_SPECIFIED 1 /* not in a state the application chose */
#define ZOR_INTERCHANGE_WARN_READ_ONLY_SET 2      /* class read-only attribute was set */
#define ZOR_INTERCHANGE_WARN_NOT_CLASS_VALUE 3    /* value is not class-defined */
#define ZOR_INTERCHANGE_WARN_EXTENSION_ERROR 4    /* unused extension group failed to apply */
#define ZOR_INTERCHANGE_WARN_CUSTOM 5             /* the warning's own text only */

/* Per-instance check methods. Every value other than 1 to 3 behaves as ZOR_INTERCHANGE_CHECK_NONE. */
#define ZOR_INTERCHANGE_CHECK_USER_SPECIFIED 1 /* must be set by the application */
#define ZOR_INTERCHANGE_CHECK_NEVER_SET 2      /* the application must never set it */
#define ZOR_INTERCHANGE_CHECK_CALLBACK 3       /* the user interchange-check callback decides */
#define ZOR_INTERCHANGE_CHECK_NONE 4           /* no check; the initial method */

/* ======================================================================================
 * Types
 * ====================================================================================== */

/* One row of a range table. The three values hold ViReal64 values in tables used with
 * ViInt32 and ViReal64 attributes, and ViInt64 bit patterns in tables used with ViInt64
 * attributes. Drivers declare rows in static data, so the field order is fixed. */
typedef struct RangeTableEntry {
  ViReal64 minValue;
  ViReal64 maxValue;
  ViReal64 coercedValue;
  ViString cmdString; /* may be NULL; ZOR_RANGE_TABLE_END_STRING ends the table */
  ViInt32 cmdValue;
} RangeTableEntry;

/* A range table: a header and its rows, ended by an end row. */
typedef struct RangeTable {
  ViInt32 type; /* ZOR_RANGE_DISCRETE, ZOR_RANGE_RANGED or ZOR_RANGE_COERCED */
  ViBoolean hasMin;
  ViBoolean hasMax;
  ViAddr reserved;
  RangeTableEntry *entries;
} RangeTable;

typedef RangeTable *RangeTablePtr;

/* One row of a string-value table; a table ends with a row whose string is NULL. */
typedef struct StringValueEntry {
  ViInt32 value;
  ViString string;
} StringValueEntry;

/* One attribute whose cache a write of another attribute invalidates. */
typedef struct InvalidationEntry {
  ViAttr attributeId;
  ViBoolean allInstances;
} InvalidationEntry;

/* One function a class driver asks about (Zor_ClassFunctionCapabilities): its id in the class
 * driver's function list and its name; a table ends with an entry whose name is NULL. */
typedef struct ZorFunctionTableEntry {
  ViInt32 id;
  ViConstString name;
} ZorFunctionTableEntry;

/* One logical name of the configuration store. */
typedef struct ZorLogicalNameEntry {
  ViString name;
  ViBoolean flag;
} ZorLogicalNameEntry;

/* ---- Attribute callbacks ----
 * vi is the engine session, io the session's I/O session, repCapName the instance's
 * repeated-capability name (NULL for an attribute without one). Every callback returns a
 * ViStatus: an error stops the operation, a warning is passed on. */

/* Read: store the instrument's value through value (it holds the cached value on entry).
 * The string form receives the current text and delivers the new one with
 * Zor_SetValInStringCallback. */
typedef ViStatus (*ZorReadCallbackViInt32)(ViSession vi, ViSession io, ViConstString repCapName,
                                           ViAttr attributeId, ViInt32 *value);
typedef ViStatus (*ZorReadCallbackViInt64)(ViSession vi, ViSession io, ViConstString repCapName,
                                           ViAttr attributeId, ViInt64 *value);
typedef ViStatus (*ZorReadCallbackViReal64)(ViSession vi, ViSession io, ViConstString repCapName,
                                            ViAttr attributeId, ViReal64 *value);
typedef ViStatus (*ZorReadCallbackViAddr)(ViSession vi, ViSession io, ViConstString repCapName,
                                          ViAttr attributeId, ViAddr *value);
typedef ViStatus (*ZorReadCallbackViSession)(ViSession vi, ViSession io, ViConstString repCapName,
                                             ViAttr attributeId, ViSession *value);
typedef ViStatus (*ZorReadCallbackViBoolean)(ViSession vi, ViSession io, ViConstString repCapName,
                                             ViAttr attributeId, ViBoolean *value);
typedef ViStatus (*ZorReadCallbackViString)(ViSession vi, ViSession io, ViConstString repCapName,
                                            ViAttr attributeId, ViConstString currentValue);

/* Write: send the checked and coerced value to the instrument. */
typedef ViStatus (*ZorWriteCallbackViInt32)(ViSession vi, ViSession io, ViConstString repCapName,
                                            ViAttr attributeId, ViInt32 value);
typedef ViStatus (*ZorWriteCallbackViInt64)(ViSession vi, ViSession io, ViConstString repCapName,
                                            ViAttr attributeId, ViInt64 value);
typedef ViStatus (*ZorWriteCallbackViReal64)(ViSession vi, ViSession io, ViConstString repCapName,
                                             ViAttr attributeId, ViReal64 value);
typedef ViStatus (*ZorWriteCallbackViAddr)(ViSession vi, ViSession io, ViConstString repCapName,
                                           ViAttr attributeId, ViAddr value);
typedef ViStatus (*ZorWriteCallbackViSession)(ViSession vi, ViSession io, ViConstString repCapName,
                                              ViAttr attributeId, ViSession value);
typedef ViStatus (*ZorWriteCallbackViBoolean)(ViSession vi, ViSession io, ViConstString repCapName,
                                              ViAttr attributeId, ViBoolean value);
typedef ViStatus (*ZorWriteCallbackViString)(ViSession vi, ViSession io, ViConstString repCapName,
                                             ViAttr attributeId, ViConstString value);

/* Check: return an error when the value is not acceptable. */
typedef ViStatus (*ZorCheckCallbackViInt32)(ViSession vi, ViConstString repCapName,
                                            ViAttr attributeId, ViInt32 value);
typedef ViStatus (*ZorCheckCallbackViInt64)(ViSession vi, ViConstString repCapName,
                                            ViAttr attributeId, ViInt64 value);
typedef ViStatus (*ZorCheckCallbackViReal64)(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViReal64 value);
typedef ViStatus (*ZorCheckCallbackViAddr)(ViSession vi, ViConstString repCapName,
                                           ViAttr attributeId, ViAddr value);
typedef ViStatus (*ZorCheckCallbackViSession)(ViSession vi, ViConstString repCapName,
                                              ViAttr attributeId, ViSession value);
typedef ViStatus (*ZorCheckCallbackViBoolean)(ViSession vi, ViConstString repCapName,
                                              ViAttr attributeId, ViBoolean value);
typedef ViStatus (*ZorCheckCallbackViString)(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViConstString value);

/* Coerce: store the value the instrument will be given through coercedValue. The string
 * form delivers the coerced text with Zor_SetValInStringCallback. */
typedef ViStatus (*ZorCoerceCallbackViInt32)(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViInt32 value,
                                             ViInt32 *coercedValue);
typedef ViStatus (*ZorCoerceCallbackViInt64)(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViInt64 value,
                                             ViInt64 *coercedValue);
typedef ViStatus (*ZorCoerceCallbackViReal64)(ViSession vi, ViConstString repCapName,
                                              ViAttr attributeId, ViReal64 value,
                                              ViReal64 *coercedValue);
typedef ViStatus (*ZorCoerceCallbackViAddr)(ViSession vi, ViConstString repCapName,
                                            ViAttr attributeId, ViAddr value,
                                            ViAddr *coercedValue);
typedef ViStatus (*ZorCoerceCallbackViSession)(ViSession vi, ViConstString repCapName,
                                               ViAttr attributeId, ViSession value,
                                               ViSession *coercedValue);
typedef ViStatus (*ZorCoerceCallbackViBoolean)(ViSession vi, ViConstString repCapName,
                                               ViAttr attributeId, ViBoolean value,
                                               ViBoolean *coercedValue);
typedef ViStatus (*ZorCoerceCallbackViString)(ViSession vi, ViConstString repCapName,
                                              ViAttr attributeId, ViConstString value);

/* Compare: *result 0 means equal, anything else different. */
typedef ViStatus (*ZorCompareCallbackViInt32)(ViSession vi, ViConstString repCapName,
                                              ViAttr attributeId, ViInt32 coercedNewValue,
                                              ViInt32 cacheValue, ViInt32 *result);
typedef ViStatus (*ZorCompareCallbackViInt64)(ViSession vi, ViConstString repCapName,
                                              ViAttr attributeId, ViInt64 coercedNewValue,
                                              ViInt64 cacheValue, ViInt32 *result);
typedef ViStatus (*ZorCompareCallbackViReal64)(ViSession vi, ViConstString repCapName,
                                               ViAttr attributeId, ViReal64 coercedNewValue,
                                               ViReal64 cacheValue, ViInt32 *result);
typedef ViStatus (*ZorCompareCallbackViAddr)(ViSession vi, ViConstString repCapName,
                                             ViAttr attributeId, ViAddr coercedNewValue,
                                             ViAddr cacheValue, ViInt32 *result);
typedef ViStatus (*ZorCompareCallbackViSession)(ViSession vi, ViConstString repCapName,
                                                ViAttr attributeId, ViSession coercedNewValue,
                                                ViSession cacheValue, ViInt32 *result);
typedef ViStatus (*ZorCompareCallbackViBoolean)(ViSession vi, ViConstString repCapName,
                                                ViAttr attributeId, ViBoolean coercedNewValue,
                                                ViBoolean cacheValue, ViInt32 *result);
typedef ViStatus (*ZorCompareCallbackViString)(ViSession vi, ViConstString repCapName,
                                               ViAttr attributeId, ViConstString coercedNewValue,
                                               ViConstString cacheValue, ViInt32 *result);

/* Range table: store through rangeTable the table to use for this instance. */
typedef ViStatus (*ZorRangeTableCallback)(ViSession vi, ViConstString repCapName,
                                          ViAttr attributeId, RangeTablePtr *rangeTable);

/* ---- Session callbacks ---- */
/* Wait until the instrument has finished the operations it was given. */
typedef ViStatus (*ZorOPCCallback)(ViSession vi, ViSession io);
/* Query the instrument's status; an error reports an instrument-detected failure. */
typedef ViStatus (*ZorCheckStatusCallback)(ViSession vi, ViSession io);
/* Called by drivers around buffered instrument I/O; Zor_DefaultBufferedIOCallback does nothing. */
typedef ViStatus (*ZorBufferedIOCallback)(ViSession vi, ViSession io);
/* Decide the interchangeability of one instance; logs warnings itself if it wants any. */
typedef ViStatus (*ZorUserInterchangeCheckCallback)(ViSession vi, ViInt32 functionId,
                                                    ViConstString repCapName,
                                                    ViAttr attributeId);

#endif /* ZOR_TYPES_H */
