/* zor/status_codes.h: the engine's status codes, and the VISA codes and attributes the engine
 * itself uses. Negative codes are errors, positive codes warnings, 0 (VI_SUCCESS) success.
 * The ZOR_ codes are made from the status table in zor/status_list.h, which holds their
 * messages too. */
#ifndef ZOR_STATUS_CODES_H
#define ZOR_STATUS_CODES_H

#include "zor/visa_types.h"

/* Made from ZOR_STATUS_MAP (zor/status_list.h) by cmake/status_codes.cmake. */

/* Instrument driver operations the instrument does not offer (warnings). */
#define ZOR_WARN_NO_ID_QUERY                         ((ViStatus)0x3FFC0101)
#define ZOR_WARN_NO_RESET                            ((ViStatus)0x3FFC0102)
#define ZOR_WARN_NO_SELF_TEST                        ((ViStatus)0x3FFC0103)
#define ZOR_WARN_NO_ERROR_QUERY                      ((ViStatus)0x3FFC0104)
#define ZOR_WARN_NO_REVISION_QUERY                   ((ViStatus)0x3FFC0105)

/* A driver function argument, by position (1 to 8), is out of range or failed to apply. */
#define ZOR_ERROR_PARAMETER1                         ((ViStatus)0xBFFC0001)
/* The codes run consecutively, so the code for argument n (1 to 8) is ZOR_ERROR_PARAMETER1 + (n -
   1). For example, n = 5 gives 0xBFFC0001 + 4 = 0xBFFC0005, which is ZOR_ERROR_PARAMETER5. Nothing
   is defined for a ninth argument: 0xBFFC0009 is unused, and the next code under this prefix is
   0xBFFC0011. */
#define ZOR_ERROR_PARAMETER2                         ((ViStatus)0xBFFC0002)
#define ZOR_ERROR_PARAMETER3                         ((ViStatus)0xBFFC0003)
#define ZOR_ERROR_PARAMETER4                         ((ViStatus)0xBFFC0004)
#define ZOR_ERROR_PARAMETER5                         ((ViStatus)0xBFFC0005)
#define ZOR_ERROR_PARAMETER6                         ((ViStatus)0xBFFC0006)
#define ZOR_ERROR_PARAMETER7                         ((ViStatus)0xBFFC0007)
#define ZOR_ERROR_PARAMETER8                         ((ViStatus)0xBFFC0008)

/* Instrument identification and response failures reported by drivers. */
#define ZOR_ERROR_IDENTIFICATION_QUERY_FAILED        ((ViStatus)0xBFFC0011)
/* Every 0xBFFC and 0x3FFC code, including these two, has an empty support-library message in
   ZOR_STATUS_MAP. So ZorErrorMessage_Get's table has no entry for any of them, while the engine's
   table gives each one its text. */
#define ZOR_ERROR_INTERPRETING_RESPONSE              ((ViStatus)0xBFFC0012)

/* Optional instrument operations the driver does not support (warnings). */
#define ZOR_WARN_ID_QUERY_UNSUPPORTED                ((ViStatus)0x3FFA0065)
/* These five warnings name the same operations, in the same order, as the ZOR_WARN_NO_* group
   above. They are separate codes with their own texts, though. Only this group has support-library
   messages, so code that matches one group does not match the other. */
#define ZOR_WARN_RESET_UNSUPPORTED                   ((ViStatus)0x3FFA0066)
#define ZOR_WARN_SELF_TEST_UNSUPPORTED               ((ViStatus)0x3FFA0067)
#define ZOR_WARN_ERROR_QUERY_UNSUPPORTED             ((ViStatus)0x3FFA0068)
#define ZOR_WARN_REVISION_QUERY_UNSUPPORTED          ((ViStatus)0x3FFA0069)

/* Errors of files, attributes, values, options, memory, responses and channel selectors. */
#define ZOR_ERROR_UNRECOVERABLE_FAILURE              ((ViStatus)0xBFFA0000)
/* The engine message for this code contains the literal text PREFIX_error_query. The table does
   not replace PREFIX with a driver's own prefix. */
#define ZOR_ERROR_INSTRUMENT_ERROR_DETECTED          ((ViStatus)0xBFFA0001)
#define ZOR_ERROR_FILE_OPEN_FAILED                   ((ViStatus)0xBFFA0002)
/* The two tables disagree in meaning for this code and the next. The engine reports "Error reading
   file." and "Error writing file.", but the support library reports "File is being read" and "File
   is being modified". So a caller sees different wording depending on which table it asks. */
