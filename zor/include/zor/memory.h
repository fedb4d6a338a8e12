/* zor/memory.h: memory owned by a session, and the IEEE special values.
 *
 * Contract: blocks from Zor_Alloc are zero-filled and freed with Zor_Free or Zor_FreeAll, or
 * with the session; with VI_NULL they are plain heap blocks the caller frees with Zor_Free
 * (VI_NULL, block). The special values live as long as the process.  */
#ifndef ZOR_MEMORY_H
#define ZOR_MEMORY_H

#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Session memory and special values ---- */
ZOR_EXPORT ViStatus Zor_Alloc(ViSession vi, ViInt32 memBlockSize, ViAddr *memBlockPtr);
ZOR_EXPORT ViStatus Zor_Free(ViSession vi, ViAddr memBlock);
ZOR_EXPORT ViStatus Zor_FreeAll(ViSession vi);
ZOR_EXPORT const ViReal64 *Zor_GetPtrToSpecialViReal64Value(ViInt32 valueType);
ZOR_EXPORT ViStatus Zor_GetViReal64Type(ViReal64 value, ViInt32 *valueType);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_MEMORY_H */
