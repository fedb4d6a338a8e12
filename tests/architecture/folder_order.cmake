# Checks the direction of includes between source folders: a folder includes only folders
# below it, so the folder graph has no cycle. Run as `cmake -DSOURCE_DIR=<repo> -P <this>`.
#
# Levels, lowest first (as the README's layout section lists them); folders on one level do
# not include each other. Below the engine's folders sit their bases: `zor/<folder>/base/`
# holds what the session record keeps of that subsystem and the operations that need no
# session. Any engine folder may include any base; a base includes only the layer below the
# libraries, the public headers and other bases.
set(level 0)
foreach(group "common,platform" "base" "session" "attribute" "memory" "repcap,range,io" "interchange"
              "driver" "errors")
  string(REPLACE "," ";" folders "${group}")
  foreach(folder IN LISTS folders)
    set(level_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

# Each public header is named by the folder that implements its functions (the lowest, where
# two do); the shared constants and types belong to no folder. An engine source includes the
# headers of the areas it uses, never the umbrella zor.h, so that this check sees its calls.
foreach(pair "visa_types:common" "status_codes:common" "status_list:common" "attribute_ids:common"
             "types:common" "sessions:session" "errors:session" "attributes:attribute"
             "range_tables:attribute" "repcap:repcap" "memory:memory" "interchange:interchange"
             "io:io" "driver:driver" "messages:errors")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 header)
  list(GET pair 1 folder)
  set(folder_of_header_${header} ${folder})
endforeach()

set(failures "")

# Sets `out` to "<source>|<folder>" pairs: every folder named by a project include
# ("folder/file.h") in `sources`; an include of a base ("folder/base/file.h") names the
# folder "base".
function(project_includes sources out)
  set(pairs "")
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    foreach(line IN LISTS includes)
      if(line MATCHES "^#include \"zor/([a-z_]+)\\.h\"")
        set(header ${CMAKE_MATCH_1})
        if(DEFINED folder_of_header_${header})
          set(target ${folder_of_header_${header}})
        else()
          set(target "zor/${header}.h, a public header of no known area")
        endif()
      elseif(line MATCHES "^#include \"[a-z_]+/base/")
        set(target "base")
      else()
        string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
      endif()
      list(APPEND pairs "${shown}|${target}")
    endforeach()
  endforeach()
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

# Checks the includes of `sources`, which sit at the level of `folder`: each must name a
# folder below it (or the folder itself, or the public headers).
function(check_includes sources folder)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} umbrella REGEX "^#include \"zor\\.h\"")
    if(umbrella)
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
      list(APPEND failures "${shown} includes the umbrella zor.h instead of the headers of its areas")
    endif()
  endforeach()
  project_includes("${sources}" pairs)
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 shown)
    list(GET pair 1 target)
    if(target STREQUAL folder)
      continue()
    endif()
    if(NOT DEFINED level_of_${target} OR NOT level_of_${target} LESS level_of_${folder})
      list(APPEND failures "${shown} includes ${target}/, which is not below ${folder}/")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# The engine's subsystem folders, each without its base, then its base.
file(GLOB engine_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/zor ${SOURCE_DIR}/zor/*)
foreach(folder IN LISTS engine_folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/zor/${folder} OR folder STREQUAL "include")
    continue()
  endif()
  if(NOT DEFINED level_of_${folder})
    list(APPEND failures "zor/${folder}/ has no place in the folder order")
    continue()
  endif()
  file(GLOB_RECURSE sources ${SOURCE_DIR}/zor/${folder}/*.h ${SOURCE_DIR}/zor/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/zor/${folder}/base/")
  check_includes("${sources}" ${folder})
  file(GLOB_RECURSE bases ${SOURCE_DIR}/zor/${folder}/base/*.h ${SOURCE_DIR}/zor/${folder}/base/*.cpp)
  check_includes("${bases}" base)
endforeach()

# The support and floating-point libraries reach only the layer below the libraries.
foreach(library zorbase zornum)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${library}/*.h ${SOURCE_DIR}/${library}/*.cpp)
  project_includes("${sources}" pairs)
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 shown)
    list(GET pair 1 target)
    if(NOT target MATCHES "^(common|platform|zor)$")
      list(APPEND failures "${shown} includes ${target}/, another library's source folder")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Include direction broken:\n  ${text}")
endif()
message(STATUS "Folder order holds")
