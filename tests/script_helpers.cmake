# SPDX-License-Identifier: MIT
# Helpers for the test scripts run with cmake -P.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)

# tgammaf_require(VAR...): each variable must be set on the command line.
function(tgammaf_require)
  foreach(var IN LISTS ARGN)
    if(NOT ${var})
      message(FATAL_ERROR "${var} is not set")
    endif()
  endforeach()
endfunction()

# tgammaf_run(<output-variable> COMMAND...): runs the command, fails the test if it fails.
function(tgammaf_run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' failed (${status})\n${text}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# tgammaf_files(<variable> <root>): the files and links under root, a link as "path -> target".
function(tgammaf_files variable root)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
  set(files "")
  foreach(file IN LISTS found)
    if(IS_SYMLINK ${root}/${file})
      file(READ_SYMLINK ${root}/${file} target)
      string(APPEND file " -> ${target}")
    endif()
    list(APPEND files "${file}")
  endforeach()
  list(SORT files)
  set(${variable} "${files}" PARENT_SCOPE)
endfunction()
