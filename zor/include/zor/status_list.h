/* zor/status_list.h: every status the engine defines, written once: its macro name, its code,
 * the engine's message and the support library's message. The macros of zor/status_codes.h,
 * the engine's status table (Zor_GetErrorMessage) and the support library's standard message
 * table (ZorErrorMessage_Get) are all made from it.
 *
 * X(name, code, message, supportMessage): rows in the order the engine's table searches them;
 * supportMessage is "" for a code the support library's table leaves out. The texts are the
 * ones reported, kept as they are, odd spacing and spelling included.
 *
 * After changing ZOR_STATUS_MAP, `cmake -P cmake/status_codes.cmake` rewrites the macros in
 * zor/status_codes.h; a test fails while the two differ.
 *
 * Valid C99 and C++; defines nothing but the two lists. */
#ifndef ZOR_STATUS_LIST_H
#define ZOR_STATUS_LIST_H

/* Each X row receives four arguments: a name, a code, the engine's message and the support-library
   message. A user defines X to pick out the columns it needs. For example, defining X(n, c, m, s)
   as { c, m }, builds one initializer per row. Rows have no separators, so that X must add its own
   commas. The comments between rows are removed before expansion. The codes are bare hex literals,
   so 0xBFFA0000 has an unsigned type in C; the status_codes.h macros wrap each one in (ViStatus). */
