# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Every target this project defines carries its prefix: a fresh configure of the project,
# as the build under test was configured, with everything on that the compiler allows,
# answers a CMake file API query for its targets. Targets defined outside the source tree
# (GoogleTest, built from its sources for a cross target) are not ours.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(SOURCE_DIR WORK_DIR C_COMPILER CXX_COMPILER)

file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/.cmake/api/v1/query/codemodel-v2 "")
set(toolchain_arg "")
if(TOOLCHAIN_FILE)
  set(toolchain_arg -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
tgammaf_run(out ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${toolchain_arg}
  -DTGAMMAF_WITH_MPFR=${WITH_MPFR} -DTGAMMAF_BUILD_FUZZERS=${FUZZERS} -DTGAMMAF_BUILD_BENCHMARKS=${BENCHMARKS})

set(reply ${WORK_DIR}/.cmake/api/v1/reply)
file(GLOB index ${reply}/index-*.json)
if(NOT index)
  message(FATAL_ERROR "no CMake file API reply in ${reply}")
endif()
list(GET index -1 index)
file(READ "${index}" index_json)
string(JSON codemodel_file GET "${index_json}" reply codemodel-v2 jsonFile)
file(READ ${reply}/${codemodel_file} codemodel)
string(JSON count LENGTH "${codemodel}" configurations 0 targets)
math(EXPR last "${count} - 1")
set(unprefixed "")
foreach(i RANGE ${last})
  string(JSON name GET "${codemodel}" configurations 0 targets ${i} name)
  string(JSON target_file GET "${codemodel}" configurations 0 targets ${i} jsonFile)
  file(READ ${reply}/${target_file} target_json)
  string(JSON source_dir GET "${target_json}" paths source)
  if(NOT IS_ABSOLUTE "${source_dir}" AND NOT name MATCHES "^tgammaf_")
    list(APPEND unprefixed "${name} (${source_dir})")
  endif()
endforeach()
if(unprefixed)
  message(FATAL_ERROR "targets without the tgammaf_ prefix: ${unprefixed}")
endif()
message(STATUS "${count} targets, all ours prefixed")
