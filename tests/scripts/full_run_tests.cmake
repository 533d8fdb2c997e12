# SPDX-License-Identifier: MIT
# scripts/full-run.sh: here without Slurm, and on a one-node Slurm cluster started for the
# test; each with a tgammaf wrong at one input and one whose process is killed at one.
foreach(fault wrong killed)
  add_library(tgammaf_fixture_${fault}_in_one_slice SHARED ${CMAKE_CURRENT_LIST_DIR}/fixtures/s_tgammaf_${fault}_in_one_slice.cpp)
  target_link_libraries(tgammaf_fixture_${fault}_in_one_slice PRIVATE m)
endforeach()
set(full_run_fixtures $<TARGET_FILE:tgammaf_fixture_wrong_in_one_slice> $<TARGET_FILE:tgammaf_fixture_killed_in_one_slice>)

tgammaf_add_test(tgammaf_full_run_here ${CMAKE_CURRENT_LIST_DIR}/full_run_test.sh
  ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/full-run-here ${full_run_fixtures})
# Its first campaign builds the verifier; the later ones meet at its build lock, held by
# the test until all three wait there, so no step races a build against a time limit.
set_tests_properties(tgammaf_full_run_here PROPERTIES TIMEOUT 600)

# 77: not root, so munged cannot run as the munge user nor slurmd as root.
tgammaf_add_test(tgammaf_full_run_on_slurm ${CMAKE_CURRENT_LIST_DIR}/full_run_on_slurm_test.sh
  ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/full-run-slurm ${full_run_fixtures})
set_tests_properties(tgammaf_full_run_on_slurm PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)

# A host sweep over fewer than 2^32 inputs per direction fails the check CI runs on it.
tgammaf_add_test(tgammaf_host_sweep_check_refuses_a_short_sweep ${CMAKE_COMMAND}
  -DSCRIPT=${PROJECT_SOURCE_DIR}/scripts/check-host-sweep.sh
  -DARGS=${PROJECT_SOURCE_DIR}/tests/scripts/fixtures/short-sweep.digest -DSTATUS=1
  "-DSTDERR=short-sweep.digest: 131072 inputs in 2 block\\(s\\) rounding nearest, not 4294967296 \\(2\\^32\\) in 65536.*the sweep did not cover every input" -P ${CMAKE_CURRENT_LIST_DIR}/run_script.cmake)

# One whose every block has a line, each of fewer inputs than the block holds: a stride.
tgammaf_add_test(tgammaf_host_sweep_check_refuses_a_strided_sweep ${CMAKE_COMMAND}
  -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/host-sweep-strided
  -P ${CMAKE_CURRENT_LIST_DIR}/host_sweep_strided_check.cmake)