# SPDX-License-Identifier: MIT
# 64-bit Arm (AArch64), little-endian; run under qemu-aarch64.
set(tgammaf_cross_triplet aarch64-linux-gnu)
set(tgammaf_cross_processor aarch64)
set(tgammaf_cross_emulator qemu-aarch64  -L /usr/aarch64-linux-gnu)
set(tgammaf_cross_sets_environment_through_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
