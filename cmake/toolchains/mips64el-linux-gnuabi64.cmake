# SPDX-License-Identifier: MIT
# 64-bit little-endian MIPS, n64 ABI, legacy NaN encoding; run under qemu-mips64el.
# The default CPU model of qemu-mips64el ignores fesetround: MIPS64R2-generic honours it.
set(tgammaf_cross_triplet mips64el-linux-gnuabi64)
set(tgammaf_cross_processor mips64el)
set(tgammaf_cross_emulator qemu-mips64el -cpu MIPS64R2-generic -L /usr/mips64el-linux-gnuabi64)
set(tgammaf_cross_sets_environment_through_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
