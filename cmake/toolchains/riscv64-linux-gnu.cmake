# SPDX-License-Identifier: MIT
# 64-bit RISC-V (RV64GC, LP64D); run under qemu-riscv64.
set(tgammaf_cross_triplet riscv64-linux-gnu)
set(tgammaf_cross_processor riscv64)
set(tgammaf_cross_emulator qemu-riscv64  -L /usr/riscv64-linux-gnu)
set(tgammaf_cross_sets_environment_through_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
