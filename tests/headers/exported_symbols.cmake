# Checks that a shared library exports its C API alone: every dynamic symbol it defines is a
# function that its public headers declare for export, and each of those is exported.
#
#   cmake -DNM=<nm> -DLIBRARY=<library file> -DHEADERS=<header,header glob,...> -P <this>
#
# A declaration is a line that begins with the export macro (ZOR_EXPORT, or ZOR_VISA_API in
# visa.h) and names the function before its first parenthesis, as the headers write them.
foreach(input NM LIBRARY HEADERS)
  if(NOT ${input})
    message(FATAL_ERROR "${input} not given")
  endif()
endforeach()

string(REPLACE "," ";" patterns "${HEADERS}")
file(GLOB headers ${patterns})
if(NOT headers)
  message(FATAL_ERROR "no header matches ${HEADERS}")
endif()

set(api "")
foreach(header IN LISTS headers)
  file(STRINGS ${header} lines REGEX "^(ZOR_EXPORT|ZOR_VISA_API) [^(]*\\(")
  foreach(line IN LISTS lines)
    # A line cut at a semicolon leaves pieces that are not declarations.
    if(line MATCHES "^(ZOR_EXPORT|ZOR_VISA_API) [^(]*[ *]([A-Za-z_][A-Za-z0-9_]*)\\(")
      list(APPEND api ${CMAKE_MATCH_2})
    endif()
  endforeach()
endforeach()
if(NOT api)
  message(FATAL_ERROR "${HEADERS} declare no exported function")
endif()

execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing ERROR_VARIABLE error RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${error}")
endif()
# Lines of "address type name", the name possibly with a version after "@".
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* *[A-Za-z] ([^ @]+)")
    list(APPEND exported ${CMAKE_MATCH_1})
  endif()
endforeach()

set(extra ${exported})
list(REMOVE_ITEM extra ${api})
set(missing ${api})
list(REMOVE_ITEM missing ${exported})
list(LENGTH exported count)
if(extra OR missing)
  list(JOIN extra "\n  " extra_text)
  list(JOIN missing "\n  " missing_text)
  message(FATAL_ERROR "${LIBRARY} exports ${count} symbols.\n"
                      "Not part of its C API:\n  ${extra_text}\n"
                      "Declared in its headers but not exported:\n  ${missing_text}")
endif()
message(STATUS "${LIBRARY} exports its C API alone (${count} functions)")
