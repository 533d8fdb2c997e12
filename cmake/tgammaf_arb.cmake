# SPDX-License-Identifier: MIT
# arb (FLINT's ball arithmetic) for the verifier's rigorous check: an explicit option,
# on by default where MPFR is. When it is on, configuring fails unless arb is found.
# The check's second opinion is MPFR, so the default follows TGAMMAF_WITH_MPFR (on for
# host builds, off for cross builds).
set(tgammaf_arb_default ${TGAMMAF_WITH_MPFR})
option(TGAMMAF_WITH_ARB "Build the verifier's rigorous check with arb (libflint-arb-dev)" ${tgammaf_arb_default})

if(TGAMMAF_WITH_ARB)
  find_path(TGAMMAF_ARB_INCLUDE_DIR arb_hypgeom.h)
  find_library(TGAMMAF_ARB_LIBRARY NAMES flint-arb arb)
  find_library(TGAMMAF_FLINT_LIBRARY flint)
  if(NOT TGAMMAF_ARB_INCLUDE_DIR OR NOT TGAMMAF_ARB_LIBRARY OR NOT TGAMMAF_FLINT_LIBRARY)
    message(FATAL_ERROR "TGAMMAF_WITH_ARB is on but arb is not found (header arb_hypgeom.h, "
                        "libraries flint-arb and flint): install libflint-arb-dev, or configure "
                        "with -DTGAMMAF_WITH_ARB=OFF")
  endif()
  if(NOT TGAMMAF_WITH_MPFR)
    message(FATAL_ERROR "TGAMMAF_WITH_ARB needs MPFR, the rigorous check's second opinion: "
                        "configure with -DTGAMMAF_WITH_MPFR=ON, or with -DTGAMMAF_WITH_ARB=OFF")
  endif()
  add_library(tgammaf_arb UNKNOWN IMPORTED)
  set_target_properties(tgammaf_arb PROPERTIES
    IMPORTED_LOCATION ${TGAMMAF_ARB_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${TGAMMAF_ARB_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${TGAMMAF_FLINT_LIBRARY};tgammaf::mpfr")
  message(STATUS "arb: ${TGAMMAF_ARB_LIBRARY}")
endif()
