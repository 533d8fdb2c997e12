# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# A strided host sweep has a line for every block of every direction, each counting fewer
# inputs than the block holds: the check must count the inputs, not only the lines.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(SOURCE_DIR WORK_DIR)
file(MAKE_DIRECTORY ${WORK_DIR})
set(digest ${WORK_DIR}/strided-sweep.digest)
execute_process(COMMAND awk "BEGIN {
    print \"# tgammaf-verify digest: direction block inputs exact_hash canonical_nan_hash\"
    split(\"nearest zero up down\", d, \" \")
    for (b = 0; b < 65536; b++) for (i = 1; i <= 4; i++) printf \"%s %04x 1 0000000000000000 0000000000000000\\n\", d[i], b
  }" OUTPUT_FILE ${digest} RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot write ${digest}")
endif()
execute_process(COMMAND ${SOURCE_DIR}/scripts/check-host-sweep.sh ${digest}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
set(want "strided-sweep.digest: 65536 inputs in 65536 block\\(s\\) rounding nearest, not 4294967296 \\(2\\^32\\) in 65536.*the sweep did not cover every input")
if(NOT status EQUAL 1 OR NOT err MATCHES "${want}")
  message(FATAL_ERROR "check-host-sweep.sh on a strided sweep: exit ${status}, not 1, or stderr not matching '${want}':\n${out}\n${err}")
endif()
