/* Zor VISA library: the standard VISA C interface for message-based instruments on the LAN
 * (raw SCPI over TCP sockets) and on serial ports. Values follow the published VISA
 * definitions, so a driver written against <visa.h> builds unchanged. Valid C99 and C++. */
#ifndef __VISA_HEADER__
#define __VISA_HEADER__

#include <stdarg.h>

#include "visatype.h"

#if defined(__GNUC__)
/* With GCC or Clang, default visibility keeps these functions exported from the shared library
   even when everything else is built with hidden visibility. Other compilers get an empty marker. */
#define ZOR_VISA_API __attribute__((visibility("default")))
#else
#define ZOR_VISA_API
#endif
#define _VI_FUNC
#define _VI_FUNCC
#define _VI_FUNCH
/* The calling-convention markers above expand to nothing. _VI_PTR is a plain '*', so ViHndlr below
   is an ordinary pointer-to-function type. */
#define _VI_PTR *
#define VI_SPEC_VERSION (0x00700000UL)

/* The v-functions (viVPrintf, viVScanf and the rest) take a va_list the caller has started with
   va_start. This lets a wrapper with its own variadic arguments pass them on. */
typedef va_list ViVAList;

/* Completion and error codes. */
#define VI_SUCCESS_EVENT_EN                  ((ViStatus)0x3FFF0002L)
/* Every completion and warning code here has 0x3FFF in its upper 16 bits and fits a signed long,
   so an L suffix is enough. Every error code further down has 0xBFFF there instead. The ViStatus
   cast gives each macro the type the operations return, so comparisons need no cast. */
#define VI_SUCCESS_EVENT_DIS                 ((ViStatus)0x3FFF0003L)
#define VI_SUCCESS_QUEUE_EMPTY               ((ViStatus)0x3FFF0004L)
/* viRead returns this completion code when it stopped at the VI_ATTR_TERMCHAR byte, and
   VI_SUCCESS_MAX_CNT when it stopped after cnt bytes. Both are successes, not errors. */
#define VI_SUCCESS_TERM_CHAR                 ((ViStatus)0x3FFF0005L)
#define VI_SUCCESS_MAX_CNT                   ((ViStatus)0x3FFF0006L)
#define VI_SUCCESS_DEV_NPRESENT              ((ViStatus)0x3FFF007DL)
#define VI_SUCCESS_TRIG_MAPPED               ((ViStatus)0x3FFF007EL)
#define VI_SUCCESS_QUEUE_NEMPTY              ((ViStatus)0x3FFF0080L)
#define VI_SUCCESS_NCHAIN                    ((ViStatus)0x3FFF0098L)
#define VI_SUCCESS_NESTED_SHARED             ((ViStatus)0x3FFF0099L)
#define VI_SUCCESS_NESTED_EXCLUSIVE          ((ViStatus)0x3FFF009AL)
#define VI_SUCCESS_SYNC                      ((ViStatus)0x3FFF009BL)
#define VI_WARN_QUEUE_OVERFLOW               ((ViStatus)0x3FFF000CL)
#define VI_WARN_CONFIG_NLOADED               ((ViStatus)0x3FFF0077L)
#define VI_WARN_NULL_OBJECT                  ((ViStatus)0x3FFF0082L)
#define VI_WARN_NSUP_ATTR_STATE              ((ViStatus)0x3FFF0084L)
#ifndef VI_WARN_UNKNOWN_STATUS
/* The name is defined only when nothing earlier, such as an included header or the compiler
   command line, has defined it. A prior definition therefore wins and no redefinition clash
   arises. The other #ifndef guards in this file work the same way. */
#define VI_WARN_UNKNOWN_STATUS               ((ViStatus)0x3FFF0085L)
#endif
#define VI_WARN_NSUP_BUF                     ((ViStatus)0x3FFF0088L)
#define VI_WARN_EXT_FUNC_NIMPL               ((ViStatus)0x3FFF00A9L)
#ifndef VI_ERROR_SYSTEM_ERROR
/* The UL suffix keeps a value above the signed 32-bit range a valid unsigned literal. The cast to
   ViStatus lets it compare directly with what an operation returns. */
#define VI_ERROR_SYSTEM_ERROR                ((ViStatus)0xBFFF0000UL)
#endif
#define VI_ERROR_INV_OBJECT                  ((ViStatus)0xBFFF000EUL)
#define VI_ERROR_RSRC_LOCKED                 ((ViStatus)0xBFFF000FUL)
#define VI_ERROR_INV_EXPR                    ((ViStatus)0xBFFF0010UL)
#define VI_ERROR_RSRC_NFOUND                 ((ViStatus)0xBFFF0011UL)
#define VI_ERROR_INV_RSRC_NAME               ((ViStatus)0xBFFF0012UL)
#define VI_ERROR_INV_ACC_MODE                ((ViStatus)0xBFFF0013UL)
/* The code an operation returns when it outlasts the session's VI_ATTR_TMO_VALUE. */
#define VI_ERROR_TMO                         ((ViStatus)0xBFFF0015UL)
#define VI_ERROR_CLOSING_FAILED              ((ViStatus)0xBFFF0016UL)
#define VI_ERROR_INV_DEGREE                  ((ViStatus)0xBFFF001BUL)
#define VI_ERROR_INV_JOB_ID                  ((ViStatus)0xBFFF001CUL)
#define VI_ERROR_NSUP_ATTR                   ((ViStatus)0xBFFF001DUL)
#define VI_ERROR_NSUP_ATTR_STATE             ((ViStatus)0xBFFF001EUL)
#define VI_ERROR_ATTR_READONLY               ((ViStatus)0xBFFF001FUL)
#define VI_ERROR_INV_LOCK_TYPE               ((ViStatus)0xBFFF0020UL)
#define VI_ERROR_INV_ACCESS_KEY              ((ViStatus)0xBFFF0021UL)
#define VI_ERROR_INV_EVENT                   ((ViStatus)0xBFFF0026UL)
#define VI_ERROR_INV_MECH                    ((ViStatus)0xBFFF0027UL)
#define VI_ERROR_HNDLR_NINSTALLED            ((ViStatus)0xBFFF0028UL)
#define VI_ERROR_INV_HNDLR_REF               ((ViStatus)0xBFFF0029UL)
#define VI_ERROR_INV_CONTEXT                 ((ViStatus)0xBFFF002AUL)
#define VI_ERROR_QUEUE_OVERFLOW              ((ViStatus)0xBFFF002DUL)
#define VI_ERROR_NENABLED                    ((ViStatus)0xBFFF002FUL)
#define VI_ERROR_ABORT                       ((ViStatus)0xBFFF0030UL)
#define VI_ERROR_RAW_WR_PROT_VIOL            ((ViStatus)0xBFFF0034UL)
#define VI_ERROR_RAW_RD_PROT_VIOL            ((ViStatus)0xBFFF0035UL)
#define VI_ERROR_OUTP_PROT_VIOL              ((ViStatus)0xBFFF0036UL)
#define VI_ERROR_INP_PROT_VIOL               ((ViStatus)0xBFFF0037UL)
#define VI_ERROR_BERR                        ((ViStatus)0xBFFF0038UL)
#define VI_ERROR_IN_PROGRESS                 ((ViStatus)0xBFFF0039UL)
#define VI_ERROR_INV_SETUP                   ((ViStatus)0xBFFF003AUL)
#define VI_ERROR_QUEUE_ERROR                 ((ViStatus)0xBFFF003BUL)
#ifndef VI_ERROR_ALLOC
#define VI_ERROR_ALLOC                       ((ViStatus)0xBFFF003CUL)
#endif
#define VI_ERROR_INV_MASK                    ((ViStatus)0xBFFF003DUL)
#define VI_ERROR_IO                          ((ViStatus)0xBFFF003EUL)
#define VI_ERROR_INV_FMT                     ((ViStatus)0xBFFF003FUL)
#define VI_ERROR_NSUP_FMT                    ((ViStatus)0xBFFF0041UL)
#define VI_ERROR_LINE_IN_USE                 ((ViStatus)0xBFFF0042UL)
#define VI_ERROR_NSUP_MODE                   ((ViStatus)0xBFFF0046UL)
#define VI_ERROR_SRQ_NOCCURRED               ((ViStatus)0xBFFF004AUL)
#define VI_ERROR_INV_SPACE                   ((ViStatus)0xBFFF004EUL)
#define VI_ERROR_INV_OFFSET                  ((ViStatus)0xBFFF0051UL)
#define VI_ERROR_INV_WIDTH                   ((ViStatus)0xBFFF0052UL)
#define VI_ERROR_NSUP_OFFSET                 ((ViStatus)0xBFFF0054UL)
#define VI_ERROR_NSUP_VAR_WIDTH              ((ViStatus)0xBFFF0055UL)
#define VI_ERROR_WINDOW_NMAPPED              ((ViStatus)0xBFFF0057UL)
#define VI_ERROR_RESP_PENDING                ((ViStatus)0xBFFF0059UL)
#define VI_ERROR_NLISTENERS                  ((ViStatus)0xBFFF005FUL)
#define VI_ERROR_NCIC                        ((ViStatus)0xBFFF0060UL)
#define VI_ERROR_NSYS_CNTLR                  ((ViStatus)0xBFFF0061UL)
#define VI_ERROR_NSUP_OPER                   ((ViStatus)0xBFFF0067UL)
#define VI_ERROR_INTR_PENDING                ((ViStatus)0xBFFF0068UL)
#define VI_ERROR_ASRL_PARITY                 ((ViStatus)0xBFFF006AUL)
#define VI_ERROR_ASRL_FRAMING                ((ViStatus)0xBFFF006BUL)
#define VI_ERROR_ASRL_OVERRUN                ((ViStatus)0xBFFF006CUL)
#define VI_ERROR_TRIG_NMAPPED                ((ViStatus)0xBFFF006EUL)
#define VI_ERROR_NSUP_ALIGN_OFFSET           ((ViStatus)0xBFFF0070UL)
#define VI_ERROR_USER_BUF                    ((ViStatus)0xBFFF0071UL)
#define VI_ERROR_RSRC_BUSY                   ((ViStatus)0xBFFF0072UL)
#define VI_ERROR_NSUP_WIDTH                  ((ViStatus)0xBFFF0076UL)
#define VI_ERROR_INV_PARAMETER               ((ViStatus)0xBFFF0078UL)
#define VI_ERROR_INV_PROT                    ((ViStatus)0xBFFF0079UL)
#define VI_ERROR_INV_SIZE                    ((ViStatus)0xBFFF007BUL)
#define VI_ERROR_WINDOW_MAPPED               ((ViStatus)0xBFFF0080UL)
#define VI_ERROR_NIMPL_OPER                  ((ViStatus)0xBFFF0081UL)
#define VI_ERROR_INV_LENGTH                  ((ViStatus)0xBFFF0083UL)
#define VI_ERROR_INV_MODE                    ((ViStatus)0xBFFF0091UL)
#define VI_ERROR_SESN_NLOCKED                ((ViStatus)0xBFFF009CUL)
#define VI_ERROR_MEM_NSHARED                 ((ViStatus)0xBFFF009DUL)
#define VI_ERROR_LIBRARY_NFOUND              ((ViStatus)0xBFFF009EUL)
#define VI_ERROR_NSUP_INTR                   ((ViStatus)0xBFFF009FUL)
#define VI_ERROR_INV_LINE                    ((ViStatus)0xBFFF00A0UL)
#define VI_ERROR_FILE_ACCESS                 ((ViStatus)0xBFFF00A1UL)
#define VI_ERROR_FILE_IO                     ((ViStatus)0xBFFF00A2UL)
#define VI_ERROR_NSUP_LINE                   ((ViStatus)0xBFFF00A3UL)
#define VI_ERROR_NSUP_MECH                   ((ViStatus)0xBFFF00A4UL)
#define VI_ERROR_INTF_NUM_NCONFIG            ((ViStatus)0xBFFF00A5UL)
#define VI_ERROR_CONN_LOST                   ((ViStatus)0xBFFF00A6UL)
#define VI_ERROR_MACHINE_NAVAIL              ((ViStatus)0xBFFF00A7UL)
#define VI_ERROR_NPERMISSION                 ((ViStatus)0xBFFF00A8UL)

