cmake_minimum_required(VERSION 3.25)
# Every way tgammaf-verify can fail, each with its exit status and its message. VERIFIER is
# the verifier; FAULTY a build of it around a tgammaf that rounds to nearest only (so its
# results differ from the good one's), and NAN_FAULTY one around a tgammaf that returns a
# NaN argument unchanged (so its results differ in NaN payloads only). EMULATOR, when set,
# runs target programs. WORK is a scratch directory.
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(problems "")
string(ASCII 27 escape)

# run(<program> <stdout file or "-"> <args>...): sets status, out and err.
macro(run program stdout_file)
  if("${stdout_file}" STREQUAL "-")
    execute_process(COMMAND ${EMULATOR} ${program} ${ARGN}
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
  else()
    execute_process(COMMAND ${EMULATOR} ${program} ${ARGN}
      OUTPUT_FILE ${stdout_file} ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
    set(out "")
  endif()
endmacro()

macro(fixture program)
  run(${program} - ${ARGN} --threads 2)
  if(NOT status EQUAL 0 AND NOT status EQUAL 1)
    message(FATAL_ERROR "fixture '${ARGN}' failed (${status}):\n${out}\n${err}")
  endif()
endmacro()

# Fixtures: dumps and digests of the good build and the faulty ones.
set(one_input --from 3f800001 --to 3f800001 --directions zero --no-accuracy)
fixture(${VERIFIER} ${one_input} --dump ${WORK}/one.dump --digest ${WORK}/one.digest)
fixture(${FAULTY} ${one_input} --dump ${WORK}/one-changed.dump --digest ${WORK}/one-changed.digest)
set(two_blocks --from 3f800000 --to 3f81ffff --stride 61 --directions up --no-accuracy)
fixture(${VERIFIER} ${two_blocks} --dump ${WORK}/two.dump --digest ${WORK}/two.digest)
fixture(${VERIFIER} --from 3f800000 --to 3f80ffff --stride 61 --directions up --no-accuracy
        --dump ${WORK}/first-of-two.dump --digest ${WORK}/first-of-two.digest)
set(signalling_nans --from 7f800001 --to 7f8000ff --no-accuracy)
fixture(${VERIFIER} ${signalling_nans} --dump ${WORK}/nans.dump --digest ${WORK}/nans.digest)
if(NAN_FAULTY)  # not given where returning a float quiets a NaN anyway (x87)
  fixture(${NAN_FAULTY} ${signalling_nans} --dump ${WORK}/nans-unquieted.dump --digest ${WORK}/nans-unquieted.digest)
endif()
file(WRITE ${WORK}/bad.digest "# tgammaf-verify digest\nnearest zz 1 0 0\n")
file(WRITE ${WORK}/bad.list "nearest 0x3f800000\n")
file(WRITE ${WORK}/empty.list "# nothing listed\n")
file(WRITE ${WORK}/kept.list "# nothing listed\n")
file(CREATE_LINK one.digest ${WORK}/link-to-one.digest SYMBOLIC)

# name | status | stdout pattern (empty: none) | stderr message (empty: none) | arguments
# A first argument "STDOUT=path" sends standard output to that file instead.
set(cases
  "compare_one_changed_result|1|1 of 1 results differ in value.*verdict: the dumps DIFFER||--compare ${WORK}/one.dump ${WORK}/one-changed.dump"
  "compare_dumps_of_different_length|1|the dumps differ in length.*verdict: the dumps DIFFER||--compare ${WORK}/two.dump ${WORK}/first-of-two.dump"
  "compare_nan_payloads_only|1|0 of 1020 results differ in value, 1020 in their NaN payload only.*DIFFER||--compare ${WORK}/nans.dump ${WORK}/nans-unquieted.dump"
  "compare_same_dumps|0|0 of 1020 results differ.*verdict: the dumps agree||--compare ${WORK}/nans.dump ${WORK}/nans.dump"
  "compare_digests_one_changed_result|1|zero block 3f80: results differ in value.*verdict: the digests DIFFER||--compare ${WORK}/one.digest ${WORK}/one-changed.digest"
  "compare_digests_missing_block|1|up block 3f81: only in .*1 are in one file only.*DIFFER||--compare ${WORK}/two.digest ${WORK}/first-of-two.digest"
  "compare_digests_nan_payloads_only|1|results differ in NaN payloads only.*0 block\\(s\\) differ in value, 4 in NaN payloads only||--compare ${WORK}/nans.digest ${WORK}/nans-unquieted.digest"
  "compare_same_digests|0|verdict: the digests agree||--compare ${WORK}/two.digest ${WORK}/two.digest"
  "compare_dump_with_digest|2||is a digest file and .* is not|--compare ${WORK}/two.digest ${WORK}/two.dump"
  "compare_missing_file|2||cannot read ${WORK}/absent|--compare ${WORK}/absent ${WORK}/two.dump"
  "compare_malformed_digest|2||bad.digest:2: malformed digest line|--compare ${WORK}/bad.digest ${WORK}/two.digest"
  "compare_takes_no_sweep_option|2||--compare takes no other option|--compare ${WORK}/two.dump ${WORK}/two.dump --stride 3"
  "unopenable_dump|2||cannot open the dump ${WORK}/no/d.bin for writing|--dump ${WORK}/no/d.bin"
  "unopenable_digest|2||cannot open the digest ${WORK}/no/d.txt for writing|--digest ${WORK}/no/d.txt"
  "unwritable_dump|2|verdict: .*an output could not be written|cannot write the dump /dev/full|--from 3f800000 --to 3f8000ff --no-accuracy --dump /dev/full"
  "unwritable_digest|2|an output could not be written|cannot write the digest /dev/full|--from 3f800000 --to 3f8000ff --no-accuracy --digest /dev/full"
  "unwritable_standard_output|2||cannot write to standard output|STDOUT=/dev/full --from 3f800000 --to 3f8000ff --no-accuracy"
  "unwritable_standard_output_of_compare|2||cannot write to standard output|STDOUT=/dev/full --compare ${WORK}/two.dump ${WORK}/two.dump"
  "unwritable_standard_output_of_help|2||cannot write to standard output|STDOUT=/dev/full --help"
  "unloadable_library|2||cannot load ${WORK}/absent.so|--library ${WORK}/absent.so"
  "library_without_tgammaf|2||does not export tgammaf|--library ${NO_TGAMMAF_LIBRARY}"
  "stride_zero|2||--stride must be at least 1|--stride 0"
  # Numbers: one reader for every option; not a number, or out of range, and nothing else.
  "stride_not_a_number|2||--stride: 'abc' is not a number \\(decimal digits\\)|--stride abc"
  "stride_with_a_plus|2||--stride: '\\+5' is not a number|--stride +5"
  "stride_with_a_space|2||--stride: ' 5' is not a number|--stride ' 5'"
  "stride_with_garbage|2||--stride: '5x' is not a number|--stride 5x"
  "stride_out_of_range|2||--stride: '4294967296' is out of range \\(at most 4294967295\\)|--stride 4294967296"
  "threads_negative|2||--threads: '-1' is not a number|--threads -1"
  "threads_negative_after_a_space|2||--threads: ' -1' is not a number|--threads ' -1'"
  "threads_out_of_range|2||--threads: '4097' is out of range \\(at most 4096\\)|--threads 4097"
  "from_wider_than_32_bits|2||--from: '0x141600000' is out of range \\(at most 0xffffffff\\)|--from 0x141600000"
  "from_not_hex|2||--from: '3f80000g' is not a number \\(hex digits, with or without 0x\\)|--from 3f80000g"
  "to_with_a_plus|2||--to: '\\+3f800000' is not a number|--to +3f800000"
  "check_bound_not_a_number|2||--check-bound: '1e3' is not a number|--check-bound 1e3"
  "check_bound_out_of_range|2||--check-bound: '1073741825' is out of range \\(at most 1073741824\\)|--check-bound 1073741825"
  # GNU joined values, taken as the separate ones are; refused for a flag.
  "joined_values|0|0x3f800000..0x3f800001 stride 1: 2 inputs x 1 direction\\(s\\), 2 threads.*verdict: the proof holds||--from=3f800000 --to=3f800001 --stride=1 --directions=up --threads=2 --no-accuracy"
  "joined_number_not_a_number|2||--to: 'zz' is not a number|--to=zz"
  "joined_value_of_a_flag|2||option '--no-accuracy' takes no value|--no-accuracy=yes"
  "joined_value_of_help|2||option '--help' takes no value|--help=me"
  "joined_compare|2||--compare takes two files, as separate arguments|--compare=${WORK}/two.dump ${WORK}/two.dump"
  "unknown_joined_option|2||unknown option '--sideways'|--sideways=1"
  # An option that takes one value, given twice, in any spelling.
  "repeated_stride|2||--stride is given twice|--stride 3 --stride 5"
  "repeated_from_joined|2||--from is given twice|--from 0 --from=1"
  "repeated_threads|2||--threads is given twice|--threads 1 --threads 2"
  "repeated_dump|2||--dump is given twice|--dump ${WORK}/a.dump --dump ${WORK}/b.dump"
  "repeated_library|2||--library is given twice|--library ${NO_TGAMMAF_LIBRARY} --library ${NO_TGAMMAF_LIBRARY}"
  "repeated_compare|2||--compare is given twice|--compare ${WORK}/two.dump ${WORK}/two.dump --compare ${WORK}/two.dump ${WORK}/two.dump"
  "repeated_directions|2||--directions is given twice|--directions up --directions down"
  # --directions: each member once, none empty.
  "direction_listed_twice|2||--directions: 'up' is listed twice|--directions up,down,up"
  "direction_empty_member|2||--directions: empty member in 'up,,down'|--directions up,,down"
  "direction_trailing_comma|2||--directions: empty member in 'up,'|--directions up,"
  "direction_unknown|2||--directions: unknown direction 'sideways'|--directions up,sideways"
  "direction_with_an_escape|2||--directions: unknown direction 'up\\\\x1bc'. try 'tgammaf-verify --help'\n$|--directions up${escape}c"
  # Two outputs onto one file, or an output onto the list read; by name or by the file reached.
  "dump_and_digest_one_new_file|2||--dump and --digest name the same file '${WORK}/same.out'|--dump ${WORK}/same.out --digest ${WORK}/same.out --no-accuracy"
  "dump_and_digest_one_file_two_spellings|2||--dump and --digest name the same file|--dump ${WORK}/./one.digest --digest ${WORK}/one.digest --no-accuracy"
  "dump_and_digest_through_a_link|2||--dump and --digest name the same file|--dump ${WORK}/link-to-one.digest --digest ${WORK}/one.digest --no-accuracy"
  "write_list_onto_expected_list|2||--expected-list and --write-list name the same file|--expected-list ${WORK}/kept.list --write-list ${WORK}/../failure-paths/kept.list"
  "plot_onto_dump|2||--dump and --plot name the same file|--dump ${WORK}/p.out --plot ${WORK}/p.out"
)
# The accuracy check needs MPFR.
if(HAVE_MPFR)
  list(APPEND cases
    "unopenable_plot|2||cannot open the plot ${WORK}/no/p.dat for writing|--plot ${WORK}/no/p.dat"
    "check_bound_takes_no_sweep_option|2||--check-bound takes no sweep option but --directions|--check-bound 10 --stride 3"
    "unopenable_list|2||cannot open the list ${WORK}/no/l.txt for writing|--write-list ${WORK}/no/l.txt"
    "unreadable_expected_list|2||cannot read the list ${WORK}/no/l.txt|--expected-list ${WORK}/no/l.txt"
    "malformed_expected_list|2||bad.list:1: malformed line|--expected-list ${WORK}/bad.list"
    "unwritable_list|2|an output could not be written|cannot write the list /dev/full|--from 3f800000 --to 3f8000ff --write-list /dev/full"
    "input_off_the_expected_list|1|not in the list: nearest 0xb6072a66.*MISMATCH against the list||--from b6072a66 --to b6072a66 --directions nearest --expected-list ${WORK}/empty.list"
  )
endif()

# check_case(): the last run against want_status, want_stdout and want_stderr of case name.
macro(check_case)
  set(case_problems "")
  if(NOT status STREQUAL want_status)
    string(APPEND case_problems "  exit status ${status}, want ${want_status}\n")
  endif()
  if(want_stdout STREQUAL "" AND NOT out STREQUAL "")
    string(APPEND case_problems "  stdout should be empty\n")
  elseif(NOT out MATCHES "${want_stdout}")
    string(APPEND case_problems "  stdout lacks '${want_stdout}'\n")
  endif()
  # Progress lines may go to stderr; the message must be there, and a refusal says only it.
  if(want_stderr STREQUAL "")
    if(err MATCHES "tgammaf-verify:")
      string(APPEND case_problems "  unexpected message on stderr\n")
    endif()
  elseif(NOT err MATCHES "${want_stderr}")
    string(APPEND case_problems "  stderr lacks '${want_stderr}'\n")
  endif()
  if(case_problems)
    string(APPEND problems "${name}:\n${case_problems}  --- stdout\n${out}  --- stderr\n${err}\n")
  else()
    message(STATUS "${name}: exit ${status} as expected")
  endif()
endmacro()

if(NOT NAN_FAULTY)
  list(FILTER cases EXCLUDE REGEX "nans-unquieted")
endif()
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields name want_status want_stdout want_stderr arg_text)
  separate_arguments(args UNIX_COMMAND "${arg_text}")
  set(stdout_file "-")
  list(GET args 0 first)
  if(first MATCHES "^STDOUT=(.*)")
    set(stdout_file ${CMAKE_MATCH_1})
    list(POP_FRONT args)
  endif()
  set(threads --threads 2)
  if(arg_text MATCHES "--threads")
    set(threads "")
  endif()
  run(${VERIFIER} ${stdout_file} ${args} ${threads})
  check_case()
endforeach()

# Empty file names, given apart (an empty argument) and joined: refused, never "not given".
foreach(option --library --expected-list --write-list --dump --digest --plot --compare)
  string(REPLACE "-" "_" option_name "${option}")
  foreach(form separate joined)
    set(name "empty_file_name${option_name}_${form}")
    set(want_status 2)
    set(want_stdout "")
    set(want_stderr "${option}: empty file name")
    # An empty argument is written out here: a list expanded into a command drops it.
    if(form STREQUAL "separate")
      execute_process(COMMAND ${EMULATOR} ${VERIFIER} ${option} "" ${WORK}/two.dump
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
      check_case()
    elseif(NOT option STREQUAL "--compare")  # which takes no joined value at all (above)
      run(${VERIFIER} - ${option}= ${WORK}/two.dump)
      check_case()
    endif()
  endforeach()
endforeach()
# A refused write onto the list leaves it as it was.
file(READ ${WORK}/kept.list kept)
if(NOT kept STREQUAL "# nothing listed\n")
  string(APPEND problems "write_list_onto_expected_list: the list was changed to '${kept}'\n")
endif()
if(problems)
  message(FATAL_ERROR "${problems}")
endif()

