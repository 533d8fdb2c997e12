# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Runs debian/rules' own dh_makeshlibs step (override_dh_makeshlibs, from DEBIAN_DIR) on a
# staging tree of libtgammaf1 that holds LIBRARY, against the package's symbols file, as
# the package build runs it. With NEW_SYMBOL empty it must pass; otherwise it must fail
# and name NEW_SYMBOL as the export the symbols file lacks, so that a rule that lets a
# new export through (dpkg-gensymbols without -c4 only warns) fails here.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(LIBRARY DEBIAN_DIR WORK_DIR)

file(REMOVE_RECURSE ${WORK_DIR})
foreach(file control rules changelog libtgammaf1.symbols)
  file(COPY ${DEBIAN_DIR}/${file} DESTINATION ${WORK_DIR}/debian)
endforeach()
tgammaf_run(multiarch dpkg-architecture -qDEB_HOST_MULTIARCH)
string(STRIP "${multiarch}" multiarch)
set(libdir ${WORK_DIR}/debian/libtgammaf1/usr/lib/${multiarch})
file(MAKE_DIRECTORY ${libdir})
file(COPY_FILE ${LIBRARY} ${libdir}/libtgammaf.so.1.0.0)
file(CREATE_LINK libtgammaf.so.1.0.0 ${libdir}/libtgammaf.so.1 SYMBOLIC)
# The rule alone, for this one package, outside any package build that runs this test.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
                        --unset=DH_INTERNAL_OPTIONS --unset=DH_INTERNAL_OVERRIDE DH_OPTIONS=-plibtgammaf1
                        make -f debian/rules override_dh_makeshlibs
  WORKING_DIRECTORY ${WORK_DIR} OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE status TIMEOUT 120)
if(NOT NEW_SYMBOL)
  if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/debian/libtgammaf1/DEBIAN/symbols)
    message(FATAL_ERROR "${LIBRARY} does not pass debian/rules' dh_makeshlibs (${status}):\n${out}")
  endif()
elseif(status EQUAL 0 OR NOT out MATCHES "\n\\+ ${NEW_SYMBOL}@Base ")
  message(FATAL_ERROR "a library with ${NEW_SYMBOL} exported passed debian/rules' dh_makeshlibs "
                      "or was refused for another reason (${status}):\n${out}")
endif()
message(STATUS "${out}")
