# SPDX-License-Identifier: MIT
# A binary tarball for systems without Debian's packages (cpack -G TGZ, or the tarball
# preset): the install components as they are, relocatable, since the programs find the
# library through a run path relative to $ORIGIN and the pkg-config and CMake files find
# their prefix from their own place. Debian's packages come from debian/ instead.
set(CPACK_PACKAGE_NAME tgammaf)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the tgammaf developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR TGZ)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime development)
if(TGAMMAF_BUILD_TOOLS)
  list(APPEND CPACK_COMPONENTS_ALL tools)
endif()
# One tarball of all the components, unpacked into a prefix of the user's choice.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
include(CPack)
