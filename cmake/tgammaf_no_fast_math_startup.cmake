# SPDX-License-Identifier: MIT
# No object of this project links the compilers' fast-math start-up code.
#
# GCC 12 and Clang 14 link crtfastmath.o into whatever they link, shared objects included,
# when -ffast-math, -Ofast or -funsafe-math-optimizations is on the link line. Its
# constructor turns on flush-to-zero and denormals-are-zero for the whole process as soon
# as the object loads, which would change every program that links the library. Both
# drivers decide by the last of these options on the line (the last -O for -Ofast), so the
# negations go where nothing a packager passes can follow them: the language's standard
# libraries, which CMake puts at the very end of every link line in this directory tree.
# As a subproject this stays in our scope and leaves the parent's targets alone.

# The optimisation level the flags ask for, so that the trailing -O (needed to overrule
# -Ofast) keeps a link-time optimiser at the level the packager chose: -Ofast is -O3 plus
# fast-math.
set(_tgammaf_flags_seen "")
foreach(lang C CXX)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" _tgammaf_config)
  string(APPEND _tgammaf_flags_seen " ${CMAKE_${lang}_FLAGS} ${CMAKE_${lang}_FLAGS_${_tgammaf_config}}")
endforeach()
string(APPEND _tgammaf_flags_seen " ${CMAKE_SHARED_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
string(REGEX MATCHALL "(^| )-O[0-9a-z]*" _tgammaf_levels "${_tgammaf_flags_seen}")
set(TGAMMAF_LINK_OPTIMIZATION_LEVEL "")
if(_tgammaf_levels)
  list(GET _tgammaf_levels -1 _tgammaf_last_level)
  string(STRIP "${_tgammaf_last_level}" TGAMMAF_LINK_OPTIMIZATION_LEVEL)
  if(TGAMMAF_LINK_OPTIMIZATION_LEVEL STREQUAL "-Ofast")
    set(TGAMMAF_LINK_OPTIMIZATION_LEVEL -O3)
  endif()
endif()

foreach(lang C CXX)
  string(APPEND CMAKE_${lang}_STANDARD_LIBRARIES
    " -fno-fast-math -fno-unsafe-math-optimizations ${TGAMMAF_LINK_OPTIMIZATION_LEVEL}")
endforeach()

# The shared object as built is checked too: a build that still carries the start-up code
# (a -Ofast hidden somewhere no flag variable shows) fails here instead of shipping.
function(tgammaf_refuse_fast_math_startup target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJECT=$<TARGET_FILE:${target}>
            -P ${PROJECT_SOURCE_DIR}/cmake/tgammaf_refuse_fast_math_startup.cmake
    VERBATIM)
endfunction()