/* Attribute identifiers. */
#define VI_ATTR_RSRC_CLASS                   (0xBFFF0001UL)
/* Attribute identifiers are plain unsigned long constants without a cast, passed as the ViAttr
   argument of viSetAttribute and viGetAttribute. As with the status codes, most have 0x3FFF in the
   upper 16 bits and some have 0xBFFF. */
#define VI_ATTR_RSRC_NAME                    (0xBFFF0002UL)
#define VI_ATTR_RSRC_IMPL_VERSION            (0x3FFF0003UL)
#define VI_ATTR_RSRC_LOCK_STATE              (0x3FFF0004UL)
#define VI_ATTR_MAX_QUEUE_LENGTH             (0x3FFF0005UL)
/* The _32 and _64 forms of an attribute name the same setting at two widths. The block at the end
   of the file picks one of them for the width-neutral name, here VI_ATTR_USER_DATA. */
#define VI_ATTR_USER_DATA_32                 (0x3FFF0007UL)
#define VI_ATTR_USER_DATA_64                 (0x3FFF000AUL)
#define VI_ATTR_FDC_CHNL                     (0x3FFF000DUL)
#define VI_ATTR_FDC_MODE                     (0x3FFF000FUL)
#define VI_ATTR_FDC_GEN_SIGNAL_EN            (0x3FFF0011UL)
#define VI_ATTR_FDC_USE_PAIR                 (0x3FFF0013UL)
#ifndef VI_ATTR_SEND_END_EN
/* Guarded like the status codes above: an earlier definition is kept. */
#define VI_ATTR_SEND_END_EN                  (0x3FFF0016UL)
#endif
/* The byte that ends a read while VI_ATTR_TERMCHAR_EN is set. The value is a single byte. */
#define VI_ATTR_TERMCHAR                     (0x3FFF0018UL)
#ifndef VI_ATTR_TMO_VALUE
/* The session timeout in milliseconds, or one of VI_TMO_IMMEDIATE and VI_TMO_INFINITE from below. */
#define VI_ATTR_TMO_VALUE                    (0x3FFF001AUL)
#endif
#define VI_ATTR_GPIB_READDR_EN               (0x3FFF001BUL)
#define VI_ATTR_IO_PROT                      (0x3FFF001CUL)
#define VI_ATTR_DMA_ALLOW_EN                 (0x3FFF001EUL)
/* The serial settings take the VI_ASRL_* values defined further down: parity takes VI_ASRL_PAR_*,
   stop bits take VI_ASRL_STOP_* and flow control takes VI_ASRL_FLOW_*. */
#define VI_ATTR_ASRL_BAUD                    (0x3FFF0021UL)
#define VI_ATTR_ASRL_DATA_BITS               (0x3FFF0022UL)
#define VI_ATTR_ASRL_PARITY                  (0x3FFF0023UL)
#define VI_ATTR_ASRL_STOP_BITS               (0x3FFF0024UL)
#define VI_ATTR_ASRL_FLOW_CNTRL              (0x3FFF0025UL)
#define VI_ATTR_ASRL_DISCARD_NULL            (0x3FFF00B0UL)
#define VI_ATTR_ASRL_CONNECTED               (0x3FFF01BBUL)
#define VI_ATTR_ASRL_BREAK_STATE             (0x3FFF01BCUL)
#define VI_ATTR_ASRL_BREAK_LEN               (0x3FFF01BDUL)
#define VI_ATTR_ASRL_ALLOW_TRANSMIT          (0x3FFF01BEUL)
#define VI_ATTR_ASRL_WIRE_MODE               (0x3FFF01BFUL)
/* The read and write buffer modes take VI_FLUSH_ON_ACCESS, VI_FLUSH_WHEN_FULL or VI_FLUSH_DISABLE.
   The matching size attributes report what viSetBuf set. */
#define VI_ATTR_RD_BUF_OPER_MODE             (0x3FFF002AUL)
#define VI_ATTR_RD_BUF_SIZE                  (0x3FFF002BUL)
#define VI_ATTR_WR_BUF_OPER_MODE             (0x3FFF002DUL)
#define VI_ATTR_WR_BUF_SIZE                  (0x3FFF002EUL)
#define VI_ATTR_SUPPRESS_END_EN              (0x3FFF0036UL)
#define VI_ATTR_TERMCHAR_EN                  (0x3FFF0038UL)
#define VI_ATTR_DEST_ACCESS_PRIV             (0x3FFF0039UL)
/* The *_BYTE_ORDER attributes take VI_BIG_ENDIAN or VI_LITTLE_ENDIAN. The *_ACCESS_PRIV attributes
   take the privilege values such as VI_DATA_PRIV. */
#define VI_ATTR_DEST_BYTE_ORDER              (0x3FFF003AUL)
#define VI_ATTR_SRC_ACCESS_PRIV              (0x3FFF003CUL)
#define VI_ATTR_SRC_BYTE_ORDER               (0x3FFF003DUL)
#define VI_ATTR_SRC_INCREMENT                (0x3FFF0040UL)
#define VI_ATTR_DEST_INCREMENT               (0x3FFF0041UL)
#define VI_ATTR_WIN_ACCESS_PRIV              (0x3FFF0045UL)
#define VI_ATTR_WIN_BYTE_ORDER               (0x3FFF0047UL)
#define VI_ATTR_GPIB_ATN_STATE               (0x3FFF0057UL)
#define VI_ATTR_GPIB_ADDR_STATE              (0x3FFF005CUL)
#define VI_ATTR_GPIB_CIC_STATE               (0x3FFF005EUL)
#define VI_ATTR_GPIB_NDAC_STATE              (0x3FFF0062UL)
#define VI_ATTR_GPIB_SRQ_STATE               (0x3FFF0067UL)
#define VI_ATTR_GPIB_SYS_CNTRL_STATE         (0x3FFF0068UL)
#define VI_ATTR_GPIB_HS488_CBL_LEN           (0x3FFF0069UL)
#define VI_ATTR_CMDR_LA                      (0x3FFF006BUL)
#define VI_ATTR_VXI_DEV_CLASS                (0x3FFF006CUL)
#define VI_ATTR_MAINFRAME_LA                 (0x3FFF0070UL)
#define VI_ATTR_MANF_NAME                    (0xBFFF0072UL)
#define VI_ATTR_MODEL_NAME                   (0xBFFF0077UL)
#define VI_ATTR_VXI_VME_INTR_STATUS          (0x3FFF008BUL)
#define VI_ATTR_VXI_TRIG_STATUS              (0x3FFF008DUL)
#define VI_ATTR_VXI_VME_SYSFAIL_STATE        (0x3FFF0094UL)
#define VI_ATTR_WIN_BASE_ADDR_32             (0x3FFF0098UL)
#define VI_ATTR_WIN_BASE_ADDR_64             (0x3FFF009BUL)
#define VI_ATTR_WIN_SIZE                     (0x3FFF009AUL)
#define VI_ATTR_ASRL_AVAIL_NUM               (0x3FFF00ACUL)
#define VI_ATTR_MEM_BASE_32                  (0x3FFF00ADUL)
#define VI_ATTR_MEM_BASE_64                  (0x3FFF00D0UL)
/* The serial line-state attributes read as VI_STATE_ASSERTED, VI_STATE_UNASSERTED or
   VI_STATE_UNKNOWN. */
