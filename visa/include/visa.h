/* Zor VISA library: the standard VISA C interface for message-based instruments on the LAN
 * (raw SCPI over TCP sockets) and on serial ports. Values follow the published VISA
 * definitions, so a driver written against <visa.h> builds unchanged. Valid C99 and C++. */
#ifndef __VISA_HEADER__
#define __VISA_HEADER__

#include <stdarg.h>

#include "visatype.h"

#if defined(__GNUC__)
#define ZOR_VISA_API __attribute__((visibility("default")))
#else
#define ZOR_VISA_API
#endif
#define _VI_FUNC
#define _VI_FUNCC
#define _VI_FUNCH
#define _VI_PTR *
#define VI_SPEC_VERSION (0x00700000UL)

typedef va_list ViVAList;

/* Completion and error codes. */
#define VI_SUCCESS_EVENT_EN                  ((ViStatus)0x3FFF0002L)
#define VI_SUCCESS_EVENT_DIS                 ((ViStatus)0x3FFF0003L)
#define VI_SUCCESS_QUEUE_EMPTY               ((ViStatus)0x3FFF0004L)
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
#define VI_WARN_UNKNOWN_STATUS               ((ViStatus)0x3FFF0085L)
#endif
#define VI_WARN_NSUP_BUF                     ((ViStatus)0x3FFF0088L)
#define VI_WARN_EXT_FUNC_NIMPL               ((ViStatus)0x3FFF00A9L)
#ifndef VI_ERROR_SYSTEM_ERROR
#define VI_ERROR_SYSTEM_ERROR                ((ViStatus)0xBFFF0000UL)
#endif
#define VI_ERROR_INV_OBJECT                  ((ViStatus)0xBFFF000EUL)
#define VI_ERROR_RSRC_LOCKED                 ((ViStatus)0xBFFF000FUL)
#define VI_ERROR_INV_EXPR                    ((ViStatus)0xBFFF0010UL)
#define VI_ERROR_RSRC_NFOUND                 ((ViStatus)0xBFFF0011UL)
#define VI_ERROR_INV_RSRC_NAME               ((ViStatus)0xBFFF0012UL)
#define VI_ERROR_INV_ACC_MODE                ((ViStatus)0xBFFF0013UL)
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
#define VI_ATTR_RSRC_NAME                    (0xBFFF0002UL)
#define VI_ATTR_RSRC_IMPL_VERSION            (0x3FFF0003UL)
#define VI_ATTR_RSRC_LOCK_STATE              (0x3FFF0004UL)
#define VI_ATTR_MAX_QUEUE_LENGTH             (0x3FFF0005UL)
#define VI_ATTR_USER_DATA_32                 (0x3FFF0007UL)
#define VI_ATTR_USER_DATA_64                 (0x3FFF000AUL)
#define VI_ATTR_FDC_CHNL                     (0x3FFF000DUL)
#define VI_ATTR_FDC_MODE                     (0x3FFF000FUL)
#define VI_ATTR_FDC_GEN_SIGNAL_EN            (0x3FFF0011UL)
#define VI_ATTR_FDC_USE_PAIR                 (0x3FFF0013UL)
#ifndef VI_ATTR_SEND_END_EN
#define VI_ATTR_SEND_END_EN                  (0x3FFF0016UL)
#endif
#define VI_ATTR_TERMCHAR                     (0x3FFF0018UL)
#ifndef VI_ATTR_TMO_VALUE
#define VI_ATTR_TMO_VALUE                    (0x3FFF001AUL)
#endif
#define VI_ATTR_GPIB_READDR_EN               (0x3FFF001BUL)
#define VI_ATTR_IO_PROT                      (0x3FFF001CUL)
#define VI_ATTR_DMA_ALLOW_EN                 (0x3FFF001EUL)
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
#define VI_ATTR_RD_BUF_OPER_MODE             (0x3FFF002AUL)
#define VI_ATTR_RD_BUF_SIZE                  (0x3FFF002BUL)
#define VI_ATTR_WR_BUF_OPER_MODE             (0x3FFF002DUL)
#define VI_ATTR_WR_BUF_SIZE                  (0x3FFF002EUL)
#define VI_ATTR_SUPPRESS_END_EN              (0x3FFF0036UL)
#define VI_ATTR_TERMCHAR_EN                  (0x3FFF0038UL)
#define VI_ATTR_DEST_ACCESS_PRIV             (0x3FFF0039UL)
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
#define VI_ATTR_ASRL_CTS_STATE               (0x3FFF00AEUL)
#define VI_ATTR_ASRL_DCD_STATE               (0x3FFF00AFUL)
#define VI_ATTR_ASRL_DSR_STATE               (0x3FFF00B1UL)
#define VI_ATTR_ASRL_DTR_STATE               (0x3FFF00B2UL)
#define VI_ATTR_ASRL_END_IN                  (0x3FFF00B3UL)
#define VI_ATTR_ASRL_END_OUT                 (0x3FFF00B4UL)
#define VI_ATTR_ASRL_REPLACE_CHAR            (0x3FFF00BEUL)
#define VI_ATTR_ASRL_RI_STATE                (0x3FFF00BFUL)
#define VI_ATTR_ASRL_RTS_STATE               (0x3FFF00C0UL)
#define VI_ATTR_ASRL_XON_CHAR                (0x3FFF00C1UL)
#define VI_ATTR_ASRL_XOFF_CHAR               (0x3FFF00C2UL)
#define VI_ATTR_WIN_ACCESS                   (0x3FFF00C3UL)
#define VI_ATTR_RM_SESSION                   (0x3FFF00C4UL)
#define VI_ATTR_VXI_LA                       (0x3FFF00D5UL)
#define VI_ATTR_MANF_ID                      (0x3FFF00D9UL)
#define VI_ATTR_MEM_SIZE_32                  (0x3FFF00DDUL)
#define VI_ATTR_MEM_SIZE_64                  (0x3FFF00D1UL)
#define VI_ATTR_MEM_SPACE                    (0x3FFF00DEUL)
#define VI_ATTR_MODEL_CODE                   (0x3FFF00DFUL)
#define VI_ATTR_SLOT                         (0x3FFF00E8UL)
#define VI_ATTR_INTF_INST_NAME               (0xBFFF00E9UL)
#define VI_ATTR_IMMEDIATE_SERV               (0x3FFF0100UL)
#define VI_ATTR_INTF_PARENT_NUM              (0x3FFF0101UL)
#define VI_ATTR_RSRC_SPEC_VERSION            (0x3FFF0170UL)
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
#define VI_ATTR_TCPIP_ADDR                   (0xBFFF0195UL)
#define VI_ATTR_TCPIP_HOSTNAME               (0xBFFF0196UL)
#define VI_ATTR_TCPIP_PORT                   (0x3FFF0197UL)
#define VI_ATTR_TCPIP_DEVICE_NAME            (0xBFFF0199UL)
#define VI_ATTR_TCPIP_NODELAY                (0x3FFF019AUL)
#define VI_ATTR_TCPIP_KEEPALIVE              (0x3FFF019BUL)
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
#define VI_ATTR_EVENT_TYPE                   (0x3FFF4010UL)
#define VI_ATTR_SIGP_STATUS_ID               (0x3FFF4011UL)
#define VI_ATTR_RECV_TRIG_ID                 (0x3FFF4012UL)
#define VI_ATTR_INTR_STATUS_ID               (0x3FFF4023UL)
#define VI_ATTR_STATUS                       (0x3FFF4025UL)
#define VI_ATTR_RET_COUNT_32                 (0x3FFF4026UL)
#define VI_ATTR_RET_COUNT_64                 (0x3FFF4028UL)
#define VI_ATTR_BUFFER                       (0x3FFF4027UL)
#define VI_ATTR_RECV_INTR_LEVEL              (0x3FFF4041UL)
#define VI_ATTR_OPER_NAME                    (0xBFFF4042UL)
#define VI_ATTR_GPIB_RECV_CIC_STATE          (0x3FFF4193UL)
#define VI_ATTR_RECV_TCPIP_ADDR              (0xBFFF4198UL)

