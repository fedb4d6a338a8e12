/* zor/errors.h: error information (primary status, secondary status, elaboration) per session
 * and per calling thread (VI_NULL), and the instrument-specific error queue.
 *
 * Contract: the first error recorded stays until it is read (Zor_GetErrorInfo, which clears it)
 * or cleared; an error replaces a stored warning; a warning replaces nothing. Elaborations are
 * cut to 255 characters; buffers of 256 characters are filled with a NUL-terminated text. The
 * queue keeps at most 10 entries (a full queue drops new ones) and hands them out oldest first;
 * an empty queue answers ZOR_ERROR_ITEM_NOT_AVAILABLE.
 *
 * Functions that only ask a question (was an attribute set, is it cached, is a session or
 * attribute available, the fast getters, the class interchange checks while checking is off)
 * keep an error recorded earlier and not yet read: their own failures are recorded by the
 * rule above, so they never replace it. Only Zor_AttributeWasSetByUser and
 * Zor_AttributeEverSetByUser, whose failures clear the session's error information, and a class
 * interchange check that runs, which ends by clearing it, discard it.  */
#ifndef ZOR_ERRORS_H
#define ZOR_ERRORS_H

#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Error information and the instrument-specific error queue ---- */
ZOR_EXPORT ViStatus Zor_SetErrorInfo(ViSession vi, ViBoolean overwrite, ViStatus primaryError,
                                     ViStatus secondaryError, ViConstString errorElaboration);
ZOR_EXPORT ViStatus Zor_GetErrorInfo(ViSession vi, ViStatus *primaryError,
                                     ViStatus *secondaryError, ViChar errorElaboration[256]);
ZOR_EXPORT ViStatus Zor_ClearErrorInfo(ViSession vi);
ZOR_EXPORT ViStatus Zor_ParamPositionError(ViInt32 parameterPosition);
ZOR_EXPORT ViStatus Zor_QueueInstrSpecificError(ViSession vi, ViInt32 errorCode,
                                                ViConstString errorMessage);
ZOR_EXPORT ViStatus Zor_DequeueInstrSpecificError(ViSession vi, ViInt32 *errorCode,
                                                  ViChar errorMessage[256]);
ZOR_EXPORT ViStatus Zor_ClearInstrSpecificErrorQueue(ViSession vi);
ZOR_EXPORT ViStatus Zor_InstrSpecificErrorQueueSize(ViSession vi, ViInt32 *queueSize);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_ERRORS_H */