#define ZOR_STATUS_MAP(X) \
  /* Instrument driver operations the instrument does not offer (warnings). */ \
  X(ZOR_WARN_NO_ID_QUERY, 0x3FFC0101, \
    "ID Query not supported.", \
    "") \
  X(ZOR_WARN_NO_RESET, 0x3FFC0102, \
    "Reset not supported.", \
    "") \
  X(ZOR_WARN_NO_SELF_TEST, 0x3FFC0103, \
    "Self-test not supported.", \
    "") \
  X(ZOR_WARN_NO_ERROR_QUERY, 0x3FFC0104, \
    "Error Query not supported.", \
    "") \
  X(ZOR_WARN_NO_REVISION_QUERY, 0x3FFC0105, \
    "Revision Query not supported.", \
    "") \
  /* A driver function argument, by position (1 to 8), is out of range or failed to apply. */ \
  X(ZOR_ERROR_PARAMETER1, 0xBFFC0001, \
    "Parameter 1 out of range, or error occurred while setting Parameter 1.", \
    "") \
  X(ZOR_ERROR_PARAMETER2, 0xBFFC0002, \
    "Parameter 2 out of range, or error occurred while setting Parameter 2.", \
    "") \
  X(ZOR_ERROR_PARAMETER3, 0xBFFC0003, \
    "Parameter 3 out of range, or error occurred while setting Parameter 3.", \
    "") \
  X(ZOR_ERROR_PARAMETER4, 0xBFFC0004, \
    "Parameter 4 out of range, or error occurred while setting Parameter 4.", \
    "") \
  X(ZOR_ERROR_PARAMETER5, 0xBFFC0005, \
    "Parameter 5 out of range, or error occurred while setting Parameter 5.", \
    "") \
  X(ZOR_ERROR_PARAMETER6, 0xBFFC0006, \
    "Parameter 6 out of range, or error occurred while setting Parameter 6.", \
    "") \
  X(ZOR_ERROR_PARAMETER7, 0xBFFC0007, \
    "Parameter 7 out of range, or error occurred while setting Parameter 7.", \
    "") \
  X(ZOR_ERROR_PARAMETER8, 0xBFFC0008, \
    "Parameter 8 out of range, or error occurred while setting Parameter 8.", \
    "") \
  /* Instrument identification and response failures reported by drivers. */ \
  X(ZOR_ERROR_IDENTIFICATION_QUERY_FAILED, 0xBFFC0011, \
    "Identification query failed.", \
    "") \
  X(ZOR_ERROR_INTERPRETING_RESPONSE, 0xBFFC0012, \
    "Error Interpreting instrument response.", \
    "") \
  /* Optional instrument operations the driver does not support (warnings). */ \
  X(ZOR_WARN_ID_QUERY_UNSUPPORTED, 0x3FFA0065, \
    "Identification query not supported.", \
    "Identification query not supported") \
  X(ZOR_WARN_RESET_UNSUPPORTED, 0x3FFA0066, \
    "Reset operation not supported.", \
    "Reset operation not supported") \
  X(ZOR_WARN_SELF_TEST_UNSUPPORTED, 0x3FFA0067, \
    "Self test operation not supported.", \
    "Self test operation not supported") \
  X(ZOR_WARN_ERROR_QUERY_UNSUPPORTED, 0x3FFA0068, \
    "Error query operation not supported.", \
    "Error query operation not supported") \
  X(ZOR_WARN_REVISION_QUERY_UNSUPPORTED, 0x3FFA0069, \
    "Revision query not supported.", \
    "Revision query not supported") \
  /* Errors of files, attributes, values, options, memory, responses and channel selectors. */ \
  X(ZOR_ERROR_UNRECOVERABLE_FAILURE, 0xBFFA0000, \
    "Unrecoverable failure.", \
    "Unrecoverable failure") \
  X(ZOR_ERROR_INSTRUMENT_ERROR_DETECTED, 0xBFFA0001, \
    "Instrument error detected.  Call the PREFIX_error_query function and examine the error  code and error message parameters for additional information regarding the error.", \
    "Instrument error detected") \
  X(ZOR_ERROR_FILE_OPEN_FAILED, 0xBFFA0002, \
    "File could not be opened.", \
    "File could not be opened") \
  X(ZOR_ERROR_FILE_READ, 0xBFFA0003, \
    "Error reading file.", \
    "File is being read") \
  X(ZOR_ERROR_FILE_WRITE, 0xBFFA0004, \
    "Error writing file.", \
    "File is being modified") \
  X(ZOR_ERROR_INVALID_PATH_NAME, 0xBFFA000B, \
    "The path name is invalid.", \
    "The path name is invalid") \
  X(ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN, 0xBFFA000C, \
    "Attribute ID not recognized.", \
    "Attribute ID not recognized") \
  X(ZOR_ERROR_ATTRIBUTE_READ_ONLY, 0xBFFA000D, \
    "Attribute is read-only.", \
    "Attribute is read-only") \
  X(ZOR_ERROR_ATTRIBUTE_WRITE_ONLY, 0xBFFA000E, \
    "Attribute is write-only.", \
    "Attribute is write-only") \
  X(ZOR_ERROR_INVALID_VALUE, 0xBFFA0010, \
    "Invalid value for parameter or property.", \
    "Invalid value for parameter or property") \
  X(ZOR_ERROR_NOT_SUPPORTED, 0xBFFA0011, \
    "Function or method not supported.", \
    "Function or method not supported") \
  X(ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED, 0xBFFA0012, \
    "Attribute or property not supported.", \
    "Attribute or property not supported") \
  X(ZOR_ERROR_ENUM_VALUE_NOT_SUPPORTED, 0xBFFA0013, \
    "The enumeration value for the parameter is not supported.", \
    "The enumeration value for the parameter is not supported") \
  X(ZOR_ERROR_TYPE_MISMATCH, 0xBFFA0015, \
    "The attribute and function parameter types do not match.", \
    "The attribute and function parameter types do not match") \
  X(ZOR_ERROR_NOT_CONNECTED, 0xBFFA001D, \
    "A connection to the instrument has not been established.", \
    "A connection to the instrument has not been initialized") \
  X(ZOR_ERROR_UNKNOWN_REPCAP_NAME, 0xBFFA0020, \
    "Unknown channel or repeated capability name.", \
    "Channel name specified is not valid for the instrument") \
  X(ZOR_ERROR_TOO_MANY_OPEN_FILES, 0xBFFA0023, \
    "Too many files are open.", \
    "Too many files opened") \
  X(ZOR_ERROR_REPCAP_NAME_REQUIRED, 0xBFFA0044, \
    "Channel or repeated capability name required.", \
    "Channel name required") \
  X(ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED, 0xBFFA0045, \
    "The channel or repeated capability name is not allowed.", \
    "The channel name is not allowed") \
  X(ZOR_ERROR_OPTION_NAME_MISSING, 0xBFFA0049, \
    "The option string parameter contains an entry without a name (nothing before the '=').", \
    "The option string contains an entry without a name") \
  X(ZOR_ERROR_OPTION_VALUE_MISSING, 0xBFFA004A, \
    "The option string parameter contains an entry without a value (nothing after the '=').", \
    "The option string contains an entry without a value") \
  X(ZOR_ERROR_UNKNOWN_OPTION_NAME, 0xBFFA004B, \
    "The option string parameter contains an entry with an unknown option name.", \
    "The option string contains an entry with an unknown option name") \
  X(ZOR_ERROR_UNKNOWN_OPTION_VALUE, 0xBFFA004C, \
    "The option string parameter contains an entry with an unknown option value.", \
    "The option string contains an entry with an unknown option value") \
  X(ZOR_ERROR_OUT_OF_MEMORY, 0xBFFA0056, \
    "The necessary memory could not be allocated.", \
    "The necessary memory could not be allocated") \
  X(ZOR_ERROR_OPERATION_PENDING, 0xBFFA0057, \
    "Operation in progress.", \
    "Operation in progress") \
  X(ZOR_ERROR_NULL_POINTER, 0xBFFA0058, \
    "Null pointer passed for parameter or attribute.", \
    "Null pointer passed for parameter or property") \
  X(ZOR_ERROR_UNEXPECTED_RESPONSE, 0xBFFA0059, \
    "Unexpected response from the instrument.", \
    "Unexpected response from the instrument") \
  X(ZOR_ERROR_FILE_NOT_FOUND, 0xBFFA005B, \
    "File not found.", \
    "File not found") \
  X(ZOR_ERROR_INVALID_FILE_FORMAT, 0xBFFA005C, \
    "The file format is invalid.", \
    "The file format is invalid") \
  X(ZOR_ERROR_STATUS_NOT_AVAILABLE, 0xBFFA005D, \
    "The instrument status is not available.", \
    "instrument status is not available") \
  X(ZOR_ERROR_INSTRUMENT_ID_QUERY_FAILED, 0xBFFA005E, \
    "Instrument ID Query failed.", \
    "Instrument ID query failed") \
  X(ZOR_ERROR_RESET_FAILED, 0xBFFA005F, \
    "Instrument reset failed.", \
    "Instrument reset failed") \
  X(ZOR_ERROR_RESOURCE_UNKNOWN, 0xBFFA0060, \
    "Insufficient location information or resource not present in the system.", \
    "Insufficient location information or resource not present in the system") \
  X(ZOR_ERROR_SIMULATION_STATE_FIXED, 0xBFFA0062, \
    "The simulation state cannot be changed.", \
    "The simulation state cannot be changed") \
  X(ZOR_ERROR_SELECTOR_LEVELS, 0xBFFA0063, \
    "The number of levels in the selector is not valid for the repeated capability.", \
    "") \
  X(ZOR_ERROR_SELECTOR_RANGE, 0xBFFA0064, \
    "The range is not valid for the repeated capability.", \
    "") \
  X(ZOR_ERROR_SELECTOR_UNKNOWN_NAME, 0xBFFA0065, \
    "Unknown name in selector.", \
    "") \
  X(ZOR_ERROR_SELECTOR_BADLY_FORMED, 0xBFFA0066, \
    "The repeated capability selector is badly-formed.", \
    "") \
  X(ZOR_ERROR_SELECTOR_UNKNOWN_PHYSICAL, 0xBFFA0067, \
    "Unknown physical repeated capability selector.", \
    "") \
  /* Repeated capability lists, and the configuration server. */ \
  X(ZOR_ERROR_REPCAP_LIST_FIXED, 0xBFFA6000, \
    "Repeated Capability lists cannot be modified after attributes have been added to them.", \
    "") \
  X(ZOR_ERROR_ALREADY_RESTRICTED, 0xBFFA6001, \
    "An attribute can only be restricted to a subset of a repeated capability once.", \
    "") \
  X(ZOR_ERROR_REPCAP_TABLE_EXISTS, 0xBFFA6002, \
    "The repeated capability table cannot be built because it already exists.", \
    "") \
  X(ZOR_ERROR_REPCAP_NOT_DEFINED, 0xBFFA6003, \
    "The repeated capability has not been defined yet.", \
    "") \
  X(ZOR_ERROR_REPCAP_NAME_EMPTY, 0xBFFA6004, \
    "The repeated capability name cannot be an empty or null string.", \
    "") \
  X(ZOR_ERROR_CONFIG_SERVER_MISSING, 0xBFFA600D, \
    "The Config Server module is not present on the system.", \
    "") \
  /* Session handles, multithread locks and thread locals. */ \
  X(ZOR_ERROR_INVALID_SESSION_HANDLE, 0xBFFA1190, \
    "The session handle is not valid.", \
    "") \
  X(ZOR_ERROR_LOCK_CREATE_FAILED, 0xBFFA1198, \
    "Could not create a multithread lock.", \
    "") \
  X(ZOR_ERROR_THREAD_LOCAL_CREATE_FAILED, 0xBFFA11A0, \
    "Could not create thread local.", \
    "") \
  /* The configuration store. */ \
  X(ZOR_ERROR_STORE_DESERIALIZE, 0xBFFA1200, \
    "The specified configuration store file could not be deserialized.", \
    "") \
  X(ZOR_ERROR_STORE_ALREADY_DESERIALIZED, 0xBFFA1201, \
    "A deserialize was attempted after a previous deserialize had already succeeded.", \
    "") \
  X(ZOR_ERROR_STORE_SERIALIZE, 0xBFFA1202, \
    "The specified configuration store file could not be serialized.", \
    "") \
  X(ZOR_ERROR_NAME_NOT_RESOLVED, 0xBFFA1203, \
    "The session name or logical name could not be resolved to a session or driver session.", \
    "") \
  X(ZOR_ERROR_NOT_IN_GLOBAL_COLLECTION, 0xBFFA1204, \
    "The item does not exist in the global collection.", \
    "") \
  X(ZOR_ERROR_ALREADY_IN_COLLECTION, 0xBFFA1205, \
    "An entry with name already exists in the collection.", \
    "") \
  X(ZOR_ERROR_MASTER_STORE_MISSING, 0xBFFA1206, \
    "The registry entry for the master configuration store does not exist or the file could not be found.", \
    "") \
  X(ZOR_ERROR_NOT_IN_COLLECTION, 0xBFFA1207, \
    "The item does not exist in the collection.", \
    "") \
  X(ZOR_ERROR_INVALID_DATA_COMPONENT, 0xBFFA1208, \
    "The data component is not a valid data component.", \
    "") \
  X(ZOR_ERROR_ELEMENT_REFERENCED, 0xBFFA1209, \
    "The element cannot be removed from the global collection when it is referenced in the local collections.", \
    "") \
  X(ZOR_ERROR_INVALID_STORE_HANDLE, 0xBFFA1220, \
    "The specified handle is invalid or of an incorrect type.", \
    "") \
  X(ZOR_ERROR_INVALID_PROPERTY_ID, 0xBFFA1221, \
    "The specified property ID is not valid for this function.", \
    "") \
  /* Errors of driver modules, configuration files, channel names and the checks of drivers. */ \
  X(ZOR_ERROR_DRIVER_MODULE_NOT_FOUND, 0xBFFA0005, \
    "Driver module file not found.", \
    "") \
  X(ZOR_ERROR_DRIVER_MODULE_NOT_READABLE, 0xBFFA0006, \
    "Cannot open driver module file for reading.", \
    "") \
  X(ZOR_ERROR_DRIVER_MODULE_INVALID, 0xBFFA0007, \
    "Driver module has invalid file format or contains invalid data.", \
    "") \
  X(ZOR_ERROR_DRIVER_MODULE_UNDEFINED_REFERENCES, 0xBFFA0008, \
    "Driver module contains undefined references.", \
    "") \
  X(ZOR_ERROR_FUNCTION_NOT_IN_DRIVER_MODULE, 0xBFFA0009, \
    "Cannot find function in driver module.", \
    "") \
  X(ZOR_ERROR_DRIVER_MODULE_LOAD_FAILED, 0xBFFA000A, \
    "Failure loading driver module.", \
    "") \
  X(ZOR_ERROR_INVALID_PARAMETER, 0xBFFA000F, \
    "Invalid parameter.", \
    "") \
  X(ZOR_ERROR_INVALID_TYPE, 0xBFFA0014, \
    "Invalid Type.", \
    "") \
  X(ZOR_ERROR_UPDATE_PENDING, 0xBFFA0016, \
    "The specified attribute already has a value waiting to be updated.", \
    "") \
  X(ZOR_ERROR_ITEM_EXISTS, 0xBFFA0017, \
    "The specified item already exists.", \
    "") \
  X(ZOR_ERROR_INVALID_CONFIGURATION, 0xBFFA0018, \
    "Not a valid configuration.", \
    "") \
  X(ZOR_ERROR_ITEM_NOT_AVAILABLE, 0xBFFA0019, \
    "The requested item or value does not exist or is not available.", \
    "") \
  X(ZOR_ERROR_VALUE_UNKNOWN, 0xBFFA001A, \
    "The requested attribute value not known and cannot be determined.", \
    "") \
  X(ZOR_ERROR_NO_RANGE_TABLE, 0xBFFA001B, \
    "There is no range table for this attribute.", \
    "") \
  X(ZOR_ERROR_INVALID_RANGE_TABLE, 0xBFFA001C, \
    "The range table is invalid.", \
    "") \
  X(ZOR_ERROR_UNDERSPECIFIED_CONFIGURATION, 0xBFFA001E, \
    "The class instrument driver has encountered underspecified instrument configurations that limit interchangeability.", \
    "") \
  X(ZOR_ERROR_NO_CHANNEL_TABLE, 0xBFFA001F, \
    "No channel table has been built for the session.   The instrument driver must call Zor_BuildChannelTable in its ZorInit function.", \
    "") \
  X(ZOR_ERROR_SYSTEM_RESOURCE, 0xBFFA0021, \
    "Unable to allocate system resource.", \
    "") \
  X(ZOR_ERROR_ACCESS_DENIED, 0xBFFA0022, \
    "Permission to access file was denied.", \
    "") \
  X(ZOR_ERROR_TEMP_FILE_CREATE, 0xBFFA0024, \
    "Unable to create temporary file in target directory.", \
    "") \
  X(ZOR_ERROR_TEMP_NAMES_USED, 0xBFFA0025, \
    "All temporary filenames already used in target directory.", \
    "") \
  X(ZOR_ERROR_DISK_FULL, 0xBFFA0026, \
    "Disk is full.", \
    "") \
  X(ZOR_ERROR_CONFIG_FILE_NOT_FOUND, 0xBFFA0027, \
    "Configuration file was not found on disk.", \
    "") \
  X(ZOR_ERROR_CONFIG_FILE_OPEN, 0xBFFA0028, \
    "Cannot open configuration file.", \
    "") \
  X(ZOR_ERROR_CONFIG_FILE_READ, 0xBFFA0029, \
    "Error reading configuration file.", \
    "") \
  X(ZOR_ERROR_CONFIG_INVALID_VIINT32, 0xBFFA002A, \
    "Invalid ViInt32 value in configuration file.", \
    "") \
  X(ZOR_ERROR_CONFIG_INVALID_VIREAL64, 0xBFFA002B, \
    "Invalid ViReal64 value in configuration file.", \
    "") \
  X(ZOR_ERROR_CONFIG_INVALID_VIBOOLEAN, 0xBFFA002C, \
    "Invalid ViBoolean value in configuration file.", \
    "") \
  X(ZOR_ERROR_CONFIG_ENTRY_MISSING, 0xBFFA002D, \
    "Entry missing from configuration file.", \
    "") \
  X(ZOR_ERROR_DRIVER_INIT_FAILED, 0xBFFA002E, \
    "Initialization failed in driver DLL.", \
    "") \
  X(ZOR_ERROR_DRIVER_UNRESOLVED_REFERENCE, 0xBFFA002F, \
    "Driver module could not be loaded because of an unresolved external reference.", \
    "") \
  X(ZOR_ERROR_RTE_NOT_FOUND, 0xBFFA0030, \
    "Cannot find Pelto Run-Time Engine.", \
    "") \
  X(ZOR_ERROR_RTE_OPEN, 0xBFFA0031, \
    "Cannot open Pelto Run-Time Engine.", \
    "") \
  X(ZOR_ERROR_RTE_INVALID_FORMAT, 0xBFFA0032, \
    "Pelto Run-Time Engine has invalid format.", \
    "") \
  X(ZOR_ERROR_RTE_MISSING_FUNCTIONS, 0xBFFA0033, \
    "Pelto Run-Time Engine is missing one or more required functions.", \
    "") \
  X(ZOR_ERROR_RTE_INIT_FAILED, 0xBFFA0034, \
    "Pelto Run-Time Engine initialization failed, probably because of insufficient memory.", \
    "") \
  X(ZOR_ERROR_RTE_UNRESOLVED_REFERENCE, 0xBFFA0035, \
    "Pelto Run-Time Engine could not be loaded because of an unresolved external reference.", \
    "") \
  X(ZOR_ERROR_RTE_LOAD_FAILED, 0xBFFA0036, \
    "Failure loading Pelto Run-Time Engine.", \
    "") \
  X(ZOR_ERROR_DLL_OPEN_EXPORTS, 0xBFFA0037, \
    "Cannot open DLL to read exports.", \
    "") \
  X(ZOR_ERROR_DLL_CORRUPT, 0xBFFA0038, \
    "DLL file is corrupt.", \
    "") \
  X(ZOR_ERROR_DLL_NO_EXPORTS, 0xBFFA0039, \
    "No export table in DLL.", \
    "") \
  X(ZOR_ERROR_CONFIG_UNKNOWN_ATTRIBUTE, 0xBFFA003A, \
    "Unknown attribute name for initial setting in configuration file.", \
    "") \
  X(ZOR_ERROR_CONFIG_INVALID_ATTRIBUTE_VALUE, 0xBFFA003B, \
    "Invalid attribute value for initial setting in configuration file.", \
    "") \
  X(ZOR_ERROR_UNKNOWN_MEMORY_POINTER, 0xBFFA003C, \
    "Memory pointer specified is not known.", \
    "") \
  X(ZOR_ERROR_NO_REPCAP_STRINGS, 0xBFFA003D, \
    "Unable to find any channel  or repeated capability strings.", \
    "") \
  X(ZOR_ERROR_DUPLICATE_REPCAP_NAME, 0xBFFA003E, \
    "The channel  or repeated capability list contains two instances of the same name.", \
    "") \
  X(ZOR_ERROR_DUPLICATE_VIRTUAL_NAME, 0xBFFA003F, \
    "The VirtualChannelNames item in the configuration file contains a duplicate virtual channel name.", \
    "") \
  X(ZOR_ERROR_VIRTUAL_NAME_MISSING, 0xBFFA0040, \
    "The VirtualChannelNames item in the configuration file contains an entry without a virtual channel name (nothing before the '=').", \
    "") \
  X(ZOR_ERROR_INVALID_VIRTUAL_NAME, 0xBFFA0041, \
    "The VirtualChannelNames item in the configuration file contains an invalid virtual channel name.  Channel names must contain only alphanumerics, underscores, or an exclamation point.", \
    "") \
  X(ZOR_ERROR_VIRTUAL_NAME_UNASSIGNED, 0xBFFA0042, \
    "The VirtualChannelNames item in the configuration file contains a virtual channel name without an assigned channel string (i.e., nothing after '=').", \
    "") \
  X(ZOR_ERROR_VIRTUAL_NAME_BAD_TARGET, 0xBFFA0043, \
    "The VirtualChannelNames item in the configuration file contains a virtual channel name that is assigned to an unknown or invalid channel string.", \
    "") \
  X(ZOR_ERROR_ATTRIBUTE_NOT_VALID_FOR_REPCAP, 0xBFFA0046, \
    "The attribute is not valid for the specified channel  or repeated capability.", \
    "") \
  X(ZOR_ERROR_NOT_REPCAP_ATTRIBUTE, 0xBFFA0047, \
    "This operation requires a channel-  or repeated capability-based attribute.  The specified attribute is not channel-  or repeated capability-based.", \
    "") \
  X(ZOR_ERROR_CHANNEL_ALREADY_EXCLUDED, 0xBFFA0048, \
    "The channel has already been excluded for the specified attribute and cannot be re-included.", \
    "") \
  X(ZOR_ERROR_NOT_CLASS_SESSION, 0xBFFA004D, \
    "This operation is valid only on a sesssion created by a class driver.", \
    "") \
  X(ZOR_ERROR_RESERVED_CONFIG_FILENAME, 0xBFFA004E, \
    "You cannot create a configuration file named \"zor.ini\".  That filename is reserved.", \
    "") \
  X(ZOR_ERROR_DUPLICATE_RUNTIME_ENTRY, 0xBFFA004F, \
    "There already is an entry of the same name in the run-time configuration.", \
    "") \
  X(ZOR_ERROR_INDEX_ONE_BASED, 0xBFFA0050, \
    "The index parameter is one-based.  You must pass a number greater than or equal to 1.", \
    "") \
  X(ZOR_ERROR_INDEX_TOO_LARGE, 0xBFFA0051, \
    "The index exceeds the number of items available.", \
    "") \
  X(ZOR_ERROR_NEVER_CACHE_ATTRIBUTE, 0xBFFA0052, \
    "You cannot set the cache for an attribute that has the ZOR_VAL_NEVER_CACHE flag.", \
    "") \
  X(ZOR_ERROR_EXPORTED_VIADDR_ATTRIBUTE, 0xBFFA0053, \
    "An instrument driver cannot export a ViAddr attribute to the end-user.  Use the ZOR_VAL_HIDDEN flag macro to make it a private attribute.", \
    "") \
  X(ZOR_ERROR_INVALID_REPCAP_CHARACTERS, 0xBFFA0054, \
    "Channel  or repeated capability strings must contain only alphanumerics, underscores, or an exclamation point", \
    "") \
  X(ZOR_ERROR_PREFIX_MISMATCH, 0xBFFA0055, \
    "The Prefix item in the configuration file does not match the specific driver's prefix", \
    "") \
  X(ZOR_ERROR_ALREADY_INITIALIZED, 0xBFFA0061, \
    "The driver is already initialized.", \
    "")

/* VISA's statuses that the engine's table answers too, searched before the rows above; their
 * codes are VISA's own macros. Same columns as ZOR_STATUS_MAP. */
#define ZOR_VISA_STATUS_MAP(X) \
  X(VI_SUCCESS, VI_SUCCESS, \
    "Operation completed successfully.", \
    "")

#endif /* ZOR_STATUS_LIST_H */
