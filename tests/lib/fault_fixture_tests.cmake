# SPDX-License-Identifier: MIT
# Fixtures with the faults that the shared-object check, the build, the harness and the
# threads test are there to catch; each test asserts the fault is reported.
# The check refuses an archive with a second global function and a shared object carrying
# the fast-math start-up code (linked in by name, as a -ffast-math link line would).
add_library(tgammaf_fixture_two_globals STATIC ${PROJECT_SOURCE_DIR}/lib/libm/src/s_tgammaf.cpp ${PROJECT_SOURCE_DIR}/tests/lib/fixtures/second_global_function.c)
set_target_properties(tgammaf_fixture_two_globals PROPERTIES POSITION_INDEPENDENT_CODE ON)
tgammaf_add_test(tgammaf_shared_object_check_refuses_a_second_global
  ${CMAKE_COMMAND}
  -DREADELF=${CMAKE_READELF} -DNM=${CMAKE_NM}
  -DSHARED=$<TARGET_FILE:tgammaf_shared> -DSTATIC=$<TARGET_FILE:tgammaf_fixture_two_globals>
  -P ${PROJECT_SOURCE_DIR}/tests/lib/check_shared_object.cmake)
set_tests_properties(tgammaf_shared_object_check_refuses_a_second_global PROPERTIES
  PASS_REGULAR_EXPRESSION "static archive defines 'tgammaf;tgammaf_fixture_second_function' globally, not just tgammaf")
if(IS_ABSOLUTE "${TGAMMAF_FAST_MATH_STARTUP}")
  add_library(tgammaf_fixture_fast_math_startup SHARED ${PROJECT_SOURCE_DIR}/lib/libm/src/s_tgammaf.cpp)
  target_link_libraries(tgammaf_fixture_fast_math_startup PRIVATE ${TGAMMAF_FAST_MATH_STARTUP} m)
  target_link_options(tgammaf_fixture_fast_math_startup PRIVATE -Wl,--version-script=${TGAMMAF_VERSION_SCRIPT})
  tgammaf_add_test(tgammaf_shared_object_check_refuses_fast_math_startup
    ${CMAKE_COMMAND}
    -DREADELF=${CMAKE_READELF} -DNM=${CMAKE_NM}
    -DSHARED=$<TARGET_FILE:tgammaf_fixture_fast_math_startup> -DSTATIC=$<TARGET_FILE:tgammaf_static>
    -P ${PROJECT_SOURCE_DIR}/tests/lib/check_shared_object.cmake)
  set_tests_properties(tgammaf_shared_object_check_refuses_fast_math_startup PROPERTIES
    PASS_REGULAR_EXPRESSION "carries the fast-math start-up code \\(set_fast_math\\)")
  # The harness refuses to run tests in a changed environment: the fixture, preloaded,
  # sets flush-to-zero before main.
  tgammaf_add_test(tgammaf_harness_refuses_a_changed_environment tgammaf_binary32_rounding_test)
  set_tests_properties(tgammaf_harness_refuses_a_changed_environment PROPERTIES
    ENVIRONMENT "LD_PRELOAD=$<TARGET_FILE:tgammaf_fixture_fast_math_startup>"
    PASS_REGULAR_EXPRESSION "is 0x[0-9a-f]+ at the start of main, not the C runtime's default 0x[0-9a-f]+: something in this program changed the floating-point environment"
    FAIL_REGULAR_EXPRESSION "PASSED|FAILED")
  # The build's own refusal, run on the same fixture.
  tgammaf_add_test(tgammaf_build_refuses_fast_math_startup
    ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJECT=$<TARGET_FILE:tgammaf_fixture_fast_math_startup>
    -P ${PROJECT_SOURCE_DIR}/cmake/tgammaf_refuse_fast_math_startup.cmake)
  set_tests_properties(tgammaf_build_refuses_fast_math_startup PROPERTIES
    PASS_REGULAR_EXPRESSION "carries the fast-math start-up code \\(set_fast_math from crtfastmath.o\\)")
  # ... and says so in the same line wherever the object lies, short path or long (about
  # 4 s; the message is CMake's, the same for every target, so the host's builds run it).
  if(NOT CMAKE_CROSSCOMPILING)
    tgammaf_add_test(tgammaf_build_refusal_is_one_line_at_any_path_length
      ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOBJECT=$<TARGET_FILE:tgammaf_fixture_fast_math_startup>
      -DSCRIPT=${PROJECT_SOURCE_DIR}/cmake/tgammaf_refuse_fast_math_startup.cmake
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/fast-math-refusal-paths
      -P ${PROJECT_SOURCE_DIR}/tests/lib/check_fast_math_refusal_paths.cmake)
  endif()
endif()

# Built with ThreadSanitizer, the threads test reports a tgammaf with a static scratch
# variable, preloaded in front of ours, every time.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=thread")
  add_library(tgammaf_fixture_static_scratch SHARED ${PROJECT_SOURCE_DIR}/tests/lib/fixtures/static_scratch_tgammaf.cpp)
  target_link_libraries(tgammaf_fixture_static_scratch PRIVATE m)
  tgammaf_add_test(tgammaf_threads_test_catches_a_static_scratch_variable
    tgammaf_values_test --gtest_filter=Threads.*)
  set_tests_properties(tgammaf_threads_test_catches_a_static_scratch_variable PROPERTIES
    ENVIRONMENT "LD_PRELOAD=$<TARGET_FILE:tgammaf_fixture_static_scratch>"
    PASS_REGULAR_EXPRESSION "WARNING: ThreadSanitizer: data race")
endif()