#define VI_ATTR_ASRL_CTS_STATE               (0x3FFF00AEUL)
#define VI_ATTR_ASRL_DCD_STATE               (0x3FFF00AFUL)
#define VI_ATTR_ASRL_DSR_STATE               (0x3FFF00B1UL)
#define VI_ATTR_ASRL_DTR_STATE               (0x3FFF00B2UL)
/* These take the VI_ASRL_END_* values defined below. */
#define VI_ATTR_ASRL_END_IN                  (0x3FFF00B3UL)
#define VI_ATTR_ASRL_END_OUT                 (0x3FFF00B4UL)
#define VI_ATTR_ASRL_REPLACE_CHAR            (0x3FFF00BEUL)
#define VI_ATTR_ASRL_RI_STATE                (0x3FFF00BFUL)
#define VI_ATTR_ASRL_RTS_STATE               (0x3FFF00C0UL)
#define VI_ATTR_ASRL_XON_CHAR                (0x3FFF00C1UL)
#define VI_ATTR_ASRL_XOFF_CHAR               (0x3FFF00C2UL)
/* Reads as VI_NMAPPED, VI_USE_OPERS or VI_DEREF_ADDR. */
#define VI_ATTR_WIN_ACCESS                   (0x3FFF00C3UL)
#define VI_ATTR_RM_SESSION                   (0x3FFF00C4UL)
#define VI_ATTR_VXI_LA                       (0x3FFF00D5UL)
#define VI_ATTR_MANF_ID                      (0x3FFF00D9UL)
#define VI_ATTR_MEM_SIZE_32                  (0x3FFF00DDUL)
#define VI_ATTR_MEM_SIZE_64                  (0x3FFF00D1UL)
/* Takes an address-space value such as VI_A16_SPACE. */
#define VI_ATTR_MEM_SPACE                    (0x3FFF00DEUL)
#define VI_ATTR_MODEL_CODE                   (0x3FFF00DFUL)
#define VI_ATTR_SLOT                         (0x3FFF00E8UL)
#define VI_ATTR_INTF_INST_NAME               (0xBFFF00E9UL)
#define VI_ATTR_IMMEDIATE_SERV               (0x3FFF0100UL)
#define VI_ATTR_INTF_PARENT_NUM              (0x3FFF0101UL)
#define VI_ATTR_RSRC_SPEC_VERSION            (0x3FFF0170UL)
/* Reads as one of the VI_INTF_* interface types below. */
#define VI_ATTR_INTF_TYPE                    (0x3FFF0171UL)
#define VI_ATTR_GPIB_PRIMARY_ADDR            (0x3FFF0172UL)
#define VI_ATTR_GPIB_SECONDARY_ADDR          (0x3FFF0173UL)
#define VI_ATTR_RSRC_MANF_NAME               (0xBFFF0174UL)
#define VI_ATTR_RSRC_MANF_ID                 (0x3FFF0175UL)
#define VI_ATTR_INTF_NUM                     (0x3FFF0176UL)
#define VI_ATTR_TRIG_ID                      (0x3FFF0177UL)
#define VI_ATTR_GPIB_REN_STATE               (0x3FFF0181UL)
#define VI_ATTR_GPIB_UNADDR_EN               (0x3FFF0184UL)
#define VI_ATTR_DEV_STATUS_BYTE              (0x3FFF0189UL)
#define VI_ATTR_FILE_APPEND_EN               (0x3FFF0192UL)
#define VI_ATTR_VXI_TRIG_SUPPORT             (0x3FFF0194UL)
/* Of the TCP/IP attributes, address, host name and device name have 0xBFFF in the upper half,
   while port and the two socket switches have 0x3FFF. */
#define VI_ATTR_TCPIP_ADDR                   (0xBFFF0195UL)
#define VI_ATTR_TCPIP_HOSTNAME               (0xBFFF0196UL)
/* The port number of the socket the session talks over. */
#define VI_ATTR_TCPIP_PORT                   (0x3FFF0197UL)
#define VI_ATTR_TCPIP_DEVICE_NAME            (0xBFFF0199UL)
/* NODELAY and KEEPALIVE are true/false switches for the socket options of those names. */
#define VI_ATTR_TCPIP_NODELAY                (0x3FFF019AUL)
#define VI_ATTR_TCPIP_KEEPALIVE              (0x3FFF019BUL)
/* The HiSLIP attributes sit in a block of their own at 0x0300 in the low half, apart from the
   other TCP/IP ones. */
#define VI_ATTR_TCPIP_HISLIP_OVERLAP_EN      (0x3FFF0300UL)
#define VI_ATTR_TCPIP_HISLIP_VERSION         (0x3FFF0301UL)
#define VI_ATTR_TCPIP_HISLIP_MAX_MESSAGE_KB  (0x3FFF0302UL)
#define VI_ATTR_TCPIP_IS_HISLIP              (0x3FFF0303UL)
#define VI_ATTR_4882_COMPLIANT               (0x3FFF019FUL)
#define VI_ATTR_USB_SERIAL_NUM               (0xBFFF01A0UL)
#define VI_ATTR_USB_INTFC_NUM                (0x3FFF01A1UL)
#define VI_ATTR_USB_PROTOCOL                 (0x3FFF01A7UL)
#define VI_ATTR_USB_MAX_INTR_SIZE            (0x3FFF01AFUL)
#define VI_ATTR_USB_RECV_INTR_SIZE           (0x3FFF41B0UL)
#define VI_ATTR_USB_RECV_INTR_DATA           (0xBFFF41B1UL)
#define VI_ATTR_JOB_ID                       (0x3FFF4006UL)
/* VI_ATTR_EVENT_TYPE, VI_ATTR_STATUS, VI_ATTR_JOB_ID, VI_ATTR_RET_COUNT_* and VI_ATTR_BUFFER are
   read through viGetAttribute on the event handle that viWaitOnEvent writes to outContext. */
#define VI_ATTR_EVENT_TYPE                   (0x3FFF4010UL)
#define VI_ATTR_SIGP_STATUS_ID               (0x3FFF4011UL)
#define VI_ATTR_RECV_TRIG_ID                 (0x3FFF4012UL)
#define VI_ATTR_INTR_STATUS_ID               (0x3FFF4023UL)
#define VI_ATTR_STATUS                       (0x3FFF4025UL)
/* This pair differs only in width, like the other _32/_64 pairs. VI_ATTR_RET_COUNT picks one of
   them at the end of the file. */
#define VI_ATTR_RET_COUNT_32                 (0x3FFF4026UL)
#define VI_ATTR_RET_COUNT_64                 (0x3FFF4028UL)
#define VI_ATTR_BUFFER                       (0x3FFF4027UL)
#define VI_ATTR_RECV_INTR_LEVEL              (0x3FFF4041UL)
#define VI_ATTR_OPER_NAME                    (0xBFFF4042UL)
#define VI_ATTR_GPIB_RECV_CIC_STATE          (0x3FFF4193UL)
#define VI_ATTR_RECV_TCPIP_ADDR              (0xBFFF4198UL)

/* Values used with attributes, resources and operations. */
#define VI_FIND_BUFLEN                       (256)
/* Interface types, numbered 1 to 9 with no gaps, as viParseRsrc writes them to intfType and
   VI_ATTR_INTF_TYPE reports them. */
#define VI_INTF_GPIB                         (1)
#define VI_INTF_VXI                          (2)
#define VI_INTF_GPIB_VXI                     (3)
#define VI_INTF_ASRL                         (4)
#define VI_INTF_PXI                          (5)
#define VI_INTF_TCPIP                        (6)
#define VI_INTF_USB                          (7)
#define VI_INTF_RIO                          (8)
#define VI_INTF_FIREWIRE                     (9)
/* Values for VI_ATTR_IO_PROT. VI_NORMAL, VI_FDC, VI_HS488 and VI_ASRL488 further down repeat 1 to
   4 under other names. */
#define VI_PROT_NORMAL                       (1)
#define VI_PROT_FDC                          (2)
#define VI_PROT_HS488                        (3)
#define VI_PROT_4882_STRS                    (4)
#define VI_PROT_USBTMC_VENDOR                (5)
/* Masks for viSetBuf and viFlush. Each value is a separate bit from 1 to 128, so several can be
   ORed into the ViUInt16 mask; for example, VI_READ_BUF | VI_WRITE_BUF is 3. */
#define VI_READ_BUF                          (1)
#define VI_WRITE_BUF                         (2)
#define VI_READ_BUF_DISCARD                  (4)
#define VI_WRITE_BUF_DISCARD                 (8)
/* The VI_IO_* bits name the low-level input and output buffers. The VI_ASRL_* buffer names further
   down are aliases of these. */
