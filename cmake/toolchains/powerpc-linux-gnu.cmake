# SPDX-License-Identifier: MIT
# 32-bit big-endian PowerPC with hardware floating point, Debian's cross toolchain;
# binaries run under qemu-ppc with the target's glibc.
set(tgammaf_cross_triplet powerpc-linux-gnu)
set(tgammaf_cross_processor powerpc)
set(tgammaf_cross_emulator qemu-ppc -L /usr/powerpc-linux-gnu)
set(tgammaf_cross_sets_environment_through_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
