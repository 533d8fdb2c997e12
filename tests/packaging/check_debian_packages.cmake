# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Tests the Debian packages as a packager and their first user meet them: builds the
# source package and the binary packages from debian/ with dpkg-source and
# dpkg-buildpackage (scripts/debian-packages.sh, which runs lintian on both), unpacks the
# source package, checks each binary package's control fields and files, unpacks them
# all into a scratch root (never the machine's /usr), builds consumers against that root
# with pkg-config and find_package and runs them, runs the tools from it and opens every
# manual page.
#
# ARCH is the packages' architecture; a foreign one (powerpc) is built with the cross
# toolchain and the library-only profile, and its consumers run under EMULATOR.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(SOURCE_DIR WORK_DIR C_COMPILER ARCH VERSION SOVERSION)

tgammaf_run(build_arch dpkg --print-architecture)
string(STRIP "${build_arch}" build_arch)
tgammaf_run(multiarch dpkg-architecture -a${ARCH} -qDEB_HOST_MULTIARCH)
string(STRIP "${multiarch}" multiarch)
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
set(cross OFF)
set(profiles nocheck)
if(NOT ARCH STREQUAL build_arch)
  set(cross ON)
  set(profiles nocheck,pkg.tgammaf.libonly)
endif()

# The Debian revision and the version the packages carry.
tgammaf_run(debian_version dpkg-parsechangelog -l ${SOURCE_DIR}/debian/changelog -S Version)
string(STRIP "${debian_version}" debian_version)
if(NOT debian_version MATCHES "^${VERSION}-[0-9]+$")
  message(FATAL_ERROR "debian/changelog's version ${debian_version} is not ${VERSION} with a Debian revision")
endif()