#define VI_IO_IN_BUF                         (16)
#define VI_IO_OUT_BUF                        (32)
#define VI_IO_IN_BUF_DISCARD                 (64)
#define VI_IO_OUT_BUF_DISCARD                (128)
/* Unlike the masks above, the flush modes 1 to 3 form an enumeration: only one value is taken at a
   time. */
#define VI_FLUSH_ON_ACCESS                   (1)
#define VI_FLUSH_WHEN_FULL                   (2)
#define VI_FLUSH_DISABLE                     (3)
/* Timeouts are ViUInt32 milliseconds. 0 means do not wait at all, all 32 bits set means wait
   without limit, and anything else is a count, for example 2000 for two seconds. */
#define VI_TMO_IMMEDIATE                     (0)
#define VI_TMO_INFINITE                      (0xFFFFFFFFUL)
/* Access modes for viOpen and viLock are 0, 1 and 2. VI_LOAD_CONFIG (4), further down, is a
   separate bit that viOpen takes alongside them, so VI_EXCLUSIVE_LOCK | VI_LOAD_CONFIG is 5. */
#define VI_NO_LOCK                           (0)
#define VI_EXCLUSIVE_LOCK                    (1)
#define VI_SHARED_LOCK                       (2)
/* Parity values for VI_ATTR_ASRL_PARITY, an enumeration from 0 to 4. */
#define VI_ASRL_PAR_NONE                     (0)
#define VI_ASRL_PAR_ODD                      (1)
#define VI_ASRL_PAR_EVEN                     (2)
#define VI_ASRL_PAR_MARK                     (3)
#define VI_ASRL_PAR_SPACE                    (4)
/* Stop bits are counted in tenths: 10 is one bit, 15 is one and a half and 20 is two. */
#define VI_ASRL_STOP_ONE                     (10)
#define VI_ASRL_STOP_ONE5                    (15)
#define VI_ASRL_STOP_TWO                     (20)
/* The flow-control values are the distinct bits 1, 2 and 4, with 0 for none. */
#define VI_ASRL_FLOW_NONE                    (0)
#define VI_ASRL_FLOW_XON_XOFF                (1)
#define VI_ASRL_FLOW_RTS_CTS                 (2)
#define VI_ASRL_FLOW_DTR_DSR                 (4)
/* Values for VI_ATTR_ASRL_END_IN and VI_ATTR_ASRL_END_OUT. */
#define VI_ASRL_END_NONE                     (0)
#define VI_ASRL_END_LAST_BIT                 (1)
#define VI_ASRL_END_TERMCHAR                 (2)
#define VI_ASRL_END_BREAK                    (3)
/* The RS-485 wire modes take 0 to 3 and the RS-232 ones take 128 to 130, so bit 7 alone tells the
   two families apart. */
#define VI_ASRL_WIRE_485_4                   (0)
#define VI_ASRL_WIRE_485_2_DTR_ECHO          (1)
#define VI_ASRL_WIRE_485_2_DTR_CTRL          (2)
#define VI_ASRL_WIRE_485_2_AUTO              (3)
#define VI_ASRL_WIRE_232_DTE                 (128)
#define VI_ASRL_WIRE_232_DCE                 (129)
#define VI_ASRL_WIRE_232_AUTO                (130)

/* The protocol argument of viAssertTrigger. The other VI_TRIG_PROT_* values follow under Triggers. */
#define VI_TRIG_PROT_DEFAULT                 (0)

/* ---- The remaining published names: events, serial line states, other interfaces. ---- */
/* Events and how they are delivered. */
#define VI_ALL_ENABLED_EVENTS                (0x3FFF7FFFUL)
/* VI_ALL_MECH sets all 16 bits of the ViUInt16 mechanism argument. VI_QUEUE (1), VI_HNDLR (2) and
   VI_SUSPEND_HNDLR (4) are single bits of it, so VI_QUEUE | VI_HNDLR is 3. */
#define VI_ALL_MECH                          (65535)
#define VI_ANY_HNDLR                         (0)
/* Event types passed as eventType to viEnableEvent, viDisableEvent, viDiscardEvents and
   viWaitOnEvent. */
#define VI_EVENT_CLEAR                       (0x3FFF200DUL)
#define VI_EVENT_EXCEPTION                   (0xBFFF200EUL)
#define VI_EVENT_GPIB_CIC                    (0x3FFF2012UL)
#define VI_EVENT_GPIB_LISTEN                 (0x3FFF2014UL)
#define VI_EVENT_GPIB_TALK                   (0x3FFF2013UL)
#define VI_EVENT_IO_COMPLETION               (0x3FFF2009UL)
#define VI_EVENT_PXI_INTR                    (0x3FFF2022UL)
#define VI_EVENT_SERVICE_REQ                 (0x3FFF200BUL)
#define VI_EVENT_TCPIP_CONNECT               (0x3FFF2036UL)
#define VI_EVENT_TRIG                        (0xBFFF200AUL)
#define VI_EVENT_USB_INTR                    (0x3FFF2037UL)
#define VI_EVENT_VXI_SIGP                    (0x3FFF2020UL)
#define VI_EVENT_VXI_VME_INTR                (0xBFFF2021UL)
#define VI_EVENT_VXI_VME_SYSFAIL             (0x3FFF201DUL)
#define VI_EVENT_VXI_VME_SYSRESET            (0x3FFF201EUL)
#define VI_HNDLR                             (2)
#define VI_QUEUE                             (1)
#define VI_SUSPEND_HNDLR                     (4)

/* Serial buffers and line states. */
#define VI_ASRL488                           (4)
/* Serial names for the same buffer bits as VI_IO_*, so either spelling works in the masks of
   viFlush and viSetBuf. */
#define VI_ASRL_IN_BUF                       VI_IO_IN_BUF
#define VI_ASRL_IN_BUF_DISCARD               VI_IO_IN_BUF_DISCARD
#define VI_ASRL_OUT_BUF                      VI_IO_OUT_BUF
#define VI_ASRL_OUT_BUF_DISCARD              VI_IO_OUT_BUF_DISCARD
/* Line states as the serial line-state attributes report them, with -1 when the state cannot be
   told. */
#define VI_STATE_ASSERTED                    (1)
#define VI_STATE_UNASSERTED                  (0)
#define VI_STATE_UNKNOWN                     (-1)

/* Attribute identifiers of other interfaces. */
#define VI_ATTR_PXI_ACTUAL_LWIDTH            (0x3FFF0243UL)
/* PXI attribute identifiers. Here, and in the other lists under this heading, entries are ordered
   by name rather than by value. */
#define VI_ATTR_PXI_BUS_NUM                  (0x3FFF0205UL)
#define VI_ATTR_PXI_CHASSIS                  (0x3FFF0206UL)
#define VI_ATTR_PXI_DEST_TRIG_BUS            (0x3FFF020EUL)
#define VI_ATTR_PXI_DEV_NUM                  (0x3FFF0201UL)
#define VI_ATTR_PXI_DSTAR_BUS                (0x3FFF0244UL)
#define VI_ATTR_PXI_DSTAR_SET                (0x3FFF0245UL)
#define VI_ATTR_PXI_FUNC_NUM                 (0x3FFF0202UL)
#define VI_ATTR_PXI_IS_EXPRESS               (0x3FFF0240UL)
#define VI_ATTR_PXI_MAX_LWIDTH               (0x3FFF0242UL)
/* The BAR attributes come in _32/_64 pairs like the others. Each pair's width-neutral name is
   chosen at the end of the file. */
