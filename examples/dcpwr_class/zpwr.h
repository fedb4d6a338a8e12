/* zpwr.h: a class driver for DC power supplies. A program written against it opens a logical
 * name of the configuration store; the store says which instrument-specific driver (such as
 * zdcp) and which instrument stand behind the name, so the program runs unchanged when the
 * store names another supply.
 *
 * Every function returns a ViStatus: VI_SUCCESS, a warning (positive) or an error (negative).
 * After an error, zpwr_GetError tells what happened, also when the specific driver failed.
 * Channels are named as the specific driver names them ("CH1", "CH2" for zdcp).
 * Options (the option string of zpwr_InitWithOptions) are those of the specific driver; they
 * override the store's defaults. With interchange checking on (InterchangeCheck=1, or
 * interchange_check = true in the store's session), zpwr_Measure first notes the class
 * settings the program left to the instrument; zpwr_GetNextInterchangeWarning reads them.
 * While simulating, a store entry with use_specific_simulation = false makes zpwr_Measure
 * answer from the store's simulation driver instead of the specific driver. */
#ifndef ZPWR_H
#define ZPWR_H

#include <visatype.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ZPWR_API __attribute__((visibility("default")))
#else
#define ZPWR_API
#endif

/* ---- Class attributes (per channel); the engine's DC power class ids ---- */
#define ZPWR_ATTR_VOLTAGE_LEVEL          1250001 /* ViReal64, volts */
#define ZPWR_ATTR_OVP_ENABLED            1250002 /* ViBoolean */
#define ZPWR_ATTR_OVP_LIMIT              1250003 /* ViReal64, volts; in force while enabled */
#define ZPWR_ATTR_CURRENT_LIMIT_BEHAVIOR 1250004 /* ViInt32, ZPWR_VAL_CURRENT_... */
#define ZPWR_ATTR_CURRENT_LIMIT          1250005 /* ViReal64, amperes */
#define ZPWR_ATTR_OUTPUT_ENABLED         1250006 /* ViBoolean */

#define ZPWR_VAL_CURRENT_REGULATE 0 /* the output holds the limit */
#define ZPWR_VAL_CURRENT_TRIP     1 /* the output switches off at the limit */

#define ZPWR_VAL_MEASURE_VOLTAGE 0
#define ZPWR_VAL_MEASURE_CURRENT 1

/* ---- Sessions ---- */
/* Opens a class session on a logical name of the configuration store and the specific
 * driver's session behind it. On failure *vi is VI_NULL and zpwr_GetError(VI_NULL, ...) says
 * why. */
ZPWR_API ViStatus zpwr_InitWithOptions(ViRsrc logicalName, ViBoolean idQuery, ViBoolean reset,
                                       ViConstString optionString, ViSession *vi);
ZPWR_API ViStatus zpwr_close(ViSession vi);
/* The last error of the session (VI_NULL: of the calling thread) as a code and a text, which
 * is then cleared. bufferSize 0: returns the size needed; too small: the text is cut and the
 * size needed returned. */
ZPWR_API ViStatus zpwr_GetError(ViSession vi, ViStatus *errorCode, ViInt32 bufferSize, ViChar description[]);

/* ---- Configuration and measurement ---- */
ZPWR_API ViStatus zpwr_ConfigureOutput(ViSession vi, ViConstString channel, ViReal64 voltageLevel,
                                       ViReal64 currentLimit);
ZPWR_API ViStatus zpwr_ConfigureOutputEnabled(ViSession vi, ViConstString channel, ViBoolean enabled);
ZPWR_API ViStatus zpwr_ConfigureOVP(ViSession vi, ViConstString channel, ViBoolean enabled, ViReal64 limit);
ZPWR_API ViStatus zpwr_ConfigureCurrentLimitBehavior(ViSession vi, ViConstString channel, ViInt32 behavior);
/* ZPWR_VAL_MEASURE_VOLTAGE or ZPWR_VAL_MEASURE_CURRENT, measured now. */
ZPWR_API ViStatus zpwr_Measure(ViSession vi, ViConstString channel, ViInt32 measurementType,
                               ViReal64 *measurement);

/* ---- Interchange warnings ---- */
/* The newest warning as a sentence, taken from the session; the empty text when none is left.
 * bufferSize 0 returns the size needed and keeps the warning. */
ZPWR_API ViStatus zpwr_GetNextInterchangeWarning(ViSession vi, ViInt32 bufferSize, ViChar warning[]);

/* ---- Class attributes by id ---- */
ZPWR_API ViStatus zpwr_SetAttributeViInt32(ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 value);
ZPWR_API ViStatus zpwr_GetAttributeViInt32(ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 *value);
ZPWR_API ViStatus zpwr_SetAttributeViReal64(ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64 value);
ZPWR_API ViStatus zpwr_GetAttributeViReal64(ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64 *value);
ZPWR_API ViStatus zpwr_SetAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean value);
ZPWR_API ViStatus zpwr_GetAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean *value);

#ifdef __cplusplus
}
#endif

#endif /* ZPWR_H */
