# SPDX-License-Identifier: MIT
# A Debian cross toolchain: g++-<triplet>, the target's libraries in /usr/<triplet>, and
# target programs run through an emulator (or the target's own loader). Each target's
# toolchain file sets the four variables below and includes this one:
#   tgammaf_cross_triplet    GNU triplet of the compilers and the sysroot
#   tgammaf_cross_processor  CMAKE_SYSTEM_PROCESSOR (see cmake/tgammaf_processor.cmake)
#   tgammaf_cross_emulator   command that runs a target program, as a list
#   tgammaf_cross_sets_environment_through_qemu  whether the environment of the target
#                            program is given through QEMU_SET_ENV
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${tgammaf_cross_processor})

set(CMAKE_C_COMPILER ${tgammaf_cross_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${tgammaf_cross_triplet}-g++)
set(TGAMMAF_TARGET_SYSROOT /usr/${tgammaf_cross_triplet} CACHE PATH "The target's libraries")

set(CMAKE_FIND_ROOT_PATH ${TGAMMAF_TARGET_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${tgammaf_cross_emulator})
# How a test hands an environment variable (LD_PRELOAD) to the target program.
if(tgammaf_cross_sets_environment_through_qemu)
  set(TGAMMAF_TARGET_ENVIRONMENT_PREFIX "QEMU_SET_ENV=")
else()
  set(TGAMMAF_TARGET_ENVIRONMENT_PREFIX "")
endif()