#define VI_ATTR_PXI_MEM_BASE_BAR0_32         (0x3FFF0221UL)
#define VI_ATTR_PXI_MEM_BASE_BAR0_64         (0x3FFF0228UL)
#define VI_ATTR_PXI_MEM_BASE_BAR1_32         (0x3FFF0222UL)
#define VI_ATTR_PXI_MEM_BASE_BAR1_64         (0x3FFF0229UL)
#define VI_ATTR_PXI_MEM_BASE_BAR2_32         (0x3FFF0223UL)
#define VI_ATTR_PXI_MEM_BASE_BAR2_64         (0x3FFF022AUL)
#define VI_ATTR_PXI_MEM_BASE_BAR3_32         (0x3FFF0224UL)
#define VI_ATTR_PXI_MEM_BASE_BAR3_64         (0x3FFF022BUL)
#define VI_ATTR_PXI_MEM_BASE_BAR4_32         (0x3FFF0225UL)
#define VI_ATTR_PXI_MEM_BASE_BAR4_64         (0x3FFF022CUL)
#define VI_ATTR_PXI_MEM_BASE_BAR5_32         (0x3FFF0226UL)
#define VI_ATTR_PXI_MEM_BASE_BAR5_64         (0x3FFF022DUL)
#define VI_ATTR_PXI_MEM_SIZE_BAR0_32         (0x3FFF0231UL)
#define VI_ATTR_PXI_MEM_SIZE_BAR0_64         (0x3FFF0238UL)
#define VI_ATTR_PXI_MEM_SIZE_BAR1_32         (0x3FFF0232UL)
#define VI_ATTR_PXI_MEM_SIZE_BAR1_64         (0x3FFF0239UL)
#define VI_ATTR_PXI_MEM_SIZE_BAR2_32         (0x3FFF0233UL)
#define VI_ATTR_PXI_MEM_SIZE_BAR2_64         (0x3FFF023AUL)
#define VI_ATTR_PXI_MEM_SIZE_BAR3_32         (0x3FFF0234UL)
#define VI_ATTR_PXI_MEM_SIZE_BAR3_64         (0x3FFF023BUL)
#define VI_ATTR_PXI_MEM_SIZE_BAR4_32         (0x3FFF0235UL)
#define VI_ATTR_PXI_MEM_SIZE_BAR4_64         (0x3FFF023CUL)
#define VI_ATTR_PXI_MEM_SIZE_BAR5_32         (0x3FFF0236UL)
#define VI_ATTR_PXI_MEM_SIZE_BAR5_64         (0x3FFF023DUL)
#define VI_ATTR_PXI_MEM_TYPE_BAR0            (0x3FFF0211UL)
#define VI_ATTR_PXI_MEM_TYPE_BAR1            (0x3FFF0212UL)
#define VI_ATTR_PXI_MEM_TYPE_BAR2            (0x3FFF0213UL)
#define VI_ATTR_PXI_MEM_TYPE_BAR3            (0x3FFF0214UL)
#define VI_ATTR_PXI_MEM_TYPE_BAR4            (0x3FFF0215UL)
#define VI_ATTR_PXI_MEM_TYPE_BAR5            (0x3FFF0216UL)
#define VI_ATTR_PXI_RECV_INTR_DATA           (0x3FFF4241UL)
#define VI_ATTR_PXI_RECV_INTR_SEQ            (0x3FFF4240UL)
#define VI_ATTR_PXI_SLOTPATH                 (0xBFFF0207UL)
#define VI_ATTR_PXI_SLOT_LBUS_LEFT           (0x3FFF0208UL)
#define VI_ATTR_PXI_SLOT_LBUS_RIGHT          (0x3FFF0209UL)
#define VI_ATTR_PXI_SLOT_LWIDTH              (0x3FFF0241UL)
#define VI_ATTR_PXI_SRC_TRIG_BUS             (0x3FFF020DUL)
#define VI_ATTR_PXI_STAR_TRIG_BUS            (0x3FFF020BUL)
#define VI_ATTR_PXI_STAR_TRIG_LINE           (0x3FFF020CUL)
#define VI_ATTR_PXI_TRIG_BUS                 (0x3FFF020AUL)
#define VI_ATTR_USB_ALT_SETTING              (0x3FFF01A8UL)
#define VI_ATTR_USB_BULK_IN_PIPE             (0x3FFF01A3UL)
#define VI_ATTR_USB_BULK_IN_STATUS           (0x3FFF01ADUL)
#define VI_ATTR_USB_BULK_OUT_PIPE            (0x3FFF01A2UL)
#define VI_ATTR_USB_BULK_OUT_STATUS          (0x3FFF01ACUL)
#define VI_ATTR_USB_CLASS                    (0x3FFF01A5UL)
#define VI_ATTR_USB_CTRL_PIPE                (0x3FFF01B0UL)
#define VI_ATTR_USB_END_IN                   (0x3FFF01A9UL)
#define VI_ATTR_USB_INTR_IN_PIPE             (0x3FFF01A4UL)
#define VI_ATTR_USB_INTR_IN_STATUS           (0x3FFF01AEUL)
#define VI_ATTR_USB_NUM_INTFCS               (0x3FFF01AAUL)
#define VI_ATTR_USB_NUM_PIPES                (0x3FFF01ABUL)
#define VI_ATTR_USB_SUBCLASS                 (0x3FFF01A6UL)
#define VI_ATTR_VXI_TRIG_DIR                 (0x3FFF4044UL)
#define VI_ATTR_VXI_TRIG_LINES_EN            (0x3FFF4043UL)

/* Triggers. */
#define VI_TRIG_ALL                          (-2)
/* Trigger lines: TTL0 to TTL7 are 0 to 7, the ECL lines are 8 to 13 and the star slots are 14 to
   25. Star instrument, panel in/out and star VXI take 26 to 31, and TTL8 to TTL11 continue at 32
   to 35. -1 (software) and -2 (all) fit the ViInt16 trigger arguments of viMapTrigger. */
#define VI_TRIG_ECL0                         (8)
#define VI_TRIG_ECL1                         (9)
#define VI_TRIG_ECL2                         (10)
#define VI_TRIG_ECL3                         (11)
#define VI_TRIG_ECL4                         (12)
#define VI_TRIG_ECL5                         (13)
#define VI_TRIG_PANEL_IN                     (27)
#define VI_TRIG_PANEL_OUT                    (28)
/* Trigger protocols for viAssertTrigger. VI_TRIG_PROT_DEFAULT (0) is defined above. */
#define VI_TRIG_PROT_OFF                     (2)
#define VI_TRIG_PROT_ON                      (1)
#define VI_TRIG_PROT_RESERVE                 (6)
#define VI_TRIG_PROT_SYNC                    (5)
#define VI_TRIG_PROT_UNRESERVE               (7)
#define VI_TRIG_STAR_INSTR                   (26)
#define VI_TRIG_STAR_SLOT1                   (14)
#define VI_TRIG_STAR_SLOT10                  (23)
#define VI_TRIG_STAR_SLOT11                  (24)
#define VI_TRIG_STAR_SLOT12                  (25)
#define VI_TRIG_STAR_SLOT2                   (15)
#define VI_TRIG_STAR_SLOT3                   (16)
#define VI_TRIG_STAR_SLOT4                   (17)
#define VI_TRIG_STAR_SLOT5                   (18)
#define VI_TRIG_STAR_SLOT6                   (19)
#define VI_TRIG_STAR_SLOT7                   (20)
#define VI_TRIG_STAR_SLOT8                   (21)
#define VI_TRIG_STAR_SLOT9                   (22)
#define VI_TRIG_STAR_VXI0                    (29)
#define VI_TRIG_STAR_VXI1                    (30)
#define VI_TRIG_STAR_VXI2                    (31)
#define VI_TRIG_SW                           (-1)
#define VI_TRIG_TTL0                         (0)
#define VI_TRIG_TTL1                         (1)
#define VI_TRIG_TTL10                        (34)
#define VI_TRIG_TTL11                        (35)
#define VI_TRIG_TTL2                         (2)
#define VI_TRIG_TTL3                         (3)
#define VI_TRIG_TTL4                         (4)
#define VI_TRIG_TTL5                         (5)
#define VI_TRIG_TTL6                         (6)
#define VI_TRIG_TTL7                         (7)
#define VI_TRIG_TTL8                         (32)
#define VI_TRIG_TTL9                         (33)

/* GPIB bus control. */
#define VI_GPIB_ATN_ASSERT                   (1)
/* Modes for viGpibControlATN. */
#define VI_GPIB_ATN_ASSERT_IMMEDIATE         (3)
#define VI_GPIB_ATN_DEASSERT                 (0)
#define VI_GPIB_ATN_DEASSERT_HANDSHAKE       (2)
#define VI_GPIB_HS488_DISABLED               (0)
/* Values of VI_ATTR_GPIB_HS488_CBL_LEN: 0 when HS488 is disabled and -1 when it is not
   implemented. */
#define VI_GPIB_HS488_NIMPL                  (-1)
/* Values of VI_ATTR_GPIB_ADDR_STATE. */
#define VI_GPIB_LISTENER                     (2)
/* Modes for viGpibControlREN, from 0 to 6. */
#define VI_GPIB_REN_ADDRESS_GTL              (6)
#define VI_GPIB_REN_ASSERT                   (1)
#define VI_GPIB_REN_ASSERT_ADDRESS           (3)
#define VI_GPIB_REN_ASSERT_ADDRESS_LLO       (5)
#define VI_GPIB_REN_ASSERT_LLO               (4)
#define VI_GPIB_REN_DEASSERT                 (0)
#define VI_GPIB_REN_DEASSERT_GTL             (2)
#define VI_GPIB_TALKER                       (1)
#define VI_GPIB_UNADDRESSED                  (0)
/* 65535, every bit of a ViUInt16, marks the absence of a secondary address. It is used for the
   secAddr of viGpibPassControl and for VI_ATTR_GPIB_SECONDARY_ADDR. */
#define VI_NO_SEC_ADDR                       (65535)

/* VXI, PXI and USB. */
#define VI_ASSERT_IRQ1                       (1)
/* Modes of viAssertIntrSignal: IRQ1 to IRQ7 take 1 to 7, 0 uses the assigned line and -1 sends a
   signal instead. The negative value fits the ViInt16 mode argument. */
