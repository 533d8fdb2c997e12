# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# A digest does not depend on the thread count, and slices on block boundaries,
# concatenated, give the digest of the whole range: --compare finds them equal.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(digest name threads from to)
  execute_process(COMMAND ${EMULATOR} ${VERIFIER} --from ${from} --to ${to} --no-accuracy --threads ${threads}
                          --digest ${WORK}/${name}
                  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status TIMEOUT 240)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "digest of ${from}..${to} on ${threads} thread(s): exit ${status}")
  endif()
endfunction()
# 0x7f7e0000..0x7f82ffff: the largest finite values, the infinity and the first NaNs.
digest(whole 3 7f7e0000 7f82ffff)
digest(slice-1 1 7f7e0000 7f7fffff)
digest(slice-2 2 7f800000 7f82ffff)
file(READ ${WORK}/slice-1 first)
file(READ ${WORK}/slice-2 second)
file(WRITE ${WORK}/slices "${first}${second}")
execute_process(COMMAND ${EMULATOR} ${VERIFIER} --compare ${WORK}/whole ${WORK}/slices
                OUTPUT_VARIABLE out RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0 OR NOT out MATCHES "20 and 20 block digest\\(s\\), 1310720 input-directions in common blocks.*verdict: the digests agree")
  message(FATAL_ERROR "the slices' digest differs from the whole's (exit ${status}):\n${out}")
endif()
message(STATUS "${out}")
