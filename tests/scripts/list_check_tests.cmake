# SPDX-License-Identifier: MIT
# The ten published lists of inputs not correctly rounded against the published full runs,
# and the faults that the list check must refuse; the differing results are decided by
# the verifier's rigorous enclosures, so the test needs arb.
if(TGAMMAF_WITH_ARB AND TARGET tgammaf_verify)
  tgammaf_add_test(tgammaf_list_check ${CMAKE_CURRENT_LIST_DIR}/list_check_test.sh
    ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/list-check $<TARGET_FILE:tgammaf_verify>
    $<TARGET_FILE:tgammaf_fixture_wrong_in_one_slice>)
  set_tests_properties(tgammaf_list_check PROPERTIES TIMEOUT 300)
endif()

# The list check under another locale's collation: 77 where the locales package is missing.
if(TGAMMAF_WITH_ARB AND TARGET tgammaf_verify)
  tgammaf_add_test(tgammaf_list_check_under_another_locale ${CMAKE_CURRENT_LIST_DIR}/list_check_locale_test.sh
    ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/list-check-locale $<TARGET_FILE:tgammaf_verify>)
  set_tests_properties(tgammaf_list_check_under_another_locale PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
