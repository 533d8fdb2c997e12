# 32-bit big-endian PowerPC with hardware floating point, Debian's cross toolchain;
# binaries run under qemu-ppc with the target's glibc.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR powerpc)

set(CMAKE_C_COMPILER powerpc-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER powerpc-linux-gnu-g++)
set(TGAMMAF_TARGET_SYSROOT /usr/powerpc-linux-gnu CACHE PATH "The target's libraries")

set(CMAKE_FIND_ROOT_PATH ${TGAMMAF_TARGET_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-ppc -L ${TGAMMAF_TARGET_SYSROOT})
