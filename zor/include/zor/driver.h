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
/* As Zor_ClassDriverNew; the option string is not used. */
ZOR_EXPORT ViStatus Zor_ClassDriverNewWithOptions(ViConstString logicalName, ViConstString classPrefix,
                                                  ViConstString functionNames[],
                                                  ViConstString optionString, ViSession *newVi);

/* ---- The specific driver behind a class session ----
 * A function id is the zero-based position of a name in the class driver's function list
 * (-1: the last, -2: the first). A session without a specific-driver binding answers
 * ZOR_ERROR_NOT_CONNECTED; a function the module lacks ZOR_ERROR_NOT_SUPPORTED, recorded with
 * the function's id and name (or the name alone, by name). The addresses stay valid while the
 * session lives. Zor_ClassFunctionCapabilities appends the names of the supported functions to
 * the caller's text (", " between them); the caller's buffer must hold them all. */
ZOR_EXPORT ViStatus Zor_GetFunctionPtr(ViSession vi, ViInt32 functionId, ViAddr *functionPtr);
ZOR_EXPORT ViStatus Zor_GetFunctionPtrByName(ViSession vi, ViConstString functionName,
                                             ViBoolean addPrefix, ViAddr *functionPtr);
ZOR_EXPORT ViStatus Zor_ClassFunctionCapabilities(ViSession vi,
                                                  const ZorFunctionTableEntry functionTable[],
                                                  ViChar capabilities[], ViBoolean *allSupported);
ZOR_EXPORT ViStatus Zor_ClassAttributeCapabilities(ViSession vi,
                                                   const ZorFunctionTableEntry *attributeTable,
                                                   ViChar *capabilities, ViBoolean *allSupported);

/* ---- Simulation drivers ----
 * The simulation driver is loaded at most once per session (a second attempt after a failure
 * answers ZOR_ERROR_DRIVER_MODULE_NOT_FOUND). Its PREFIX_SimulationInit and
 * PREFIX_SimulationClose run under the session lock. */
ZOR_EXPORT ViStatus Zor_LoadSimulationDriver(ViSession vi, ViConstString unused,
                                             ViConstString functionNames[]);
ZOR_EXPORT ViStatus Zor_GetSimulationSession(ViSession vi, ViSession *simulationVi);
ZOR_EXPORT ViStatus Zor_GetSimulationDriverFunctionPtr(ViSession vi, ViConstString functionName,
                                                       ViAddr *functionPtr);
ZOR_EXPORT ViStatus Zor_CloseSimulationSession(ViSession vi);
ZOR_EXPORT ViStatus Zor_GetSimulationVInstrName(ViConstString unused1, ViConstString unused2,
                                                ViConstString unused3);

/* ---- Opening any specific driver by library name and prefix ----
 * The library (tried as named with "_32" variants, ".so" for ".dll") must export
 * PREFIX_InitWithOptions, PREFIX_GetError and PREFIX_close. status, errorMessage (at least 512
 * characters) and vi must be valid; nothing is returned. A library that cannot be loaded, or
 * lacks an entry point, gives ZOR_ERROR_DRIVER_MODULE_LOAD_FAILED with a message naming both;
 * a failing init gives its status and the driver's error text. Zor_CloseAndGetError closes only
 * sessions opened here (others: ZOR_ERROR_NOT_CONNECTED). */
ZOR_EXPORT void Zor_InitWithOptionsAndGetError(ViRsrc resourceName, ViConstString optionString,
                                               ViConstString prefix, ViConstString libraryName,
                                               ViBoolean idQuery, ViBoolean reset, ViStatus *status,
                                               ViChar errorMessage[], ViSession *vi);
ZOR_EXPORT void Zor_CloseAndGetError(ViSession vi, ViStatus *status, ViChar errorMessage[]);
/* Initialization helpers. newResourceName and newOptionString hold at least 256 characters. */
ZOR_EXPORT ViStatus Zor_GetInfoFromResourceName(ViConstString resourceName,
                                                ViConstString optionString,
                                                ViChar newResourceName[],
                                                ViChar newOptionString[],
                                                ViBoolean *isLogicalName);
ZOR_EXPORT ViStatus Zor_ApplyDefaultSetup(ViSession vi);
ZOR_EXPORT ViStatus Zor_ApplySimulationDriverDefaultSetup(ViSession vi, ViConstString setupName);
ZOR_EXPORT ViStatus Zor_GetSpyingFromLogicalName(ViConstString logicalName, ViBoolean *spying);
/* Configuration store. The store is a TOML file: $ZOR_CONFIG_FILE when set (set but empty: no
 * store), else $XDG_CONFIG_HOME/zor/config.toml (~/.config/zor/config.toml), else
 * <sysconfdir>/zor/config.toml; share/zor/config.example.toml documents it. Without a store the
 * lookups answer ZOR_ERROR_CONFIG_SERVER_MISSING and the definitions ZOR_ERROR_NOT_SUPPORTED.
 * The handle functions only keep a value; the store needs no handle attached. */
ZOR_EXPORT ViStatus Zor_GetConfigStoreHandle(ViUInt32 *handle);
ZOR_EXPORT ViStatus Zor_AttachToConfigStoreHandle(ViUInt32 handle, ViInt32 reserved);
/* *count receives the number of logical names; *logicalNamesList stays 0, since a list does not
 * fit 32 bits here: Zor_NewLogicalNamesList hands the list out. */
ZOR_EXPORT ViStatus Zor_GetLogicalNamesList(ViUInt32 *logicalNamesList, ViUInt32 *count);
/* The store's logical names, for Zor_GetNthLogicalName; free it with
 * Zor_DisposeLogicalNamesList. An entry's flag is VI_TRUE when opening that name simulates the
 * instrument. */
ZOR_EXPORT ViStatus Zor_NewLogicalNamesList(ZorLogicalNameEntry **list, ViUInt32 *count);
ZOR_EXPORT ViStatus Zor_GetNthLogicalName(ZorLogicalNameEntry *list, ViInt32 index,
                                          ViChar buffer[], ViInt32 bufferSize, ViBoolean *flag);
ZOR_EXPORT void Zor_DisposeLogicalNamesList(ZorLogicalNameEntry *list);
/* Run-time definitions: a layer above the store file that later lookups see, replacing
 * entries of the same name; Zor_WriteRunTimeDefinesToFile writes the layer as a store file.
 * Zor_DefineVInstr defines a driver session: driver names a defined driver, resource a
 * hardware entry or a resource name (empty: none), options an option string of its defaults.
 * Zor_DefineClass gives class sessions of logicalName the module and prefix of a driver. The
 * Undef functions remove run-time definitions only. */
ZOR_EXPORT ViStatus Zor_DefineVInstr(ViConstString name, ViConstString driver,
                                     ViConstString resource, ViConstString options,
                                     ViConstString description, ViConstString reserved);
ZOR_EXPORT ViStatus Zor_DefineLogicalName(ViConstString logicalName, ViConstString vInstrName);
ZOR_EXPORT ViStatus Zor_DefineClass(ViConstString logicalName, ViConstString driverName);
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
