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
  file(GLOB_RECURSE sources ${SOURCE_DIR}/zor/${folder}/*.h ${SOURCE_DIR}/zor/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
      if(target STREQUAL "zor" OR target STREQUAL folder)
        continue()  # public headers, and the folder itself
      endif()
      if(NOT DEFINED level_of_${target} OR NOT level_of_${target} LESS level_of_${folder})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        list(APPEND failures "${shown} includes ${target}/, which is not below ${folder}/")
      endif()
    endforeach()
  endforeach()
endforeach()

# The support and floating-point libraries reach only the layer below the libraries.
foreach(library zorbase zornum)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${library}/*.h ${SOURCE_DIR}/${library}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" target "${line}")
      if(NOT target MATCHES "^(common|platform|zor)$")
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
        list(APPEND failures "${shown} includes ${target}/, another library's source folder")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Include direction broken:\n  ${text}")
endif()
message(STATUS "Folder order holds")
