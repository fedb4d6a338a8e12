/* zor/io.h: instrument I/O on a session's I/O session (raw reads and writes, formatted writes,
 * file transfers) through the VISA library the engine binds at run time.
 *
 * Contract: the functions below hold the session lock for the whole call, VISA time included;
 * each group's comment gives its statuses and the rule for its counts.  */
#ifndef ZOR_IO_H
#define ZOR_IO_H

#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Raw I/O on the session's I/O session (ZOR_ATTR_SYSTEM_IO_SESSION), holding the session lock
 * for the whole call. A simulating session returns VI_SUCCESS with a count of 0 without
 * touching VISA. Writes mark the session as needing a status check and, once they succeed,
 * invalidate every cached attribute; reads do neither. Zor_viRead runs the read with the
 * session's ZOR_ATTR_SYSTEM_IO_TIMEOUT and restores the VISA time-out after a successful read.
 * VISA errors are recorded on the session and returned, VISA warnings dropped; a missing VISA
 * library or entry point gives VI_ERROR_SYSTEM_ERROR. The transferred count (outputs may be
 * NULL) is written after every outcome. A negative count, one beyond 32 bits, or a NULL buffer
 * with a non-zero count gives ZOR_ERROR_INVALID_PARAMETER. */
ZOR_EXPORT ViStatus Zor_viWrite(ViSession vi, ViBuf buffer, ViInt64 count, ViInt64 *returnCount);
ZOR_EXPORT ViStatus Zor_viRead(ViSession vi, ViInt64 bufferSize, ViBuf buffer, ViInt64 *returnCount);
ZOR_EXPORT ViStatus Zor_WriteInstrData(ViSession vi, ViConstString writeString);
ZOR_EXPORT ViStatus Zor_ReadInstrData(ViSession vi, ViInt32 numberBytesToRead, ViBuf readBuffer,
                                      ViInt32 *numBytesRead);
/* A formatted binary write ("%*y") on the VISA session io itself: no engine session, no lock;
 * a VISA error is returned unrecorded, otherwise *returnCount (may be NULL) gets count. */
ZOR_EXPORT ViStatus Zor_BufWrite(ViSession io, ViBuf buffer, ViInt32 count, ViInt32 *returnCount);
/* The do-nothing ZOR_ATTR_BUFFERED_IO_CALLBACK: VI_SUCCESS for a live session. */
ZOR_EXPORT ViStatus Zor_DefaultBufferedIOCallback(ViSession vi, ViSession io);

/* File transfer in blocks of at most 4096 bytes, unbuffered, holding the session lock; the
 * simulation state is not looked at; the counts are unsigned 32-bit. *returnCount (required) is 0
 * first and then always the number of bytes moved. fileAction 1 creates or empties the file,
 * 2 appends. Zor_WriteFromFile starts at byteOffset (<= 0: the beginning) and writes every
 * block but the last with END switched off. Statuses: ZOR_ERROR_INVALID_PARAMETER,
 * ZOR_ERROR_FILE_OPEN_FAILED, ZOR_ERROR_FILE_READ, ZOR_ERROR_FILE_WRITE or the VISA error, each
 * recorded on the session; the file is closed on every path. */
ZOR_EXPORT ViStatus Zor_ReadToFile(ViSession vi, ViConstString filename, ViInt32 maxBytesToRead,
                                   ViInt32 fileAction, ViInt32 *returnCount);
ZOR_EXPORT ViStatus Zor_WriteFromFile(ViSession vi, ViConstString filename,
                                      ViInt32 numberOfBytesToWrite, ViInt32 byteOffset,
                                      ViInt32 *returnCount);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_IO_H */
