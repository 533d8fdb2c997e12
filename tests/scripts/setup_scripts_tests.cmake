# SPDX-License-Identifier: MIT
# The scripts that set a machine up: scripts/pristine-root.sh's refusals (none reaches
# mmdebstrap) and its cleanup on real roots, scripts/install-packages.sh's table of
# stages, whose every stage and every @stage it takes in must resolve, every script's
# --help, and scripts/mutation.sh.
tgammaf_add_test(tgammaf_pristine_root_refusals ${CMAKE_CURRENT_LIST_DIR}/pristine_root_test.sh
  ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/pristine-root)
set_tests_properties(tgammaf_pristine_root_refusals PROPERTIES TIMEOUT 120)
# Two real roots, about 20 s each with the apt sources' packages: the default preset's
# suite alone makes them (the other host suites build the same scripts); where no root
# can be made (not root, no mmdebstrap, as in the package build) it skips, saying why.
if(PROJECT_BINARY_DIR STREQUAL "${PROJECT_SOURCE_DIR}/build/default")
  tgammaf_add_test(tgammaf_pristine_root_leaves_nothing_behind ${CMAKE_CURRENT_LIST_DIR}/pristine_root_cleanup_test.sh
    ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/pristine-root-cleanup)
  set_tests_properties(tgammaf_pristine_root_leaves_nothing_behind PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
endif()

tgammaf_add_test(tgammaf_scripts_answer_help_before_anything ${CMAKE_CURRENT_LIST_DIR}/help_test.sh
  ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/scripts-help)
set_tests_properties(tgammaf_scripts_answer_help_before_anything PROPERTIES TIMEOUT 120)

tgammaf_add_test(tgammaf_install_packages_with_a_dpkg_of_its_own ${CMAKE_CURRENT_LIST_DIR}/install_packages_test.sh
  ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/install-packages)
set_tests_properties(tgammaf_install_packages_with_a_dpkg_of_its_own PROPERTIES TIMEOUT 60)

# Where nothing may be installed (every test runs so), what is missing is refused.
tgammaf_add_test(tgammaf_install_nothing_refuses_what_is_missing ${CMAKE_CURRENT_LIST_DIR}/install_nothing_test.sh
  ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/install-nothing)
set_tests_properties(tgammaf_install_nothing_refuses_what_is_missing PROPERTIES TIMEOUT 60)

set(install_packages ${PROJECT_SOURCE_DIR}/scripts/install-packages.sh)
tgammaf_add_test(tgammaf_install_packages_resolves_every_stage ${CMAKE_COMMAND}
  -DTOOL=${install_packages} "-DARGS=--list ci evaluate full-run pristine-root mutation" -DSTATUS=0
  "-DSTDOUT=^build-essential\n.*help2man\n.*clang-tidy\n.*mmdebstrap\n" -DSTDERR=^$
  -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/run_tool.cmake)
foreach(case
    "unknown_stage|nosuch|'nosuch' is not a stage of [^\n]*stage-packages \\(stages: build "
    "stage_like_a_pattern|b.*|'b\\.\\*' is not a stage of"
    "source_without_control|--build-depends ${CMAKE_CURRENT_BINARY_DIR}|--build-depends: '[^']*' has no debian/control"
    "unknown_option|--all|unknown option '--all'")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 args)
  list(GET case 2 stderr)
  tgammaf_add_test(tgammaf_install_packages_refuses_${name} ${CMAKE_COMMAND}
    -DTOOL=${install_packages} "-DARGS=${args}" -DSTATUS=2 -DSTDOUT=^$ "-DSTDERR=${stderr}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/run_tool.cmake)
endforeach()

# scripts/mutation.sh on a small C project of its own: a killed mutant, a survivor, one that
# does not build, and each refusal by its row; its scratch copies go.
tgammaf_add_test(tgammaf_mutation_runner ${CMAKE_CURRENT_LIST_DIR}/mutation_test.sh
  ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/mutation-runner)
set_tests_properties(tgammaf_mutation_runner PROPERTIES TIMEOUT 120)
