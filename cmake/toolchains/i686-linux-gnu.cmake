# SPDX-License-Identifier: MIT
# 32-bit x86 with x87 floating point (Debian's i386 baseline, no SSE2 assumed); target
# programs run natively through the cross sysroot's own loader, so no emulator is
# involved and the process environment reaches them unchanged.
set(tgammaf_cross_triplet i686-linux-gnu)
set(tgammaf_cross_processor i686)
set(tgammaf_cross_emulator /usr/i686-linux-gnu/lib/ld-linux.so.2 --library-path /usr/i686-linux-gnu/lib)
set(tgammaf_cross_sets_environment_through_qemu OFF)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
