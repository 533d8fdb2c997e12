# SPDX-License-Identifier: MIT
# tgammaf::tgammaf_static: the archive, linked whole, so that its tgammaf is the one the
# linking object uses wherever the archive stands on the link line.
#
# The archive's tgammaf is hidden. A definition in an object file that the link includes
# wins over one in a shared library (libm's), so the caller's references bind to it at
# link time, and being hidden it is neither exported again nor open to interposition. An
# archive member is only taken when the symbol is still undefined where the archive
# comes, which after -lm it is not: hence WHOLE_ARCHIVE. As a package the target has the
# same name; the archive itself is tgammaf::tgammaf_archive.
# GCC gives a function it knows as a built-in default visibility whatever -fvisibility
# says; without the built-in the hidden preset applies.
target_compile_options(tgammaf_static PRIVATE -fno-builtin-tgammaf)
set_target_properties(tgammaf_static PROPERTIES EXPORT_NAME tgammaf_archive)
add_library(tgammaf_static_whole_archive INTERFACE)
target_link_libraries(tgammaf_static_whole_archive INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,tgammaf::tgammaf_archive>")
set_target_properties(tgammaf_static_whole_archive PROPERTIES EXPORT_NAME tgammaf_static)
add_library(tgammaf::tgammaf_static ALIAS tgammaf_static_whole_archive)
add_library(tgammaf::tgammaf_archive ALIAS tgammaf_static)
if(NOT DEFINED TGAMMAF_INSTALL OR TGAMMAF_INSTALL)
  install(TARGETS tgammaf_static_whole_archive EXPORT tgammafTargets)
endif()
