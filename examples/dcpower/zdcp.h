/* zdcp.h: driver for the Zor Instruments ZDC-2030, a two-channel programmable DC power supply.
 *
 * Every function returns a ViStatus: VI_SUCCESS, a warning (positive) or an error (negative).
 * After an error, zdcp_GetError tells what happened; zdcp_error_message turns any status into
 * text. Channels are named "CH1" and "CH2".
 * Options (the option string of zdcp_InitWithOptions): Simulate, RangeCheck, Cache,
 * QueryInstrStatus, RecordCoercions, DriverSetup, each as Name=Value, comma separated. */
#ifndef ZDCP_H
#define ZDCP_H

#include <visatype.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ZDCP_API __attribute__((visibility("default")))
#else
#define ZDCP_API
#endif

/* ---- Attributes of this driver (per channel unless said otherwise) ---- */
#define ZDCP_ATTR_OUTPUT_ENABLED     1150001 /* ViBoolean */
#define ZDCP_ATTR_VOLTAGE_LEVEL      1150002 /* ViReal64, volts, 0 to the range */
#define ZDCP_ATTR_CURRENT_LIMIT      1150003 /* ViReal64, amperes, 0 to 5 (8 V range) or 3 (30 V) */
#define ZDCP_ATTR_OVP_LIMIT          1150004 /* ViReal64, volts, 1 to 33 */
#define ZDCP_ATTR_VOLTAGE_RANGE      1150005 /* ViReal64, 8 or 30; other values are coerced up */
#define ZDCP_ATTR_MEASURED_VOLTAGE   1150006 /* ViReal64, read-only, never cached */
#define ZDCP_ATTR_MEASURED_CURRENT   1150007 /* ViReal64, read-only, never cached */
#define ZDCP_ATTR_DISPLAY_TEXT       1150008 /* ViString, whole instrument, up to 32 characters */
/* Inherent attributes of the engine (such as ZOR_ATTR_CACHE, 1050004, or
 * ZOR_ATTR_SIMULATE, 1050005) are reached with the same functions. */

#define ZDCP_VAL_MEASURE_VOLTAGE 0
#define ZDCP_VAL_MEASURE_CURRENT 1

/* The two voltage ranges. */
#define ZDCP_VAL_RANGE_8V 8.0
#define ZDCP_VAL_RANGE_30V 30.0

/* ---- Statuses of this driver ---- */
/* The instrument's *IDN? answer names another instrument. */
#define ZDCP_ERROR_WRONG_INSTRUMENT ((ViStatus)0xBFFA4001)

/* ---- Sessions ---- */
/* Opens a session. resourceName is a VISA resource ("TCPIP::host::port::SOCKET"), not used
 * while simulating, or a logical name of the configuration store, which gives the resource and
 * option defaults (the option string overrides them). idQuery checks that the instrument is a ZDC-2030; reset returns it
 * to its power-on settings. On failure *vi is VI_NULL and zdcp_GetError(VI_NULL, ...) says why. */
ZDCP_API ViStatus zdcp_init(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset, ViSession *vi);
ZDCP_API ViStatus zdcp_InitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                       ViConstString optionString, ViSession *vi);
ZDCP_API ViStatus zdcp_close(ViSession vi);

/* ---- Errors and locking ---- */
/* The last error of the session (VI_NULL: of the calling thread) as a code and a text,
 * which is then cleared. bufferSize 0: returns the size needed; too small: the text is cut
 * and the size needed returned. */
ZDCP_API ViStatus zdcp_GetError(ViSession vi, ViStatus *errorCode, ViInt32 bufferSize,
                                ViChar description[]);
ZDCP_API ViStatus zdcp_ClearError(ViSession vi);
/* Any status as text; message holds 256 characters. vi may be VI_NULL. */
ZDCP_API ViStatus zdcp_error_message(ViSession vi, ViStatus statusCode, ViChar message[256]);
/* Keeps other threads out of the session across several calls; nests. */
ZDCP_API ViStatus zdcp_LockSession(ViSession vi, ViBoolean *callerHasLock);
ZDCP_API ViStatus zdcp_UnlockSession(ViSession vi, ViBoolean *callerHasLock);

/* ---- Utility ---- */
ZDCP_API ViStatus zdcp_reset(ViSession vi);
/* result 0 means passed; message holds 256 characters. */
ZDCP_API ViStatus zdcp_self_test(ViSession vi, ViInt16 *result, ViChar message[256]);
/* The oldest error of the instrument's queue (0, "No error" when empty). */
ZDCP_API ViStatus zdcp_error_query(ViSession vi, ViInt32 *errorCode, ViChar message[256]);
ZDCP_API ViStatus zdcp_revision_query(ViSession vi, ViChar driverRevision[256],
                                      ViChar firmwareRevision[256]);
/* The next value the driver changed on its way to the instrument, as a sentence (empty when
 * none is left); record them with RecordCoercions=1. */
ZDCP_API ViStatus zdcp_GetNextCoercionRecord(ViSession vi, ViInt32 bufferSize, ViChar record[]);

/* Pass-through I/O for commands the driver has no function for. A write makes the driver
 * forget every cached setting, since the command may have changed any of them. While
 * simulating nothing is sent and nothing read (*bytesRead 0). */
ZDCP_API ViStatus zdcp_WriteInstrData(ViSession vi, ViConstString command);
ZDCP_API ViStatus zdcp_ReadInstrData(ViSession vi, ViInt32 bufferSize, ViChar buffer[], ViInt32 *bytesRead);

/* ---- Configuration and measurement ---- */
ZDCP_API ViStatus zdcp_ConfigureOutput(ViSession vi, ViConstString channel, ViReal64 voltageLevel,
                                       ViReal64 currentLimit);
ZDCP_API ViStatus zdcp_ConfigureRange(ViSession vi, ViConstString channel, ViReal64 range);
ZDCP_API ViStatus zdcp_ConfigureOVP(ViSession vi, ViConstString channel, ViReal64 limit);
ZDCP_API ViStatus zdcp_ConfigureOutputEnabled(ViSession vi, ViConstString channel, ViBoolean enabled);
/* Switches every output on or off. */
ZDCP_API ViStatus zdcp_EnableOutputs(ViSession vi, ViBoolean enabled);
/* ZDCP_VAL_MEASURE_VOLTAGE or ZDCP_VAL_MEASURE_CURRENT, measured now. */
ZDCP_API ViStatus zdcp_Measure(ViSession vi, ViConstString channel, ViInt32 measurementType,
                               ViReal64 *measurement);

/* ---- Attributes by id (channel: "CH1", "CH2", or "" for whole-instrument attributes) ---- */
ZDCP_API ViStatus zdcp_SetAttributeViInt32(ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 value);
ZDCP_API ViStatus zdcp_GetAttributeViInt32(ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 *value);
ZDCP_API ViStatus zdcp_SetAttributeViReal64(ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64 value);
ZDCP_API ViStatus zdcp_GetAttributeViReal64(ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64 *value);
ZDCP_API ViStatus zdcp_SetAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean value);
ZDCP_API ViStatus zdcp_GetAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean *value);
ZDCP_API ViStatus zdcp_SetAttributeViString(ViSession vi, ViConstString channel, ViAttr attributeId, ViConstString value);
/* Copy-out rule as zdcp_GetError. */
ZDCP_API ViStatus zdcp_GetAttributeViString(ViSession vi, ViConstString channel, ViAttr attributeId,
                                            ViInt32 bufferSize, ViChar value[]);

#ifdef __cplusplus
}
#endif

#endif /* ZDCP_H */
