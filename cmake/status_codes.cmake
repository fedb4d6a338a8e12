# Writes the status macros of zor/status_codes.h from ZOR_STATUS_MAP in zor/status_list.h, in
# the lines between the header's two marker comments. The header stays a plain file in the
# source tree, so programs that include it need no build step of ours.
#
#   cmake -P cmake/status_codes.cmake             rewrites the header after a change to the table
#   cmake -DCHECK=ON -P cmake/status_codes.cmake  fails when the header is not what the table makes
cmake_minimum_required(VERSION 3.20)

set(include_dir ${CMAKE_CURRENT_LIST_DIR}/../zor/include/zor)
set(table ${include_dir}/status_list.h)
set(header ${include_dir}/status_codes.h)
set(begin_marker "/* Made from ZOR_STATUS_MAP (zor/status_list.h) by cmake/status_codes.cmake. */")
set(end_marker "/* End of the lines made from ZOR_STATUS_MAP. */")

# The map's body runs from its #define to the first line that does not continue it. Only the
# first line of each row (name and code) and the group comments matter here; the texts are
# the compiler's to read. Characters that CMake lists treat specially are set aside first (a
# backslash would escape the separator that ends its line).
file(READ ${table} text)
string(REPLACE "\\" "<backslash>" text "${text}")
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "[" "<bracket>" text "${text}")
string(REPLACE "]" "<bracket>" text "${text}")
string(FIND "${text}" "#define ZOR_STATUS_MAP(X)" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${table} has no ZOR_STATUS_MAP")
endif()
string(SUBSTRING "${text}" ${start} -1 text)
string(REPLACE "\n" ";" lines "${text}")
list(POP_FRONT lines)

set(names "")
set(codes "")
set(comments "")  # the comment that opens the group of the row at the same index, or "-"
set(width 0)
set(group "-")
foreach(line IN LISTS lines)
  if(line MATCHES "^  /\\* (.*) \\*/ <backslash>$")
    set(group "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  X\\((ZOR_[A-Z0-9_]+), (0x[0-9A-F]+),")
    list(APPEND names ${CMAKE_MATCH_1})
    list(APPEND codes ${CMAKE_MATCH_2})
    list(APPEND comments "${group}")
    set(group "-")
    string(LENGTH ${CMAKE_MATCH_1} length)
    if(length GREATER width)
      set(width ${length})
    endif()
  endif()
  if(NOT line MATCHES "<backslash>$")
    break()
  endif()
endforeach()
if(NOT names)
  message(FATAL_ERROR "ZOR_STATUS_MAP in ${table} has no rows")
endif()

set(made "${begin_marker}\n")
foreach(name code comment IN ZIP_LISTS names codes comments)
  if(NOT comment STREQUAL "-")
    string(REPLACE "<semicolon>" ";" comment "${comment}")
    string(APPEND made "\n/* ${comment} */\n")
  endif()
  string(LENGTH ${name} length)
  math(EXPR pad "${width} + 1 - ${length}")
  string(REPEAT " " ${pad} spaces)
  string(APPEND made "#define ${name}${spaces}((ViStatus)${code})\n")
endforeach()
string(APPEND made "${end_marker}")

file(READ ${header} old)
string(FIND "${old}" "${begin_marker}" begin_at)
string(FIND "${old}" "${end_marker}" end_at)
if(begin_at EQUAL -1 OR end_at LESS begin_at)
  message(FATAL_ERROR "${header} lacks the marker comments around the made lines")
endif()
string(SUBSTRING "${old}" 0 ${begin_at} before)
string(LENGTH "${end_marker}" end_length)
math(EXPR after_at "${end_at} + ${end_length}")
string(SUBSTRING "${old}" ${after_at} -1 after)

# A status macro written by hand outside the made lines would have no row, hence no message.
string(REGEX MATCH "#define ZOR_(ERROR|WARN)_[A-Z0-9_]*" stray "${before}${after}")
if(stray)
  message(FATAL_ERROR "${header}: '${stray}' belongs in ZOR_STATUS_MAP of ${table}")
endif()

set(new "${before}${made}${after}")
if(new STREQUAL old)
  message(STATUS "${header} is what ZOR_STATUS_MAP makes")
elseif(CHECK)
  message(FATAL_ERROR "${header} differs from what ZOR_STATUS_MAP in ${table} makes; "
                      "run `cmake -P cmake/status_codes.cmake` and commit the header")
else()
  file(WRITE ${header} "${new}")
  message(STATUS "Rewrote the status macros of ${header}")
endif()
