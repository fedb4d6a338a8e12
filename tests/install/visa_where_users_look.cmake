# The installed VISA library where users look for it: a tutorial's C program built with
# `pkg-config --cflags --libs visa` and run against zor-sim, and PyVISA's ResourceManager()
# finding the library through PYVISA_LIBRARY, ~/.pyvisarc and, once the
# zor_visa_system_library component is installed, by name.
#
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=<tests/install> -DSIMULATOR=<zor-sim>
#       -DC_COMPILER=... -DLIBDIR=lib -DSYSTEM_LIBRARY=ON|OFF [-DPYTHON=...] [-DSANITIZER=...]
#       [-DPRELOAD=<sanitizer run time>] -P visa_where_users_look.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

include(${CMAKE_CURRENT_LIST_DIR}/run.cmake)

run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
foreach(expected include/zor/visa/visa.h include/zor/visa/visatype.h ${LIBDIR}/zor/libvisa.so
                 ${LIBDIR}/pkgconfig/visa.pc)
  if(NOT EXISTS "${prefix}/${expected}")
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()
# Without the option a vendor library keeps the name libvisa.so on the loader's path.
if(NOT SYSTEM_LIBRARY AND EXISTS "${prefix}/${LIBDIR}/libvisa.so")
  message(FATAL_ERROR "${LIBDIR}/libvisa.so is installed although ZOR_VISA_SYSTEM_LIBRARY is off")
endif()

set(ENV{PKG_CONFIG_PATH} "${prefix}/${LIBDIR}/pkgconfig")
execute_process(COMMAND pkg-config --cflags --libs visa OUTPUT_VARIABLE flags RESULT_VARIABLE result
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know visa")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
set(sanitize "")
if(SANITIZER)
  set(sanitize -fsanitize=${SANITIZER})
endif()
run(${C_COMPILER} -std=c99 -Wall -Werror ${sanitize} "${SOURCE_DIR}/visa_tutorial/main.c" ${flags}
    -o "${WORK_DIR}/visa_tutorial")
# The program finds the library through what pkg-config gave it, not the loader's path.
unset(ENV{LD_LIBRARY_PATH})
run("${WORK_DIR}/visa_tutorial" "${SIMULATOR}")

if(PYTHON)
  run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" --component zor_visa_system_library)
  if(NOT IS_SYMLINK "${prefix}/${LIBDIR}/libvisa.so")
    message(FATAL_ERROR "the component did not link ${LIBDIR}/libvisa.so")
  endif()
  if(PRELOAD)
    set(ENV{LD_PRELOAD} "${PRELOAD}")
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
  endif()
  run(${PYTHON} "${SOURCE_DIR}/pyvisa_lookup_check.py" "${prefix}" "${LIBDIR}" "${SIMULATOR}")
endif()
