# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Every range of the list of inputs not correctly rounded is checked whole, in its
# direction: each of its inputs must still be not correctly rounded, and none beside.
# EXTRA_ARGS (space-separated), when set, are given to the verifier too.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
separate_arguments(extra_args UNIX_COMMAND "${EXTRA_ARGS}")
file(STRINGS ${LIST} lines REGEX "^[a-z]+ 0x")
set(checked 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([a-z]+) 0x([0-9a-f]+) 0x([0-9a-f]+)" _ "${line}")
  execute_process(COMMAND ${VERIFIER} --directions ${CMAKE_MATCH_1} --from ${CMAKE_MATCH_2} --to ${CMAKE_MATCH_3}
                          --threads 2 --expected-list ${LIST} ${extra_args}
                  OUTPUT_VARIABLE out RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT out MATCHES "the list of inputs not correctly rounded holds")
    message(FATAL_ERROR "listed range '${line}' does not hold:\n${out}")
  endif()
  math(EXPR checked "${checked} + 1")
endforeach()
message(STATUS "${checked} listed range(s) hold")
