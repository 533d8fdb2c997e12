# SPDX-License-Identifier: MIT
# The processor family of the build, as the name of the directories that hold a
# processor's own files (tools/common/<arch>/, tests/support/<arch>/, ...).
#
# The library itself is the same source on every processor (a processor may replace it
# with lib/libm/src/<arch>/s_tgammaf.cpp); only the tools and tests need to know the
# target's floating-point behaviour. A processor not listed here gets TGAMMAF_ARCH
# empty: the library still builds and installs, and tgammaf_require_processor_support()
# stops a configure that asks for the tools or tests.

set(tgammaf_processor_patterns
  "x86_64=^(x86_64|AMD64|amd64|x64)$"
  "i686=^(i[3-6]86|x86)$"
  "aarch64=^(aarch64|arm64|ARM64)$"
  "arm=^(arm|armv7.*|armhf)$"
  "s390x=^s390x$"
  "powerpc=^(powerpc|ppc)$"
  "powerpc64=^(powerpc64|ppc64)$"
  "powerpc64le=^(powerpc64le|ppc64le)$"
  "riscv64=^riscv64$"
  "mips64el=^mips64el$")

set(TGAMMAF_ARCH "")
foreach(entry IN LISTS tgammaf_processor_patterns)
  string(FIND "${entry}" "=" split)
  string(SUBSTRING "${entry}" 0 ${split} arch)
  math(EXPR pattern_start "${split} + 1")
  string(SUBSTRING "${entry}" ${pattern_start} -1 pattern)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "${pattern}")
    set(TGAMMAF_ARCH ${arch})
    break()
  endif()
endforeach()

if(TGAMMAF_ARCH)
  message(STATUS "tgammaf: processor '${CMAKE_SYSTEM_PROCESSOR}': ${TGAMMAF_ARCH}")
else()
  message(STATUS "tgammaf: processor '${CMAKE_SYSTEM_PROCESSOR}' has no files of its own: "
                 "the library only")
endif()

# The library's source: a processor's own file where it has one, the generic one elsewhere.
set(TGAMMAF_LIBRARY_SOURCE ${PROJECT_SOURCE_DIR}/lib/libm/src/s_tgammaf.cpp)
if(TGAMMAF_ARCH AND EXISTS ${PROJECT_SOURCE_DIR}/lib/libm/src/${TGAMMAF_ARCH}/s_tgammaf.cpp)
  set(TGAMMAF_LIBRARY_SOURCE ${PROJECT_SOURCE_DIR}/lib/libm/src/${TGAMMAF_ARCH}/s_tgammaf.cpp)
endif()

# tgammaf_require_processor_support(<option>...): fails when any of the named options is
# on and the processor has no tools/tests files, naming what to turn off.
function(tgammaf_require_processor_support)
  if(TGAMMAF_ARCH)
    return()
  endif()
  set(enabled "")
  foreach(option IN LISTS ARGN)
    if(${option})
      list(APPEND enabled ${option})
    endif()
  endforeach()
  if(enabled)
    list(TRANSFORM enabled APPEND "=OFF" OUTPUT_VARIABLE switches)
    list(TRANSFORM switches PREPEND "-D")
    string(JOIN " " switches ${switches})
    message(FATAL_ERROR "The tools and tests need the floating-point traits of the processor "
                        "'${CMAKE_SYSTEM_PROCESSOR}', which has no directory of its own "
                        "(see cmake/tgammaf_processor.cmake). The library alone builds with ${switches}.")
  endif()
endfunction()