#define ZOR_ERROR_FILE_READ                          ((ViStatus)0xBFFA0003)
#define ZOR_ERROR_FILE_WRITE                         ((ViStatus)0xBFFA0004)
#define ZOR_ERROR_INVALID_PATH_NAME                  ((ViStatus)0xBFFA000B)
#define ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN               ((ViStatus)0xBFFA000C)
#define ZOR_ERROR_ATTRIBUTE_READ_ONLY                ((ViStatus)0xBFFA000D)
#define ZOR_ERROR_ATTRIBUTE_WRITE_ONLY               ((ViStatus)0xBFFA000E)
#define ZOR_ERROR_INVALID_VALUE                      ((ViStatus)0xBFFA0010)
#define ZOR_ERROR_NOT_SUPPORTED                      ((ViStatus)0xBFFA0011)
#define ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED            ((ViStatus)0xBFFA0012)
#define ZOR_ERROR_ENUM_VALUE_NOT_SUPPORTED           ((ViStatus)0xBFFA0013)
#define ZOR_ERROR_TYPE_MISMATCH                      ((ViStatus)0xBFFA0015)
#define ZOR_ERROR_NOT_CONNECTED                      ((ViStatus)0xBFFA001D)
#define ZOR_ERROR_UNKNOWN_REPCAP_NAME                ((ViStatus)0xBFFA0020)
#define ZOR_ERROR_TOO_MANY_OPEN_FILES                ((ViStatus)0xBFFA0023)
#define ZOR_ERROR_REPCAP_NAME_REQUIRED               ((ViStatus)0xBFFA0044)
#define ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED            ((ViStatus)0xBFFA0045)
#define ZOR_ERROR_OPTION_NAME_MISSING                ((ViStatus)0xBFFA0049)
#define ZOR_ERROR_OPTION_VALUE_MISSING               ((ViStatus)0xBFFA004A)
#define ZOR_ERROR_UNKNOWN_OPTION_NAME                ((ViStatus)0xBFFA004B)
#define ZOR_ERROR_UNKNOWN_OPTION_VALUE               ((ViStatus)0xBFFA004C)
/* This is a separate code from VI_ERROR_ALLOC, defined further down. Both mean memory could not be
   had, so a test for out-of-memory has to check both values. */
#define ZOR_ERROR_OUT_OF_MEMORY                      ((ViStatus)0xBFFA0056)
#define ZOR_ERROR_OPERATION_PENDING                  ((ViStatus)0xBFFA0057)
#define ZOR_ERROR_NULL_POINTER                       ((ViStatus)0xBFFA0058)
#define ZOR_ERROR_UNEXPECTED_RESPONSE                ((ViStatus)0xBFFA0059)
#define ZOR_ERROR_FILE_NOT_FOUND                     ((ViStatus)0xBFFA005B)
#define ZOR_ERROR_INVALID_FILE_FORMAT                ((ViStatus)0xBFFA005C)
#define ZOR_ERROR_STATUS_NOT_AVAILABLE               ((ViStatus)0xBFFA005D)
#define ZOR_ERROR_INSTRUMENT_ID_QUERY_FAILED         ((ViStatus)0xBFFA005E)
#define ZOR_ERROR_RESET_FAILED                       ((ViStatus)0xBFFA005F)
#define ZOR_ERROR_RESOURCE_UNKNOWN                   ((ViStatus)0xBFFA0060)
#define ZOR_ERROR_SIMULATION_STATE_FIXED             ((ViStatus)0xBFFA0062)
/* The five selector codes are the only rows of this group whose support-library message is empty.
   Their low halves, 0x0065 to 0x0067, repeat those of ZOR_WARN_ID_QUERY_UNSUPPORTED to
   ZOR_WARN_SELF_TEST_UNSUPPORTED; only the high half differs. A comparison on the low 16 bits
   alone would therefore confuse an error with a warning. */
#define ZOR_ERROR_SELECTOR_LEVELS                    ((ViStatus)0xBFFA0063)
#define ZOR_ERROR_SELECTOR_RANGE                     ((ViStatus)0xBFFA0064)
#define ZOR_ERROR_SELECTOR_UNKNOWN_NAME              ((ViStatus)0xBFFA0065)
#define ZOR_ERROR_SELECTOR_BADLY_FORMED              ((ViStatus)0xBFFA0066)
#define ZOR_ERROR_SELECTOR_UNKNOWN_PHYSICAL          ((ViStatus)0xBFFA0067)

