# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Opens a manual page as its reader does, with `man -l` (man-db, through groff) and with
# mandoc, plain or gzip-compressed as a package installs it, and checks that both show
# the page's NAME line for NAME and a SYNOPSIS; mandoc's lint must find no error. With
# VERSION, the page's footer names it, as a tool's page has it from the tool's --version.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(PAGE NAME)

find_program(MAN man)
find_program(MANDOC mandoc)
if(NOT MAN OR NOT MANDOC)
  message(FATAL_ERROR "man (man-db) and mandoc are both needed to open ${PAGE}")
endif()
if(NOT EXISTS ${PAGE})
  message(FATAL_ERROR "no page ${PAGE}")
endif()

# No pager, a fixed width, and no locale of the caller's.
set(ENV{MANPAGER} cat)
set(ENV{PAGER} cat)
set(ENV{MANWIDTH} 80)
set(ENV{LC_ALL} C)
tgammaf_run(man_text ${MAN} -l ${PAGE})
tgammaf_run(mandoc_text ${MANDOC} -T ascii ${PAGE})
# help2man writes a month and year as the date, which mandoc keeps as it is (a warning).
tgammaf_run(lint ${MANDOC} -T lint -W error ${PAGE})

string(ASCII 8 backspace)
foreach(rendering man_text mandoc_text)
  string(REGEX REPLACE ".${backspace}" "" text "${${rendering}}")  # overstrike for bold and underline
  if(NOT text MATCHES "\nNAME\n +${NAME} +--? +[a-z]" OR NOT text MATCHES "\nSYNOPSIS\n")
    message(FATAL_ERROR "${rendering} of ${PAGE}: no NAME line for ${NAME} or no SYNOPSIS:\n${text}")
  endif()
  if(DEFINED VERSION)
    string(REPLACE "." "\\." version_pattern "${VERSION}")
    if(NOT text MATCHES "\n *tgammaf ${version_pattern} [^\n]*\n*$")
      message(FATAL_ERROR "${rendering} of ${PAGE}: the footer does not name tgammaf ${VERSION}:\n${text}")
    endif()
  endif()
endforeach()
message(STATUS "${PAGE}: opened with man -l and mandoc")
