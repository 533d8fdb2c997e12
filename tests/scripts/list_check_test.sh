#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/check-lists.sh and scripts/full-run/check-list.sh: the ten published lists hold
# against the published slice lines; each fault below, made from a published file, fails
# with its status and a message naming the file and the reason.
#
# usage: list_check_test.sh SOURCE_DIR WORK_DIR VERIFIER WRONG_LIBRARY
#   WRONG_LIBRARY  a tgammaf one ulp toward zero at 0x3f850000, the results of a target there
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
[ $# -eq 4 ] || { echo "usage: list_check_test.sh SOURCE_DIR WORK_DIR VERIFIER WRONG_LIBRARY" >&2; exit 2; }
source_dir=$1 work=$2 verifier=$3 wrong=$4
rm -rf "$work"
mkdir -p "$work"
data=$source_dir/data

# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
# The entries that stood, shared by every check below: each entry's rigorous run is made
# once, and a changed entry, never marked, is run again wherever it appears.
cache=$work/entries-cache
mkdir "$cache"
check() {  # check PRESET LIST [options]: against the published lines, the host's list and i686's differences
  local preset=$1 list=$2
  shift 2
  "$source_dir/scripts/full-run/check-list.sh" --preset "$preset" --list "$list" --verifier "$verifier" --entries-cache "$cache" \
    --host-list "$data/not-correctly-rounded-x86_64.txt" --host-data "$data/full-run/default.txt" "$@"
}
i686() { check i686 "$1" --data "$data/full-run/i686.txt" "${@:2}"; }
i686_published() { i686 "$1" --differences "$data/full-run/i686-differences.txt"; }
powerpc() { check powerpc "$1" --data "${2:-$data/full-run/powerpc.txt}"; }
# edit NAME FILE SED: a copy of FILE changed by the sed script, in $work/NAME.
edit() { sed "$3" "$2" > "$work/$1"; }
i686_list=$data/not-correctly-rounded-i686.txt powerpc_list=$data/not-correctly-rounded-powerpc.txt
differences=$data/full-run/i686-differences.txt

expect published_lists_hold 0 "default: verdict: entries right; completeness from the full sweep, not checked here.*i686: 235 entries; 11 result\(s\) differ.*\(6 of them not correctly rounded\).*mips64el: verdict: entries right; completeness from the full sweep, not checked here.*10 list\(s\): entries right; completeness from the full sweep, not checked here" \
  "$source_dir/scripts/check-lists.sh" --verifier "$verifier" --entries-cache "$cache"

# Every list changed at once, the host's too, so that no list contradicts another: each
# fault is caught by the entry's own rigorous run here (scripts/full-run/check-entries.sh),
# a refusal passes through with its status, and an entry missing from them all is what
# only a sweep over its inputs against the list shows (CI's full sweep does).
all_lists() {  # all_lists NAME SED: the ten lists changed by the sed script, in $work/NAME
  mkdir -p "$work/$1"
  for file in "$data"/not-correctly-rounded-*.txt; do sed "$2" "$file" > "$work/$1/$(basename "$file")"; done
}
every_list() { "$source_dir/scripts/check-lists.sh" --verifier "$verifier" --entries-cache "$cache" --lists "$work/$1" "${@:2}"; }
# The first case checks all ten lists; the others the host's and one target's, enough to
# show which check catches them.
while IFS='|' read -r case edit status message; do
  all_lists "every-$case" "$edit"
  presets=(default powerpc)
  [ "$case" != with_a_wrong_entry_added ] || presets=()
  expect "every_list_$case" "$status" "$message" every_list "every-$case" "${presets[@]}"
done <<CASES
with_a_wrong_entry_added|\$a nearest 0x3f800000 0x3f800000 0x3f800001 0x3f800000|1|x86_64.txt:238: nearest 0x3f800000..0x3f800000 does not stand: in the list but correctly rounded: nearest 0x3f800000 \(0x1p\+0\).*default: verdict: the list's entries do NOT stand.*verdict: 10 of 10 list\(s\) DISAGREE with their results: default i686 powerpc aarch64 armhf s390x ppc64 ppc64le riscv64 mips64el
with_a_direction_changed|s/^nearest 0x27de86a9 /zero 0x27de86a9 /|1|x86_64.txt:4: zero 0x27de86a9..0x27de86a9 does not stand: in the list but correctly rounded: zero 0x27de86a9.*verdict: 2 of 2 list\(s\) DISAGREE with their results: default powerpc
with_the_got_bits_changed|s/^nearest 0x27de86a9 0x27de86a9 0x57134134 /nearest 0x27de86a9 0x27de86a9 0x57134135 /|1|x86_64.txt:4: nearest 0x27de86a9..0x27de86a9 does not stand: the list's line 4 contradicts this run: nearest 0x27de86a9 \(0x1.bd0d52p-48\) got 0x57134135, correct 0x57134133 in the list; got 0x57134134, correct 0x57134133 here.*verdict: 2 of 2 list\(s\) DISAGREE with their results: default powerpc
with_the_correct_bits_changed|s/^nearest 0x27de86a9 0x27de86a9 0x57134134 0x57134133/nearest 0x27de86a9 0x27de86a9 0x57134134 0x57134132/|1|x86_64.txt:4: nearest 0x27de86a9..0x27de86a9 does not stand: the list's line 4 contradicts this run.*verdict: 2 of 2 list\(s\) DISAGREE with their results: default powerpc
with_a_range_widened|s/^nearest 0x27de86a9 0x27de86a9 /nearest 0x27de86a9 0x27de86aa /|1|x86_64.txt:4: nearest 0x27de86a9..0x27de86aa does not stand: in the list but correctly rounded: nearest 0x27de86aa.*verdict: 2 of 2 list\(s\) DISAGREE with their results: default powerpc
with_an_entry_the_reader_refuses|s/^nearest 0x27de86a9 0x27de86a9 /nearest 0x27de86aa 0x27de86a9 /|2|x86_64.txt:4: .*the verifier's list reader refuses it
with_an_entry_removed|/^nearest 0x27de86a9 /d|0|default: verdict: entries right; completeness from the full sweep, not checked here.*verdict: 2 list\(s\): entries right; completeness from the full sweep, not checked here
CASES
expect an_entry_removed_from_every_list_fails_a_sweep_over_it 1 "not in the list: nearest 0x27de86a9.*MISMATCH against the list" \
  "$verifier" --rigorous --from 0x27de86a9 --to 0x27de86a9 --directions nearest --threads 1 \
  --expected-list "$work/every-with_an_entry_removed/not-correctly-rounded-x86_64.txt"

# The entry check on its own: what it refuses, each with exit 2 and the input named.
entries=$source_dir/scripts/full-run/check-entries.sh
mkdir -p "$work/other-cache"
echo "$(printf '%064d' 0)" > "$work/other-cache/verifier.sha256"
sed 's/^nearest 0x27de86a9 0x27de86a9 0x57134134 /nearest 0x27de86a9 0x27de86a9 0x57134133 /' "$data/not-correctly-rounded-x86_64.txt" \
  > "$work/got-is-correct-host.txt"
while IFS='|' read -r case arguments message; do
  eval "arguments=($arguments)"
  expect "check_entries_refuses_$case" 2 "$message" "$entries" "${arguments[@]}"
done <<CASES
no_list|--verifier "$verifier"|check-entries: --list is needed
a_missing_list|--verifier "$verifier" --list "$work/nosuch.txt"|check-entries: --list: $work/nosuch.txt: no such file
a_verifier_that_is_not_one|--verifier "$work/nosuch" --list "$powerpc_list"|--verifier: $work/nosuch is not an executable
no_jobs|--verifier "$verifier" --list "$powerpc_list" --jobs 0|--jobs: '0' is not a positive number
an_unknown_option|--verifier "$verifier" --list "$powerpc_list" --all|unknown option '--all'
a_cache_of_another_verifier|--verifier "$verifier" --list "$powerpc_list" --cache "$work/other-cache"|--cache: $work/other-cache holds the entries of another verifier
a_list_the_reader_refuses|--verifier "$verifier" --list "$work/got-is-correct-host.txt"|got-is-correct-host.txt:4: the result it lists is the correctly rounded one.*check-entries: .*got-is-correct-host.txt:4 \\(nearest 0x27de86a9..0x27de86a9\\): status 2; the list or the verifier cannot be used
CASES

# The lists it writes are the published ones, byte for byte (hexfloats and heading too).
written() {
  i686 "$i686_list" --differences "$differences" --write-list "$work/written-i686.txt" \
    --write-differences "$work/written-differences.txt" &&
    cmp "$work/written-i686.txt" "$i686_list" && cmp "$work/written-differences.txt" "$differences" &&
    powerpc "$powerpc_list" > /dev/null && check powerpc "$powerpc_list" --data "$data/full-run/powerpc.txt" \
    --write-list "$work/written-powerpc.txt" > /dev/null && cmp "$work/written-powerpc.txt" "$powerpc_list"
}
expect written_lists_are_the_published_ones 0 "i686: verdict: entries right; completeness from the full sweep, not checked here" written

# The lists: an entry removed, added, replaced or contradicted, and another processor's list.
edit i686-without-10.txt "$i686_list" '/^zero 0x41200000 /d'
expect i686_entry_removed 1 "lacks zero 0x41200000 0x41200000 0x48b12fff 0x48b13000 \(decided by its enclosure\).*verdict: the list DISAGREES" \
  i686_published "$work/i686-without-10.txt"
edit powerpc-without-one.txt "$powerpc_list" '/^down 0x80400000 /d'
expect host_entry_removed 1 "lacks down 0x80400000 0x80400000 0xff000000 0xff000001 \(the host's entry, where the results are the host's\)" \
  powerpc "$work/powerpc-without-one.txt"
edit powerpc-with-one-more.txt "$powerpc_list" '$a nearest 0x3f800001 0x3f800001 0x3f7ffffe 0x3f7fffff'
expect entry_added 1 "powerpc-with-one-more.txt:238: nearest 0x3f800001 0x3f800001 0x3f7ffffe 0x3f7fffff is not an entry that the results imply" \
  powerpc "$work/powerpc-with-one-more.txt"
# i686 at 10 toward zero listed as x86_64 lists 13 there.
edit i686-host-entry.txt "$i686_list" 's/^zero 0x41200000 .*/zero 0x41500000 0x41500000 0x4de467df 0x4de467e0  # 0x1.ap+3..0x1.ap+3/'
expect i686_entry_replaced_by_the_hosts 1 "i686-host-entry.txt: lacks zero 0x41200000 0x41200000 0x48b12fff 0x48b13000 \(decided by its enclosure\).*i686-host-entry.txt:[0-9]*: zero 0x41500000 0x41500000 0x4de467df 0x4de467e0 is not an entry" \
  i686_published "$work/i686-host-entry.txt"
edit i686-contradicted.txt "$i686_list" 's/^down 0x41300000 0x41300000 0x4a5d7bff/down 0x41300000 0x41300000 0x4a5d7bfe/'
expect i686_entry_contradicted 1 "lacks down 0x41300000 0x41300000 0x4a5d7bff 0x4a5d7c00.*i686-contradicted.txt:162: down 0x41300000 0x41300000 0x4a5d7bfe 0x4a5d7c00 is not an entry" \
  i686_published "$work/i686-contradicted.txt"
expect x86_64_list_as_i686s 1 "x86_64.txt: lacks zero 0x41400000 0x41400000 0x4c18453f 0x4c184540 \(decided by its enclosure\).*x86_64.txt:6: nearest 0xb6072a66 0xb6072a66 0xc8f26dc6 0xc8f26dc5 is not an entry.*verdict: the list DISAGREES with the results \(11 entr" \
  i686_published "$data/not-correctly-rounded-x86_64.txt"
expect i686_list_as_powerpcs 1 "i686.txt: lacks up 0x41600000 0x41600000 0x4fb99467 0x4fb99466 \(the host's entry, where the results are the host's\).*i686.txt:81: zero 0x41200000 0x41200000 0x48b12fff 0x48b13000 is not an entry" \
  powerpc "$i686_list"

# The slice lines and the differences: a difference from the host that nothing accounts
# for, one taken away, one the host does not have, a result decided against the list.
awk 'NR == FNR { if ($1 == "40000000") line = $0; next } $1 == "40000000" { $0 = line } { print }' \
  "$data/full-run/i686.txt" "$data/full-run/powerpc.txt" > "$work/powerpc-differing.txt"
expect block_difference_not_accounted_for 1 "slice 40000000: its line counts 9 block\(s\) differing in value, the differences given \(no --differences\) fall in 0.*verdict: the differences do NOT account" \
  powerpc "$powerpc_list" "$work/powerpc-differing.txt"
expect i686_without_its_differences 1 "slice 40000000: its line counts 9 block.*fall in 0.*slice b4000000: its line counts 2 block.*fall in 0" \
  i686 "$i686_list"
edit differences-without-one.txt "$differences" '/^up 0x41600000 /d'
expect a_difference_left_out 1 "slice 40000000: its line counts 9 block\(s\) differing in value, the differences given \(.*differences-without-one.txt\) fall in 8" \
  i686 "$i686_list" --differences "$work/differences-without-one.txt"
edit differences-elsewhere.txt "$differences" '$a nearest 0x3f800000 0x3f800001 0x3f800000'
expect a_difference_where_the_values_agree 1 "differences-elsewhere.txt: nearest 0x3f800000 lies in slice 3c000000, whose values are the host's" \
  i686 "$i686_list" --differences "$work/differences-elsewhere.txt"
edit differences-wrong-host.txt "$differences" 's/^zero 0x41200000 0x48b12fff 0x48b13000/zero 0x41200000 0x48b12fff 0x48b13001/'
expect a_wrong_host_result 2 "differences-wrong-host.txt: the host's result at zero 0x41200000 is 0x48b13000, not 0x48b13001" \
  i686 "$i686_list" --differences "$work/differences-wrong-host.txt"
# i686 at 13 toward zero said to be 0x4de467de: its enclosure says 0x4de467e0.
edit differences-13-off.txt "$differences" 's/^zero 0x41500000 0x4de467e0/zero 0x41500000 0x4de467de/'
expect a_result_decided_by_its_enclosure 1 "lacks zero 0x41500000 0x41500000 0x4de467de 0x4de467e0 \(decided by its enclosure\)" \
  i686 "$i686_list" --differences "$work/differences-13-off.txt"
awk '$1 == "40000000" { $6 = 0 } { print }' "$data/full-run/i686.txt" > "$work/i686-no-value-blocks.txt"
expect a_slice_line_contradicting_itself 1 "i686-no-value-blocks.txt: slice 40000000 differs from the host in value but counts no such block.*CONTRADICT" \
  check i686 "$i686_list" --data "$work/i686-no-value-blocks.txt" --differences "$differences"

# Where the results differ in NaN payloads only, an entry holding a NaN cannot be carried over.
edit host-with-nan.txt "$data/not-correctly-rounded-x86_64.txt" '$a nearest 0x7fc00001 0x7fc00001 0x7fc00001 0x7f800000'
expect a_nan_entry_where_payloads_differ 2 "host-with-nan.txt:238: a NaN entry in slice 7c000000, whose NaN payloads differ" \
  "$source_dir/scripts/full-run/check-list.sh" --preset riscv64 --list "$work/host-with-nan.txt" --verifier "$verifier" --entries-cache "$cache" \
  --host-list "$work/host-with-nan.txt" --data "$data/full-run/riscv64.txt" --host-data "$data/full-run/default.txt"

# Inputs that are missing or malformed are refused, naming the file.
expect missing_list 2 "check-list: $work/nosuch.txt: no such file" powerpc "$work/nosuch.txt"
edit got-is-correct.txt "$powerpc_list" 's/^up 0x41600000 0x41600000 0x4fb99467 0x4fb99466/up 0x41600000 0x41600000 0x4fb99466 0x4fb99466/'
expect malformed_list 2 "got-is-correct.txt:[0-9]*: the result it lists is the correctly rounded one.*got-is-correct.txt: the verifier's list reader refuses it" \
  powerpc "$work/got-is-correct.txt"
head -c -1 "$powerpc_list" > "$work/cut-short.txt"
expect list_cut_short 2 "cut-short.txt:237: the last line has no newline.*the verifier's list reader refuses it" powerpc "$work/cut-short.txt"
expect missing_slice_lines 2 "check-list: $work/nosuch-data.txt: no such file" powerpc "$powerpc_list" "$work/nosuch-data.txt"
edit slice-missing.txt "$data/full-run/powerpc.txt" '/^08000000 /d'
expect a_slice_line_missing 2 "slice-missing.txt:5: slice 0c000000 does not start where the one before ends \(at 08000000\)" \
  powerpc "$powerpc_list" "$work/slice-missing.txt"
# Slice lines that both sides share, so that only the check named catches them.
while IFS='|' read -r case edit message; do
  edit "slices-$case.txt" "$data/full-run/default.txt" "$edit"
  expect "slice_lines_$case" 2 "$message" check powerpc "$powerpc_list" --data "$work/slices-$case.txt" \
    --host-data "$work/slices-$case.txt"
done <<CASES
off_block_boundaries|s/^08000000 0bffffff \(.*\)/08000000 08000fff \1\n08001000 0bffffff \1/|slices-off_block_boundaries.txt:5: not on block boundaries
short_of_ffffffff|/^fc000000 /d|slices-short_of_ffffffff.txt: its slices end at fbffffff, not at ffffffff
ending_before_they_start|s/^08000000 0bffffff \(.*\)/08000000 07ffffff \1\n08000000 0bffffff \1/|slices-ending_before_they_start.txt:5: the slice ends before it starts
CASES
# Lines that name what made them (an eighth field) are read by their results.
for preset in default powerpc; do
  awk '!/^#/ { $0 = $0 " 0123456789abcdef" } { print }' "$data/full-run/$preset.txt" > "$work/made-with-$preset.txt"
done
expect slice_lines_that_name_what_made_them 0 "powerpc: 234 entries; 0 result\(s\).*verdict: entries right" \
  check powerpc "$powerpc_list" --data "$work/made-with-powerpc.txt" --host-data "$work/made-with-default.txt"
awk '$1 == "08000000" { $2 = "0fffffff" } $1 != "0c000000" { print }' "$data/full-run/powerpc.txt" > "$work/slices-cut-otherwise.txt"
expect slice_lines_cut_otherwise_than_the_hosts 2 "slices-cut-otherwise.txt and .*default.txt are not cut into the same slices" \
  powerpc "$powerpc_list" "$work/slices-cut-otherwise.txt"
awk '$1 == "08000000" { $5 = 3 } { print }' "$data/full-run/powerpc.txt" > "$work/slice-mismatches.txt"
expect a_slice_with_mismatches 2 "slice-mismatches.txt:5: the slice has conversion mismatches" \
  powerpc "$powerpc_list" "$work/slice-mismatches.txt"
edit differences-malformed.txt "$differences" 's/^up 0x41600000 0x4fb99466/up 0x41600000 0x4fb9946/'
expect malformed_differences 2 "differences-malformed.txt:[0-9]*: not \"direction input result host_result\".*differences-malformed.txt: malformed" \
  i686 "$i686_list" --differences "$work/differences-malformed.txt"

# Digests: the host's own block of 1.0390625 as the target's, against lines made for it.
"$verifier" --from 3f850000 --to 3f85ffff --no-accuracy --threads 1 --digest "$work/block.digest" > /dev/null 2>&1
hashes() { tail -n +2 "$1" | sha256sum | cut -d' ' -f1; tail -n +2 "$1" | cut -d' ' -f1-3,5 | sha256sum | cut -d' ' -f1; }
read -r -d '' exact canonical < <(hashes "$work/block.digest") || true
filler=$(printf '%064d' 0)
printf '00000000 3f84ffff %s %s 0 0 0\n3f850000 3f85ffff %s %s 0 0 0\n3f860000 ffffffff %s %s 0 0 0\n' \
  "$filler" "$filler" "$exact" "$canonical" "$filler" "$filler" > "$work/block-lines.txt"
block() { "$source_dir/scripts/full-run/check-list.sh" --preset powerpc --verifier "$verifier" --entries-cache "$cache" \
  --host-list "$data/not-correctly-rounded-x86_64.txt" --data "$work/block-lines.txt" --host-data "$work/block-lines.txt" "$@"; }
expect digests_that_agree 0 "234 entries; 0 result\(s\).*1 slice\(s\) checked against digests.*verdict: entries right; completeness from the full sweep, not checked here" \
  block --list "$powerpc_list" --digest "$work/block.digest" --host-digest "$work/block.digest"
awk 'NR == 3 { $5 = ($5 ~ /^0/ ? "1" : "0") substr($5, 2) } { print }' "$work/block.digest" > "$work/changed.digest"
expect a_changed_digest 1 "changed.digest: its lines of slice 3f850000 hash to .*, not to the published $exact $canonical.*NOT those of the published slices" \
  block --list "$powerpc_list" --digest "$work/changed.digest" --host-digest "$work/block.digest"
# Results that differ in a NaN payload only change the exact hash alone.
awk 'NR == 3 { $4 = ($4 ~ /^0/ ? "1" : "0") substr($4, 2) } { print }' "$work/block.digest" > "$work/payload.digest"
expect a_digest_changed_in_its_exact_hash_only 1 "payload.digest: its lines of slice 3f850000 hash to [0-9a-f]{64} $canonical, not to the published $exact $canonical.*NOT those of the published slices" \
  block --list "$powerpc_list" --digest "$work/payload.digest" --host-digest "$work/block.digest"
read -r -d '' changed_exact changed_canonical < <(hashes "$work/changed.digest") || true
awk -v e="$changed_exact" -v c="$changed_canonical" '$1 == "3f850000" { $3 = e; $4 = c; $6 = 1 } { print }' \
  "$work/block-lines.txt" > "$work/changed-lines.txt"
expect a_differing_block_without_the_targets_verifier 2 "changed.digest: block 3f85 \(zero\) differs from the host in value: its results need --target-verifier" \
  "$source_dir/scripts/full-run/check-list.sh" --preset powerpc --verifier "$verifier" --entries-cache "$cache" --list "$powerpc_list" \
  --host-list "$data/not-correctly-rounded-x86_64.txt" --data "$work/changed-lines.txt" --host-data "$work/block-lines.txt" \
  --digest "$work/changed.digest" --host-digest "$work/block.digest"
expect a_digest_that_is_not_one 2 "cannot read them as digests" \
  block --list "$powerpc_list" --digest "$work/block-lines.txt" --host-digest "$work/block.digest"
expect digest_without_the_hosts 2 "--digest and --host-digest go together" block --list "$powerpc_list" --digest "$work/block.digest"

# A target whose results differ at 0x3f850000: the blocks that its digest shows differing
# are dumped and compared, and each result decided by its enclosure. Its verifier is the
# host's with the wrong tgammaf, whose one result off is a mismatch of the proof there; as
# a target's, it is only a result that differs.
printf '#!/bin/sh\n"%s" --library "%s" "$@"\nstatus=$?\n[ "$status" -eq 1 ] && exit 0\nexit "$status"\n' \
  "$verifier" "$wrong" > "$work/target-verifier"
chmod +x "$work/target-verifier"
"$work/target-verifier" --from 3f850000 --to 3f85ffff --no-accuracy --threads 1 --digest "$work/target.digest" > /dev/null 2>&1
read -r -d '' target_exact target_canonical < <(hashes "$work/target.digest") || true
awk -v e="$target_exact" -v c="$target_canonical" '$1 == "3f850000" { $3 = e; $4 = c; $6 = 4 } { print }' \
  "$work/block-lines.txt" > "$work/target-lines.txt"
# The entries that its enclosures imply there: got one ulp toward zero of the correct one.
entries_at_3f850000='nearest 0x3f850000 0x3f850000 0x3f7a99d4 0x3f7a99d5
zero 0x3f850000 0x3f850000 0x3f7a99d4 0x3f7a99d5
up 0x3f850000 0x3f850000 0x3f7a99d5 0x3f7a99d6
down 0x3f850000 0x3f850000 0x3f7a99d4 0x3f7a99d5'
{ cat "$powerpc_list"; echo "$entries_at_3f850000"; } > "$work/target-list.txt"
printf '%s\n' 'nearest 0x3f850000 0x3f7a99d4 0x3f7a99d5' 'zero 0x3f850000 0x3f7a99d4 0x3f7a99d5' \
  'up 0x3f850000 0x3f7a99d5 0x3f7a99d6' 'down 0x3f850000 0x3f7a99d4 0x3f7a99d5' > "$work/target-differences.txt"
target() { "$source_dir/scripts/full-run/check-list.sh" --preset powerpc --verifier "$verifier" --entries-cache "$cache" \
  --host-list "$data/not-correctly-rounded-x86_64.txt" --data "$work/target-lines.txt" --host-data "$work/block-lines.txt" \
  --digest "$work/target.digest" --host-digest "$work/block.digest" --target-verifier "$work/target-verifier" "$@"; }
expect differing_results_found_and_decided 1 "lacks down 0x3f850000 0x3f850000 0x3f7a99d4 0x3f7a99d5 \(decided by its enclosure\).*lacks nearest 0x3f850000 0x3f850000 0x3f7a99d4 0x3f7a99d5.*lacks up 0x3f850000 0x3f850000 0x3f7a99d5 0x3f7a99d6.*lacks zero 0x3f850000 0x3f850000 0x3f7a99d4 0x3f7a99d5.*verdict: the list DISAGREES with the results \(4 entr" \
  target --list "$powerpc_list"
expect differing_results_listed 0 "238 entries; 4 result\(s\) differ from the host's in value, each decided by its enclosure \(4 of them not correctly rounded\).*1 slice\(s\) checked against digests.*verdict: entries right; completeness from the full sweep, not checked here" \
  target --list "$work/target-list.txt" --differences "$work/target-differences.txt"
sed 's/^up 0x3f850000 0x3f7a99d5/up 0x3f850000 0x3f7a99d3/' "$work/target-differences.txt" > "$work/other-differences.txt"
expect differences_that_the_dumps_contradict 1 "given, not found: up 0x3f850000 0x3f7a99d3 0x3f7a99d6.*found, not given: up 0x3f850000 0x3f7a99d5 0x3f7a99d6.*other-differences.txt DISAGREES with the differences that the digests and dumps show" \
  target --list "$work/target-list.txt" --differences "$work/other-differences.txt"
# A digest that vouches for other results than the target's verifier gives.
expect dumps_that_are_not_the_digests 1 "its results of block 3f85 \(zero\) are not those of .*changed.digest.*NOT the results that the digests vouch for" \
  "$source_dir/scripts/full-run/check-list.sh" --preset powerpc --verifier "$verifier" --entries-cache "$cache" --list "$powerpc_list" \
  --host-list "$data/not-correctly-rounded-x86_64.txt" --data "$work/changed-lines.txt" --host-data "$work/block-lines.txt" \
  --digest "$work/changed.digest" --host-digest "$work/block.digest" --target-verifier "$verifier"

# The step after a merge checks nothing over part of the inputs, and says so.
expect partial_run_checks_no_list 0 "^i686: list not checked: this run covers 0x3f800000..0x3f8fffff, not every input" \
  "$source_dir/scripts/full-run/check-run-list.sh" "$work/run" i686 "$data/full-run" "$work/build" 3f800000 3f8fffff
mkdir -p "$work/run/i686" "$work/build/default/build/bin"
printf 'slice_bits=26\nemulator=\nverifier=%s\nlibrary=\n' "$verifier" > "$work/run/i686/run.conf"
expect run_without_host_build 0 "^i686: list not checked: no host verifier in $work/nobuild/default" \
  "$source_dir/scripts/full-run/check-run-list.sh" "$work/run" i686 "$data/full-run" "$work/nobuild" 00000000 ffffffff
ln -s "$verifier" "$work/build/default/build/bin/tgammaf-verify"
expect whole_run_checks_the_published_list 0 "i686: 235 entries; 11 result\(s\).*0 slice\(s\) checked against digests.*verdict: entries right; completeness from the full sweep, not checked here" \
  "$source_dir/scripts/full-run/check-run-list.sh" --entries-cache "$cache" "$work/run" i686 "$data/full-run" "$work/build" 00000000 ffffffff

# After a whole run, with the slices that the target and the host ran there as digests.
hook=$work/hook
mkdir -p "$hook/data/full-run" "$hook/out/default" "$hook/out/powerpc"
cp "$work/target-lines.txt" "$hook/data/full-run/powerpc.txt"
cp "$work/block-lines.txt" "$hook/data/full-run/default.txt"
cp "$work/target-list.txt" "$hook/data/not-correctly-rounded-powerpc.txt"
cp "$data/not-correctly-rounded-x86_64.txt" "$hook/data/not-correctly-rounded-x86_64.txt"
cp "$work/block.digest" "$hook/out/default/slice-00.digest"
cp "$work/target.digest" "$hook/out/powerpc/slice-00.digest"
source "$source_dir/scripts/full-run/slices.sh"
for side in default powerpc; do
  side_verifier=$verifier
  [ "$side" = default ] || side_verifier=$work/target-verifier
  { printf 'slice_bits=16\nemulator=\nverifier=%s\nlibrary=\n' "$side_verifier"
    full_run_identity "$side_verifier" "" ""; } > "$hook/out/$side/run.conf"
  : > "$hook/out/$side/slice-00.log"
  full_run_mark_done "$hook/out/$side" slice-00 0
done
expect whole_run_checks_its_digests 0 "powerpc: 238 entries; 4 result\(s\) differ.*1 slice\(s\) checked against digests.*verdict: entries right; completeness from the full sweep, not checked here" \
  "$source_dir/scripts/full-run/check-run-list.sh" --entries-cache "$cache" "$hook/out" powerpc "$hook/data/full-run" "$work/build" 00000000 ffffffff
cp "$powerpc_list" "$hook/data/not-correctly-rounded-powerpc.txt"
expect whole_run_refuses_a_list_that_its_digests_contradict 1 "lacks zero 0x3f850000 0x3f850000 0x3f7a99d4 0x3f7a99d5 \(decided by its enclosure\).*verdict: the list DISAGREES" \
  "$source_dir/scripts/full-run/check-run-list.sh" --entries-cache "$cache" "$hook/out" powerpc "$hook/data/full-run" "$work/build" 00000000 ffffffff

# A digest changed after its slice was marked done is not read as the slice's.
cp "$hook/out/powerpc/slice-00.digest" "$work/hook-digest.kept"
echo "# changed" >> "$hook/out/powerpc/slice-00.digest"
expect whole_run_refuses_a_digest_changed_since_marked_done 2 "slice-00.done: its digest .*slice-00.digest has changed since the slice was marked done.*remove .*slice-00.done to run the slice again" \
  "$source_dir/scripts/full-run/check-run-list.sh" --entries-cache "$cache" "$hook/out" powerpc "$hook/data/full-run" "$work/build" 00000000 ffffffff
cp "$work/hook-digest.kept" "$hook/out/powerpc/slice-00.digest"
cp "$hook/out/default/slice-00.digest" "$work/hook-digest.kept"
echo "# changed" >> "$hook/out/default/slice-00.digest"
expect whole_run_refuses_a_host_digest_changed_since_marked_done 2 "default/slice-00.done: its digest .*default/slice-00.digest has changed since the slice was marked done" \
  "$source_dir/scripts/full-run/check-run-list.sh" --entries-cache "$cache" "$hook/out" powerpc "$hook/data/full-run" "$work/build" 00000000 ffffffff
cp "$work/hook-digest.kept" "$hook/out/default/slice-00.digest"
# A slice that another verifier marked done is not read as this run's.
for side in powerpc default; do
  cp "$hook/out/$side/run.conf" "$work/hook-conf.kept"
  sed -i 's/^verifier_sha256=.*/verifier_sha256='"$(printf '%064d' 0)"'/' "$hook/out/$side/run.conf"
  expect "whole_run_refuses_a_${side}_slice_of_another_verifier" 2 "$side/slice-00.done: made by another verifier \(SHA-256 [0-9a-f]{64}\), not by this run's \(0{64}\)" \
    "$source_dir/scripts/full-run/check-run-list.sh" --entries-cache "$cache" "$hook/out" powerpc "$hook/data/full-run" "$work/build" 00000000 ffffffff
  cp "$work/hook-conf.kept" "$hook/out/$side/run.conf"
done

echo "list check: $failures failed"
[ "$failures" -eq 0 ]
