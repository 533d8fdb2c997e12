# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Installs the library in each layout users install it in, then builds and runs consumers
# against that install tree alone (LD_LIBRARY_PATH unset), each asserting which object's
# tgammaf ran:
#   prefix  this build installed with --prefix, its programs run there, then the prefix
#           is moved and everything is checked from the new place;
#   multiarch  a build with libdir lib/<multiarch>, installed into a DESTDIR staging tree;
#   lib64   a build with libdir lib64.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(BUILD_DIR WORK_DIR SOURCE_DIR PROJECT_SOURCE C_COMPILER CXX_COMPILER LIBDIR MULTIARCH READELF)

separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
set(binding_only "")
if(BINDING_ONLY)
  set(binding_only --binding-only)
endif()
set(toolchain_args "")
if(TOOLCHAIN_FILE)
  set(toolchain_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()

function(run)
  tgammaf_run(out ${ARGN})
  message(STATUS "${out}")
endfunction()

# run_installed(<output-variable> [ENV VAR=VALUE...] COMMAND program args...): runs a
# program of the install tree as a user would, with no LD_LIBRARY_PATH.
function(run_installed out)
  cmake_parse_arguments(R "" "" "ENV;COMMAND" ${ARGN})
  set(environment --unset=LD_LIBRARY_PATH)
  foreach(assignment IN LISTS R_ENV)
    # ENVIRONMENT_PREFIX: QEMU_SET_ENV= where the program runs under qemu.
    list(APPEND environment "${ENVIRONMENT_PREFIX}${assignment}")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${EMULATOR} ${R_COMMAND}
    OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE status TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "'${R_COMMAND}' (${R_ENV}) failed (${status})\n${stdout}\n${stderr}")
  endif()
  message(STATUS "${R_COMMAND}: ${stdout}")
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

function(expect text regex what)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${what}: no match for '${regex}' in\n${text}")
  endif()
endfunction()

# The installed evaluator and verifier run from wherever the tree is.
function(check_tools root)
  if(NOT TOOLS)
    return()
  endif()
  run_installed(out COMMAND ${root}/bin/tgammaf 5)
  expect("${out}" "tgammaf\\(x\\) = 0x1.8p\\+4  24  0x41c00000" "${root}/bin/tgammaf 5")
  run_installed(out COMMAND ${root}/bin/tgammaf-verify --help)
  expect("${out}" "Usage: tgammaf-verify" "${root}/bin/tgammaf-verify --help")
endfunction()

