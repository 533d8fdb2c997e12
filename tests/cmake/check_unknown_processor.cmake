# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# A processor the project has no files for: the library alone configures, builds and
# installs; asking for the tests as well stops the configure with a message that says
# which options to turn off.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(SOURCE_DIR WORK_DIR C_COMPILER CXX_COMPILER)

set(processor tgammaf-unmet-processor)
file(REMOVE_RECURSE ${WORK_DIR})
set(common_args
  -S ${SOURCE_DIR}
  -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=${processor}
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DCMAKE_INSTALL_PREFIX=${WORK_DIR}/prefix -DCMAKE_INSTALL_LIBDIR=lib)

tgammaf_run(configured ${CMAKE_COMMAND} ${common_args} -B ${WORK_DIR}/library
  -DTGAMMAF_BUILD_TESTS=OFF -DTGAMMAF_BUILD_TOOLS=OFF)
if(NOT configured MATCHES "processor '${processor}' has no files of its own")
  message(FATAL_ERROR "configure did not say the processor is unmet:\n${configured}")
endif()
tgammaf_run(built ${CMAKE_COMMAND} --build ${WORK_DIR}/library -j 2)
tgammaf_run(installed ${CMAKE_COMMAND} --install ${WORK_DIR}/library)
foreach(file lib/libtgammaf.so.1 lib/libtgammaf.a lib/cmake/tgammaf/tgammafConfig.cmake
             lib/pkgconfig/tgammaf.pc)
  if(NOT EXISTS ${WORK_DIR}/prefix/${file})
    message(FATAL_ERROR "the install has no ${file}:\n${installed}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} ${common_args} -B ${WORK_DIR}/with-tests
                  -DTGAMMAF_BUILD_TESTS=ON -DTGAMMAF_BUILD_TOOLS=OFF
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(status EQUAL 0)
  message(FATAL_ERROR "configure with the tests on succeeded for an unmet processor")
endif()
if(NOT err MATCHES "library alone builds with[ \n]+-DTGAMMAF_BUILD_TESTS=OFF")
  message(FATAL_ERROR "configure failed without naming the option to turn off:\n${err}")
endif()
message(STATUS "unmet processor: library built and installed; tests refused with a message")