#define VI_ASSERT_IRQ2                       (2)
#define VI_ASSERT_IRQ3                       (3)
#define VI_ASSERT_IRQ4                       (4)
#define VI_ASSERT_IRQ5                       (5)
#define VI_ASSERT_IRQ6                       (6)
#define VI_ASSERT_IRQ7                       (7)
#define VI_ASSERT_SIGNAL                     (-1)
#define VI_ASSERT_USE_ASSIGNED               (0)
/* PXI address types. */
#define VI_PXI_ADDR_CFG                      (3)
#define VI_PXI_ADDR_IO                       (2)
#define VI_PXI_ADDR_MEM                      (1)
#define VI_PXI_ADDR_NONE                     (0)
/* PXI address spaces for the space arguments. BAR0 to BAR5 take 11 to 16, so BARn is 11 + n. */
#define VI_PXI_ALLOC_SPACE                   (9)
#define VI_PXI_BAR0_SPACE                    (11)
#define VI_PXI_BAR1_SPACE                    (12)
#define VI_PXI_BAR2_SPACE                    (13)
#define VI_PXI_BAR3_SPACE                    (14)
#define VI_PXI_BAR4_SPACE                    (15)
#define VI_PXI_BAR5_SPACE                    (16)
#define VI_PXI_CFG_SPACE                     (10)
/* PXI local-bus values. Star trigger bus n is 1000 + n, so bus 3 is 1003, and -1 means unknown. */
#define VI_PXI_LBUS_NONE                     (0)
#define VI_PXI_LBUS_SCXI                     (2000)
#define VI_PXI_LBUS_STAR_TRIG_BUS_0          (1000)
#define VI_PXI_LBUS_STAR_TRIG_BUS_1          (1001)
#define VI_PXI_LBUS_STAR_TRIG_BUS_2          (1002)
#define VI_PXI_LBUS_STAR_TRIG_BUS_3          (1003)
#define VI_PXI_LBUS_STAR_TRIG_BUS_4          (1004)
#define VI_PXI_LBUS_STAR_TRIG_BUS_5          (1005)
#define VI_PXI_LBUS_STAR_TRIG_BUS_6          (1006)
#define VI_PXI_LBUS_STAR_TRIG_BUS_7          (1007)
#define VI_PXI_LBUS_STAR_TRIG_BUS_8          (1008)
#define VI_PXI_LBUS_STAR_TRIG_BUS_9          (1009)
#define VI_PXI_LBUS_UNKNOWN                  (-1)
#define VI_PXI_STAR_TRIG_CONTROLLER          (1413)
/* -1 marks a logical address, interrupt level or slot that cannot be told. */
#define VI_UNKNOWN_LA                        (-1)
#define VI_UNKNOWN_LEVEL                     (-1)
#define VI_UNKNOWN_SLOT                      (-1)
/* End modes for USB reads. */
#define VI_USB_END_NONE                      (0)
#define VI_USB_END_SHORT                     (4)
#define VI_USB_END_SHORT_OR_COUNT            (5)
/* USB pipe states, with -1 when the state is unknown. */
#define VI_USB_PIPE_READY                    (0)
#define VI_USB_PIPE_STALLED                  (1)
#define VI_USB_PIPE_STATE_UNKNOWN            (-1)
/* Lines for viAssertUtilSignal. */
#define VI_UTIL_ASSERT_SYSFAIL               (2)
#define VI_UTIL_ASSERT_SYSRESET              (1)
#define VI_UTIL_DEASSERT_SYSFAIL             (3)
/* VXI device classes as VI_ATTR_VXI_DEV_CLASS reports them. */
#define VI_VXI_CLASS_EXTENDED                (1)
#define VI_VXI_CLASS_MEMORY                  (0)
#define VI_VXI_CLASS_MESSAGE                 (2)
#define VI_VXI_CLASS_OTHER                   (4)
#define VI_VXI_CLASS_REGISTER                (3)
/* The viVxiCommandQuery modes combine a command width and a response width by addition.
   VI_VXI_CMD16 (512) + VI_VXI_RESP16 (2) is VI_VXI_CMD16_RESP16 (514), and VI_VXI_CMD32 (1024) +
   VI_VXI_RESP32 (4) is 1028. */
#define VI_VXI_CMD16                         (512)
#define VI_VXI_CMD16_RESP16                  (514)
#define VI_VXI_CMD32                         (1024)
#define VI_VXI_CMD32_RESP16                  (1026)
#define VI_VXI_CMD32_RESP32                  (1028)
#define VI_VXI_RESP16                        (2)
#define VI_VXI_RESP32                        (4)

/* I/O protocols, open modes, address spaces, access widths, byte order and privileges. */
#define VI_A16_SPACE                         (1)
/* VI_A16_SPACE to VI_A64_SPACE are 1 to 4 and VI_LOCAL_SPACE is 0. VI_OPAQUE_SPACE uses all 16
   bits of the ViUInt16 space argument. */
#define VI_A24_SPACE                         (2)
#define VI_A32_SPACE                         (3)
#define VI_A64_SPACE                         (4)
/* Byte orders for the *_BYTE_ORDER attributes. */
#define VI_BIG_ENDIAN                        (0)
/* Access privileges for the *_ACCESS_PRIV attributes, numbered 0 to 11. */
#define VI_BLCK_NPRIV                        (5)
#define VI_BLCK_PRIV                         (4)
#define VI_D64_2EVME                         (8)
#define VI_D64_NPRIV                         (7)
#define VI_D64_PRIV                          (6)
#define VI_D64_SST160                        (9)
#define VI_D64_SST267                        (10)
#define VI_D64_SST320                        (11)
#define VI_DATA_NPRIV                        (1)
#define VI_DATA_PRIV                         (0)
#define VI_DEREF_ADDR                        (3)
/* VI_FDC, VI_HS488 and VI_NORMAL equal VI_PROT_FDC, VI_PROT_HS488 and VI_PROT_NORMAL, and
   VI_ASRL488 (4) equals VI_PROT_4882_STRS. Either spelling therefore sets VI_ATTR_IO_PROT alike. */
#define VI_FDC                               (2)
/* Values of VI_ATTR_FDC_MODE. */
#define VI_FDC_NORMAL                        (1)
#define VI_FDC_STREAM                        (2)
#define VI_HS488                             (3)
#define VI_LITTLE_ENDIAN                     (1)
#define VI_LOAD_CONFIG                       (4)
#define VI_LOCAL_SPACE                       (0)
/* Values of VI_ATTR_WIN_ACCESS: 1 for not mapped, 2 for use the operations and 3 for dereference. */
#define VI_NMAPPED                           (1)
#define VI_NORMAL                            (1)
#define VI_OPAQUE_SPACE                      (65535)
#define VI_PROG_NPRIV                        (3)
#define VI_PROG_PRIV                         (2)
#define VI_USE_OPERS                         (2)
/* Access widths are byte counts: VI_WIDTH_8 is 1, VI_WIDTH_16 is 2, VI_WIDTH_32 is 4 and
   VI_WIDTH_64 is 8. The srcWidth and destWidth arguments of viMove take them in this form. */
#define VI_WIDTH_16                          (2)
#define VI_WIDTH_32                          (4)
#define VI_WIDTH_64                          (8)
#define VI_WIDTH_8                           (1)

/* The attributes whose width follows the platform: 64-bit values on 64-bit builds. */
#if ZOR_VISA_64BIT
#define VI_ATTR_MEM_BASE                     VI_ATTR_MEM_BASE_64
/* With ZOR_VISA_64BIT nonzero, the width-neutral names map to the _64 identifiers. An undefined
   ZOR_VISA_64BIT counts as 0 in #if and selects the branch below. The storage passed to
   viGetAttribute has to match the chosen width. */
#define VI_ATTR_MEM_SIZE                     VI_ATTR_MEM_SIZE_64
#define VI_ATTR_PXI_MEM_BASE_BAR0            VI_ATTR_PXI_MEM_BASE_BAR0_64
#define VI_ATTR_PXI_MEM_BASE_BAR1            VI_ATTR_PXI_MEM_BASE_BAR1_64
#define VI_ATTR_PXI_MEM_BASE_BAR2            VI_ATTR_PXI_MEM_BASE_BAR2_64
#define VI_ATTR_PXI_MEM_BASE_BAR3            VI_ATTR_PXI_MEM_BASE_BAR3_64
#define VI_ATTR_PXI_MEM_BASE_BAR4            VI_ATTR_PXI_MEM_BASE_BAR4_64
#define VI_ATTR_PXI_MEM_BASE_BAR5            VI_ATTR_PXI_MEM_BASE_BAR5_64
#define VI_ATTR_PXI_MEM_SIZE_BAR0            VI_ATTR_PXI_MEM_SIZE_BAR0_64
#define VI_ATTR_PXI_MEM_SIZE_BAR1            VI_ATTR_PXI_MEM_SIZE_BAR1_64
#define VI_ATTR_PXI_MEM_SIZE_BAR2            VI_ATTR_PXI_MEM_SIZE_BAR2_64
#define VI_ATTR_PXI_MEM_SIZE_BAR3            VI_ATTR_PXI_MEM_SIZE_BAR3_64
#define VI_ATTR_PXI_MEM_SIZE_BAR4            VI_ATTR_PXI_MEM_SIZE_BAR4_64
#define VI_ATTR_PXI_MEM_SIZE_BAR5            VI_ATTR_PXI_MEM_SIZE_BAR5_64
#define VI_ATTR_RET_COUNT                    VI_ATTR_RET_COUNT_64
#define VI_ATTR_USER_DATA                    VI_ATTR_USER_DATA_64
#define VI_ATTR_WIN_BASE_ADDR                VI_ATTR_WIN_BASE_ADDR_64
#else
/* Here the same names map to the _32 identifiers, so code written against the width-neutral names
   builds either way. */
