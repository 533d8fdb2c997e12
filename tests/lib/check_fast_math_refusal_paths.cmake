# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# The build's refusal of the fast-math start-up code says the same one line whatever the
# length of the object's path: OBJECT (a shared object carrying that code) is copied to
# paths from a short one under a fresh /tmp directory (each length over a line's width) to
# long ones under WORK (over 160 characters), and the refusal script run on each copy must
# fail and print "<path> carries the fast-math start-up code (set_fast_math from
# crtfastmath.o): it would set flush-to-zero for every process that loads it" as one line.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(NM OBJECT SCRIPT WORK)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
tgammaf_run(short_root mktemp -d /tmp/tgf.XXXXXX)
string(STRIP "${short_root}" short_root)

set(problems "")
set(checked 0)
# Every length over more than a line's width from the short root; a sample from the build
# tree's root and a directory deeper still.
string(REPEAT "d" 120 deep)
file(MAKE_DIRECTORY ${WORK}/${deep})
set(places "")
foreach(length RANGE 0 72)
  list(APPEND places "${short_root}|${length}")
endforeach()
foreach(length RANGE 0 72 24)
  list(APPEND places "${WORK}|${length}" "${WORK}/${deep}|${length}")
endforeach()
foreach(place IN LISTS places)
  string(REPLACE "|" ";" place "${place}")
  list(GET place 0 dir)
  list(GET place 1 length)
  string(REPEAT "a" ${length} stem)
  set(copy ${dir}/${stem}o.so)
  file(COPY_FILE ${OBJECT} ${copy})
  execute_process(COMMAND ${CMAKE_COMMAND} -DNM=${NM} -DOBJECT=${copy} -P ${SCRIPT}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  file(REMOVE ${copy})
  math(EXPR checked "${checked} + 1")
  set(want "${copy} carries the fast-math start-up code (set_fast_math from crtfastmath.o): it would set flush-to-zero for every process that loads it\n")
  string(FIND "${err}" "${want}" at)
  if(status EQUAL 0 OR at EQUAL -1)
    string(LENGTH "${copy}" path_length)
    string(APPEND problems "a path of ${path_length} characters: exit ${status}, stderr:\n${err}\n")
  endif()
endforeach()
file(REMOVE_RECURSE ${short_root})
if(problems)
  message(FATAL_ERROR "${problems}")
endif()
string(LENGTH "${short_root}/o.so" shortest)
message(STATUS "${checked} paths, from ${shortest} characters up: the refusal is one line in each")
