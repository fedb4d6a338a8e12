/* zor/sessions.h: engine sessions: disposal, locking, validation, the need-to-check-status flag,
 * the link from a class session to its specific session, and the fast getters.
 *
 * Contract: the functions return VI_SUCCESS or the failing status, recorded on the calling
 * thread (and the session where it is live). Zor_LockSession and Zor_UnlockSession nest per
 * thread; with callerHasLock they lock or unlock at most once per flag. Zor_Dispose frees the
 * session's record and everything it owns, including levels the calling thread still holds.
 * The fast getters take no lock and record nothing: 0 (VI_FALSE) for a handle that names no
 * live session.  */
#ifndef ZOR_SESSIONS_H
#define ZOR_SESSIONS_H

#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Sessions: disposal, locking, validation, links ---- */
ZOR_EXPORT ViStatus Zor_Dispose(ViSession vi);
ZOR_EXPORT ViStatus Zor_ValidateSession(ViSession vi);
ZOR_EXPORT ViBoolean Zor_SessionIsAvailable(ViSession vi);
ZOR_EXPORT ViStatus Zor_LockSession(ViSession vi, ViBoolean *callerHasLock);
ZOR_EXPORT ViStatus Zor_UnlockSession(ViSession vi, ViBoolean *callerHasLock);
ZOR_EXPORT ViStatus Zor_LockSession_Class(ViSession vi, ViBoolean *callerHasLock);
ZOR_EXPORT ViStatus Zor_UnlockSession_Class(ViSession vi, ViBoolean *callerHasLock);
ZOR_EXPORT ViBoolean Zor_NeedToCheckStatus(ViSession vi);
ZOR_EXPORT ViStatus Zor_SetNeedToCheckStatus(ViSession vi, ViBoolean needToCheckStatus);
ZOR_EXPORT ViSession Zor_SpecificDriverSession(ViSession vi);
ZOR_EXPORT ViStatus Zor_SetSpecificDriverSession(ViSession vi, ViSession linkedVi);

/* ---- Fast getters ---- */
/* Fast reads of a session's switches and I/O session, without the session lock; 0 (VI_FALSE)
 * for a handle that names no live session. They record nothing. */
ZOR_EXPORT ViSession Zor_IOSession(ViSession vi);
ZOR_EXPORT ViBoolean Zor_RangeChecking(ViSession vi);
ZOR_EXPORT ViBoolean Zor_QueryInstrStatus(ViSession vi);
ZOR_EXPORT ViBoolean Zor_Simulating(ViSession vi);
ZOR_EXPORT ViBoolean Zor_UseSpecificSimulation(ViSession vi);
ZOR_EXPORT ViBoolean Zor_Spying(ViSession vi);
ZOR_EXPORT ViBoolean Zor_InterchangeCheck(ViSession vi);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_SESSIONS_H */
