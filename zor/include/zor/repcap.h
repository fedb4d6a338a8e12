/* zor/repcap.h: repeated capabilities (channels and other named families of instances) and the
 * restriction of repeated attributes to some of their instances.
 *
 * Contract: names are compared ignoring case and keep the position they were added at (from 1).
 * Texts handed out (coerced names, nth names, an attribute's repeated-capability name) belong
 * to the session and stay valid while the session and its table live. Failures are returned and
 * recorded on the session.  */
#ifndef ZOR_REPCAP_H
#define ZOR_REPCAP_H

#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Repeated capabilities ---- */
ZOR_EXPORT ViStatus Zor_BuildRepCapTable(ViSession vi, ViConstString repCapName,
                                         ViConstString repCapList);
ZOR_EXPORT ViStatus Zor_AddToRepCapTable(ViSession vi, ViConstString repCapName,
                                         ViConstString repCapList);
ZOR_EXPORT ViStatus Zor_CoerceRepCapName(ViSession vi, ViConstString repCapName,
                                         ViConstString instanceName, ViConstString *coercedName);
ZOR_EXPORT ViStatus Zor_GetNthRepCapName(ViSession vi, ViConstString repCapName, ViInt32 index,
                                         ViConstString *instanceNameOut);
ZOR_EXPORT ViStatus Zor_GetRepCapIndex(ViSession vi, ViConstString repCapName,
                                       ViConstString instanceName, ViInt32 *index);
ZOR_EXPORT ViStatus Zor_GetAttributeRepCapName(ViSession vi, ViAttr attributeId,
                                               ViConstString *repCapNameOut);
ZOR_EXPORT ViStatus Zor_BuildChannelTable(ViSession vi, ViConstString channelList,
                                          ViInt32 reserved1, ViInt32 reserved2);
ZOR_EXPORT ViStatus Zor_AddToChannelTable(ViSession vi, ViConstString channelList);
ZOR_EXPORT ViStatus Zor_CoerceChannelName(ViSession vi, ViConstString channelName,
                                          ViConstString *coercedName);
ZOR_EXPORT ViStatus Zor_GetNthChannelString(ViSession vi, ViInt32 index,
                                            ViConstString *channelNameOut);
ZOR_EXPORT ViStatus Zor_GetChannelIndex(ViSession vi, ViConstString channelName, ViInt32 *index);
ZOR_EXPORT ViStatus Zor_GetUserChannelName(ViSession vi, ViConstString channelName,
                                           ViConstString *userChannelName);
ZOR_EXPORT ViStatus Zor_RestrictAttrToInstances(ViSession vi, ViAttr attributeId,
                                                ViConstString instanceList);
ZOR_EXPORT ViStatus Zor_RestrictAttrToChannels(ViSession vi, ViAttr attributeId,
                                               ViConstString channelList);
ZOR_EXPORT ViStatus Zor_ValidateAttrForRepCapName(ViSession vi, ViConstString instanceName,
                                                  ViAttr attributeId);
ZOR_EXPORT ViStatus Zor_ValidateAttrForChannel(ViSession vi, ViConstString channelName,
                                               ViAttr attributeId);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_REPCAP_H */
