# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Runs TOOL with ARGS (space-separated) and standard output on /dev/full: the tool must
# exit with status 1 and say on standard error that it could not write.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${TOOL} ${args} OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "1" OR NOT err MATCHES "^tgammaf: cannot write to standard output: No space left on device\n$")
  message(FATAL_ERROR "'${ARGS}' to /dev/full: exit status ${status}, stderr:\n${err}")
endif()
