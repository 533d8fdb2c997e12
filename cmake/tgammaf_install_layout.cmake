# SPDX-License-Identifier: MIT
# What the install tree needs to work wherever it lands: a pkg-config file that finds its
# libdir from its own place, and installed programs that find the library from theirs.

# The install prefix as seen from <libdir>/pkgconfig, one ".." per level, so that the
# file stays right in a multiarch libdir (lib/x86_64-linux-gnu), lib64, a DESTDIR staging
# tree and a prefix moved after install. An absolute libdir is not relocatable.
#
# Under /usr, the system's prefix, the file names it plainly: pkgconf drops the system
# libdir from --libs only when it is spelt as such, and a ${pcfiledir}/../../.. form
# would put -L/usr/lib/<multiarch> early on every consumer's link line. A tree staged for
# /usr is read through PKG_CONFIG_SYSROOT_DIR, as a sysroot is.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" AND NOT IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(TGAMMAF_PC_PREFIX "/usr")
  set(TGAMMAF_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
elseif(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(TGAMMAF_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(TGAMMAF_PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
else()
  file(RELATIVE_PATH _tgammaf_up "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")
  string(REGEX REPLACE "/$" "" _tgammaf_up "${_tgammaf_up}")
  set(TGAMMAF_PC_PREFIX "\${pcfiledir}/${_tgammaf_up}")
  set(TGAMMAF_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
foreach(pc tgammaf tgammaf-static)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT development)
endforeach()

# tgammaf_install_run_path_relative(<target>...): the installed program finds
# libtgammaf.so.1 through $ORIGIN, from any prefix (a DESTDIR staging tree, a moved
# prefix) and without LD_LIBRARY_PATH. A distribution that installs into the system's
# libdir and wants no run path at all configures with TGAMMAF_INSTALL_RUN_PATH=OFF: the
# programs are built as ever, and the installed copies lose their run path.
# CMAKE_SKIP_INSTALL_RPATH is refused: it drops the run path that the build tree uses too,
# so that the build's tests would run against whatever libtgammaf.so.1 the system has.
#
# The program is linked once, with that run path, and used as it is in the build tree:
# CMake's own rewrite at install pads the build-tree run path for the rewrite with a
# trailing ':', an empty entry, which the loader reads as the current directory, so that a
# libmpfr.so.6 lying there would be loaded into the build tree's programs. In the build
# tree $ORIGIN/../<libdir> reaches the libraries through a link <build>/<libdir> -> lib
# where the libdir is not plain "lib". An absolute libdir keeps CMake's rewrite.
option(TGAMMAF_INSTALL_RUN_PATH "Installed programs find libtgammaf.so.1 through \$ORIGIN" ON)
if(CMAKE_SKIP_INSTALL_RPATH)
  message(FATAL_ERROR "CMAKE_SKIP_INSTALL_RPATH would leave the build tree's programs without "
    "a run path, and the build's tests would load the system's libtgammaf.so.1: configure "
    "with -DTGAMMAF_INSTALL_RUN_PATH=OFF for installed programs without a run path")
endif()
function(tgammaf_install_run_path_relative)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    file(RELATIVE_PATH up "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}")
    set(same_in_build_tree OFF)
  else()
    file(RELATIVE_PATH up "/root/${CMAKE_INSTALL_BINDIR}" "/root/${CMAKE_INSTALL_LIBDIR}")
    set(same_in_build_tree ON)
  endif()
  string(REGEX REPLACE "/$" "" up "${up}")
  set(run_path "$ORIGIN/${up}")
  if(same_in_build_tree)
    # The build tree must hold <build>/<bindir>/<up> as the libraries' directory.
    get_filename_component(build_libdir "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${up}" ABSOLUTE)
    get_filename_component(built_libraries "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}" ABSOLUTE)
    if(NOT build_libdir STREQUAL built_libraries AND NOT EXISTS "${build_libdir}")
      get_filename_component(link_parent "${build_libdir}" DIRECTORY)
      file(MAKE_DIRECTORY "${link_parent}")
      file(RELATIVE_PATH link_target "${link_parent}" "${built_libraries}")
      if(link_target STREQUAL "")
        set(link_target .)
      endif()
      file(CREATE_LINK "${link_target}" "${build_libdir}" SYMBOLIC)
    endif()
  endif()
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES INSTALL_RPATH "${run_path}")
      if(same_in_build_tree)
        set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
      endif()
      if(NOT TGAMMAF_INSTALL_RUN_PATH)
        # After the program's own install rule (interleaved with the subdirectories').
        if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
          set(installed "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>")
        else()
          set(installed "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>")
        endif()
        install(CODE "file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}${installed}\")" COMPONENT tools)
      endif()
    endif()
  endforeach()
endfunction()
