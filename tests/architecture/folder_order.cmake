# Checks the direction of includes between source folders: a folder includes only folders
# below it, so the folder graph has no cycle. Run as `cmake -DSOURCE_DIR=<repo> -P <this>`.
#
# Levels, lowest first (as the README's layout section lists them); folders on one level do
# not include each other.
set(level 0)
foreach(group "common,platform" "core" "repcap,range,memory,interchange,io" "driver" "errors")
  string(REPLACE "," ";" folders "${group}")
  foreach(folder IN LISTS folders)
    set(level_of_${folder} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()

set(failures "")

# Sets `out` to "<source>;<folder>" pairs: every folder named by a project include
# ("folder/file.h") in the sources below `directory`.
function(project_includes directory out)
  set(pairs "")
  file(GLOB_RECURSE sources ${directory}/*.h ${directory}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
      list(APPEND pairs "${shown}|${target}")
    endforeach()
  endforeach()
  set(${out} "${pairs}" PARENT_SCOPE)
endfunction()

# The engine's subsystem folders.
file(GLOB engine_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/zor ${SOURCE_DIR}/zor/*)
foreach(folder IN LISTS engine_folders)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/zor/${folder} OR folder STREQUAL "include")
    continue()
  endif()
  if(NOT DEFINED level_of_${folder})
    list(APPEND failures "zor/${folder}/ has no place in the folder order")
    continue()
  endif()
  project_includes(${SOURCE_DIR}/zor/${folder} pairs)
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 shown)
    list(GET pair 1 target)
    if(target STREQUAL "zor" OR target STREQUAL folder)
      continue()  # public headers, and the folder itself
    endif()
    if(NOT DEFINED level_of_${target} OR NOT level_of_${target} LESS level_of_${folder})
      list(APPEND failures "${shown} includes ${target}/, which is not below ${folder}/")
    endif()
  endforeach()
endforeach()

# The support and floating-point libraries reach only the layer below the libraries.
foreach(library zorbase zornum)
  project_includes(${SOURCE_DIR}/${library} pairs)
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
