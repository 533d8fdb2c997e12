# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# The binary tarball for systems without Debian's packages: CPack's TGZ of this build must
# hold exactly what cmake --install installs (the same install components), and, unpacked
# anywhere, its evaluator must run without LD_LIBRARY_PATH.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(BUILD_DIR WORK_DIR)

file(REMOVE_RECURSE ${WORK_DIR})
tgammaf_run(out cpack --config ${BUILD_DIR}/CPackConfig.cmake -G TGZ -B ${WORK_DIR}/package)
file(GLOB tarballs ${WORK_DIR}/package/*.tar.gz)
list(LENGTH tarballs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} tarballs: ${tarballs}")
endif()
file(ARCHIVE_EXTRACT INPUT ${tarballs} DESTINATION ${WORK_DIR}/unpacked)
file(GLOB top RELATIVE ${WORK_DIR}/unpacked ${WORK_DIR}/unpacked/*)
set(tree ${WORK_DIR}/unpacked/${top})
tgammaf_run(out ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/installed)

tgammaf_files(in_tarball ${tree})
tgammaf_files(installed ${WORK_DIR}/installed)
if(NOT in_tarball STREQUAL installed)
  message(FATAL_ERROR "the tarball holds:\n  ${in_tarball}\ncmake --install installs:\n  ${installed}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH ${tree}/bin/tgammaf -b 0x40a00000
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT out STREQUAL "x = 0x1.4p+2  5  0x40a00000\ntgammaf(x) = 0x1.8p+4  24  0x41c00000\n")
  message(FATAL_ERROR "the unpacked tarball's evaluator (${status}) printed:\n${out}${err}")
endif()
message(STATUS "${top}: ${in_tarball}")
