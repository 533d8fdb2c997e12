# SPDX-License-Identifier: MIT
# 64-bit little-endian PowerPC (ELFv2, POWER8 and later); run under qemu-ppc64le.
set(tgammaf_cross_triplet powerpc64le-linux-gnu)
set(tgammaf_cross_processor powerpc64le)
set(tgammaf_cross_emulator qemu-ppc64le  -L /usr/powerpc64le-linux-gnu)
set(tgammaf_cross_sets_environment_through_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
