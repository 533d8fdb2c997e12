# scripts/flag-matrix.sh refuses bad usage with a message and exit status 2, and fails a
# set, with a message, when the proof cannot show the set's own tgammaf was checked.
function(tgammaf_flag_matrix_test name)
  cmake_parse_arguments(T "" "STATUS;STDERR" "ARGS" ${ARGN})
  string(REPLACE ";" "\\;" args "${T_ARGS}")
  tgammaf_add_test(tgammaf_flag_matrix_${name} ${CMAKE_COMMAND}
    -DSCRIPT=${PROJECT_SOURCE_DIR}/scripts/flag-matrix.sh "-DARGS=${args}" -DSTATUS=${T_STATUS}
    "-DSTDERR=${T_STDERR}" -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_script.cmake)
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
