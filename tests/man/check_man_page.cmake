# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Renders the man page as `man` does on this system (groff's mdoc, through nroff) and as
# mandoc does, and checks that the header and footer name this library, not "BSD".
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(PAGE)

set(renderings "")
find_program(NROFF nroff)
if(NROFF)
  tgammaf_run(groff_text ${NROFF} -mdoc ${PAGE})
  list(APPEND renderings groff_text)
endif()
find_program(MANDOC mandoc)
if(MANDOC)
  tgammaf_run(mandoc_text ${MANDOC} -T ascii ${PAGE})
  list(APPEND renderings mandoc_text)
endif()
if(NOT renderings)
  message(FATAL_ERROR "neither nroff nor mandoc is installed")
endif()
string(ASCII 8 backspace)
foreach(rendering IN LISTS renderings)
  string(REGEX REPLACE ".${backspace}" "" text "${${rendering}}")  # overstrike for bold and underline
  string(STRIP "${text}" text)
  string(REGEX MATCH "^[^\n]*" header "${text}")
  string(REGEX MATCH "[^\n]*$" footer "${text}")
  if(header MATCHES "BSD" OR footer MATCHES "BSD" OR NOT footer MATCHES "^tgammaf +.* +tgammaf$"
     OR NOT header MATCHES "^TGAMMAF\\(3\\) +.*Library Functions Manual +TGAMMAF\\(3\\)$")
    message(FATAL_ERROR "${rendering}: header '${header}', footer '${footer}'")
  endif()
endforeach()