/* Values used with attributes, resources and operations. */
#define VI_FIND_BUFLEN                       (256)
#define VI_INTF_GPIB                         (1)
#define VI_INTF_VXI                          (2)
#define VI_INTF_GPIB_VXI                     (3)
#define VI_INTF_ASRL                         (4)
#define VI_INTF_PXI                          (5)
#define VI_INTF_TCPIP                        (6)
#define VI_INTF_USB                          (7)
#define VI_INTF_RIO                          (8)
#define VI_INTF_FIREWIRE                     (9)
#define VI_PROT_NORMAL                       (1)
#define VI_PROT_FDC                          (2)
#define VI_PROT_HS488                        (3)
#define VI_PROT_4882_STRS                    (4)
#define VI_PROT_USBTMC_VENDOR                (5)
#define VI_READ_BUF                          (1)
#define VI_WRITE_BUF                         (2)
#define VI_READ_BUF_DISCARD                  (4)
#define VI_WRITE_BUF_DISCARD                 (8)
#define VI_IO_IN_BUF                         (16)
#define VI_IO_OUT_BUF                        (32)
#define VI_IO_IN_BUF_DISCARD                 (64)
#define VI_IO_OUT_BUF_DISCARD                (128)
#define VI_FLUSH_ON_ACCESS                   (1)
#define VI_FLUSH_WHEN_FULL                   (2)
#define VI_FLUSH_DISABLE                     (3)
#define VI_TMO_IMMEDIATE                     (0)
#define VI_TMO_INFINITE                      (0xFFFFFFFFUL)
#define VI_NO_LOCK                           (0)
#define VI_EXCLUSIVE_LOCK                    (1)
#define VI_SHARED_LOCK                       (2)
#define VI_ASRL_PAR_NONE                     (0)
#define VI_ASRL_PAR_ODD                      (1)
#define VI_ASRL_PAR_EVEN                     (2)
#define VI_ASRL_PAR_MARK                     (3)
#define VI_ASRL_PAR_SPACE                    (4)
#define VI_ASRL_STOP_ONE                     (10)
#define VI_ASRL_STOP_ONE5                    (15)
#define VI_ASRL_STOP_TWO                     (20)
#define VI_ASRL_FLOW_NONE                    (0)
#define VI_ASRL_FLOW_XON_XOFF                (1)
#define VI_ASRL_FLOW_RTS_CTS                 (2)
#define VI_ASRL_FLOW_DTR_DSR                 (4)
#define VI_ASRL_END_NONE                     (0)
#define VI_ASRL_END_LAST_BIT                 (1)
#define VI_ASRL_END_TERMCHAR                 (2)
#define VI_ASRL_END_BREAK                    (3)
#define VI_ASRL_WIRE_485_4                   (0)
#define VI_ASRL_WIRE_485_2_DTR_ECHO          (1)
#define VI_ASRL_WIRE_485_2_DTR_CTRL          (2)
#define VI_ASRL_WIRE_485_2_AUTO              (3)
#define VI_ASRL_WIRE_232_DTE                 (128)
#define VI_ASRL_WIRE_232_DCE                 (129)
#define VI_ASRL_WIRE_232_AUTO                (130)

