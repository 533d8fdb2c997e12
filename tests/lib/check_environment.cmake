# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Builds the two environment programs with the bare C compiler (no flags from the build,
# so none of its -ffast-math) and runs them against LIBRARY: one loads it with dlopen, one
# is linked against it. With FIXTURE=ON, LIBRARY is first built here from
# fast_math_startup_fixture.c linked with -ffast-math, and the checks must refuse it.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(C_COMPILER SOURCE_DIR WORK_DIR CONTROL_REGISTER_SOURCE)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
# The harness's register reader shares the tools' read of the register.
set(include_args -I${SOURCE_DIR}/support -I${SOURCE_DIR}/../tools/common)
# The target's own test support (the ISA 3.0 mffs forms under qemu-ppc), if it has any.
separate_arguments(support_objects UNIX_COMMAND "${TARGET_SUPPORT_OBJECTS}")

if(FIXTURE)
  execute_process(COMMAND ${C_COMPILER} -print-file-name=crtfastmath.o OUTPUT_VARIABLE startup
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${startup}")
    message(FATAL_ERROR "${C_COMPILER} has no fast-math start-up code: the fixture cannot be built")
  endif()
  # Compiled without -ffast-math (which would make the body call itself), linked with it.
  tgammaf_run(out ${C_COMPILER} -c -fPIC ${SOURCE_DIR}/lib/fast_math_startup_fixture.c -o ${WORK_DIR}/fixture.o)
  set(LIBRARY ${WORK_DIR}/libtgammaf_fast_math_fixture.so)
  tgammaf_run(out ${C_COMPILER} -shared -ffast-math ${WORK_DIR}/fixture.o -o ${LIBRARY} -lm)
endif()
tgammaf_require(LIBRARY)
get_filename_component(library_dir ${LIBRARY} DIRECTORY)

tgammaf_run(out ${C_COMPILER} ${include_args} ${SOURCE_DIR}/lib/environment_after_dlopen.c
  ${CONTROL_REGISTER_SOURCE} ${support_objects} -o ${WORK_DIR}/environment_after_dlopen -ldl -lm)
tgammaf_run(out ${C_COMPILER} ${include_args} ${SOURCE_DIR}/lib/environment_when_linked.c
  ${CONTROL_REGISTER_SOURCE} ${support_objects} -o ${WORK_DIR}/environment_when_linked
  ${LIBRARY} -Wl,-rpath,${library_dir} -lm)

set(failures "")
foreach(program_and_args "environment_after_dlopen;${LIBRARY}" "environment_when_linked")
  list(POP_FRONT program_and_args program)
  execute_process(COMMAND ${EMULATOR} ${WORK_DIR}/${program} ${program_and_args}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 60)
  message(STATUS "${program}: ${status}\n${out}${err}")
  if(NOT status EQUAL 0)
    string(APPEND failures "${program}: ${err}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "the environment checks failed:\n${failures}")
endif()