/* Repeated capability lists, and the configuration server. */
#define ZOR_ERROR_REPCAP_LIST_FIXED                  ((ViStatus)0xBFFA6000)
/* The codes for repeated-capability lists sit in their own block from 0xBFFA6000 to 0xBFFA6004.
   ZOR_ERROR_CONFIG_SERVER_MISSING follows at 0xBFFA600D, and the codes in between are undefined,
   so a lookup of, say, 0xBFFA6005 finds no row. */
#define ZOR_ERROR_ALREADY_RESTRICTED                 ((ViStatus)0xBFFA6001)
#define ZOR_ERROR_REPCAP_TABLE_EXISTS                ((ViStatus)0xBFFA6002)
#define ZOR_ERROR_REPCAP_NOT_DEFINED                 ((ViStatus)0xBFFA6003)
#define ZOR_ERROR_REPCAP_NAME_EMPTY                  ((ViStatus)0xBFFA6004)
#define ZOR_ERROR_CONFIG_SERVER_MISSING              ((ViStatus)0xBFFA600D)

/* Session handles, multithread locks and thread locals. */
#define ZOR_ERROR_INVALID_SESSION_HANDLE             ((ViStatus)0xBFFA1190)
/* These three codes are spaced 8 apart (0x1190, 0x1198, 0x11A0). Nothing lies between them, so
   0xBFFA1191 has no message in either table. */
#define ZOR_ERROR_LOCK_CREATE_FAILED                 ((ViStatus)0xBFFA1198)
#define ZOR_ERROR_THREAD_LOCAL_CREATE_FAILED         ((ViStatus)0xBFFA11A0)

/* The configuration store. */
#define ZOR_ERROR_STORE_DESERIALIZE                  ((ViStatus)0xBFFA1200)
/* The store codes run from 0x1200 to 0x1209, then jump to 0x1220 and 0x1221. The support-library
   message is empty for every one of them. */
#define ZOR_ERROR_STORE_ALREADY_DESERIALIZED         ((ViStatus)0xBFFA1201)
#define ZOR_ERROR_STORE_SERIALIZE                    ((ViStatus)0xBFFA1202)
#define ZOR_ERROR_NAME_NOT_RESOLVED                  ((ViStatus)0xBFFA1203)
#define ZOR_ERROR_NOT_IN_GLOBAL_COLLECTION           ((ViStatus)0xBFFA1204)
#define ZOR_ERROR_ALREADY_IN_COLLECTION              ((ViStatus)0xBFFA1205)
#define ZOR_ERROR_MASTER_STORE_MISSING               ((ViStatus)0xBFFA1206)
#define ZOR_ERROR_NOT_IN_COLLECTION                  ((ViStatus)0xBFFA1207)
#define ZOR_ERROR_INVALID_DATA_COMPONENT             ((ViStatus)0xBFFA1208)
#define ZOR_ERROR_ELEMENT_REFERENCED                 ((ViStatus)0xBFFA1209)
#define ZOR_ERROR_INVALID_STORE_HANDLE               ((ViStatus)0xBFFA1220)
#define ZOR_ERROR_INVALID_PROPERTY_ID                ((ViStatus)0xBFFA1221)

/* Errors of driver modules, configuration files, channel names and the checks of drivers. */
#define ZOR_ERROR_DRIVER_MODULE_NOT_FOUND            ((ViStatus)0xBFFA0005)
/* This group fills the gaps left in the 0xBFFA0000 group above. For example, 0x0005 to 0x000A sit
   between ZOR_ERROR_FILE_WRITE (0x0004) and ZOR_ERROR_INVALID_PATH_NAME (0x000B). The defines
   therefore follow the order of the status table, not numeric order. Keep this interleaving in
   mind when looking for a free code. */
