# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# TGAMMAF_WITH_MPFR is explicit: with the tools on and MPFR out of pkg-config's sight,
# configure fails and says what to do; turned off, the same configure succeeds.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(SOURCE_DIR WORK_DIR C_COMPILER CXX_COMPILER)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/no-packages)
set(ENV{PKG_CONFIG_LIBDIR} ${WORK_DIR}/no-packages)
set(ENV{PKG_CONFIG_PATH} "")
set(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -DTGAMMAF_BUILD_TESTS=OFF -DTGAMMAF_BUILD_TOOLS=ON
  -DTGAMMAF_INSTALL=OFF -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})

execute_process(COMMAND ${configure} -B ${WORK_DIR}/with -DTGAMMAF_WITH_MPFR=ON
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
string(REGEX REPLACE "[ \n]+" " " err_text "${err}")
if(status EQUAL 0 OR NOT err_text MATCHES "TGAMMAF_WITH_MPFR is ON but MPFR was not found .*-DTGAMMAF_WITH_MPFR=OFF")
  message(FATAL_ERROR "configure with MPFR asked for and missing: status ${status}\n${err}")
endif()

tgammaf_run(out ${configure} -B ${WORK_DIR}/without -DTGAMMAF_WITH_MPFR=OFF)
