/* zor/messages.h: status codes turned into text: the engine's status table, a driver's own
 * table, a class driver's specific driver, the VISA library, and localized message files.
 *
 * Contract: texts are copied into the caller's buffer, never handed out; each group's comment
 * gives its buffer rule and statuses.  */
#ifndef ZOR_MESSAGES_H
#define ZOR_MESSAGES_H

#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes as text into a 256-character messageBuf (NULL: ZOR_ERROR_INVALID_PARAMETER,
 * nothing recorded). Search order: the driver's table (may be NULL), for class drivers the
 * specific driver's PREFIX_error_message, the engine's status table, the VISA library's
 * viStatusDesc. A code nobody knows gives "Unknown status code" and VI_WARN_UNKNOWN_STATUS. */
ZOR_EXPORT ViStatus Zor_GetErrorMessage(ViStatus statusCode, ViChar messageBuf[]);
ZOR_EXPORT ViStatus Zor_GetSpecificDriverStatusDesc(ViSession vi, ViStatus statusCode,
                                                    ViChar messageBuf[],
                                                    const StringValueEntry additionalTableToSearch[]);
ZOR_EXPORT ViStatus Zor_GetClassDriverStatusDesc(ViSession vi, ViStatus statusCode,
                                                 ViChar messageBuf[],
                                                 const StringValueEntry additionalTableToSearch[]);

/* The message for statusCode from the language's file under ZOR_MESSAGE_DIR, then the English
 * one, then Zor_GetErrorMessage's text. Copy-out rule: 0 when it fits or bufferSize is
 * negative; the size needed (terminator included) when bufferSize is 0 or too small;
 * ZOR_ERROR_INVALID_PARAMETER for a NULL buffer with a non-zero size. Records nothing.
 * Zor_GetLocalizedErrorMessage is not supported (ZOR_ERROR_NOT_SUPPORTED). */
ZOR_EXPORT ViStatus Zor_GetErrorMessageLocalized(ViStatus statusCode, ViInt32 language,
                                                 ViInt32 bufferSize, ViChar buffer[]);
ZOR_EXPORT ViStatus Zor_GetLocalizedErrorMessage(ViInt32 reserved1, ViInt32 reserved2,
                                                 ViInt32 reserved3);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_MESSAGES_H */