# check_layout(<name> <root> <libdir> [NAME_THE_PACKAGE]): the install tree under root,
# libdir relative to it; NAME_THE_PACKAGE where CMake does not search that libdir itself.
function(check_layout name root libdir)
  message(STATUS "=== layout ${name}: ${root}, libdir ${libdir}")
  set(lib ${root}/${libdir})
  foreach(installed ${lib}/libtgammaf.a ${lib}/libtgammaf.so.1 ${lib}/pkgconfig/tgammaf.pc
                    ${lib}/pkgconfig/tgammaf-static.pc ${lib}/cmake/tgammaf/tgammafConfig.cmake
                    ${root}/share/man/man3/tgammaf.3tgammaf)
    if(NOT EXISTS ${installed})
      message(FATAL_ERROR "${name}: not installed: ${installed}")
    endif()
  endforeach()
  check_tools(${root})
  set(work ${WORK_DIR}/${name}-consumers)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})

  # pkg-config, with only this tree on its search path: the documented link lines.
  set(ENV{PKG_CONFIG_LIBDIR} ${lib}/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  # A tree staged for /usr has pkg-config files that name /usr plainly: read through its
  # staging root, as a sysroot is.
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "${layout_sysroot}")
  foreach(module tgammaf tgammaf-static)
    execute_process(COMMAND pkg-config --libs ${module} OUTPUT_VARIABLE flags
      RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name}: pkg-config does not find ${module} in ${lib}/pkgconfig")
    endif()
    expect("${flags}" "${lib}" "${name}: pkg-config --libs ${module} points into the tree")
    separate_arguments(flags_${module} UNIX_COMMAND "${flags}")
  endforeach()
  run(${C_COMPILER} ${SOURCE_DIR}/consumer.c -o ${work}/consumer_pkgconfig ${flags_tgammaf} -ldl
      -Wl,-rpath,${lib})
  run_installed(out COMMAND ${work}/consumer_pkgconfig libtgammaf.so ours ${binding_only})
  # A shared library with its own copy, libm named first in it and in the program.
  run(${C_COMPILER} -shared -fPIC ${SOURCE_DIR}/consumer_gamma.c -o ${work}/libconsumer_gamma_pkgconfig.so
      -lm ${flags_tgammaf-static})
  run(${C_COMPILER} ${SOURCE_DIR}/consumer_through_library.c -o ${work}/consumer_through_library_pkgconfig
      -lm ${work}/libconsumer_gamma_pkgconfig.so -Wl,-rpath,${work} -ldl)
  run_installed(out COMMAND ${work}/consumer_through_library_pkgconfig libconsumer_gamma_pkgconfig.so ours ${binding_only})

  # find_package, searched for under the tree's root as CMake searches any prefix.
  set(package_args -DCMAKE_PREFIX_PATH=${root})
  if(TOOLCHAIN_FILE OR ARGV3 STREQUAL "NAME_THE_PACKAGE")
    # A cross toolchain confines package searches to the target's root: name the package.
    set(package_args -Dtgammaf_DIR=${lib}/cmake/tgammaf)
  endif()
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/find-package -B ${work}/find-package
      -DCMAKE_C_COMPILER=${C_COMPILER} ${toolchain_args} ${package_args})
  run(${CMAKE_COMMAND} --build ${work}/find-package)
  set(bin ${work}/find-package)
  run_installed(out COMMAND ${bin}/consumer_shared libtgammaf.so ours ${binding_only})
  run_installed(out COMMAND ${bin}/consumer_static consumer_static ours ${binding_only})
  run_installed(out COMMAND ${bin}/consumer_through_library libconsumer_gamma.so ours ${binding_only})
  run_installed(out COMMAND ${bin}/consumer_wrong_order libm.so libm ${binding_only})
  run_installed(out COMMAND ${bin}/consumer_libm_only libm.so libm ${binding_only})
  # The whole process, for a program that cannot be relinked.
  run_installed(out ENV LD_PRELOAD=${lib}/libtgammaf.so.1
    COMMAND ${bin}/consumer_libm_only libtgammaf.so ours ${binding_only})

  # The documented checks. At link time: the program's reference to tgammaf carries a
  # libm symbol version when libm's was bound, none when this library's was.
  foreach(program_and_verdict "consumer_shared;ours" "consumer_wrong_order;libm")
    list(GET program_and_verdict 0 program)
    list(GET program_and_verdict 1 verdict)
    tgammaf_run(symbols ${READELF} --dyn-syms -W ${bin}/${program})
    string(REGEX MATCH "UND tgammaf[^\n]*" reference "${symbols}")
    if(verdict STREQUAL "libm")
      expect("${reference}" "^UND tgammaf@GLIBC_" "${name}: link-time check of ${program}")
    else()
      expect("${reference}" "^UND tgammaf$" "${name}: link-time check of ${program}")
    endif()
  endforeach()
  # A shared library with its own copy neither exports tgammaf nor needs this library.
  tgammaf_run(symbols ${READELF} --dyn-syms -W ${bin}/libconsumer_gamma.so)
  if(symbols MATCHES " tgammaf\n")
    message(FATAL_ERROR "${name}: libconsumer_gamma.so exports tgammaf")
  endif()
  tgammaf_run(dynamic ${READELF} -d ${bin}/libconsumer_gamma.so)
  if(dynamic MATCHES "libtgammaf")
    message(FATAL_ERROR "${name}: libconsumer_gamma.so needs libtgammaf at run time")
  endif()
  # At run time: the dynamic linker's own account of the binding.
  if(NOT TOOLCHAIN_FILE)
    run_installed(out ENV LD_DEBUG=bindings COMMAND ${bin}/consumer_shared libtgammaf.so ours)
    expect("${out}" "to [^\n]*/libtgammaf.so.1 \\[0\\]: normal symbol `tgammaf'" "${name}: run-time check of consumer_shared")
    run_installed(out ENV LD_DEBUG=bindings COMMAND ${bin}/consumer_wrong_order libm.so libm)
    expect("${out}" "to [^\n]*/libm.so.6 \\[0\\]: normal symbol `tgammaf'" "${name}: run-time check of consumer_wrong_order")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})

# This build, installed into a prefix that is then moved.
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
check_tools(${WORK_DIR}/prefix)
file(RENAME ${WORK_DIR}/prefix ${WORK_DIR}/moved-prefix)
check_layout(moved-prefix ${WORK_DIR}/moved-prefix ${LIBDIR})

# Builds of the same sources in the other layouts.
function(build_layout name)
  cmake_parse_arguments(L "" "" "OPTIONS" ${ARGN})
  set(build ${WORK_DIR}/${name}-build)
  run(${CMAKE_COMMAND} -S ${PROJECT_SOURCE} -B ${build} -DBUILD_TESTING=OFF -DTGAMMAF_BUILD_TESTS=OFF -DTGAMMAF_WITH_MPFR=OFF
      -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${toolchain_args} ${L_OPTIONS})
  run(${CMAKE_COMMAND} --build ${build} -j2)
  set(build ${build} PARENT_SCOPE)
endfunction()

build_layout(multiarch OPTIONS -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR=lib/${MULTIARCH}
             -DTGAMMAF_BUILD_TOOLS=${TOOLS})
set(ENV{DESTDIR} ${WORK_DIR}/stage)
run(${CMAKE_COMMAND} --install ${build})
unset(ENV{DESTDIR})
set(layout_sysroot ${WORK_DIR}/stage)
check_layout(multiarch-destdir ${WORK_DIR}/stage/usr lib/${MULTIARCH})
set(layout_sysroot "")
file(READ ${WORK_DIR}/stage/usr/lib/${MULTIARCH}/pkgconfig/tgammaf.pc pc)
expect("${pc}" "(^|\n)prefix=/usr\nlibdir=\\\${prefix}/lib/${MULTIARCH}\n" "multiarch-destdir: tgammaf.pc names /usr plainly")

set(TOOLS OFF)
build_layout(lib64 OPTIONS -DCMAKE_INSTALL_LIBDIR=lib64 -DTGAMMAF_BUILD_TOOLS=OFF)
run(${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/lib64-prefix)
# Debian's CMake does not look in lib64 (FIND_LIBRARY_USE_LIB64_PATHS is off there).
check_layout(lib64 ${WORK_DIR}/lib64-prefix lib64 NAME_THE_PACKAGE)
