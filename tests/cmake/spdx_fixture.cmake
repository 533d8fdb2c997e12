# SPDX-License-Identifier: MIT
# A small tree of its own for the licence-line check: two files carry the line as their
# kind wants it, a CMake file lacks it, a C file has it below its first line, a shell
# script without an extension lacks it after its #! line and a shell file that is only
# sourced (no #! line, so known by its name alone) lacks it, beside one that has it; the
# check must name those four.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(WORK_DIR)

file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/licensed.cpp "// SPDX-License-Identifier: MIT\n// A unit.\n")
file(WRITE ${WORK_DIR}/tool.sh "#!/bin/sh\n# SPDX-License-Identifier: MIT\necho\n")
file(WRITE ${WORK_DIR}/sub/CMakeLists.txt "add_library(x x.c)\n")
file(WRITE ${WORK_DIR}/late.c "/* A unit. */\n/* SPDX-License-Identifier: MIT */\n")
file(WRITE ${WORK_DIR}/run "#!/bin/sh\necho\n")
file(WRITE ${WORK_DIR}/data.txt "0x3f800000\n")
file(WRITE ${WORK_DIR}/sourced.sh "helper() { :; }\n")
file(WRITE ${WORK_DIR}/sourced_licensed.sh "# SPDX-License-Identifier: MIT\nhelper() { :; }\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/check_spdx.cmake
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
string(REGEX MATCHALL "[^ \n:]+: first line is not" named "${out}")
list(TRANSFORM named REPLACE ": first line is not$" "")
list(SORT named)
if(status EQUAL 0 OR NOT named STREQUAL "late.c;run;sourced.sh;sub/CMakeLists.txt")
  message(FATAL_ERROR "the check passed or named other files (${status}): '${named}'\n${out}")
endif()
message(STATUS "${out}")
