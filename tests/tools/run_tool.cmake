# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Runs TOOL with ARGS (space-separated) and checks its exit status, that stdout matches
# each pattern of STDOUT, and that stderr matches STDERR, or is empty when STDERR is not
# given. ANY_STDERR leaves stderr unchecked, for tools that report progress there.
# EMULATOR, when set, is prepended to the command. <ESC>, <BEL> and <CR> in ARGS are
# written in here as those control characters, which a test's command line cannot carry.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
separate_arguments(args UNIX_COMMAND "${ARGS}")
foreach(control ESC:27 BEL:7 CR:13)
  string(REGEX REPLACE ":.*" "" control_name "${control}")
  string(REGEX REPLACE ".*:" "" control_code "${control}")
  string(ASCII ${control_code} control_character)
  list(TRANSFORM args REPLACE "<${control_name}>" "${control_character}")
endforeach()
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${EMULATOR} ${TOOL} ${args}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message("${out}")
set(problems "")
if(NOT status STREQUAL "${STATUS}")
  string(APPEND problems "exit status ${status}, want ${STATUS}\n")
endif()
foreach(pattern IN LISTS STDOUT)
  if(NOT out MATCHES "${pattern}")
    string(APPEND problems "stdout lacks '${pattern}'\n")
  endif()
endforeach()
if(DEFINED STDERR)
  if(NOT err MATCHES "${STDERR}")
    string(APPEND problems "stderr lacks '${STDERR}'\n")
  endif()
elseif(NOT ANY_STDERR AND NOT err STREQUAL "")
  string(APPEND problems "unexpected stderr\n")
endif()
if(problems)
  message(FATAL_ERROR "${problems}--- stderr\n${err}")
endif()
