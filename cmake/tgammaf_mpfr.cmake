# SPDX-License-Identifier: MIT
# MPFR for the accuracy checks, as the imported target tgammaf::mpfr, found through its
# pkg-config file. TGAMMAF_WITH_MPFR asked for it, so not finding it is an error.
find_package(PkgConfig)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(TGAMMAF_MPFR IMPORTED_TARGET mpfr)
endif()
if(NOT TARGET PkgConfig::TGAMMAF_MPFR)
  message(FATAL_ERROR
    "TGAMMAF_WITH_MPFR is ON but MPFR was not found (pkg-config module 'mpfr'). "
    "Install it (Debian: apt-get install pkgconf libmpfr-dev), or configure with "
    "-DTGAMMAF_WITH_MPFR=OFF to build without the accuracy checks.")
endif()
add_library(tgammaf::mpfr ALIAS PkgConfig::TGAMMAF_MPFR)
