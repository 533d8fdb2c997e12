cmake_minimum_required(VERSION 3.25)
# Installs the build tree into a fresh prefix, then builds and runs two consumers against
# it: a C program linked through pkg-config and a CMake project using find_package.
include(${CMAKE_CURRENT_LIST_DIR}/../script_helpers.cmake)
tgammaf_require(BUILD_DIR WORK_DIR SOURCE_DIR C_COMPILER)

function(run)
  tgammaf_run(out ${ARGN})
  message(STATUS "${out}")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(installed lib/libtgammaf.a lib/pkgconfig/tgammaf.pc lib/cmake/tgammaf/tgammafConfig.cmake
                  share/man/man3/tgammaf.3)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
set(run_mode "")
if(BINDING_ONLY)
  set(run_mode --binding-only)
endif()

# pkg-config: the documented link line, with only the install tree on the search path.
set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
execute_process(COMMAND pkg-config --cflags --libs tgammaf OUTPUT_VARIABLE flags
  RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config does not find tgammaf")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${C_COMPILER} ${SOURCE_DIR}/consumer.c -o ${WORK_DIR}/consumer_pkgconfig ${flags} -ldl
    -Wl,-rpath,${prefix}/lib)
run(${EMULATOR} ${WORK_DIR}/consumer_pkgconfig libtgammaf.so ${run_mode})

# find_package, shared and static.
set(toolchain_arg "")
if(TOOLCHAIN_FILE)
  # A cross toolchain confines package searches to the target's root: name the package.
  set(toolchain_arg -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE} -Dtgammaf_DIR=${prefix}/lib/cmake/tgammaf)
endif()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/find-package -B ${WORK_DIR}/find-package
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_C_COMPILER=${C_COMPILER} ${toolchain_arg})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/find-package)
run(${EMULATOR} ${WORK_DIR}/find-package/consumer_shared libtgammaf.so ${run_mode})
run(${EMULATOR} ${WORK_DIR}/find-package/consumer_static consumer_static ${run_mode})
