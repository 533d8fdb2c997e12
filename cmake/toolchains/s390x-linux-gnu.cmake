# SPDX-License-Identifier: MIT
# IBM Z (s390x), 64-bit big-endian, IEEE binary floating point; run under qemu-s390x.
set(tgammaf_cross_triplet s390x-linux-gnu)
set(tgammaf_cross_processor s390x)
set(tgammaf_cross_emulator qemu-s390x  -L /usr/s390x-linux-gnu)
set(tgammaf_cross_sets_environment_through_qemu ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
