# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Every program and library of the build tree (BUILD/bin, BUILD/lib) that needs
# libtgammaf.so.1 has the loader resolve it to this build's copy, LIBRARY, through its
# own run path, which the loader searches before its cache and the system's libdir: a
# libtgammaf.so.1 installed on the system (a broken one, an older release) cannot take
# its place in this build's tests. CONTROL, a program linked without a run path, does
# not resolve to LIBRARY, so that the check can see the fault.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(BUILD LIBRARY CONTROL READELF)
file(REAL_PATH ${LIBRARY} built)

# resolved(<out> FILE): the file libtgammaf.so.1 resolves to for FILE, "not found" or "".
function(resolved out file)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 ${file}
    OUTPUT_VARIABLE trace ERROR_VARIABLE trace RESULT_VARIABLE status TIMEOUT 60)
  set(path "")
  if(trace MATCHES "libtgammaf\\.so\\.1 => (not found|[^ \n]+)")
    set(path ${CMAKE_MATCH_1})
    if(EXISTS ${path})
      file(REAL_PATH ${path} path)
    endif()
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(problems "")
set(checked 0)
file(GLOB candidates LIST_DIRECTORIES false ${BUILD}/bin/* ${BUILD}/lib/*)
foreach(file IN LISTS candidates)
  if(IS_SYMLINK ${file})
    continue()
  endif()
  file(READ ${file} magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[libtgammaf\\.so\\.1\\]")
    continue()
  endif()
  # A library is traced through the loader itself, which takes its run path as a program's.
  if(file MATCHES "\\.so[.0-9]*$")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  resolved(path ${file})
  if(NOT path STREQUAL built)
    string(APPEND problems "${file}: libtgammaf.so.1 resolves to '${path}', not ${built}\n")
  endif()
endforeach()
if(checked EQUAL 0)
  string(APPEND problems "no program in ${BUILD}/bin needs libtgammaf.so.1\n")
endif()

resolved(path ${CONTROL})
if(path STREQUAL built)
  string(APPEND problems "${CONTROL}, linked without a run path, still resolves to ${built}: the check sees nothing\n")
endif()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
message(STATUS "${checked} programs load ${built}; without a run path: '${path}'")
