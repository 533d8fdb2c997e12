# SPDX-License-Identifier: MIT
# 64-bit big-endian PowerPC (ELFv1); run under qemu-ppc64.
set(tgammaf_cross_triplet powerpc64-linux-gnu)
set(tgammaf_cross_processor powerpc64)
set(tgammaf_cross_emulator qemu-ppc64  -L /usr/powerpc64-linux-gnu)
set(tgammaf_cross_sets_environment_through_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