#define VI_TRIG_PROT_DEFAULT                 (0)

#ifdef __cplusplus
extern "C" {
#endif

/* Resource manager and sessions. */
ZOR_VISA_API ViStatus viOpenDefaultRM(ViPSession sesn);
ZOR_VISA_API ViStatus viFindRsrc(ViSession sesn, ViConstString expr, ViPFindList findList,
                                 ViPUInt32 retCnt, ViChar desc[]);
ZOR_VISA_API ViStatus viFindNext(ViFindList findList, ViChar desc[]);
ZOR_VISA_API ViStatus viParseRsrc(ViSession sesn, ViConstRsrc rsrcName, ViPUInt16 intfType,
                                  ViPUInt16 intfNum);
ZOR_VISA_API ViStatus viParseRsrcEx(ViSession sesn, ViConstRsrc rsrcName, ViPUInt16 intfType,
                                    ViPUInt16 intfNum, ViChar rsrcClass[],
                                    ViChar expandedUnaliasedName[], ViChar aliasIfExists[]);
ZOR_VISA_API ViStatus viOpen(ViSession sesn, ViConstRsrc name, ViAccessMode mode,
                             ViUInt32 timeout, ViPSession vi);
ZOR_VISA_API ViStatus viClose(ViObject vi);
ZOR_VISA_API ViStatus viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue);
ZOR_VISA_API ViStatus viGetAttribute(ViObject vi, ViAttr attrName, void *attrValue);
ZOR_VISA_API ViStatus viStatusDesc(ViObject vi, ViStatus status, ViChar desc[]);
ZOR_VISA_API ViStatus viLock(ViSession vi, ViAccessMode lockType, ViUInt32 timeout,
                             ViConstKeyId requestedKey, ViChar accessKey[]);
ZOR_VISA_API ViStatus viUnlock(ViSession vi);

/* Events (none are raised by message-based sessions of this library). */
ZOR_VISA_API ViStatus viEnableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism,
                                    ViEventFilter context);
ZOR_VISA_API ViStatus viDisableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism);
ZOR_VISA_API ViStatus viDiscardEvents(ViSession vi, ViEventType eventType, ViUInt16 mechanism);
ZOR_VISA_API ViStatus viWaitOnEvent(ViSession vi, ViEventType inEventType, ViUInt32 timeout,
                                    ViPEventType outEventType, ViPEvent outContext);

/* Basic I/O. */
ZOR_VISA_API ViStatus viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
ZOR_VISA_API ViStatus viWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
ZOR_VISA_API ViStatus viBufRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
ZOR_VISA_API ViStatus viBufWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
ZOR_VISA_API ViStatus viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size);
ZOR_VISA_API ViStatus viFlush(ViSession vi, ViUInt16 mask);
ZOR_VISA_API ViStatus viClear(ViSession vi);
ZOR_VISA_API ViStatus viReadSTB(ViSession vi, ViPUInt16 status);
ZOR_VISA_API ViStatus viAssertTrigger(ViSession vi, ViUInt16 protocol);

/* Formatted I/O. */
ZOR_VISA_API ViStatus viPrintf(ViSession vi, ViConstString writeFmt, ...);
ZOR_VISA_API ViStatus viVPrintf(ViSession vi, ViConstString writeFmt, ViVAList params);
ZOR_VISA_API ViStatus viScanf(ViSession vi, ViConstString readFmt, ...);
ZOR_VISA_API ViStatus viVScanf(ViSession vi, ViConstString readFmt, ViVAList params);
ZOR_VISA_API ViStatus viSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ...);
ZOR_VISA_API ViStatus viVSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ViVAList params);
ZOR_VISA_API ViStatus viSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ...);
ZOR_VISA_API ViStatus viVSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ViVAList params);
ZOR_VISA_API ViStatus viQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ...);
ZOR_VISA_API ViStatus viVQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt,
                                ViVAList params);

#ifdef __cplusplus
}
#endif

#endif /* __VISA_HEADER__ */
