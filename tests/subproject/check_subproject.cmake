# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Builds the C-only parent project in this directory, which takes this source tree in
# with add_subdirectory (and configures it once more with FetchContent), and checks that
# it is a well-behaved subproject: nothing but the library is built, and without this
# project's warnings or -Werror, nothing outside it looked for (GoogleTest, Threads and
# pkg-config are disabled in the parent, so a search for them would fail its configure),
# the parent's program runs this tgammaf, and the parent's install holds no file of ours
# unless it asks with TGAMMAF_INSTALL, and then only the library's.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(SOURCE_DIR WORK_DIR C_COMPILER CXX_COMPILER GENERATOR LIBDIR)

file(REMOVE_RECURSE ${WORK_DIR})
set(toolchain_arg "")
if(TOOLCHAIN_FILE)
  set(toolchain_arg -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
set(problems "")

# tgammaf_configure_parent(<build> <option>...): configures the parent in <build> and
# checks that its build system holds the parent's program and the library, nothing
# else, and that its cache holds nothing of ours beyond our own options.
function(tgammaf_configure_parent build)
  file(WRITE ${build}/.cmake/api/v1/query/codemodel-v2 "")
  tgammaf_run(out ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_FUNCTION_LIST_DIR} -B ${build} -G "${GENERATOR}"
    -DTGAMMAF_SOURCE_DIR=${SOURCE_DIR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON ${toolchain_arg} ${ARGN})

  file(GLOB index ${build}/.cmake/api/v1/reply/index-*.json)
  file(READ "${index}" index_json)
  string(JSON codemodel_file GET "${index_json}" reply codemodel-v2 jsonFile)
  file(READ ${build}/.cmake/api/v1/reply/${codemodel_file} codemodel)
  string(JSON target_count LENGTH "${codemodel}" configurations 0 targets)
  set(targets "")
  math(EXPR last "${target_count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${codemodel}" configurations 0 targets ${i} name)
    list(APPEND targets ${name})
    # The parent's compiler may warn about things ours does not: our warnings, and above
    # all -Werror, stay in our own builds.
    string(JSON target_file GET "${codemodel}" configurations 0 targets ${i} jsonFile)
    file(READ ${build}/.cmake/api/v1/reply/${target_file} target_json)
    if(target_json MATCHES "-Werror|-Wconversion")
      string(APPEND problems "${build}: ${name} is compiled with this project's warnings: ${CMAKE_MATCH_0}\n")
    endif()
  endforeach()
  list(SORT targets)
  if(NOT targets STREQUAL "parent_program;tgammaf_shared;tgammaf_static")
    string(APPEND problems "${build}: targets in the parent's build: ${targets}\n")
  endif()

  file(STRINGS ${build}/CMakeCache.txt cache REGEX "^[A-Za-z_][A-Za-z0-9_]*:")
  foreach(entry IN LISTS cache)
    if(entry MATCHES "^(BUILD_TESTING|GTEST|GTest|MPFR|PKG_CONFIG|DART_|TGAMMAF_(GOOGLETEST|FUZZ|TARGET_SWEEP))")
      string(APPEND problems "${build}: the parent's cache has ${entry}\n")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# Taken in with FetchContent, configured only: the same holds.
tgammaf_configure_parent(${WORK_DIR}/fetchcontent-build -DPARENT_USES_FETCHCONTENT=ON)

set(build ${WORK_DIR}/build)
tgammaf_configure_parent(${build})
tgammaf_run(out ${CMAKE_COMMAND} --build ${build})

# The parent's program is bound to this build's libtgammaf and, natively, gives Gamma(5).
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
set(run_mode "")
if(BINDING_ONLY)
  set(run_mode --binding-only)
endif()
tgammaf_run(out ${EMULATOR} ${build}/parent_program ${build}/tgammaf/lib/libtgammaf.so ours ${run_mode})

# tgammaf_installed_files(<out> <prefix>): the files the parent's install wrote, relative.
function(tgammaf_installed_files out prefix)
  tgammaf_run(ignored ${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
  list(SORT files)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

tgammaf_installed_files(installed ${WORK_DIR}/prefix-default)
if(NOT installed STREQUAL "bin/parent_program")
  string(APPEND problems "installed by default: ${installed}\n")
endif()

# Asked for, the install rules put in the library's files alone: no tools, no tests.
tgammaf_run(out ${CMAKE_COMMAND} -DTGAMMAF_INSTALL=ON ${build})
tgammaf_installed_files(installed ${WORK_DIR}/prefix-install)
set(expected
  bin/parent_program
  ${LIBDIR}/cmake/tgammaf/tgammafConfig.cmake
  ${LIBDIR}/cmake/tgammaf/tgammafConfigVersion.cmake
  ${LIBDIR}/cmake/tgammaf/tgammafTargets-noconfig.cmake
  ${LIBDIR}/cmake/tgammaf/tgammafTargets.cmake
  ${LIBDIR}/libtgammaf.a
  ${LIBDIR}/libtgammaf.so
  ${LIBDIR}/libtgammaf.so.1
  ${LIBDIR}/libtgammaf.so.1.0.0
  ${LIBDIR}/pkgconfig/tgammaf.pc
  ${LIBDIR}/pkgconfig/tgammaf-static.pc
  share/man/man3/tgammaf.3tgammaf)
list(SORT expected)
if(NOT installed STREQUAL expected)
  string(APPEND problems "installed with TGAMMAF_INSTALL=ON: ${installed}\nexpected: ${expected}\n")
endif()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
