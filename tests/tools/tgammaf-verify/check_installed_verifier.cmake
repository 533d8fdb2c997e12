# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# The verifier as a packager meets it: installed into a fresh prefix, run from there, on
# the tgammaf it was installed with and, through --library, on the installed library.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installing into ${WORK} failed")
endif()
file(GLOB_RECURSE installed_library ${WORK}/*/libtgammaf.so.1)
if(NOT installed_library)
  message(FATAL_ERROR "no libtgammaf.so.1 under ${WORK}")
endif()
foreach(how "" "--library;${installed_library}")
  execute_process(COMMAND ${EMULATOR} ${WORK}/bin/tgammaf-verify ${how} --stride 65521 --no-accuracy --threads 2
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 240)
  if(NOT status EQUAL 0 OR NOT out MATCHES "conversion mismatches: 0 .*\nverdict: the proof holds\n")
    message(FATAL_ERROR "installed verifier ${how}: exit ${status}\n${out}\n${err}")
  endif()
  if(how AND NOT out MATCHES "checking the tgammaf of ${installed_library}\nloaded from /")
    message(FATAL_ERROR "installed verifier did not say which tgammaf it checked:\n${out}")
  endif()
endforeach()
message(STATUS "the installed verifier proves the installed library")
