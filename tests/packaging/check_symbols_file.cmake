# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Runs dpkg-gensymbols -c4 on LIBRARY against the package's SYMBOLS file, as
# dh_makeshlibs does in the package build. With NEW_SYMBOL empty it must pass; otherwise
# it must fail and name NEW_SYMBOL as the export the file lacks.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(LIBRARY SYMBOLS WORK_DIR)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND dpkg-gensymbols -c4 -plibtgammaf1 -v1.0.0-1 -e${LIBRARY} -I${SYMBOLS}
                        -O${WORK_DIR}/symbols
  WORKING_DIRECTORY ${WORK_DIR} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status)
if(NOT NEW_SYMBOL)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${LIBRARY} does not match ${SYMBOLS} (${status}):\n${out}")
  endif()
elseif(status EQUAL 0 OR NOT out MATCHES "\n\\+ ${NEW_SYMBOL}@Base ")
  message(FATAL_ERROR "a library with ${NEW_SYMBOL} exported passed ${SYMBOLS} or was refused "
                      "for another reason (${status}):\n${out}")
endif()
message(STATUS "${out}")
