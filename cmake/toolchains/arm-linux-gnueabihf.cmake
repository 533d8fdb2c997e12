# SPDX-License-Identifier: MIT
# 32-bit Arm, hard-float EABI (VFPv3-D16); run under qemu-arm.
set(tgammaf_cross_triplet arm-linux-gnueabihf)
set(tgammaf_cross_processor arm)
set(tgammaf_cross_emulator qemu-arm  -L /usr/arm-linux-gnueabihf)
set(tgammaf_cross_sets_environment_through_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
