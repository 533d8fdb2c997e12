# SPDX-License-Identifier: MIT
# Compiler warnings for this project's own targets (library, tools, tests, benchmarks),
# and, where asked, warnings as errors. The presets ask; a packager's plain build and a
# parent project's add_subdirectory or FetchContent do not, so a newer compiler's new
# warning cannot break their build. Third-party code (a GoogleTest built from source) is
# left alone; its headers, MPFR's and arb's are included as system headers.
option(TGAMMAF_WARNINGS "Compile this project's own targets with -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion" ${PROJECT_IS_TOP_LEVEL})
option(TGAMMAF_WARNINGS_AS_ERRORS "Make those warnings errors (the presets turn this on)" OFF)
if(TGAMMAF_WARNINGS_AS_ERRORS AND NOT TGAMMAF_WARNINGS)
  message(FATAL_ERROR "TGAMMAF_WARNINGS_AS_ERRORS needs TGAMMAF_WARNINGS")
endif()

set(TGAMMAF_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)

# tgammaf_apply_warnings(): called once every target exists. Walks this project's
# directories, not those added from outside its source tree.
function(tgammaf_apply_warnings)
  if(NOT TGAMMAF_WARNINGS OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  set(directories ${PROJECT_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${subdirectory} NORMALIZE inside)
      if(inside)
        list(APPEND directories ${subdirectory})
      endif()
    endforeach()
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        target_compile_options(${target} PRIVATE ${TGAMMAF_WARNING_FLAGS})
        if(TGAMMAF_WARNINGS_AS_ERRORS)
          # CMake's own switch: `cmake --compile-no-warning-as-error` still overrides it.
          set_property(TARGET ${target} PROPERTY COMPILE_WARNING_AS_ERROR ON)
        endif()
      endif()
    endforeach()
  endwhile()
endfunction()