#define VI_ATTR_MEM_BASE                     VI_ATTR_MEM_BASE_32
#define VI_ATTR_MEM_SIZE                     VI_ATTR_MEM_SIZE_32
#define VI_ATTR_PXI_MEM_BASE_BAR0            VI_ATTR_PXI_MEM_BASE_BAR0_32
#define VI_ATTR_PXI_MEM_BASE_BAR1            VI_ATTR_PXI_MEM_BASE_BAR1_32
#define VI_ATTR_PXI_MEM_BASE_BAR2            VI_ATTR_PXI_MEM_BASE_BAR2_32
#define VI_ATTR_PXI_MEM_BASE_BAR3            VI_ATTR_PXI_MEM_BASE_BAR3_32
#define VI_ATTR_PXI_MEM_BASE_BAR4            VI_ATTR_PXI_MEM_BASE_BAR4_32
#define VI_ATTR_PXI_MEM_BASE_BAR5            VI_ATTR_PXI_MEM_BASE_BAR5_32
#define VI_ATTR_PXI_MEM_SIZE_BAR0            VI_ATTR_PXI_MEM_SIZE_BAR0_32
#define VI_ATTR_PXI_MEM_SIZE_BAR1            VI_ATTR_PXI_MEM_SIZE_BAR1_32
#define VI_ATTR_PXI_MEM_SIZE_BAR2            VI_ATTR_PXI_MEM_SIZE_BAR2_32
#define VI_ATTR_PXI_MEM_SIZE_BAR3            VI_ATTR_PXI_MEM_SIZE_BAR3_32
#define VI_ATTR_PXI_MEM_SIZE_BAR4            VI_ATTR_PXI_MEM_SIZE_BAR4_32
#define VI_ATTR_PXI_MEM_SIZE_BAR5            VI_ATTR_PXI_MEM_SIZE_BAR5_32
#define VI_ATTR_RET_COUNT                    VI_ATTR_RET_COUNT_32
#define VI_ATTR_USER_DATA                    VI_ATTR_USER_DATA_32
#define VI_ATTR_WIN_BASE_ADDR                VI_ATTR_WIN_BASE_ADDR_32
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Resource manager and sessions. */
ZOR_VISA_API ViStatus viOpenDefaultRM(ViPSession sesn);
/* The first match goes to desc, which needs VI_FIND_BUFLEN (256) characters, and the number of
   matches goes to *retCnt. *findList receives the list that viFindNext walks and viClose ends. */
ZOR_VISA_API ViStatus viFindRsrc(ViSession sesn, ViConstString expr, ViPFindList findList,
                                 ViPUInt32 retCnt, ViChar desc[]);
/* Each call writes the next match to desc, again using up to VI_FIND_BUFLEN characters. */
ZOR_VISA_API ViStatus viFindNext(ViFindList findList, ViChar desc[]);
/* Splits a resource name without opening it: intfType receives a VI_INTF_* value and intfNum
   receives the interface's number. */
ZOR_VISA_API ViStatus viParseRsrc(ViSession sesn, ViConstRsrc rsrcName, ViPUInt16 intfType,
                                  ViPUInt16 intfNum);
/* Does what viParseRsrc does, and also writes the resource class, the full name and any alias,
   each into a caller buffer of VI_FIND_BUFLEN characters. */
ZOR_VISA_API ViStatus viParseRsrcEx(ViSession sesn, ViConstRsrc rsrcName, ViPUInt16 intfType,
                                    ViPUInt16 intfNum, ViChar rsrcClass[],
                                    ViChar expandedUnaliasedName[], ViChar aliasIfExists[]);
/* sesn is the resource-manager session from viOpenDefaultRM. mode is VI_NO_LOCK or
   VI_EXCLUSIVE_LOCK, optionally ORed with VI_LOAD_CONFIG, and timeout bounds the wait for a lock
   in milliseconds. *vi receives the new session, which viClose ends. */
ZOR_VISA_API ViStatus viOpen(ViSession sesn, ViConstRsrc name, ViAccessMode mode,
                             ViUInt32 timeout, ViPSession vi);
/* Because it takes a ViObject, the same call closes sessions, find lists and events alike. Closing
   the resource-manager session also closes what was opened through it. */
ZOR_VISA_API ViStatus viClose(ViObject vi);
/* attrValue is a ViAttrState, wide enough for any attribute's value. */
ZOR_VISA_API ViStatus viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue);
/* attrValue must point at storage of the attribute's own type and width, for example a ViUInt32
   for VI_ATTR_TMO_VALUE or a char buffer for a string attribute. This is why the _32/_64 pairs
   matter. */
ZOR_VISA_API ViStatus viGetAttribute(ViObject vi, ViAttr attrName, void *attrValue);
/* desc needs room for at least 256 characters. */
ZOR_VISA_API ViStatus viStatusDesc(ViObject vi, ViStatus status, ViChar desc[]);
/* lockType is VI_EXCLUSIVE_LOCK or VI_SHARED_LOCK. For a shared lock, requestedKey may name a key
   that another session holds, and accessKey receives the key granted, which other sessions pass to
   share the lock. */
ZOR_VISA_API ViStatus viLock(ViSession vi, ViAccessMode lockType, ViUInt32 timeout,
                             ViConstKeyId requestedKey, ViChar accessKey[]);
/* Locks nest, as VI_SUCCESS_NESTED_SHARED and VI_SUCCESS_NESTED_EXCLUSIVE report, so each
   successful viLock needs its own viUnlock. */
ZOR_VISA_API ViStatus viUnlock(ViSession vi);

/* Events (none are raised by message-based sessions of this library). */
ZOR_VISA_API ViStatus viEnableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism,
                                    ViEventFilter context);
/* mechanism carries the VI_QUEUE, VI_HNDLR and VI_SUSPEND_HNDLR bits, or VI_ALL_MECH. eventType
   may be VI_ALL_ENABLED_EVENTS. */
ZOR_VISA_API ViStatus viDisableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism);
ZOR_VISA_API ViStatus viDiscardEvents(ViSession vi, ViEventType eventType, ViUInt16 mechanism);
/* A timeout of VI_TMO_IMMEDIATE polls. outContext receives the event object, whose attributes
   viGetAttribute reads and which viClose ends. */
ZOR_VISA_API ViStatus viWaitOnEvent(ViSession vi, ViEventType inEventType, ViUInt32 timeout,
                                    ViPEventType outEventType, ViPEvent outContext);

/* Basic I/O. */
ZOR_VISA_API ViStatus viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
/* retCnt receives the number of bytes actually transferred. */
ZOR_VISA_API ViStatus viWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
/* viBufRead and viBufWrite go through the formatted-I/O buffers that viPrintf and viScanf use.
   These are sized by viSetBuf with VI_READ_BUF or VI_WRITE_BUF and emptied by viFlush. */
ZOR_VISA_API ViStatus viBufRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
ZOR_VISA_API ViStatus viBufWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
/* mask picks the buffers by their bits, and size is in bytes. */
ZOR_VISA_API ViStatus viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size);
/* mask combines flush and discard bits; for example, VI_READ_BUF_DISCARD | VI_WRITE_BUF is 6. */
ZOR_VISA_API ViStatus viFlush(ViSession vi, ViUInt16 mask);
ZOR_VISA_API ViStatus viClear(ViSession vi);
/* status receives the device's status byte in its low 8 bits. */
ZOR_VISA_API ViStatus viReadSTB(ViSession vi, ViPUInt16 status);
/* protocol is VI_TRIG_PROT_DEFAULT or one of the other VI_TRIG_PROT_* values. */
ZOR_VISA_API ViStatus viAssertTrigger(ViSession vi, ViUInt16 protocol);

/* Formatted I/O. */
ZOR_VISA_API ViStatus viPrintf(ViSession vi, ViConstString writeFmt, ...);
/* The V forms take a ViVAList the caller has started, and leave va_end to the caller. */
ZOR_VISA_API ViStatus viVPrintf(ViSession vi, ViConstString writeFmt, ViVAList params);
ZOR_VISA_API ViStatus viScanf(ViSession vi, ViConstString readFmt, ...);
ZOR_VISA_API ViStatus viVScanf(ViSession vi, ViConstString readFmt, ViVAList params);
/* The S forms format into, or parse from, buf in memory instead of the device. viSPrintf's buf
   must be large enough for the whole output. */
ZOR_VISA_API ViStatus viSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ...);
ZOR_VISA_API ViStatus viVSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ViVAList params);
ZOR_VISA_API ViStatus viSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ...);
ZOR_VISA_API ViStatus viVSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ViVAList params);
/* Writes with writeFmt and then reads with readFmt. The variadic arguments serve the write format
   first, then the read format. */
ZOR_VISA_API ViStatus viQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ...);
ZOR_VISA_API ViStatus viVQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt,
                                ViVAList params);

/* ---- File transfers, and the operations of other interfaces. ---- */
/* An event handler, as viInstallHandler takes it. */
typedef ViStatus (_VI_FUNCH _VI_PTR ViHndlr)(ViSession vi, ViEventType eventType, ViEvent event,
                                             ViAddr userHandle);

/* Reading into a file and writing from one, as viRead and viWrite do. */
ZOR_VISA_API ViStatus viReadToFile(ViSession vi, ViConstString filename, ViUInt32 cnt,
                                   ViPUInt32 retCnt);
/* Writes the bytes of the named file as viWrite would, while viReadToFile stores what it reads,
   appending or truncating according to VI_ATTR_FILE_APPEND_EN. cnt and retCnt count bytes in both. */
ZOR_VISA_API ViStatus viWriteFromFile(ViSession vi, ViConstString filename, ViUInt32 cnt,
                                      ViPUInt32 retCnt);

/* Register-based, GPIB-bus, VXI, PXI and USB operations: the sessions of this library are
 * message-based over sockets and serial ports, so each of these answers VI_ERROR_NSUP_OPER
 * for an open object (VI_ERROR_INV_OBJECT for any other handle). viPeek and viPoke return
 * nothing: without a mapped window there is nothing to access. */
ZOR_VISA_API ViStatus viIn8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt8 val8);
/* The 8, 16, 32 or 64 in each name is the width of the value, matched by the ViPUInt type of the
   last argument. */