#define ZOR_ERROR_DRIVER_MODULE_NOT_READABLE         ((ViStatus)0xBFFA0006)
#define ZOR_ERROR_DRIVER_MODULE_INVALID              ((ViStatus)0xBFFA0007)
#define ZOR_ERROR_DRIVER_MODULE_UNDEFINED_REFERENCES ((ViStatus)0xBFFA0008)
#define ZOR_ERROR_FUNCTION_NOT_IN_DRIVER_MODULE      ((ViStatus)0xBFFA0009)
#define ZOR_ERROR_DRIVER_MODULE_LOAD_FAILED          ((ViStatus)0xBFFA000A)
#define ZOR_ERROR_INVALID_PARAMETER                  ((ViStatus)0xBFFA000F)
#define ZOR_ERROR_INVALID_TYPE                       ((ViStatus)0xBFFA0014)
#define ZOR_ERROR_UPDATE_PENDING                     ((ViStatus)0xBFFA0016)
#define ZOR_ERROR_ITEM_EXISTS                        ((ViStatus)0xBFFA0017)
#define ZOR_ERROR_INVALID_CONFIGURATION              ((ViStatus)0xBFFA0018)
#define ZOR_ERROR_ITEM_NOT_AVAILABLE                 ((ViStatus)0xBFFA0019)
#define ZOR_ERROR_VALUE_UNKNOWN                      ((ViStatus)0xBFFA001A)
#define ZOR_ERROR_NO_RANGE_TABLE                     ((ViStatus)0xBFFA001B)
#define ZOR_ERROR_INVALID_RANGE_TABLE                ((ViStatus)0xBFFA001C)
#define ZOR_ERROR_UNDERSPECIFIED_CONFIGURATION       ((ViStatus)0xBFFA001E)
/* The message for this code names Zor_BuildChannelTable, which zor/repcap.h declares, as the call
   that builds the missing table. */
#define ZOR_ERROR_NO_CHANNEL_TABLE                   ((ViStatus)0xBFFA001F)
#define ZOR_ERROR_SYSTEM_RESOURCE                    ((ViStatus)0xBFFA0021)
#define ZOR_ERROR_ACCESS_DENIED                      ((ViStatus)0xBFFA0022)
#define ZOR_ERROR_TEMP_FILE_CREATE                   ((ViStatus)0xBFFA0024)
#define ZOR_ERROR_TEMP_NAMES_USED                    ((ViStatus)0xBFFA0025)
#define ZOR_ERROR_DISK_FULL                          ((ViStatus)0xBFFA0026)
#define ZOR_ERROR_CONFIG_FILE_NOT_FOUND              ((ViStatus)0xBFFA0027)
#define ZOR_ERROR_CONFIG_FILE_OPEN                   ((ViStatus)0xBFFA0028)
#define ZOR_ERROR_CONFIG_FILE_READ                   ((ViStatus)0xBFFA0029)
#define ZOR_ERROR_CONFIG_INVALID_VIINT32             ((ViStatus)0xBFFA002A)
#define ZOR_ERROR_CONFIG_INVALID_VIREAL64            ((ViStatus)0xBFFA002B)
#define ZOR_ERROR_CONFIG_INVALID_VIBOOLEAN           ((ViStatus)0xBFFA002C)
#define ZOR_ERROR_CONFIG_ENTRY_MISSING               ((ViStatus)0xBFFA002D)
#define ZOR_ERROR_DRIVER_INIT_FAILED                 ((ViStatus)0xBFFA002E)
#define ZOR_ERROR_DRIVER_UNRESOLVED_REFERENCE        ((ViStatus)0xBFFA002F)
#define ZOR_ERROR_RTE_NOT_FOUND                      ((ViStatus)0xBFFA0030)
#define ZOR_ERROR_RTE_OPEN                           ((ViStatus)0xBFFA0031)
#define ZOR_ERROR_RTE_INVALID_FORMAT                 ((ViStatus)0xBFFA0032)
#define ZOR_ERROR_RTE_MISSING_FUNCTIONS              ((ViStatus)0xBFFA0033)
#define ZOR_ERROR_RTE_INIT_FAILED                    ((ViStatus)0xBFFA0034)
#define ZOR_ERROR_RTE_UNRESOLVED_REFERENCE           ((ViStatus)0xBFFA0035)
#define ZOR_ERROR_RTE_LOAD_FAILED                    ((ViStatus)0xBFFA0036)
#define ZOR_ERROR_DLL_OPEN_EXPORTS                   ((ViStatus)0xBFFA0037)
#define ZOR_ERROR_DLL_CORRUPT                        ((ViStatus)0xBFFA0038)
#define ZOR_ERROR_DLL_NO_EXPORTS                     ((ViStatus)0xBFFA0039)
#define ZOR_ERROR_CONFIG_UNKNOWN_ATTRIBUTE           ((ViStatus)0xBFFA003A)
#define ZOR_ERROR_CONFIG_INVALID_ATTRIBUTE_VALUE     ((ViStatus)0xBFFA003B)
#define ZOR_ERROR_UNKNOWN_MEMORY_POINTER             ((ViStatus)0xBFFA003C)
#define ZOR_ERROR_NO_REPCAP_STRINGS                  ((ViStatus)0xBFFA003D)
#define ZOR_ERROR_DUPLICATE_REPCAP_NAME              ((ViStatus)0xBFFA003E)
#define ZOR_ERROR_DUPLICATE_VIRTUAL_NAME             ((ViStatus)0xBFFA003F)
#define ZOR_ERROR_VIRTUAL_NAME_MISSING               ((ViStatus)0xBFFA0040)
#define ZOR_ERROR_INVALID_VIRTUAL_NAME               ((ViStatus)0xBFFA0041)
#define ZOR_ERROR_VIRTUAL_NAME_UNASSIGNED            ((ViStatus)0xBFFA0042)
#define ZOR_ERROR_VIRTUAL_NAME_BAD_TARGET            ((ViStatus)0xBFFA0043)
#define ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP     ((ViStatus)0xBFFA0046)
#define ZOR_ERROR_NOT_REPCAP_ATTRIBUTE               ((ViStatus)0xBFFA0047)
/* This is a separate code from ZOR_ERROR_ALREADY_RESTRICTED (0xBFFA6001). The messages tie it to
   re-including a channel that was already excluded for an attribute, not to restricting an
   attribute a second time. */
