/* zor/driver.h: opening engine sessions for drivers, option strings, and the configuration
 * store's facade.
 *
 * Contract: session creation is all or nothing: on failure *newVi is VI_NULL, the failure is
 * recorded on the calling thread and nothing of the session is left. Without a configuration
 * store, lookups answer ZOR_ERROR_CONFIG_SERVER_MISSING and definitions ZOR_ERROR_NOT_SUPPORTED.  */
#ifndef ZOR_DRIVER_H
#define ZOR_DRIVER_H

#include "zor/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Session creation, option strings, configuration store ---- */
/* Opening sessions: a specific driver's, a class driver's (functionNames ends with NULL) and a
 * simulation driver's. On failure *newVi is VI_NULL and nothing of the session is left. */
ZOR_EXPORT ViStatus Zor_SpecificDriverNew(ViConstString prefix, ViConstString optionString,
                                          ViSession *newVi);
ZOR_EXPORT ViStatus Zor_ClassDriverNew(ViConstString logicalName, ViConstString classPrefix,
                                       ViConstString functionNames[], ViSession *newVi);
ZOR_EXPORT ViStatus Zor_SimulationDriverNew(ViConstString simulationName, ViSession *vi);
/* Initialization helpers. newResourceName and newOptionString hold at least 256 characters. */
ZOR_EXPORT ViStatus Zor_GetInfoFromResourceName(ViConstString resourceName,
                                                ViConstString optionString,
                                                ViChar newResourceName[],
                                                ViChar newOptionString[],
                                                ViBoolean *isLogicalName);
ZOR_EXPORT ViStatus Zor_ApplyDefaultSetup(ViSession vi);
ZOR_EXPORT ViStatus Zor_ApplySimulationDriverDefaultSetup(ViSession vi, ViConstString setupName);
ZOR_EXPORT ViStatus Zor_GetSpyingFromLogicalName(ViConstString logicalName, ViBoolean *spying);
/* Configuration store: only its facade exists, so lookups answer
 * ZOR_ERROR_CONFIG_SERVER_MISSING and definitions ZOR_ERROR_NOT_SUPPORTED. */
ZOR_EXPORT ViStatus Zor_GetConfigStoreHandle(ViUInt32 *handle);
ZOR_EXPORT ViStatus Zor_AttachToConfigStoreHandle(ViUInt32 handle, ViInt32 reserved);
ZOR_EXPORT ViStatus Zor_GetLogicalNamesList(ViUInt32 *logicalNamesList, ViUInt32 *count);
ZOR_EXPORT ViStatus Zor_GetNthLogicalName(ZorLogicalNameEntry *list, ViInt32 index,
                                          ViChar buffer[], ViInt32 bufferSize, ViBoolean *flag);
ZOR_EXPORT void Zor_DisposeLogicalNamesList(ZorLogicalNameEntry *list);
ZOR_EXPORT ViStatus Zor_DefineVInstr(ViConstString name, ViConstString driver,
                                     ViConstString resource, ViConstString options,
                                     ViConstString description, ViConstString reserved);
ZOR_EXPORT ViStatus Zor_DefineLogicalName(ViConstString logicalName, ViConstString vInstrName);
ZOR_EXPORT ViStatus Zor_DefineClass(ViConstString className, ViConstString classPrefix);
ZOR_EXPORT ViStatus Zor_DefineHardware(ViConstString hardwareName, ViConstString resource);
ZOR_EXPORT ViStatus Zor_DefineDriver(ViConstString driverName, ViConstString moduleFile,
                                     ViConstString prefix);
ZOR_EXPORT void Zor_UndefVInstr(ViConstString name);
ZOR_EXPORT void Zor_UndefLogicalName(ViConstString name);
ZOR_EXPORT void Zor_UndefClass(ViConstString name);
ZOR_EXPORT void Zor_UndefDriver(ViConstString name);
ZOR_EXPORT void Zor_UndefHardware(ViConstString name);
ZOR_EXPORT ViStatus Zor_WriteRunTimeDefinesToFile(ViConstString fileName);
ZOR_EXPORT ViStatus Zor_GetZorIniDir(ViConstString directory);
ZOR_EXPORT ViStatus Zor_SetZorIniDir(ViConstString directory);

#ifdef __cplusplus
}
#endif

#endif /* ZOR_DRIVER_H */
