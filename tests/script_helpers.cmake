# SPDX-License-Identifier: MIT
# Helpers for the test scripts run with cmake -P.

# tgammaf_require(VAR...): each variable must be set on the command line.
function(tgammaf_require)
  foreach(var IN LISTS ARGN)
    if(NOT ${var})
      message(FATAL_ERROR "${var} is not set")
    endif()
  endforeach()
endfunction()

# tgammaf_run(<output-variable> COMMAND...): runs the command, fails the test if it fails.
function(tgammaf_run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' failed (${status})\n${text}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
