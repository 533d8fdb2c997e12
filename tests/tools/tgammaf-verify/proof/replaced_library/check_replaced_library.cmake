# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# A --library whose file was replaced after the loader had taken it: LOADER, preloaded
# into VERIFIER, loads WORK/library.so (a copy of LIBRARY) and renames another copy over
# it. The verifier, given that path, is handed the object loaded before, whose code lies
# in a file the path no longer names: it must refuse it, with the trouble status, rather
# than check it under the name. ENVIRONMENT_PREFIX passes the preload through an
# emulator; EMULATOR, when set, runs target programs; WORK is a scratch directory.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY_FILE ${LOADER} ${WORK}/loader.so)
file(COPY_FILE ${LIBRARY} ${WORK}/library.so)
file(COPY_FILE ${LIBRARY} ${WORK}/library.so.replacement)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "${ENVIRONMENT_PREFIX}LD_PRELOAD=${WORK}/loader.so"
          ${EMULATOR} ${VERIFIER} --library ${WORK}/library.so --from 3f800000 --to 3f800000 --no-accuracy --threads 1
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
# The harness's own start: the preloaded loader must have put the replacement in place.
if(EXISTS ${WORK}/library.so.replacement)
  message(FATAL_ERROR "the preloaded ${WORK}/loader.so did not load and replace ${WORK}/library.so:\n${out}\n${err}")
endif()
set(want_stderr "^tgammaf-verify: the tgammaf loaded for [^\n]*/library\\.so comes from [^\n]*/library\\.so, another file\n$")
set(problems "")
if(NOT status STREQUAL "2")
  string(APPEND problems "exit status ${status}, want 2\n")
endif()
if(NOT out STREQUAL "")
  string(APPEND problems "stdout should be empty\n")
endif()
if(NOT err MATCHES "${want_stderr}")
  string(APPEND problems "stderr lacks '${want_stderr}'\n")
endif()
if(problems)
  message(FATAL_ERROR "${problems}--- stdout\n${out}--- stderr\n${err}")
endif()
