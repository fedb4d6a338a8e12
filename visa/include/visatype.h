/* Zor VISA library: the VISA data types.
 * Sizes follow the published VISA conventions for 64-bit Linux. The types the engine header
 * zor.h also defines are taken from there when it came first, so both headers can be included
 * in either order. Valid C99 and C++. */
#ifndef __VISATYPE_HEADER__
#define __VISATYPE_HEADER__

#include <stdint.h>

#ifndef ZOR_VISA_TYPES_H
typedef int16_t ViInt16;
typedef uint16_t ViUInt16;
typedef int32_t ViInt32;
typedef uint32_t ViUInt32;
typedef int64_t ViInt64;
typedef uint64_t ViUInt64;
typedef double ViReal64;
typedef ViUInt16 ViBoolean;
typedef char ViChar;
typedef char *ViString;
typedef char *ViRsrc;
typedef const char *ViConstString;
typedef void *ViAddr;
typedef unsigned char *ViBuf;
typedef ViUInt32 ViSession;
typedef ViInt32 ViStatus;
typedef ViUInt32 ViAttr;
#endif

typedef int8_t ViInt8;
typedef uint8_t ViUInt8;
typedef unsigned char ViByte;
typedef float ViReal32;
typedef const unsigned char *ViConstBuf;
typedef const char *ViConstRsrc;
typedef ViUInt32 ViObject;
typedef ViUInt32 ViVersion;
typedef ViUInt32 ViAccessMode;
typedef ViUInt32 ViEventType;
typedef ViUInt32 ViEventFilter;
typedef ViUInt32 ViFindList;
typedef ViUInt32 ViEvent;
typedef ViUInt32 ViJobId;
typedef ViString ViKeyId;
typedef ViConstString ViConstKeyId;
typedef ViUInt64 ViBusAddress64;
typedef uintptr_t ViAttrState; /* wide enough for every attribute value and a pointer */
typedef ViInt32 ViStatus_t;

typedef ViInt8 *ViPInt8;
typedef ViUInt8 *ViPUInt8;
typedef ViInt16 *ViPInt16;
typedef ViUInt16 *ViPUInt16;
typedef ViInt32 *ViPInt32;
typedef ViUInt32 *ViPUInt32;
typedef ViInt64 *ViPInt64;
typedef ViUInt64 *ViPUInt64;
typedef ViReal32 *ViPReal32;
typedef ViReal64 *ViPReal64;
typedef ViBoolean *ViPBoolean;
typedef ViChar *ViPChar;
typedef ViByte *ViPByte;
typedef ViUInt8 *ViPBuf;
typedef ViAddr *ViPAddr;
typedef ViSession *ViPSession;
typedef ViStatus *ViPStatus;
typedef ViObject *ViPObject;
typedef ViVersion *ViPVersion;
typedef ViAttr *ViPAttr;
typedef ViAttrState *ViPAttrState;
typedef ViAccessMode *ViPAccessMode;
typedef ViEventType *ViPEventType;
typedef ViEvent *ViPEvent;
typedef ViFindList *ViPFindList;
typedef ViJobId *ViPJobId;
typedef ViChar *ViAChar;
typedef ViSession *ViASession;
typedef ViUInt16 *ViAUInt16;
typedef ViUInt32 *ViAUInt32;

/* ---- Bus addresses and sizes, the remaining pointer and array types. ---- */
/* Bus addresses and sizes, like attribute values, are as wide as the platform's pointers. */
#if UINTPTR_MAX > 0xFFFFFFFFu
#define ZOR_VISA_64BIT 1
typedef ViUInt64 ViBusAddress;
typedef ViUInt64 ViBusSize;
#else
#define ZOR_VISA_64BIT 0
typedef ViUInt32 ViBusAddress;
typedef ViUInt32 ViBusSize;
#endif
typedef ViBusAddress *ViPBusAddress;
typedef ViBusSize *ViPBusSize;
typedef ViBusAddress64 *ViPBusAddress64;
typedef ViString *ViPString;
typedef ViRsrc *ViPRsrc;
typedef ViKeyId *ViPKeyId;
typedef ViInt8 *ViAInt8;
typedef ViUInt8 *ViAUInt8;
typedef ViInt16 *ViAInt16;
typedef ViInt32 *ViAInt32;
typedef ViInt64 *ViAInt64;
typedef ViUInt64 *ViAUInt64;
typedef ViReal32 *ViAReal32;
typedef ViReal64 *ViAReal64;
typedef ViBoolean *ViABoolean;
typedef ViByte *ViAByte;
typedef ViBuf *ViABuf;
typedef ViAddr *ViAAddr;
typedef ViString *ViAString;
typedef ViRsrc *ViARsrc;
typedef ViKeyId *ViAKeyId;
typedef ViStatus *ViAStatus;
typedef ViObject *ViAObject;
typedef ViVersion *ViAVersion;
typedef ViAttr *ViAAttr;
typedef ViAttrState *ViAAttrState;
typedef ViAccessMode *ViAAccessMode;
typedef ViEventType *ViAEventType;
typedef ViEvent *ViAEvent;
typedef ViFindList *ViAFindList;
typedef ViJobId *ViAJobId;
typedef ViBusAddress *ViABusAddress;
typedef ViBusSize *ViABusSize;
typedef ViBusAddress64 *ViABusAddress64;

#ifndef VI_NULL
#define VI_NULL 0
#endif
#ifndef VI_TRUE
#define VI_TRUE 1
#endif
#ifndef VI_FALSE
#define VI_FALSE 0
#endif
#ifndef VI_SUCCESS
#define VI_SUCCESS 0
#endif

#endif /* __VISATYPE_HEADER__ */
