# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Runs SCRIPT with ARGS; its exit status must be STATUS and its stderr must match STDERR.
# PATH_PREFIX, when set, goes in front of PATH (for a fixture program of the same name).
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(SCRIPT STDERR)
if(PATH_PREFIX)
  set(ENV{PATH} "${PATH_PREFIX}:$ENV{PATH}")
endif()
execute_process(COMMAND ${SCRIPT} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status
  TIMEOUT 240)
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "${SCRIPT} ${ARGS}: exit status ${status}, not ${STATUS}\n${out}\n${err}")
endif()
if(NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "${SCRIPT} ${ARGS}: stderr does not match '${STDERR}':\n${err}")
endif()
message(STATUS "${err}")
