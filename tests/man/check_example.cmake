# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# The library page's EXAMPLES program, taken from the page itself, built as the page
# says against this build's library and run: it must keep its call of tgammaf (a call
# the compiler folded would have no reference) and the loader must bind that call to
# libtgammaf.so.1, so that the example shows which library ran. With FOLD_ARGUMENT the
# argument is made a constant, and the check must find the call gone.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(PAGE C_COMPILER LIBRARY_DIR READELF WORK_DIR)

file(READ ${PAGE} page)
string(FIND "${page}" ".Sh EXAMPLES" examples)
if(examples EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no EXAMPLES section")
endif()
string(SUBSTRING "${page}" ${examples} -1 page)
if(NOT page MATCHES "\n\\.Dl (cc [^\n]*)\n\\.Bd -literal[^\n]*\n(.*)\n\\.Ed\n")
  message(FATAL_ERROR "no command line (.Dl cc ...) and program (.Bd -literal ... .Ed) in EXAMPLES")
endif()
set(command "${CMAKE_MATCH_1}")
set(program "${CMAKE_MATCH_2}")
string(REPLACE "\\e" "\\" program "${program}")  # roff's escape for a backslash
# FOLD_ARGUMENT: the same program with a constant argument, which the check must refuse.
if(FOLD_ARGUMENT)
  string(FIND "${program}" "strtof(argv[1], NULL)" argument)
  if(argument EQUAL -1)
    message(FATAL_ERROR "the example no longer reads its argument with strtof(argv[1], NULL)")
  endif()
  string(REPLACE "strtof(argv[1], NULL)" "4.5f" program "${program}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/prog.c "${program}\n")

# The page's own command line, with this build's library directory for -ltgammaf.
separate_arguments(command UNIX_COMMAND "${command}")
list(POP_FRONT command)  # cc
list(TRANSFORM command REPLACE "^prog\\.c$" "${WORK_DIR}/prog.c")
tgammaf_run(out ${C_COMPILER} ${command} -L${LIBRARY_DIR} -o ${WORK_DIR}/prog)

tgammaf_run(symbols ${READELF} --dyn-syms -W ${WORK_DIR}/prog)
if(NOT symbols MATCHES "UND tgammaf\n")
  message(FATAL_ERROR "the example program has no unversioned reference to tgammaf:\n${symbols}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${LIBRARY_DIR} LD_DEBUG=bindings
                        ${WORK_DIR}/prog 4.5
  OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT stdout MATCHES "^0x[0-9a-f.]+p[-+][0-9]+\n$"
   OR NOT stderr MATCHES "to [^\n]*/libtgammaf\\.so\\.1 \\[0\\]: normal symbol `tgammaf'")
  message(FATAL_ERROR "the example program (${status}) printed '${stdout}'; its bindings:\n${stderr}")
endif()
message(STATUS "the example printed ${stdout}")
