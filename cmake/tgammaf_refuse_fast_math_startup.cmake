# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Fails when OBJECT carries the compilers' fast-math start-up code (crtfastmath.o, whose
# constructor is the local function set_fast_math; on 32-bit Arm __arm_set_fast_math).
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
if(NOT NM OR NOT OBJECT)
  message(FATAL_ERROR "NM and OBJECT must be set")
endif()
execute_process(COMMAND ${NM} ${OBJECT} OUTPUT_VARIABLE symbols ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} ${OBJECT} failed (${status}): ${err}")
endif()
if(symbols MATCHES "[ \t](__arm_)?set_fast_math(\n|$)")
  # The finding goes out as one line, as written: message(FATAL_ERROR) rewraps its text at
  # places that move with the length of the path in it.
  message(NOTICE "${OBJECT} carries the fast-math start-up code (set_fast_math from crtfastmath.o): "
                 "it would set flush-to-zero for every process that loads it")
  message(FATAL_ERROR "refused: the object carries the fast-math start-up code")
endif()
