# SPDX-License-Identifier: MIT
# TGAMMAF_COMPILER_CACHE (on in the presets): compile through ccache where it is installed,
# so that the builds the tests make of the verifier (the full run's, into directories of
# their own) and a suite built again find what a build with the same compiler and flags
# compiled before. The build directory is left out of what ccache hashes (its hash_dir):
# an object is the same wherever it is built, and only the compile directory in its debug
# information names the build that made it first. A launcher given on the command line is
# kept; a package build sets nothing, and so compiles without the cache.
option(TGAMMAF_COMPILER_CACHE "Compile through ccache, where it is installed" OFF)
if(TGAMMAF_COMPILER_CACHE AND NOT CMAKE_C_COMPILER_LAUNCHER AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(TGAMMAF_CCACHE_PROGRAM ccache)
  if(TGAMMAF_CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_NOHASHDIR=1 ${TGAMMAF_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
    message(STATUS "Compiling through ${TGAMMAF_CCACHE_PROGRAM}")
  else()
    message(STATUS "Compiling without a cache: ccache is not installed")
  endif()
endif()
