# SPDX-License-Identifier: MIT
# scripts/flag-matrix.sh refuses bad usage with a message and exit status 2, and fails a
# set, with a message, when the proof cannot show the set's own tgammaf was checked.
function(tgammaf_flag_matrix_test name)
  cmake_parse_arguments(T "" "STATUS;STDERR;PATH_PREFIX" "ARGS" ${ARGN})
  string(REPLACE ";" "\\;" args "${T_ARGS}")
  tgammaf_add_test(tgammaf_flag_matrix_${name} ${CMAKE_COMMAND}
    -DSCRIPT=${PROJECT_SOURCE_DIR}/scripts/flag-matrix.sh "-DARGS=${args}" -DSTATUS=${T_STATUS}
    "-DSTDERR=${T_STDERR}" "-DPATH_PREFIX=${T_PATH_PREFIX}" -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_script.cmake)
endfunction()

tgammaf_flag_matrix_test(refuses_unknown_option ARGS --sideways STATUS 2
  STDERR "unknown option '--sideways'")
tgammaf_flag_matrix_test(refuses_zero_stride ARGS --stride 0 STATUS 2
  STDERR "--stride needs a positive number, not '0'")
tgammaf_flag_matrix_test(refuses_unknown_set ARGS --only nosuch STATUS 2
  STDERR "no flag set named 'nosuch'")
tgammaf_flag_matrix_test(refuses_missing_verifier ARGS --verifier ${CMAKE_CURRENT_BINARY_DIR}/no-such-verifier
  STATUS 2 STDERR "no verifier at [^\n]*no-such-verifier")
# A "verifier" that proves nothing and exits 0: the set fails, the run exits 1.
tgammaf_flag_matrix_test(fails_an_unproven_set
  ARGS --only debug --verifier /bin/true --build-root ${CMAKE_CURRENT_BINARY_DIR}/flag-matrix
  STATUS 1 STDERR "the verifier did not prove the tgammaf of [^\n]*flags-debug/lib/libtgammaf.so.1")
# A set whose own checks fail (a second global function in the archive), proven by the
# real verifier otherwise: the ctest failure alone must fail the set and the run.
if(TARGET tgammaf_verify)
  tgammaf_flag_matrix_test(fails_a_set_whose_checks_fail
    ARGS --set "second-global|${CMAKE_C_COMPILER}|${CMAKE_CXX_COMPILER}|-O2 -include ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fixtures/second_global_function.h|"
         --verifier $<TARGET_FILE:tgammaf_verify> --stride 65521 --build-root ${CMAKE_CURRENT_BINARY_DIR}/flag-matrix
    STATUS 1 STDERR "static archive defines 'tgammaf.tgammaf_flag_set_fixture_second_function'[ \n]+globally")
endif()
tgammaf_flag_matrix_test(refuses_a_malformed_set ARGS --set "two|fields" STATUS 2
  STDERR "--set needs NAME.CC.CXX.CFLAGS.LDFLAGS, not 'two.fields'")
# dpkg-buildflags failing inside a command substitution fails the run, before any build.
tgammaf_flag_matrix_test(fails_when_dpkg_buildflags_fails ARGS --only debian STATUS 3
  PATH_PREFIX ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fixtures/failing-dpkg-buildflags
  STDERR "dpkg-buildflags: the fixture fails")
# A set whose build lists other than its two checks, one short or twenty (where "2" is
# only the count's first digit): the set fails before any check runs, naming the count.
foreach(listed 1 20)
  tgammaf_flag_matrix_test(fails_a_set_with_${listed}_checks_listed
    ARGS --only debug --verifier /bin/true --build-root ${CMAKE_CURRENT_BINARY_DIR}/flag-matrix-listed-${listed}
    PATH_PREFIX ${CMAKE_CURRENT_SOURCE_DIR}/scripts/fixtures/ctest-lists-${listed}
    STATUS 1 STDERR "flag-matrix: debug: expected 2 checks matching")
endforeach()
