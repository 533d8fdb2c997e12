# SPDX-License-Identifier: MIT
# Every source, script and CMake file of the tree starts with its licence line, in the
# comment form of its kind; a file merged without one fails here. The files are git's
# tracked ones in a checkout, every file but build trees otherwise.
#
# What cannot take a comment, or is not a source, is left out: CMakePresets.json (JSON
# has no comments), the data lists and the fuzz corpus (read exactly as they are), the
# plot, the Markdown documents and LICENSE, and debian/'s changelog, copyright (which is
# the licence statement itself) and source/format, whose formats have no comment lines.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(SOURCE_DIR)

set(spdx "SPDX-License-Identifier: MIT")
if(EXISTS ${SOURCE_DIR}/.git)
  tgammaf_run(listing git -C ${SOURCE_DIR} ls-files --cached --others --exclude-standard)
  string(REGEX REPLACE "\n$" "" listing "${listing}")
  string(REPLACE "\n" ";" files "${listing}")
else()
  # Not a checkout (a package build's copy): every file but those of build trees (any
  # directory with a CMakeCache.txt) and of debian/'s staging directories.
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
  list(FILTER files EXCLUDE REGEX "^(build|out|\\.pc)/")
  list(FILTER files EXCLUDE REGEX "^debian/(build|\\.debhelper|tmp|libtgammaf[^/]*|tgammaf-tools[^/]*)/")
  set(build_trees ${files})
  list(FILTER build_trees INCLUDE REGEX "(^|/)CMakeCache\\.txt$")
  foreach(cache IN LISTS build_trees)
    string(REGEX REPLACE "CMakeCache\\.txt$" "" tree "${cache}")
    string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" tree "${tree}")
    list(FILTER files EXCLUDE REGEX "^${tree}")
  endforeach()
endif()

set(missing "")
set(checked 0)
foreach(file IN LISTS files)
  if(NOT EXISTS ${SOURCE_DIR}/${file} OR IS_DIRECTORY ${SOURCE_DIR}/${file})
    continue()  # deleted but not yet committed, or a submodule
  endif()
  get_filename_component(name ${file} NAME)
  file(STRINGS ${SOURCE_DIR}/${file} head LIMIT_COUNT 2 LIMIT_INPUT 4096)
  list(LENGTH head lines)
  set(first "")
  set(second "")
  if(lines GREATER 0)
    list(GET head 0 first)
  endif()
  if(lines GREATER 1)
    list(GET head 1 second)
  endif()
  # The line each kind must have first (after a #! line, for a script).
  if(name MATCHES "\\.(c|h|cpp|hpp)$")
    set(forms "// ${spdx}" "/* ${spdx} */")
  elseif(name MATCHES "\\.map$")
    set(forms "/* ${spdx} */")
  elseif(file MATCHES "^man/" AND name MATCHES "\\.([1-9][a-z]*|h2m)$")
    set(forms ".\\\" ${spdx}")
  elseif(name STREQUAL "CMakeLists.txt" OR name MATCHES "\\.(cmake|cmake\\.in|pc\\.in|sh|py|gnuplot|symbols|lintian-overrides)$"
         OR first MATCHES "^#!")
    set(forms "# ${spdx}")
  else()
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  set(line "${first}")
  if(first MATCHES "^#!")
    set(line "${second}")
  endif()
  list(FIND forms "${line}" found)
  if(found EQUAL -1)
    list(GET forms 0 form)
    string(APPEND missing "  ${file}: first line is not '${form}'\n")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "files without the licence line:\n${missing}")
endif()
message(STATUS "${checked} files carry '${spdx}'")
