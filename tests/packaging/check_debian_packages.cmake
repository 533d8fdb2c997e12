cmake_minimum_required(VERSION 3.25)
# Builds the Debian packages from the build tree with cpack, extracts each with dpkg-deb
# into a scratch directory and checks their names, versions, dependencies and file
# lists; then builds and runs a find_package consumer against the extracted runtime and
# development packages, and runs the extracted evaluator.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(BUILD_DIR WORK_DIR SOURCE_DIR C_COMPILER LIBDIR VERSION SOVERSION)

file(REMOVE_RECURSE ${WORK_DIR})
tgammaf_run(out cpack --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK_DIR}/packages)
tgammaf_run(arch dpkg --print-architecture)
string(STRIP "${arch}" arch)

set(problems "")
set(runtime libtgammaf${SOVERSION})
set(exact_runtime "${runtime} (= ${VERSION})")
set(lib usr/${LIBDIR})

file(GLOB debs RELATIVE ${WORK_DIR}/packages ${WORK_DIR}/packages/*.deb)
list(SORT debs)
set(expected_debs libtgammaf-dev_${VERSION}_${arch}.deb ${runtime}_${VERSION}_${arch}.deb
                  tgammaf-tools_${VERSION}_${arch}.deb)
if(NOT debs STREQUAL "${expected_debs}")
  message(FATAL_ERROR "packages: ${debs}\nexpected: ${expected_debs}")
endif()

# tgammaf_check_package(<package> <depends-regex> <file>...): the control fields and the
# files (not directories; a symbolic link as "path -> target") of the package, extracted
# into its own directory and into the common root.
function(tgammaf_check_package package depends_regex)
  set(deb ${WORK_DIR}/packages/${package}_${VERSION}_${arch}.deb)
  foreach(field Package Version Architecture)
    tgammaf_run(value dpkg-deb -f ${deb} ${field})
    string(STRIP "${value}" value)
    set(${field} "${value}")
  endforeach()
  if(NOT Package STREQUAL package OR NOT Version STREQUAL VERSION OR NOT Architecture STREQUAL arch)
    string(APPEND problems "${package}: Package '${Package}', Version '${Version}', Architecture '${Architecture}'\n")
  endif()
  tgammaf_run(depends dpkg-deb -f ${deb} Depends)
  string(STRIP "${depends}" depends)
  if(NOT depends MATCHES "${depends_regex}")
    string(APPEND problems "${package}: Depends '${depends}' does not match '${depends_regex}'\n")
  endif()
  tgammaf_run(description dpkg-deb -f ${deb} Description)
  if(NOT description MATCHES "^[^\n]*tgammaf[^\n]*\n [^\n]+")
    string(APPEND problems "${package}: no summary and long description: '${description}'\n")
  endif()

  set(tree ${WORK_DIR}/extracted/${package})
  file(MAKE_DIRECTORY ${tree} ${WORK_DIR}/root)
  tgammaf_run(out dpkg-deb -x ${deb} ${tree})
  tgammaf_run(out dpkg-deb -x ${deb} ${WORK_DIR}/root)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/*)
  set(files "")
  foreach(file IN LISTS found)
    if(IS_SYMLINK ${tree}/${file})
      file(READ_SYMLINK ${tree}/${file} target)
      string(APPEND file " -> ${target}")
    endif()
    list(APPEND files "${file}")
  endforeach()
  list(SORT files)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT files STREQUAL expected)
    string(APPEND problems "${package} holds:\n  ${files}\nexpected:\n  ${expected}\n")
  endif()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# The runtime package: exactly the shared object and its soname link, needing libc only
# (libm is part of it), and a shlibs file for the packages built against it.
tgammaf_check_package(${runtime} "^libc6 \\(>= [0-9.]+\\)$"
  "${lib}/libtgammaf.so.${SOVERSION} -> libtgammaf.so.${VERSION}"
  ${lib}/libtgammaf.so.${VERSION})
tgammaf_run(out dpkg-deb -e ${WORK_DIR}/packages/${runtime}_${VERSION}_${arch}.deb ${WORK_DIR}/control)
file(READ ${WORK_DIR}/control/shlibs shlibs)
if(NOT shlibs STREQUAL "libtgammaf ${SOVERSION} ${exact_runtime}\n")
  string(APPEND problems "${runtime} shlibs: '${shlibs}'\n")
endif()

file(GLOB exported_configurations RELATIVE ${BUILD_DIR}/CMakeFiles/Export
  ${BUILD_DIR}/CMakeFiles/Export/*/tgammafTargets-*.cmake)
list(TRANSFORM exported_configurations REPLACE "^.*/" "${lib}/cmake/tgammaf/")
string(REPLACE "." "\\." escaped_runtime "${exact_runtime}")
string(REPLACE "(" "\\(" escaped_runtime "${escaped_runtime}")
string(REPLACE ")" "\\)" escaped_runtime "${escaped_runtime}")
tgammaf_check_package(libtgammaf-dev "^${escaped_runtime}$"
  "${lib}/libtgammaf.so -> libtgammaf.so.${SOVERSION}"
  ${lib}/libtgammaf.a
  ${lib}/cmake/tgammaf/tgammafConfig.cmake
  ${lib}/cmake/tgammaf/tgammafConfigVersion.cmake
  ${lib}/cmake/tgammaf/tgammafTargets.cmake
  ${exported_configurations}
  ${lib}/pkgconfig/tgammaf.pc
  ${lib}/pkgconfig/tgammaf-static.pc
  usr/share/man/man3/tgammaf.3)

# The tools: the runtime package at this version, libc, and MPFR when built with it.
if(WITH_MPFR)
  set(mpfr_regex ".*, libmpfr[0-9]+ \\(")
else()
  set(mpfr_regex "")
endif()
tgammaf_check_package(tgammaf-tools "^${escaped_runtime}, libc6 \\(>= [0-9.]+\\)${mpfr_regex}"
  usr/bin/tgammaf usr/bin/tgammaf-verify)
if(NOT WITH_MPFR)
  tgammaf_run(depends dpkg-deb -f ${WORK_DIR}/packages/tgammaf-tools_${VERSION}_${arch}.deb Depends)
  if(depends MATCHES "mpfr")
    string(APPEND problems "tgammaf-tools depends on MPFR in a build without it: ${depends}\n")
  endif()
endif()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()

# A consumer built against the extracted development package, bound at run time to the
# extracted shared object; and the extracted evaluator on the extracted library.
set(root ${WORK_DIR}/root)
tgammaf_run(out ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/consumers/find-package -B ${WORK_DIR}/consumer
  -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_C_COMPILER=${C_COMPILER})
tgammaf_run(out ${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
tgammaf_run(out ${WORK_DIR}/consumer/consumer_shared ${root}/${lib}/libtgammaf.so.${SOVERSION} ours)
tgammaf_run(out ${WORK_DIR}/consumer/consumer_static consumer_static ours)
tgammaf_run(out ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${root}/${lib} ${root}/usr/bin/tgammaf -b 0x40a00000)
if(NOT out STREQUAL "x = 0x1.4p+2  5  0x40a00000\ntgammaf(x) = 0x1.8p+4  24  0x41c00000\n")
  message(FATAL_ERROR "the extracted evaluator printed:\n${out}")
endif()
