# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Writes OUTPUT, the definition of start_up_objects(): the data and thread-local objects
# that REFERENCE, a shared object with no data of its own, defines, as READELF lists them.
# All of them, whatever their section: a marker of no size lies where the next section
# begins, which in another object may be a writable one (MIPS: __dso_handle in .sdata).
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
foreach(variable READELF REFERENCE OUTPUT)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
foreach(what sections syms)
  execute_process(COMMAND ${READELF} -W --${what} ${REFERENCE} OUTPUT_VARIABLE ${what} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${READELF} --${what} ${REFERENCE} failed: ${status}")
  endif()
endforeach()

# A list element keeps the semicolons between square brackets: readelf's brackets become
# angle brackets before its lines are split.
foreach(text sections syms)
  string(REPLACE "[" "<" ${text} "${${text}}")
  string(REPLACE "]" ">" ${text} "${${text}}")
endforeach()

# "<Nr> Name Type Address Off Size ES Flg Lk Inf Al": each section's name by its number.
string(REPLACE "\n" ";" section_lines "${sections}")
foreach(line IN LISTS section_lines)
  if(line MATCHES "^ *< *([0-9]+)> ([^ ]+) +[A-Za-z_0-9]+ +[0-9a-f]+ ")
    set(index ${CMAKE_MATCH_1})
    set(name "${CMAKE_MATCH_2}")
    set(section_${index} "${name}")
  endif()
endforeach()

# The symbol table proper, which lists the dynamic symbols too: "Num: Value Size Type Bind Vis Ndx Name".
string(FIND "${syms}" "Symbol table '.symtab'" symtab_start)
if(symtab_start EQUAL -1)
  message(FATAL_ERROR "${REFERENCE} has no symbol table")
endif()
string(SUBSTRING "${syms}" ${symtab_start} -1 symtab)
string(REPLACE "\n" ";" symbol_lines "${symtab}")
set(entries "")
foreach(line IN LISTS symbol_lines)
  # ELFv2 PowerPC adds "<<localentry>: 8>" after the visibility.
  if(line MATCHES "^ *[0-9]+: +[0-9a-f]+ +(0x[0-9a-f]+|[0-9]+) +(OBJECT|TLS) +[A-Z_]+ +[A-Z_]+( +<[^ ]*: [0-9]+>)? +([0-9]+) +([^ ]*)$")
    set(size ${CMAKE_MATCH_1})
    set(index ${CMAKE_MATCH_4})
    set(name "${CMAKE_MATCH_5}")
    if(DEFINED section_${index})
      math(EXPR size "${size}")
      string(APPEND entries "      {\"${name}\", \"${section_${index}}\", ${size}u},\n")
    endif()
  endif()
endforeach()

file(WRITE ${OUTPUT}.new "// SPDX-License-Identifier: MIT
// Written by write_start_up_objects.cmake from ${REFERENCE}.
#include \"proof/own_writable_data.h\"

namespace tgammaf_verify {

const std::vector<writable_object>& start_up_objects() {
  static const std::vector<writable_object> objects{
${entries}  };
  return objects;
}

}  // namespace tgammaf_verify
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
