# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Every way tgammaf-verify can fail, each with its exit status and its message. VERIFIER is
# the verifier; FAULTY a build of it around a tgammaf that rounds to nearest only (so its
# results differ from the good one's), and NAN_FAULTY one around a tgammaf that returns a
# NaN argument unchanged or another NaN (so its results differ in NaN payloads only).
# WRONG_LIBRARY is a shared tgammaf that rounds to nearest only, NEVER_CALLING_LIBRARY one
# that never calls tgamma. EMULATOR, when set, runs target programs. WORK is a scratch
# directory.
# What the tools run here print is read as the C locale writes it, whatever the caller's
# (gettext's LANGUAGE too, which LC_ALL=C overrides).
set(ENV{LC_ALL} C)
separate_arguments(EMULATOR UNIX_COMMAND "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(problems "")
string(ASCII 27 escape)

# run(<program> <stdout file or "-"> <working directory or "-"> <args>...): sets status,
# out and err. An argument PIPE:<file> reaches the program as a pipe that carries the
# file, as bash's <(cat file) gives it; FD3:<file> as /dev/fd/3, one such pipe for all.
macro(run program stdout_file cwd)
  set(command ${EMULATOR} ${program} ${ARGN})
  if("${ARGN}" MATCHES "PIPE:|FD3:")
    set(line "exec")
    set(redirection "")
    foreach(word IN LISTS command)
      if(word MATCHES "^PIPE:(.*)")
        string(APPEND line " <(exec cat '${CMAKE_MATCH_1}')")
      elseif(word MATCHES "^FD3:(.*)")
        string(APPEND line " /dev/fd/3")
        set(redirection " 3< <(exec cat '${CMAKE_MATCH_1}')")
      else()
        string(APPEND line " '${word}'")
      endif()
    endforeach()
    set(command bash -c "${line}${redirection}")
  endif()
  set(where "")
  if(NOT "${cwd}" STREQUAL "-")
    set(where WORKING_DIRECTORY ${cwd})
  endif()
  if("${stdout_file}" STREQUAL "-")
    execute_process(COMMAND ${command} ${where}
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
  else()
    execute_process(COMMAND ${command} ${where}
      OUTPUT_FILE ${stdout_file} ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
    set(out "")
  endif()
endmacro()

macro(fixture program)
  run(${program} - - ${ARGN} --threads 2)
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
# Two directions at a stride: result i of a dump is input i / 2's, in direction i % 2.
set(strided_two_directions --from 3f800001 --to 3f800009 --stride 4 --directions nearest,up --no-accuracy)
fixture(${VERIFIER} ${strided_two_directions} --dump ${WORK}/strided.dump)
fixture(${FAULTY} ${strided_two_directions} --dump ${WORK}/strided-changed.dump)
set(signalling_nans --from 7f800001 --to 7f8000ff --no-accuracy)
fixture(${VERIFIER} ${signalling_nans} --dump ${WORK}/nans.dump --digest ${WORK}/nans.digest)
if(NAN_FAULTY)
  fixture(${NAN_FAULTY} ${signalling_nans} --dump ${WORK}/nans-unquieted.dump --digest ${WORK}/nans-unquieted.digest)
endif()
set(heading "# tgammaf-verify digest: direction block inputs exact_hash canonical_nan_hash")
set(hash 0123456789abcdef)
file(WRITE ${WORK}/bad.digest "${heading}\nnearest zz 1 0 0\n")
file(WRITE ${WORK}/bad.list "nearest 0x3f800000\n")
file(WRITE ${WORK}/empty.list "# nothing listed\n")
file(WRITE ${WORK}/kept.list "# nothing listed\n")
file(CREATE_LINK one.digest ${WORK}/link-to-one.digest SYMBOLIC)
# Files that are not what they claim to be, or not whole.
file(WRITE ${WORK}/empty-1 "")
file(WRITE ${WORK}/empty-2 "")
file(WRITE ${WORK}/text "just some text\n")
file(WRITE ${WORK}/headerless.dump "0123456789ab")  # a dump as written before dumps had a header
file(WRITE ${WORK}/heading-only-1.digest "${heading}\n")
file(WRITE ${WORK}/heading-only-2.digest "${heading}\n${heading}\n")
file(WRITE ${WORK}/wide-block.digest "${heading}\nzero 13f80 1 ${hash} ${hash}\n")
file(WRITE ${WORK}/wide-hash.digest "${heading}\nzero 3f80 1 ${hash}0 ${hash}\n")
file(WRITE ${WORK}/trailing.digest "${heading}\nzero 3f80 1 ${hash} ${hash} x\n")
file(WRITE ${WORK}/too-many.digest "${heading}\nzero 3f80 65537 ${hash} ${hash}\n")
file(WRITE ${WORK}/signed.digest "${heading}\nzero 3f80 +1 ${hash} ${hash}\n")
file(WRITE ${WORK}/twice.digest "${heading}\nzero 3f80 1 ${hash} ${hash}\nzero 3f80 1 ${hash} ${hash}\n")
file(WRITE ${WORK}/cut.digest "${heading}\nzero 3f80 1 ${hash} ${hash}")
string(REPEAT "x" 300 long_line)
file(WRITE ${WORK}/long-line.digest "${heading}\n${long_line}\n")
execute_process(COMMAND head -c 300 ${WORK}/two.dump OUTPUT_FILE ${WORK}/cut.dump)
execute_process(COMMAND sh -c "cat '${WORK}/two.dump'; printf x" OUTPUT_FILE ${WORK}/long.dump)
execute_process(COMMAND mkfifo ${WORK}/fifo RESULT_VARIABLE fifo_status)
if(NOT fifo_status EQUAL 0)
  message(FATAL_ERROR "mkfifo ${WORK}/fifo failed")
endif()
# Lists that misstate what they hold.
set(entry "nearest 0xb6072a66 0xb6072a66 0xc8f26dc6 0xc8f26dc5")
file(WRITE ${WORK}/wide.list "up 0x141600000 0x141600000 0x4fb99467 0x4fb99466\n")
file(WRITE ${WORK}/trailing.list "${entry} x\n")
file(WRITE ${WORK}/twice.list "${entry}\n# again\n${entry}\n")
file(WRITE ${WORK}/overlap.list "nearest 0xb6072a60 0xb6072a70 0xc8f26dc6 0xc8f26dc5\n${entry}\n")
file(WRITE ${WORK}/cut.list "${entry}")
string(REPEAT "#" 1100 long_comment)
file(WRITE ${WORK}/long-line.list "${long_comment}\n${entry}\n")
file(WRITE ${WORK}/contradicted.list "nearest 0xb6072a66 0xb6072a66 0xc8f26dc6 0xc8f26dc4\n")
file(WRITE ${WORK}/correctly-rounded-entry.list "${entry}\nnearest 0x3f800001 0x3f800001 0x3f7ffffe 0x3f7fffff\n")
# A directory holding a wrong libtgammaf.so.1, under the very name of the verifier's own.
file(MAKE_DIRECTORY ${WORK}/wrong-library)
file(COPY_FILE ${WRONG_LIBRARY} ${WORK}/wrong-library/libtgammaf.so.1)
get_filename_component(never_calling_name ${NEVER_CALLING_LIBRARY} NAME)

# name | status | stdout pattern (empty: none) | stderr message (empty: none) | arguments
# A first argument "STDOUT=path" sends standard output to that file instead, and
# "CWD=path" runs the verifier in that directory.
set(cases
  "compare_one_changed_result|1|zero 0x3f800001 \\(0x1\\.000002p\\+0\\): 0x[0-9a-f]+ against 0x[0-9a-f]+\n1 of 1 results differ in value.*verdict: the dumps DIFFER||--compare ${WORK}/one.dump ${WORK}/one-changed.dump"
  "compare_dumps_of_different_inputs|2||two.dump and .*first-of-two.dump do not describe the same inputs: 0x3f800000..0x3f81ffff stride 61 in up against 0x3f800000..0x3f80ffff stride 61 in up|--compare ${WORK}/two.dump ${WORK}/first-of-two.dump"
  "compare_piped_dumps|1|1 of 1 results differ in value.*verdict: the dumps DIFFER||--compare PIPE:${WORK}/one.dump PIPE:${WORK}/one-changed.dump"
  "compare_piped_digests|1|zero block 3f80: results differ in value.*verdict: the digests DIFFER||--compare PIPE:${WORK}/one.digest PIPE:${WORK}/one-changed.digest"
  "compare_piped_dump_with_its_file|0|verdict: the dumps agree||--compare PIPE:${WORK}/two.dump ${WORK}/two.dump"
  "compare_piped_digest_with_its_file|0|verdict: the digests agree||--compare PIPE:${WORK}/two.digest ${WORK}/two.digest"
  "compare_one_pipe_twice|2||/dev/fd/3 and /dev/fd/3 are one pipe: it cannot be read twice|--compare FD3:${WORK}/two.dump FD3:${WORK}/two.dump"
  "compare_character_devices|2||cannot read /dev/null: it is a character device|--compare /dev/null /dev/null"
  "compare_directory|2||cannot read ${WORK}: it is a directory|--compare ${WORK} ${WORK}/two.dump"
  "compare_empty_files|2||empty-1 is empty|--compare ${WORK}/empty-1 ${WORK}/empty-2"
  "compare_text_with_itself|2||text is neither a dump nor a digest file|--compare ${WORK}/text ${WORK}/text"
  "compare_dump_without_header|2||headerless.dump is neither a dump nor a digest file .*before dumps had a header.*make it again|--compare ${WORK}/headerless.dump ${WORK}/headerless.dump"
  "compare_cut_dump|2||cut.dump ends after [0-9]+ of its 2149 results: the dump is incomplete|--compare ${WORK}/two.dump ${WORK}/cut.dump"
  "compare_dump_with_bytes_beyond|2||long.dump holds bytes beyond its last result|--compare ${WORK}/two.dump ${WORK}/long.dump"
  "compare_heading_only_digests|2||heading-only-1.digest holds no block digest|--compare ${WORK}/heading-only-1.digest ${WORK}/heading-only-2.digest"
  "compare_digest_block_too_wide|2||wide-block.digest:2: the block '13f80' is not 4 lowercase hex digits|--compare ${WORK}/wide-block.digest ${WORK}/two.digest"
  "compare_digest_hash_too_wide|2||wide-hash.digest:2: a hash is not 16 lowercase hex digits|--compare ${WORK}/wide-hash.digest ${WORK}/two.digest"
  "compare_digest_trailing_field|2||trailing.digest:2: not 'direction block inputs|--compare ${WORK}/trailing.digest ${WORK}/two.digest"
  "compare_digest_count_beyond_a_block|2||too-many.digest:2: the count of inputs '65537' is not a number from 1 to 65536|--compare ${WORK}/too-many.digest ${WORK}/two.digest"
  "compare_digest_signed_count|2||signed.digest:2: the count of inputs '.1' is not a number|--compare ${WORK}/signed.digest ${WORK}/two.digest"
  "compare_digest_block_twice|2||twice.digest:3: block 3f80 zero appears twice|--compare ${WORK}/twice.digest ${WORK}/two.digest"
  "compare_cut_digest|2||cut.digest:2: the last line has no newline|--compare ${WORK}/cut.digest ${WORK}/two.digest"
  "compare_digest_line_too_long|2||long-line.digest:2: line longer than 256 bytes|--compare ${WORK}/long-line.digest ${WORK}/two.digest"
  "library_by_bare_name_is_the_file_named|1|checking the tgammaf of ./libtgammaf.so.1\nloaded from .*/wrong-library/libtgammaf.so.1\n.*verdict: MISMATCH in the proof||CWD=${WORK}/wrong-library --library libtgammaf.so.1 --stride 65521 --no-accuracy"
  "library_by_bare_name_not_searched|2||cannot load ./libm.so.6: No such file or directory|CWD=${WORK} --library libm.so.6"
  "library_directory|2||cannot load ${WORK}: it is not a regular file|--library ${WORK}"
  "library_that_never_calls_tgamma|3|never calls tgamma.*verdict: NOT PROVEN||--library ${NEVER_CALLING_LIBRARY} --stride 65521 --directions nearest"
  "dump_onto_a_fifo|2||cannot open the dump ${WORK}/fifo for writing: it is a pipe or a socket|--dump ${WORK}/fifo"
  "digest_onto_a_fifo_nobody_reads|2||cannot open the digest ${WORK}/fifo for writing: it is a FIFO that no process reads|--digest ${WORK}/fifo"
  "digest_onto_a_directory|2||cannot open the digest ${WORK} for writing: Is a directory|--digest ${WORK}"
  "compare_nan_payloads_only|1|0 of 1020 results differ in value, 1020 in their NaN payload only.*DIFFER||--compare ${WORK}/nans.dump ${WORK}/nans-unquieted.dump"
  "compare_same_dumps|0|0 of 1020 results differ.*verdict: the dumps agree||--compare ${WORK}/nans.dump ${WORK}/nans.dump"
  "compare_digests_one_changed_result|1|zero block 3f80: results differ in value.*verdict: the digests DIFFER||--compare ${WORK}/one.digest ${WORK}/one-changed.digest"
  "compare_digests_missing_block|1|up block 3f81: only in .*1 are in one file only.*DIFFER||--compare ${WORK}/two.digest ${WORK}/first-of-two.digest"
  "compare_digests_block_only_in_the_second|1|up block 3f81: only in [^\n]*/two\\.digest \\(rerun: --directions up --from 3f810000 --to 3f81ffff\\)\n.*, 1 are in one file only\nverdict: the digests DIFFER||--compare ${WORK}/first-of-two.digest ${WORK}/two.digest"
  "compare_names_the_input_of_each_difference|1|^up 0x3f800005 \\(0x1\\.00000ap\\+0\\): 0x[0-9a-f]+ against 0x[0-9a-f]+\n1 of 6 results differ in value||--compare ${WORK}/strided.dump ${WORK}/strided-changed.dump"
  "compare_digests_nan_payloads_only|1|results differ in NaN payloads only.*0 block\\(s\\) differ in value, 4 in NaN payloads only||--compare ${WORK}/nans.digest ${WORK}/nans-unquieted.digest"
  "compare_same_digests|0|verdict: the digests agree||--compare ${WORK}/two.digest ${WORK}/two.digest"
  "compare_dump_with_digest|2||two.digest is a digest file and .*two.dump is a dump|--compare ${WORK}/two.digest ${WORK}/two.dump"
  "compare_missing_file|2||cannot read ${WORK}/absent: No such file or directory|--compare ${WORK}/absent ${WORK}/two.dump"
  "compare_malformed_digest|2||bad.digest:2: the block 'zz' is not 4 lowercase hex digits|--compare ${WORK}/bad.digest ${WORK}/two.digest"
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
  "library_with_its_dependency_s_tgammaf|2||tgammaf_of_a_dependency[^ ]* does not export tgammaf|--library ${DEPENDENT_LIBRARY}"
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
  "joined_value_of_version|2||option '--version' takes no value|--version=1"
  "version|0|^tgammaf-verify \\(tgammaf\\) [0-9]+\\.[0-9]+\\.[0-9]+\nCopyright \\(c\\) [0-9]+ the tgammaf developers\nLicense MIT: ||--version"
  "unwritable_standard_output_of_version|2||cannot write to standard output|STDOUT=/dev/full --version"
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
  "dump_and_digest_one_new_file_through_a_directory|2||--dump and --digest name the same file|--dump ${WORK}/wrong-library/../same-new.out --digest ${WORK}/same-new.out --from 3f800000 --to 3f800000 --no-accuracy"
  "dump_and_digest_both_onto_dev_null|0|verdict: the proof holds||--dump /dev/null --digest /dev/null --from 3f800000 --to 3f800000 --no-accuracy"
  "write_list_onto_expected_list|2||--expected-list and --write-list name the same file|--expected-list ${WORK}/kept.list --write-list ${WORK}/../failure-paths/kept.list"
  "plot_onto_dump|2||--dump and --plot name the same file|--dump ${WORK}/p.out --plot ${WORK}/p.out"
)
# The accuracy check needs MPFR.
if(HAVE_MPFR)
  list(APPEND cases
    "unopenable_plot|2||cannot open the plot ${WORK}/no/p.dat for writing|--plot ${WORK}/no/p.dat"
    "check_bound_takes_no_sweep_option|2||--check-bound takes no sweep option but --directions|--check-bound 10 --stride 3"
    "unopenable_list|2||cannot open the list ${WORK}/no/l.txt for writing|--write-list ${WORK}/no/l.txt"
    "unreadable_expected_list|2||cannot read the list ${WORK}/no/l.txt: No such file or directory|--expected-list ${WORK}/no/l.txt"
    "malformed_expected_list|2||bad.list:1: not 'direction first last got correct'|--expected-list ${WORK}/bad.list"
    "expected_list_a_directory|2||cannot read the list ${WORK}: it is a directory|--expected-list ${WORK}"
    "expected_list_zero_device|2||cannot read the list /dev/zero: it is a character device|--expected-list /dev/zero"
    "expected_list_endless_pipe|2||/dev/fd/[0-9]+:1: line longer than 1024 bytes|--expected-list PIPE:/dev/zero"
    "expected_list_wider_than_32_bits|2||wide.list:1: '0x141600000' is wider than 32 bits|--expected-list ${WORK}/wide.list"
    "expected_list_trailing_characters|2||trailing.list:1: trailing characters after the five fields|--expected-list ${WORK}/trailing.list"
    "expected_list_entry_twice|2||twice.list:3: nearest repeats the entry of line 1|--expected-list ${WORK}/twice.list"
    "expected_list_entries_overlap|2||overlap.list:2: nearest overlaps the entry of line 1|--expected-list ${WORK}/overlap.list"
    "expected_list_cut_short|2||cut.list:1: the last line has no newline|--expected-list ${WORK}/cut.list"
    "expected_list_line_too_long|2||long-line.list:1: line longer than 1024 bytes|--expected-list ${WORK}/long-line.list"
    "expected_list_contradicted_columns|1|the list's line 1 contradicts this run: nearest 0xb6072a66 .* got 0xc8f26dc6, correct 0xc8f26dc4 in the list. got 0xc8f26dc6, correct 0xc8f26dc5 here.*verdict: the proof holds. MISMATCH against the list||--from b6072a66 --to b6072a66 --directions nearest --expected-list ${WORK}/contradicted.list"
    "expected_list_names_a_correctly_rounded_input|1|in the list but correctly rounded: nearest 0x3f800001 \\(0x1\\.000002p\\+0\\).*1 of them are correctly rounded.*verdict: the proof holds. MISMATCH against the list||--from 3f800001 --to 3f800001 --directions nearest --expected-list ${WORK}/correctly-rounded-entry.list"
    "library_that_never_calls_tgamma_labels_its_rows|3|${never_calling_name} nearest: [0-9]+ of [0-9]+ correctly rounded.*not correctly rounded \\(${never_calling_name}\\).*verdict: NOT PROVEN||--library ${NEVER_CALLING_LIBRARY} --stride 65521 --directions nearest"
    "plot_says_it_samples_on_its_own|0|plot: [0-9]+ of 40000 sampled inputs written, [0-9]+ left out .*the plot samples \\(-40, 36\\) on its own||--from 3f800000 --to 3f800000 --plot ${WORK}/p.dat"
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
  set(cwd "-")
  list(GET args 0 first)
  if(first MATCHES "^STDOUT=(.*)")
    set(stdout_file ${CMAKE_MATCH_1})
    list(POP_FRONT args)
  elseif(first MATCHES "^CWD=(.*)")
    set(cwd ${CMAKE_MATCH_1})
    list(POP_FRONT args)
  endif()
  set(threads --threads 2)
  if(arg_text MATCHES "--threads")
    set(threads "")
  endif()
  run(${VERIFIER} ${stdout_file} ${cwd} ${args} ${threads})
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
      run(${VERIFIER} - - ${option}= ${WORK}/two.dump)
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

