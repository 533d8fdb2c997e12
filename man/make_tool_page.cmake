# SPDX-License-Identifier: MIT
# One tool's manual page from its --help. The program must run and print its usage first:
# help2man would otherwise turn a loader's error message into the page. LIBRARY_DIR is
# where this build's libtgammaf is, for a build whose programs carry no run path (a
# distribution's); PROGRAM, HELP2MAN, PAGE, INCLUDE and NAME are help2man's. The version
# is the program's own --version, which must name VERSION, the project's.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
set(ENV{LD_LIBRARY_PATH} "${LIBRARY_DIR}")
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE error)
if(NOT status EQUAL 0 OR NOT help MATCHES "^Usage: ")
  message(FATAL_ERROR "${PROGRAM} --help did not print its usage (exit ${status}): ${error}")
endif()
execute_process(COMMAND ${PROGRAM} --version RESULT_VARIABLE status OUTPUT_VARIABLE version ERROR_VARIABLE error)
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT status EQUAL 0 OR NOT version MATCHES "^[^\n]* \\(tgammaf\\) ${version_pattern}\n")
  message(FATAL_ERROR "${PROGRAM} --version did not name version ${VERSION} (exit ${status}): ${version}${error}")
endif()
execute_process(
  COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1
          "--manual=tgammaf manual" "--name=${NAME}"
          --include=${INCLUDE} --output=${PAGE} ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${PAGE})
  message(FATAL_ERROR "help2man failed (exit ${status}) on ${PROGRAM}")
endif()
