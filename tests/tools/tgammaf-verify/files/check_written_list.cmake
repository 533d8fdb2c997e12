# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Runs VERIFIER with ARGS (space-separated) and --write-list LIST_FILE, and checks that it
# exits 0, that the written list matches each pattern of CONTENT, and that it has ENTRIES
# lines of inputs.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
separate_arguments(args UNIX_COMMAND "${ARGS}")
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
file(REMOVE ${LIST_FILE})
execute_process(COMMAND ${EMULATOR} ${VERIFIER} ${args} --write-list ${LIST_FILE}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}, want 0\n${out}\n${err}")
endif()
file(READ ${LIST_FILE} written)
foreach(pattern IN LISTS CONTENT)
  if(NOT written MATCHES "${pattern}")
    message(FATAL_ERROR "the written list lacks '${pattern}':\n${written}")
  endif()
endforeach()
file(STRINGS ${LIST_FILE} entries REGEX "^[a-z]+ 0x")
list(LENGTH entries count)
if(NOT count EQUAL ENTRIES)
  message(FATAL_ERROR "the written list has ${count} entries, want ${ENTRIES}:\n${written}")
endif()