#define ZOR_ERROR_CHANNEL_ALREADY_EXCLUDED           ((ViStatus)0xBFFA0048)
#define ZOR_ERROR_NOT_CLASS_SESSION                  ((ViStatus)0xBFFA004D)
#define ZOR_ERROR_RESERVED_CONFIG_FILENAME           ((ViStatus)0xBFFA004E)
#define ZOR_ERROR_DUPLICATE_RUNTIME_ENTRY            ((ViStatus)0xBFFA004F)
/* Together with ZOR_ERROR_INDEX_TOO_LARGE, this code bounds a 1-based index. With three entries, 0
   or a negative index matches this message, and 4 or more matches the next one. */
#define ZOR_ERROR_INDEX_ONE_BASED                    ((ViStatus)0xBFFA0050)
#define ZOR_ERROR_INDEX_TOO_LARGE                    ((ViStatus)0xBFFA0051)
/* This message and the next refer to the flag macros ZOR_VAL_NEVER_CACHE and ZOR_VAL_HIDDEN. They
   appear only as text in the messages and are not defined in this header. */
#define ZOR_ERROR_NEVER_CACHE_ATTRIBUTE              ((ViStatus)0xBFFA0052)
#define ZOR_ERROR_EXPORTED_VIADDR_ATTRIBUTE          ((ViStatus)0xBFFA0053)
#define ZOR_ERROR_INVALID_REPCAP_CHARACTERS          ((ViStatus)0xBFFA0054)
#define ZOR_ERROR_PREFIX_MISMATCH                    ((ViStatus)0xBFFA0055)
/* This is the last row made from ZOR_STATUS_MAP. Its code, 0x0061, fills the gap between
   ZOR_ERROR_RESOURCE_UNKNOWN (0x0060) and ZOR_ERROR_SIMULATION_STATE_FIXED (0x0062). */
#define ZOR_ERROR_ALREADY_INITIALIZED                ((ViStatus)0xBFFA0061)
/* End of the lines made from ZOR_STATUS_MAP. */

/* Codes of the VISA library that the engine itself returns. */
#ifndef VI_ERROR_SYSTEM_ERROR
#define VI_ERROR_SYSTEM_ERROR ((ViStatus)0xBFFF0000) /* VISA library or entry point missing */
#endif
#ifndef VI_ERROR_ALLOC
/* The #ifndef keeps any definition that an earlier header already made and supplies this one only
   when none exists. That lets this header and a VISA header be included in either order without a
   redefinition. */
#define VI_ERROR_ALLOC ((ViStatus)0xBFFF003C) /* out of memory inside the engine */
#endif
#ifndef VI_WARN_UNKNOWN_STATUS
/* This is a warning, so it is positive. Under the rule that negative codes are errors, reporting a
   code with no known message does not itself count as a failure. */
#define VI_WARN_UNKNOWN_STATUS ((ViStatus)0x3FFF0085) /* no message known for a code */
#endif

/* VISA attributes the engine sets on I/O sessions. */
#ifndef VI_ATTR_TMO_VALUE
#define VI_ATTR_TMO_VALUE 0x3FFF001AUL /* I/O time-out in milliseconds */
#endif
#ifndef VI_ATTR_SEND_END_EN
/* Attribute IDs carry a UL suffix instead of the (ViStatus) cast. They identify attributes on I/O
   sessions and are not statuses, so they stay unsigned. */
#define VI_ATTR_SEND_END_EN 0x3FFF0016UL /* assert END with the last byte of a write */
#endif

#endif /* ZOR_STATUS_CODES_H */
