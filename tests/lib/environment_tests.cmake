# SPDX-License-Identifier: MIT
# The environment checks: plain C programs, built at test time with the bare compiler,
# against the library as built; and against a fixture that carries the fast-math
# start-up code, which they must refuse.
set(environment_args
  -DC_COMPILER=${CMAKE_C_COMPILER}
  -DSOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}
  "-DEMULATOR=${TGAMMAF_EMULATOR_COMMAND}"
  -DCONTROL_REGISTER_SOURCE=${TGAMMAF_CONTROL_REGISTER_SOURCE})
if(TARGET tgammaf_target_support)
  list(APPEND environment_args "-DTARGET_SUPPORT_OBJECTS=$<JOIN:$<TARGET_OBJECTS:tgammaf_target_support>, >")
endif()
tgammaf_add_test(tgammaf_environment_left_alone ${CMAKE_COMMAND} ${environment_args}
  -DLIBRARY=$<TARGET_FILE:tgammaf_shared>
  -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/environment
  -P ${CMAKE_CURRENT_SOURCE_DIR}/lib/check_environment.cmake)

execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=crtfastmath.o
  OUTPUT_VARIABLE TGAMMAF_FAST_MATH_STARTUP OUTPUT_STRIP_TRAILING_WHITESPACE)
if(IS_ABSOLUTE "${TGAMMAF_FAST_MATH_STARTUP}")
  tgammaf_add_test(tgammaf_environment_check_refuses_fast_math_startup ${CMAKE_COMMAND} ${environment_args}
    -DFIXTURE=ON
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/environment-fixture
    -P ${CMAKE_CURRENT_SOURCE_DIR}/lib/check_environment.cmake)
  set(flushed_result "tgammaf\\(-34.5\\) = -0x0p\\+0 \\(0x80000000\\)")
  if(TGAMMAF_ARCH STREQUAL "i686")
    # The start-up code sets flush-to-zero in MXCSR, which x87 arithmetic never reads: the
    # register check sees the change, and the subnormal result survives it.
    set(flushed_result "")
  endif()
  set_tests_properties(tgammaf_environment_check_refuses_fast_math_startup PROPERTIES
    PASS_REGULAR_EXPRESSION "environment_after_dlopen: 1\nloading [^\n]*libtgammaf_fast_math_fixture.so changed the [^\n]*\n${flushed_result}.*environment_when_linked: 1\nthe [^\n]* at the start of main, not the C runtime's default")
endif()
