# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Checks the built libraries: one exported symbol, no run-time needs beyond libm and libc
# (and EXTRA_NEEDED, a regex, for a sanitizer's run time, whose entry points, matching
# the regex EXTRA_UNDEFINED, the archive may reference), tgamma reached through its
# public name, no reference to tgammaf itself, no fast-math start-up code, and an archive
# that defines tgammaf, hidden, as its only global symbol.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(READELF NM SHARED STATIC)

set(failures "")

# Collects, from each line of text that matches line_regex, the first capture of field_regex.
function(tgammaf_collect out text line_regex field_regex)
  string(REGEX MATCHALL "${line_regex}" matched "${text}")
  set(fields "")
  foreach(entry IN LISTS matched)
    string(REGEX REPLACE "${field_regex}" "\\1" field "${entry}")
    list(APPEND fields ${field})
  endforeach()
  set(${out} "${fields}" PARENT_SCOPE)
endfunction()

# Dynamic symbols: "Num: Value Size Type Bind Vis Ndx Name"
tgammaf_run(dynsyms ${READELF} --dyn-syms -W ${SHARED})
string(REPLACE "\n" ";" lines "${dynsyms}")
set(defined "")
set(undefined "")
foreach(line IN LISTS lines)
  # ELFv2 PowerPC adds "[<localentry>: 8]" after the visibility.
  if(line MATCHES "^ *[0-9]+: +[0-9a-f]+ +[0-9]+ +[A-Z_]+ +([A-Z]+) +[A-Z]+( +\\[[^]]*\\])? +([A-Z0-9]+) +([^ @]+)")
    set(bind ${CMAKE_MATCH_1})
    set(index ${CMAKE_MATCH_3})
    set(name ${CMAKE_MATCH_4})
    if(index STREQUAL "UND")
      list(APPEND undefined ${name})
    elseif(NOT bind STREQUAL "LOCAL")
      list(APPEND defined ${name})
    endif()
  endif()
endforeach()
if(NOT defined STREQUAL "tgammaf")
  string(APPEND failures "exported symbols are '${defined}', not just tgammaf\n")
endif()
if(NOT "tgamma" IN_LIST undefined)
  string(APPEND failures "tgamma is not referenced as an undefined dynamic symbol: '${undefined}'\n")
endif()
if("tgammaf" IN_LIST undefined)
  string(APPEND failures "the shared object references tgammaf as undefined\n")
endif()

tgammaf_run(dynamic ${READELF} -d -W ${SHARED})
tgammaf_collect(needed "${dynamic}" "\\(NEEDED\\)[^\n]*\\[[^]]+\\]" ".*\\[([^]]+)\\].*")
foreach(lib IN LISTS needed)
  if(NOT lib MATCHES "^lib(m|c)\\.so\\.[0-9]+$" AND NOT (EXTRA_NEEDED AND lib MATCHES "${EXTRA_NEEDED}"))
    string(APPEND failures "needs ${lib}, beyond libm and libc\n")
  endif()
endforeach()
if(NOT needed MATCHES "libm\\.so")
  string(APPEND failures "does not need libm: '${needed}'\n")
endif()
# Nothing of libc's is called, but a distribution wants every shared library linked
# against it (lintian: library-not-linked-against-libc), and --as-needed drops it.
if(NOT needed MATCHES "libc\\.so")
  string(APPEND failures "does not need libc: '${needed}'\n")
endif()
if(dynamic MATCHES "TEXTREL")
  string(APPEND failures "has text relocations: not position-independent\n")
endif()
if(dynamic MATCHES "SYMBOLIC")
  string(APPEND failures "binds symbols locally (DT_SYMBOLIC)\n")
endif()

# The call goes through a relocation (or GOT entry) for tgamma, never one for tgammaf.
tgammaf_run(relocations ${READELF} -r -W ${SHARED})
# MIPS reaches other objects' functions through global GOT entries, which the loader
# fills in without a dynamic relocation; readelf -A lists them by name.
tgammaf_run(processor_information ${READELF} -A -W ${SHARED})
string(REGEX MATCH "Global entries:.*" mips_global_got "${processor_information}")
string(APPEND relocations "\n${mips_global_got}")
# RELA targets print "name + addend", REL ones (i686, arm) end the line with the name.
if(NOT relocations MATCHES "[ \t]tgamma([@ +]|\n|$)")
  string(APPEND failures "no relocation against tgamma\n")
endif()
if(relocations MATCHES "[ \t]tgammaf([@ +]|\n|$)")
  string(APPEND failures "a relocation against tgammaf: the function calls itself\n")
endif()

# The static archive: defines tgammaf, needs only tgamma.
tgammaf_run(archive_symbols ${NM} -P ${STATIC})
tgammaf_collect(archive_undefined "${archive_symbols}" "[^\n]+ U[^\n]*" "^([^ ]+) .*")
# The linker defines these: the GOT (x86) and the TOC base (64-bit PowerPC).
list(REMOVE_ITEM archive_undefined _GLOBAL_OFFSET_TABLE_ .TOC.)
if(EXTRA_UNDEFINED)
  list(FILTER archive_undefined EXCLUDE REGEX "${EXTRA_UNDEFINED}")
endif()
if(NOT archive_undefined STREQUAL "tgamma")
  string(APPEND failures "static archive references '${archive_undefined}', not just tgamma\n")
endif()
# A function symbol, defined; on 64-bit big-endian PowerPC (ELFv1) it names the function
# descriptor in .opd, which nm lists as data, so the symbol table says what it is.
tgammaf_run(archive_symbol_table ${READELF} -s -W ${STATIC})
if(NOT archive_symbol_table MATCHES "FUNC +GLOBAL +[A-Z]+( +\\[[^]]*\\])? +[0-9]+ tgammaf\n")
  string(APPEND failures "static archive does not define the function tgammaf\n")
endif()

# Only the archive's global definitions can clash with or be exported from what links it.
tgammaf_collect(archive_defined "${archive_symbols}" "[^\n]+ [A-TV-Z] [^\n]*" "^([^ ]+) .*")
# i686's position-independent code reads its address through a hidden thunk that every
# object carries in a COMDAT group: it neither clashes nor is exported.
list(FILTER archive_defined EXCLUDE REGEX "^__x86\\.get_pc_thunk\\.[a-z]+$")
if(NOT archive_defined STREQUAL "tgammaf")
  string(APPEND failures "static archive defines '${archive_defined}' globally, not just tgammaf\n")
endif()
if(NOT archive_symbol_table MATCHES "GLOBAL +HIDDEN( +\\[[^]]*\\])? +[0-9]+ tgammaf\n")
  string(APPEND failures "the archive's tgammaf is not hidden: a shared library linking it would export it\n")
endif()

# crtfastmath.o's constructor would set flush-to-zero for every process loading the object.
tgammaf_run(shared_symbols ${NM} ${SHARED})
# 32-bit Arm names it __arm_set_fast_math.
if(shared_symbols MATCHES "[ \t](__arm_)?set_fast_math\n")
  string(APPEND failures "carries the fast-math start-up code (set_fast_math)\n")
endif()
if(archive_symbols MATCHES "(^|\n)set_fast_math ")
  string(APPEND failures "the static archive carries the fast-math start-up code (set_fast_math)\n")
endif()

message(STATUS "exported: ${defined}; undefined: ${undefined}; needed: ${needed}; archive needs: ${archive_undefined}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