# Every lintian override says why, in a comment right above it.
file(GLOB overrides ${SOURCE_DIR}/debian/*.lintian-overrides ${SOURCE_DIR}/debian/source/lintian-overrides)
foreach(overrides_file IN LISTS overrides)
  file(STRINGS ${overrides_file} override_lines)
  set(previous "")
  foreach(override_line IN LISTS override_lines)
    if(NOT override_line MATCHES "^(#|$)"
       AND (NOT previous MATCHES "^# .*[a-z]" OR previous MATCHES "SPDX-License-Identifier"))
      message(FATAL_ERROR "${overrides_file}: '${override_line}' has no comment above it saying why")
    endif()
    set(previous "${override_line}")
  endforeach()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
set(ENV{DEB_BUILD_OPTIONS} "nocheck parallel=2")
set(build_args --build-profiles=${profiles})
if(cross)
  list(APPEND build_args -a${ARCH})
endif()
execute_process(COMMAND ${SOURCE_DIR}/scripts/debian-packages.sh ${WORK_DIR}/packages ${build_args}
  OUTPUT_VARIABLE build_log ERROR_VARIABLE build_log RESULT_VARIABLE status)
file(WRITE ${WORK_DIR}/build.log "${build_log}")
if(NOT status EQUAL 0)
  string(LENGTH "${build_log}" length)
  math(EXPR tail_start "${length} - 6000")
  if(tail_start LESS 0)
    set(tail_start 0)
  endif()
  string(SUBSTRING "${build_log}" ${tail_start} -1 tail)
  message(FATAL_ERROR "the package build or lintian failed (${status}); the whole log: ${WORK_DIR}/build.log\n...${tail}")
endif()
# lintian's own lines: with --fail-on error,warning the script fails on E: and W:, and
# every override carries a reason; what it still says (I:, N:) is shown here.
string(REGEX MATCHALL "\n[EWIXP]: [^\n]*" lintian_tags "${build_log}")
message(STATUS "lintian: ${lintian_tags}")

# The source package unpacks, its checksums holding (it is not signed).
set(dsc ${WORK_DIR}/packages/tgammaf_${debian_version}.dsc)
if(NOT EXISTS ${dsc})
  message(FATAL_ERROR "no source package ${dsc}")
endif()
tgammaf_run(out dpkg-source -x ${dsc} ${WORK_DIR}/source-unpacked)
if(NOT EXISTS ${WORK_DIR}/source-unpacked/debian/rules OR NOT EXISTS ${WORK_DIR}/source-unpacked/CMakeLists.txt)
  message(FATAL_ERROR "the source package unpacked without debian/rules or CMakeLists.txt")
endif()

set(problems "")
set(runtime libtgammaf${SOVERSION})
set(packages ${runtime} libtgammaf-dev)
if(NOT cross)
  list(APPEND packages tgammaf-tools)
endif()
set(lib usr/lib/${multiarch})
set(root ${WORK_DIR}/root)
file(MAKE_DIRECTORY ${root})

# tgammaf_check_package(<package> <multi-arch> <depends-regex> <file>...): the control
# fields and exactly the files (a link as "path -> target") of the package, beside the
# copyright and changelogs that every package has; unpacked into the common root.
function(tgammaf_check_package package multi_arch depends_regex)
  set(deb ${WORK_DIR}/packages/${package}_${debian_version}_${ARCH}.deb)
  if(NOT EXISTS ${deb})
    string(APPEND problems "no package ${deb}\n")
    set(problems "${problems}" PARENT_SCOPE)
    return()
  endif()
  foreach(field Package Version Architecture Multi-Arch Depends Maintainer Homepage Description)
    execute_process(COMMAND dpkg-deb -f ${deb} ${field} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    set("field_${field}" "${value}")
  endforeach()
  if(NOT field_Package STREQUAL package OR NOT field_Version STREQUAL debian_version
     OR NOT field_Architecture STREQUAL ARCH OR NOT field_Multi-Arch STREQUAL multi_arch)
    string(APPEND problems "${package}: Package '${field_Package}', Version '${field_Version}', "
      "Architecture '${field_Architecture}', Multi-Arch '${field_Multi-Arch}'\n")
  endif()
  if(NOT field_Depends MATCHES "${depends_regex}")
    string(APPEND problems "${package}: Depends '${field_Depends}' does not match '${depends_regex}'\n")
  endif()
  if(NOT field_Maintainer MATCHES "<[^@>]+@[^>]+>$" OR NOT field_Homepage MATCHES "^https://")
    string(APPEND problems "${package}: Maintainer '${field_Maintainer}', Homepage '${field_Homepage}'\n")
  endif()
  if(NOT field_Description MATCHES "^[^\n]*tgammaf[^\n]*\n [^\n]+")
    string(APPEND problems "${package}: no summary and long description: '${field_Description}'\n")
  endif()

  set(tree ${WORK_DIR}/unpacked/${package})
  file(MAKE_DIRECTORY ${tree})
  tgammaf_run(out dpkg-deb -x ${deb} ${tree})
  tgammaf_run(out dpkg-deb -x ${deb} ${root})
  tgammaf_files(files ${tree})
  set(doc usr/share/doc/${package})
  set(expected ${ARGN} ${doc}/copyright ${doc}/changelog.Debian.gz ${doc}/changelog.gz
               usr/share/lintian/overrides/${package})
  list(SORT expected)
  if(NOT files STREQUAL expected)
    string(APPEND problems "${package} holds:\n  ${files}\nexpected:\n  ${expected}\n")
  endif()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# The runtime package: the shared object and its soname link, needing libc6 only (libm
# is part of it); dependencies on it from a symbols file, not one exact version.
tgammaf_check_package(${runtime} same "^libc6 \\(>= [0-9.]+\\)$"
  "${lib}/libtgammaf.so.${SOVERSION} -> libtgammaf.so.${VERSION}"
  ${lib}/libtgammaf.so.${VERSION})
tgammaf_run(out dpkg-deb -e ${WORK_DIR}/packages/${runtime}_${debian_version}_${ARCH}.deb ${WORK_DIR}/control)
file(READ ${WORK_DIR}/control/symbols symbols)
if(NOT symbols STREQUAL "libtgammaf.so.${SOVERSION} ${runtime} #MINVER#\n* Build-Depends-Package: libtgammaf-dev\n tgammaf@Base 1.0.0\n")
  string(APPEND problems "${runtime} symbols:\n${symbols}\n")
endif()
file(READ ${WORK_DIR}/control/shlibs shlibs)
if(NOT shlibs MATCHES "^libtgammaf ${SOVERSION} ${runtime} \\(>= [0-9.]+\\)\n$")
  string(APPEND problems "${runtime} shlibs pins a version or is missing: '${shlibs}'\n")
endif()
file(READ ${WORK_DIR}/control/triggers triggers)
if(NOT triggers MATCHES "activate-noawait ldconfig")
  string(APPEND problems "${runtime}: no ldconfig trigger: '${triggers}'\n")
endif()
if(EXISTS ${WORK_DIR}/control/postinst)
  string(APPEND problems "${runtime}: a postinst, which the ldconfig trigger makes needless\n")
endif()

tgammaf_check_package(libtgammaf-dev same "^${runtime} \\(= ${debian_version}\\)$"
  "${lib}/libtgammaf.so -> libtgammaf.so.${SOVERSION}"
  ${lib}/libtgammaf.a
  ${lib}/cmake/tgammaf/tgammafConfig.cmake
  ${lib}/cmake/tgammaf/tgammafConfigVersion.cmake
  ${lib}/cmake/tgammaf/tgammafTargets.cmake
  ${lib}/cmake/tgammaf/tgammafTargets-none.cmake
  ${lib}/pkgconfig/tgammaf.pc
  ${lib}/pkgconfig/tgammaf-static.pc
  usr/share/man/man3/tgammaf.3tgammaf.gz)

if(NOT cross)
  tgammaf_check_package(tgammaf-tools no "${runtime} \\(>= ${VERSION}\\)"
    usr/bin/tgammaf usr/bin/tgammaf-verify
    usr/share/man/man1/tgammaf.1.gz usr/share/man/man1/tgammaf-verify.1.gz)
  # The tools find the library in the system's libdir: no run path.
  tgammaf_run(dynamic readelf -d ${root}/usr/bin/tgammaf)
  if(dynamic MATCHES "RPATH|RUNPATH")
    string(APPEND problems "tgammaf-tools: a run path in usr/bin/tgammaf\n")
  endif()
endif()
# hardening=+all as the objects show it: read-only relocations bound at load time, and
# position-independent programs.
set(hardened ${root}/${lib}/libtgammaf.so.${VERSION})
if(NOT cross)
  list(APPEND hardened ${root}/usr/bin/tgammaf ${root}/usr/bin/tgammaf-verify)
endif()
foreach(object IN LISTS hardened)
  tgammaf_run(headers readelf -d -l -h -W ${object})
  if(NOT headers MATCHES "GNU_RELRO" OR NOT headers MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW"
     OR NOT headers MATCHES "Type: +DYN ")
    string(APPEND problems "${object}: not built with hardening=+all (RELRO, BIND_NOW, PIE)\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()

# The packaged pkg-config file names /usr plainly; read from the root as from a sysroot.
file(READ ${root}/${lib}/pkgconfig/tgammaf.pc pc)
if(NOT pc MATCHES "(^|\n)prefix=/usr\nlibdir=\\\${prefix}/lib/${multiarch}\n")
  message(FATAL_ERROR "tgammaf.pc does not name /usr plainly:\n${pc}")
endif()

# run_from_root(<output-variable> <program> <arg>...): a program of or built against the
# root, with the root's libdir first, under the target's emulator for a foreign ARCH.
function(run_from_root out)
  if(cross)
    set(command ${EMULATOR} -E LD_LIBRARY_PATH=${root}/${lib} ${ARGN})
  else()
    set(command ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${root}/${lib} ${ARGN})
  endif()
  execute_process(COMMAND ${command} OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE status TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${ARGN}' failed (${status})\n${stdout}\n${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

# Under qemu-ppc the real tgamma cannot run outside the test harness: the consumers
# check which object their tgammaf comes from, not its value.
set(binding_only "")
if(cross)
  set(binding_only --binding-only)
endif()

# pkg-config, with only the root on its search path.
set(ENV{PKG_CONFIG_LIBDIR} ${root}/${lib}/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${root})
tgammaf_run(flags pkg-config --libs tgammaf)
string(STRIP "${flags}" flags)
if(NOT flags STREQUAL "-L${root}/${lib} -ltgammaf -lm")
  message(FATAL_ERROR "pkg-config --libs tgammaf: '${flags}'")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
set(consumers ${SOURCE_DIR}/tests/consumers)
tgammaf_run(out ${C_COMPILER} -std=c99 ${consumers}/consumer.c -o ${WORK_DIR}/consumer_pkgconfig ${flags} -ldl)
run_from_root(out ${WORK_DIR}/consumer_pkgconfig libtgammaf.so ours ${binding_only})
message(STATUS "pkg-config consumer: ${out}")

# find_package, searched for under the root's /usr.
set(toolchain_args "")
if(TOOLCHAIN_FILE)
  # A cross toolchain confines package searches to the target's root: name the package.
  set(toolchain_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE} -Dtgammaf_DIR=${root}/${lib}/cmake/tgammaf)
endif()
tgammaf_run(out ${CMAKE_COMMAND} -S ${consumers}/find-package -B ${WORK_DIR}/find-package
  -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_C_COMPILER=${C_COMPILER}
  ${toolchain_args})
tgammaf_run(out ${CMAKE_COMMAND} --build ${WORK_DIR}/find-package)
set(bin ${WORK_DIR}/find-package)
run_from_root(out ${bin}/consumer_shared libtgammaf.so ours ${binding_only})
run_from_root(out ${bin}/consumer_static consumer_static ours ${binding_only})
run_from_root(out ${bin}/consumer_wrong_order libm.so libm ${binding_only})
message(STATUS "find_package consumers ran")

# The tools from the root.
if(NOT cross)
  run_from_root(out ${root}/usr/bin/tgammaf -b 0x40a00000)
  if(NOT out STREQUAL "x = 0x1.4p+2  5  0x40a00000\ntgammaf(x) = 0x1.8p+4  24  0x41c00000\n")
    message(FATAL_ERROR "the unpacked evaluator printed:\n${out}")
  endif()
  run_from_root(out ${root}/usr/bin/tgammaf-verify --from 0x40000000 --to 0x4000ffff --threads 2)
  message(STATUS "the unpacked verifier: ${out}")
endif()

# Every manual page as its reader opens it, and the library's found by its section
# beside the C library's tgammaf(3), which stays where it is.
file(GLOB_RECURSE pages ${root}/usr/share/man/*.gz)
list(LENGTH pages page_count)
if(cross)
  set(expected_pages 1)
else()
  set(expected_pages 3)
endif()
if(NOT page_count EQUAL expected_pages)
  message(FATAL_ERROR "manual pages in the root: ${pages}")
endif()
foreach(page IN LISTS pages)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE "\\.[^.]+\\.gz$" "" name "${name}")
  tgammaf_run(out ${CMAKE_COMMAND} -DPAGE=${page} -DNAME=${name}
    -P ${SOURCE_DIR}/tests/man/check_rendered_page.cmake)
endforeach()
set(ENV{MANPAGER} cat)
tgammaf_run(found man -M ${root}/usr/share/man -w 3tgammaf tgammaf)
string(STRIP "${found}" found)
if(NOT found STREQUAL "${root}/usr/share/man/man3/tgammaf.3tgammaf.gz")
  message(FATAL_ERROR "man 3tgammaf tgammaf finds '${found}'")
endif()
# Beside manpages-dev's tgammaf(3), where this machine has it: both stay reachable, ours
# by its section, the C library's as section 3.
if(EXISTS /usr/share/man/man3/tgammaf.3.gz)
  set(both ${root}/usr/share/man:/usr/share/man)
  tgammaf_run(found man -M ${both} -w 3tgammaf tgammaf)
  tgammaf_run(all man -M ${both} -aw tgammaf)
  if(NOT found MATCHES "^${root}/usr/share/man/man3/tgammaf\\.3tgammaf\\.gz\n$"
     OR NOT all MATCHES "${root}/usr/share/man/man3/tgammaf\\.3tgammaf\\.gz" OR NOT all MATCHES "(^|\n)/usr/share/man/man3/")
    message(FATAL_ERROR "beside the system's pages, man -w 3tgammaf tgammaf finds '${found}', man -aw tgammaf:\n${all}")
  endif()
endif()
message(STATUS "packages ${packages} for ${ARCH}: built, lintian clean, unpacked and used")
