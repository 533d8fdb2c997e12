# Debian packages from the install components (cpack -G DEB, or the deb preset):
#   libtgammaf<soversion>  the shared object and its soname link      (component runtime)
#   libtgammaf-dev         link, archive, CMake package, .pc, man page (component development)
#   tgammaf-tools          the evaluator and the verifier             (component tools)
# Dependencies on system libraries come from dpkg-shlibdeps; those between the three
# packages from the components' own dependencies, at this exact version.
set(runtime_package libtgammaf${PROJECT_VERSION_MAJOR})

set(CPACK_PACKAGE_NAME tgammaf)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's summary is the first line of its own description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_CONTACT "tgammaf developers")
set(CPACK_STRIP_FILES ON)

set(CPACK_COMPONENTS_ALL runtime development)
if(TGAMMAF_BUILD_TOOLS)
  list(APPEND CPACK_COMPONENTS_ALL tools)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The tools need the runtime package's shared object, which is not installed on the
# building machine: dpkg-shlibdeps, run in the tools' staging tree, finds it in the
# runtime component's tree beside it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "../runtime${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${runtime_package})
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
  "Single-precision Gamma function tgammaf, shared library
tgammaf(x) widens x to double precision, calls the platform's double-precision
tgamma once and rounds its result once to single precision in the caller's
rounding direction. The shared object exports that one symbol.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtgammaf-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "Single-precision Gamma function tgammaf, development files
The link to the shared object, the static archive, the CMake package
(find_package(tgammaf)), the pkg-config file and the manual page tgammaf(3).
The declaration is the one in <math.h>; link with -ltgammaf before -lm.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME tgammaf-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION math)
set(CPACK_COMPONENT_TOOLS_DEPENDS runtime)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
  "Single-precision Gamma function tgammaf, evaluator and verifier
tgammaf evaluates the library's tgammaf for numbers or bit patterns in any
rounding direction, with the raised flags; tgammaf-verify checks every binary32
input in every rounding direction against an independent rounding of tgamma.")

include(CPack)