ZOR_VISA_API ViStatus viIn16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt16 val16);
ZOR_VISA_API ViStatus viIn32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt32 val32);
ZOR_VISA_API ViStatus viIn64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViPUInt64 val64);
ZOR_VISA_API ViStatus viOut8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt8 val8);
ZOR_VISA_API ViStatus viOut16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt16 val16);
ZOR_VISA_API ViStatus viOut32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt32 val32);
ZOR_VISA_API ViStatus viOut64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViUInt64 val64);
/* The Ex forms differ only in taking ViBusAddress64 offsets. */
ZOR_VISA_API ViStatus viIn8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt8 val8);
ZOR_VISA_API ViStatus viIn16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt16 val16);
ZOR_VISA_API ViStatus viIn32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt32 val32);
ZOR_VISA_API ViStatus viIn64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViPUInt64 val64);
ZOR_VISA_API ViStatus viOut8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt8 val8);
ZOR_VISA_API ViStatus viOut16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt16 val16);
ZOR_VISA_API ViStatus viOut32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt32 val32);
ZOR_VISA_API ViStatus viOut64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViUInt64 val64);
/* length counts elements of the width in the name, not bytes. */
ZOR_VISA_API ViStatus viMoveIn8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                                ViAUInt8 buf8);
ZOR_VISA_API ViStatus viMoveIn16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                                 ViAUInt16 buf16);
ZOR_VISA_API ViStatus viMoveIn32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                                 ViAUInt32 buf32);
ZOR_VISA_API ViStatus viMoveIn64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                                 ViAUInt64 buf64);
ZOR_VISA_API ViStatus viMoveOut8(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                                 ViAUInt8 buf8);
ZOR_VISA_API ViStatus viMoveOut16(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                                  ViAUInt16 buf16);
ZOR_VISA_API ViStatus viMoveOut32(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                                  ViAUInt32 buf32);
ZOR_VISA_API ViStatus viMoveOut64(ViSession vi, ViUInt16 space, ViBusAddress offset, ViBusSize length,
                                  ViAUInt64 buf64);
ZOR_VISA_API ViStatus viMoveIn8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length,
                                  ViAUInt8 buf8);
ZOR_VISA_API ViStatus viMoveIn16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length,
                                   ViAUInt16 buf16);
ZOR_VISA_API ViStatus viMoveIn32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length,
                                   ViAUInt32 buf32);
ZOR_VISA_API ViStatus viMoveIn64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length,
                                   ViAUInt64 buf64);
ZOR_VISA_API ViStatus viMoveOut8Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length,
                                   ViAUInt8 buf8);
ZOR_VISA_API ViStatus viMoveOut16Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length,
                                    ViAUInt16 buf16);
ZOR_VISA_API ViStatus viMoveOut32Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length,
                                    ViAUInt32 buf32);
ZOR_VISA_API ViStatus viMoveOut64Ex(ViSession vi, ViUInt16 space, ViBusAddress64 offset, ViBusSize length,
                                    ViAUInt64 buf64);
/* srcWidth and destWidth take VI_WIDTH_* byte counts, and the spaces take values such as
   VI_A16_SPACE. */
ZOR_VISA_API ViStatus viMove(ViSession vi, ViUInt16 srcSpace, ViBusAddress srcOffset, ViUInt16 srcWidth,
                             ViUInt16 destSpace, ViBusAddress destOffset, ViUInt16 destWidth,
                             ViBusSize srcLength);
ZOR_VISA_API ViStatus viMoveEx(ViSession vi, ViUInt16 srcSpace, ViBusAddress64 srcOffset, ViUInt16 srcWidth,
                               ViUInt16 destSpace, ViBusAddress64 destOffset, ViUInt16 destWidth,
                               ViBusSize srcLength);
/* jobId receives the job identifier that VI_EVENT_IO_COMPLETION later reports in VI_ATTR_JOB_ID. */
ZOR_VISA_API ViStatus viMoveAsync(ViSession vi, ViUInt16 srcSpace, ViBusAddress srcOffset, ViUInt16 srcWidth,
                                  ViUInt16 destSpace, ViBusAddress destOffset, ViUInt16 destWidth,
                                  ViBusSize srcLength, ViPJobId jobId);
ZOR_VISA_API ViStatus viMoveAsyncEx(ViSession vi, ViUInt16 srcSpace, ViBusAddress64 srcOffset,
                                    ViUInt16 srcWidth, ViUInt16 destSpace, ViBusAddress64 destOffset,
                                    ViUInt16 destWidth, ViBusSize srcLength, ViPJobId jobId);
/* *address receives the mapped address that viPeek and viPoke take. suggested is only a hint. */
ZOR_VISA_API ViStatus viMapAddress(ViSession vi, ViUInt16 mapSpace, ViBusAddress mapOffset,
                                   ViBusSize mapSize, ViBoolean access, ViAddr suggested,
                                   ViPAddr address);
ZOR_VISA_API ViStatus viMapAddressEx(ViSession vi, ViUInt16 mapSpace, ViBusAddress64 mapOffset,
                                     ViBusSize mapSize, ViBoolean access, ViAddr suggested,
                                     ViPAddr address);
ZOR_VISA_API ViStatus viUnmapAddress(ViSession vi);
ZOR_VISA_API void viPeek8(ViSession vi, ViAddr address, ViPUInt8 val8);
ZOR_VISA_API void viPeek16(ViSession vi, ViAddr address, ViPUInt16 val16);
ZOR_VISA_API void viPeek32(ViSession vi, ViAddr address, ViPUInt32 val32);
ZOR_VISA_API void viPeek64(ViSession vi, ViAddr address, ViPUInt64 val64);
ZOR_VISA_API void viPoke8(ViSession vi, ViAddr address, ViUInt8 val8);
ZOR_VISA_API void viPoke16(ViSession vi, ViAddr address, ViUInt16 val16);
ZOR_VISA_API void viPoke32(ViSession vi, ViAddr address, ViUInt32 val32);
ZOR_VISA_API void viPoke64(ViSession vi, ViAddr address, ViUInt64 val64);
/* offset receives the allocated offset, which viMemFree takes back. */
ZOR_VISA_API ViStatus viMemAlloc(ViSession vi, ViBusSize size, ViPBusAddress offset);
ZOR_VISA_API ViStatus viMemAllocEx(ViSession vi, ViBusSize size, ViPBusAddress64 offset);
ZOR_VISA_API ViStatus viMemFree(ViSession vi, ViBusAddress offset);
ZOR_VISA_API ViStatus viMemFreeEx(ViSession vi, ViBusAddress64 offset);
/* mode takes a VI_GPIB_REN_* value. */
ZOR_VISA_API ViStatus viGpibControlREN(ViSession vi, ViUInt16 mode);
/* mode takes a VI_GPIB_ATN_* value. */
ZOR_VISA_API ViStatus viGpibControlATN(ViSession vi, ViUInt16 mode);
ZOR_VISA_API ViStatus viGpibSendIFC(ViSession vi);
ZOR_VISA_API ViStatus viGpibCommand(ViSession vi, ViConstBuf cmd, ViUInt32 cnt, ViPUInt32 retCnt);
/* secAddr is VI_NO_SEC_ADDR when there is no secondary address. */
ZOR_VISA_API ViStatus viGpibPassControl(ViSession vi, ViUInt16 primAddr, ViUInt16 secAddr);
ZOR_VISA_API ViStatus viVxiCommandQuery(ViSession vi, ViUInt16 mode, ViUInt32 cmd, ViPUInt32 response);
/* line takes a VI_UTIL_* value. */
ZOR_VISA_API ViStatus viAssertUtilSignal(ViSession vi, ViUInt16 line);
/* mode takes a VI_ASSERT_* value, and statusID is sent with the signal. */
ZOR_VISA_API ViStatus viAssertIntrSignal(ViSession vi, ViInt16 mode, ViUInt32 statusID);
/* trigSrc and trigDest take VI_TRIG_* lines. */
ZOR_VISA_API ViStatus viMapTrigger(ViSession vi, ViInt16 trigSrc, ViInt16 trigDest, ViUInt16 mode);
ZOR_VISA_API ViStatus viUnmapTrigger(ViSession vi, ViInt16 trigSrc, ViInt16 trigDest);
/* The arguments keep the names of the USB setup-packet fields. viUsbControlIn writes up to wLength
   bytes to buf and their count to retCnt. */
ZOR_VISA_API ViStatus viUsbControlOut(ViSession vi, ViInt16 bmRequestType, ViInt16 bRequest,
                                      ViUInt16 wValue, ViUInt16 wIndex, ViUInt16 wLength,
                                      ViConstBuf buf);
ZOR_VISA_API ViStatus viUsbControlIn(ViSession vi, ViInt16 bmRequestType, ViInt16 bRequest,
                                     ViUInt16 wValue, ViUInt16 wIndex, ViUInt16 wLength, ViPBuf buf,
                                     ViPUInt16 retCnt);
/* trigBuses and trigLines hold cnt pairs, and failureIndex receives the position of a pair that
   could not be reserved. */
ZOR_VISA_API ViStatus viPxiReserveTriggers(ViSession vi, ViInt16 cnt, ViAInt16 trigBuses,
                                           ViAInt16 trigLines, ViPInt16 failureIndex);

#ifdef __cplusplus
}
#endif

#endif /* __VISA_HEADER__ */
