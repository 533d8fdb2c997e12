#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/full-run.sh run here, without Slurm, over 8 slices of 2^17 inputs (1.0 to
# 1.125): the sharded digest equals an unsharded one, a rerun and a published slice are
# skipped, a changed published line, a wrong result and a killed task each fail the run,
# and a verifier or --library file changed between two runs makes the second refuse the
# slices of the first. Then its faults, each on a copy of the finished run: a finished slice's files changed,
# published lines of another size or repeated, a digest of the wrong slice, a full disk,
# a target differing from the host in value or in NaN payloads only, two runs into one
# directory at once, and the host sweep's check.
#
# usage: full_run_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
[ $# -eq 4 ] || { echo "usage: full_run_test.sh SOURCE_DIR WORK_DIR WRONG_LIBRARY KILLED_LIBRARY" >&2; exit 2; }
source_dir=$1 work=$2 wrong=$3 killed=$4
rm -rf "$work"
mkdir -p "$work"
range=(--from 3f800000 --to 3f8fffff --slice-bits 17 --threads 2 --local --build-root "$work/build")

# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
full_run() { "$source_dir/scripts/full-run.sh" "${range[@]}" "$@"; }

expect sharded 0 "default: verdict: every slice holds and agrees.default: list not checked: this run covers 0x3f800000..0x3f8fffff, not every input" \
  full_run --out "$work/runs" --data "$work/data" default
verifier=$work/build/default/build/bin/tgammaf-verify
"$verifier" --from 3f800000 --to 3f8fffff --no-accuracy --threads 2 --digest "$work/whole.digest" > "$work/whole.log"
expect sharded_equals_whole 0 "64 and 64 block digest.*verdict: the digests agree" \
  "$verifier" --compare "$work/whole.digest" "$work/runs/default/target.digest"
expect rerun_skips_done_slices 0 "default: 0 of 8 slice\(s\) to run" full_run --out "$work/runs" --data "$work/data" default

# A verifier that is not the one that ran the slices: the run refuses them, naming both.
cp -p "$verifier" "$work/verifier.kept"
echo >> "$verifier"
expect rerun_refuses_slices_of_another_verifier 2 "slice-8128.done: made by another verifier \(SHA-256 [0-9a-f]{64}\), not by this run's \([0-9a-f]{64}\); remove it to run the slice again.*slice-8128.done: not made by this run's files" \
  full_run --out "$work/runs" --data "$work/data" default
cp -p "$work/verifier.kept" "$verifier"
# The same for a --library whose file was replaced between two runs.
cp "$(dirname "$verifier")/../lib/libtgammaf.so.1" "$work/library.so"
expect library_run 0 "default: verdict: every slice holds and agrees" \
  full_run --out "$work/library-run" --data "$work/data" --library "$work/library.so" default
cp "$wrong" "$work/library.so"
expect rerun_refuses_slices_of_a_replaced_library 2 "slice-8128.done: made by another library \(SHA-256 [0-9a-f]{64}\), not by this run's.*not made by this run's files" \
  full_run --out "$work/library-run" --data "$work/data" --library "$work/library.so" default

expect publish 0 "default: 8 slice\(s\) added" full_run --out "$work/runs" --data "$work/data" --publish default
# Each line published names what made it, and the file says what that is.
id=$(grep '^3f800000 ' "$work/data/default.txt" | cut -d' ' -f8)
expect published_lines_say_what_made_them 0 "# made with $id: verifier_sha256=$(sha256sum < "$verifier" | cut -d' ' -f1) library_sha256=[0-9a-f]{64} libm_sha256=[0-9a-f]{64} loader_sha256=[0-9a-f]{64}.*(3f8[0-9a-f]{5} 3f8[0-9a-f]{5} [0-9a-f]{64} [0-9a-f]{64} 0 0 0 $id.){8}$" \
  cat "$work/data/default.txt"
cp "$work/data/default.txt" "$work/published.txt"
expect published_slices_are_skipped_and_said_unchecked 1 "0 of 8 slice\(s\) to run.*8 taken as published.*default: verdict: nothing checked: 0 slices checked here; 8 taken from the published lines, not run again: --recheck checks them" \
  full_run --out "$work/elsewhere" --data "$work/data" default
# Lines that another build made, with the same results: a rerun agrees with them, and
# says nothing of the files that differ (what made a line is said, not compared).
sed 's/ [0-9a-f]\{16\}$/ 0123456789abcdef/; s/^# made with [0-9a-f]\{16\}: .*/# made with 0123456789abcdef: elsewhere/' \
  "$work/data/default.txt" > "$work/another-build.txt"
expect published_lines_of_another_build_agree 0 "0 differ from their published line.*default: verdict: every slice holds and agrees" \
  "$source_dir/scripts/full-run/merge.sh" --slice-bits 17 --slices 8128-8135 --out "$work/runs" --preset default \
  --data "$work/another-build.txt"
# One slice's published result changed: rechecked, that slice differs.
awk '$1 == "3f840000" { $3 = (substr($3, 1, 1) == "0" ? "1" : "0") substr($3, 2) } { print }' \
  "$work/data/default.txt" > "$work/changed.txt"
mv "$work/changed.txt" "$work/data/default.txt"
expect recheck_reports_a_changed_slice 1 "slice-8130 0x3f840000..0x3f85ffff: DIFFERS from its published line" \
  full_run --out "$work/recheck" --data "$work/data" --recheck default

expect wrong_library 1 "slice-8130 0x3f840000..0x3f85ffff: [1-9][0-9]* conversion MISMATCH.*verdict: FAILED" \
  full_run --out "$work/wrong" --data "$work/data" --library "$wrong" default
expect killed_task 1 "slice-8131 0x3f860000..0x3f87ffff: the verifier failed \(status 137\).*slice-8131 0x3f860000..0x3f87ffff: not done.*verdict: FAILED" \
  full_run --out "$work/killed" --data "$work/data" --library "$killed" default
if [ -e "$work/killed/default/slice-8131.done" ] || [ -e "$work/killed/default/slice-8131.digest" ] ||
   [ "$(ls "$work/killed/default"/slice-*.done | wc -l)" -ne 7 ]; then
  echo "FAILED killed_task: the killed slice is marked, or the others are not"
  failures=$((failures + 1))
fi
expect killed_slice_runs_again 1 "default: 1 of 8 slice\(s\) to run.*slice-8131.*not done" \
  full_run --out "$work/killed" --data "$work/data" --library "$killed" default
expect another_run_in_the_same_directory 2 "holds slices of another run" \
  full_run --out "$work/killed" --data "$work/data" default

# shellcheck source=../../scripts/full-run/slices.sh
source "$source_dir/scripts/full-run/slices.sh"
merge=("$source_dir/scripts/full-run/merge.sh" --slice-bits 17 --slices 8128-8135)
run_slice=$source_dir/scripts/full-run/run-slice.sh
# copy_run CASE: a copy of the finished run of the host, in $work/faults/CASE/default.
copy_run() {
  rm -rf "$work/faults/$1"
  mkdir -p "$work/faults/$1"
  cp -a "$work/runs/default" "$work/faults/$1/default"
  echo "$work/faults/$1/default"
}
# flip FILE LINE FIELD: changes one hexadecimal digit of a field of a digest's line.
flip() {
  awk -v line="$2" -v field="$3" 'NR == line { $field = (substr($field, 1, 1) == "0" ? "1" : "0") substr($field, 2) } { print }' \
    "$1" > "$1.flipped" && mv "$1.flipped" "$1"
}

# A finished slice whose files changed since it was marked done: the command, the merge
# and --publish each refuse it, name it and say to remove its .done; nothing is published.
s=slice-8130
while IFS='|' read -r case fault message; do
  dir=$(copy_run "$case")
  (cd "$dir" && eval "$fault")
  echo "# the published lines, but slice 8130" > "$work/faults/$case/data.txt"
  grep -v '^3f840000 ' "$work/published.txt" >> "$work/faults/$case/data.txt"
  cp "$work/faults/$case/data.txt" "$work/faults/$case/data-before.txt"
  expect "changed_${case}_run" 2 "$message" full_run --out "$work/faults/$case" --data "$work/data" default
  expect "changed_${case}_merge" 2 "$message.*default: verdict: FAILED, nothing merged: $s: marked done, but its files are not those it vouches for" \
    "${merge[@]}" --out "$work/faults/$case" --preset default --data "$work/faults/$case/data.txt"
  expect "changed_${case}_publish" 2 "$message.*default: verdict: FAILED, nothing merged" \
    "${merge[@]}" --out "$work/faults/$case" --preset default --data "$work/faults/$case/data.txt" --publish
  cmp -s "$work/faults/$case/data.txt" "$work/faults/$case/data-before.txt" ||
    { echo "FAILED changed_${case}_publish: the data changed"; failures=$((failures + 1)); }
  expect "changed_${case}_task" 2 "$message.*$s 0x3f840000..0x3f85ffff: marked done, but its files are not those it vouches for" \
    "$run_slice" "$dir" 8130
done <<CASES
one_hash_of_the_digest|flip $s.digest 3 4|$s.done: its digest [^ ]*/$s.digest has changed since the slice was marked done \(SHA-256 [0-9a-f]{64}, not [0-9a-f]{64}\); remove [^ ]*/$s.done to run the slice again
the_log|echo >> $s.log|$s.done: its log [^ ]*/$s.log has changed since the slice was marked done
a_deleted_digest|rm $s.digest|$s.done: its digest [^ ]*/$s.digest is missing; remove [^ ]*/$s.done to run the slice again
a_deleted_log|rm $s.log|$s.done: its log [^ ]*/$s.log is missing; remove [^ ]*/$s.done to run the slice again
a_mark_without_hashes|echo mismatches 0 > $s.done|$s.done: records no SHA-256 of the digest it vouches for; remove it to run the slice again
CASES

# A cross target's changed slice is not published as a difference from the host.
dir=$(copy_run cross)
cp -a "$dir" "$work/faults/cross/i686"
flip "$work/faults/cross/i686/$s.digest" 3 5
expect changed_cross_slice_publish 2 "$s.done: its digest [^ ]*/i686/$s.digest has changed.*i686: verdict: FAILED, nothing merged" \
  full_run --out "$work/faults/cross" --data "$work/faults/cross/data" --publish i686
[ ! -e "$work/faults/cross/data/i686.txt" ] || { echo "FAILED changed_cross_slice_publish: i686.txt written"; failures=$((failures + 1)); }

# The slice's own files, marked done anew: a digest of another slice is not merged.
dir=$(copy_run other_slice)
cp "$dir/slice-8131.digest" "$dir/$s.digest"
full_run_mark_done "$dir" "$s" 0
expect digest_of_another_slice_merge 2 "$s.digest:2: expected \"nearest 3f84 65536 <hash> <hash>\".*verdict: FAILED, nothing merged: [^ ]*/$s.digest: not the digest of $s" \
  "${merge[@]}" --out "$work/faults/other_slice" --preset default
# A verifier that writes another slice's digest: the task fails, the slice stays unmarked.
dir=$(copy_run wrong_digest)
rm "$dir/$s".*
cat > "$work/faults/wrong_digest/verifier" <<VERIFIER
#!/bin/sh
while [ \$# -gt 0 ]; do [ "\$1" = --digest ] && cp "$dir/slice-8131.digest" "\$2"; shift; done
echo "conversion mismatches: 0 input(s)"
VERIFIER
chmod +x "$work/faults/wrong_digest/verifier"
sed -i "s|^verifier=.*|verifier=$work/faults/wrong_digest/verifier|; /_sha256=/d" "$dir/run.conf"
full_run_identity "$work/faults/wrong_digest/verifier" "" "" >> "$dir/run.conf"
expect task_with_a_digest_of_another_slice 3 "$s 0x3f840000..0x3f85ffff: the verifier's digest is not that of the slice" \
  "$run_slice" "$dir" 8130
[ ! -e "$dir/$s.done" ] || { echo "FAILED task_with_a_digest_of_another_slice: marked done"; failures=$((failures + 1)); }
# A verifier that fails (status 1) without a mismatch, as a failed check of its
# environment does: the slice is not marked done, whatever digest it left.
cat > "$work/faults/wrong_digest/failing-verifier" <<VERIFIER
#!/bin/sh
while [ \$# -gt 0 ]; do [ "\$1" = --digest ] && cp "$work/runs/default/$s.digest" "\$2"; shift; done
echo "conversion mismatches: 0 input(s)"
exit 1
VERIFIER
chmod +x "$work/faults/wrong_digest/failing-verifier"
cp "$dir/run.conf" "$work/faults/wrong_digest/run.conf.kept"
sed -i "s|^verifier=.*|verifier=$work/faults/wrong_digest/failing-verifier|; /_sha256=/d" "$dir/run.conf"
full_run_identity "$work/faults/wrong_digest/failing-verifier" "" "" >> "$dir/run.conf"
expect task_whose_verifier_fails_without_a_mismatch 1 "$s 0x3f840000..0x3f85ffff: the verifier failed \(status 1\), see" \
  "$run_slice" "$dir" 8130
[ ! -e "$dir/$s.done" ] || { echo "FAILED task_whose_verifier_fails_without_a_mismatch: marked done"; failures=$((failures + 1)); }
cp "$work/faults/wrong_digest/run.conf.kept" "$dir/run.conf"
# A slice marked done is not run again (the verifier above would fail it), unless another
# verifier marked it.
full_run_mark_done "$dir" slice-8131 0
expect task_skips_a_done_slice 0 "^slice-8131 0x3f860000..0x3f87ffff: done already.$" "$run_slice" "$dir" 8131
expect task_refuses_a_slice_done_by_another_verifier 2 "slice-8132.done: made by another verifier \(SHA-256 [0-9a-f]{64}\), not by this run's.*slice-8132 0x3f880000..0x3f89ffff: marked done by another run" \
  "$run_slice" "$dir" 8132
# Files that are not those run.conf records: nothing runs.
dir=$(copy_run replaced)
rm "$dir/$s".*
sed -i 's/^library_sha256=.*/library_sha256='"$(printf '%064d' 0)"'/' "$dir/run.conf"
expect task_refuses_files_other_than_run_confs 2 "run.conf: its verifier, library, libm or loader is not the one it records" \
  "$run_slice" "$dir" 8130
[ ! -e "$dir/$s.log" ] || { echo "FAILED task_refuses_files_other_than_run_confs: the slice ran"; failures=$((failures + 1)); }
expect merge_refuses_a_slice_done_by_another_library 2 "slice-8128.done: made by another library \(SHA-256 [0-9a-f]{64}\), not by this run's \(0{64}\).*verdict: FAILED, nothing merged: slice-8128: marked done by another run" \
  "${merge[@]}" --out "$work/faults/replaced" --preset default

# Published lines that cannot stand for the slices: refused with the line named.
dir=$(copy_run data)
while IFS='|' read -r case edit message; do
  sed "$edit" "$work/published.txt" > "$work/faults/data/$case.txt"
  expect "published_lines_$case" 2 "$message.*default: verdict: FAILED, nothing merged" \
    "${merge[@]}" --out "$work/faults/data" --preset default --data "$work/faults/data/$case.txt"
done <<CASES
repeated|/^3f800000 /p|repeated.txt:[0-9]+: slice 3f800000 appears twice
of_another_size|s/^3f800000 3f81ffff/3f800000 3f80ffff/|of_another_size.txt:[0-9]+: not a slice of 2\^17 inputs \(--slice-bits\); its --data holds slices of another size
off_the_slices|s/^3f800000 3f81ffff/3f810000 3f82ffff/|off_the_slices.txt:[0-9]+: not a slice of 2\^17 inputs
CASES
mkdir -p "$work/faults/bits-data"
cp "$work/published.txt" "$work/faults/bits-data/default.txt"
expect slice_bits_other_than_the_data 2 "--data: [^ ]*/bits-data/default.txt holds slices of 131072 inputs, not 2\^18 as --slice-bits 18 asks" \
  "$source_dir/scripts/full-run.sh" --from 3f800000 --to 3f8fffff --slice-bits 18 --local --out "$work/faults/bits" \
  --data "$work/faults/bits-data" default

# A disk that is full: the write fails, the merge says so in its verdict.
dir=$(copy_run full_disk)
for file in slices.txt target.digest; do
  rm -f "$dir"/slices.txt "$dir"/target.digest
  ln -s /dev/full "$dir/$file"
  expect "full_disk_$file" 2 "default: verdict: FAILED, nothing merged: cannot write [^ ]*/$file" \
    "${merge[@]}" --out "$work/faults/full_disk" --preset default
done
grep -v '^3f840000 ' "$work/published.txt" > "$work/faults/full_disk/data.txt"
cp "$work/faults/full_disk/data.txt" "$work/faults/full_disk/data-before.txt"
ln -s /dev/full "$work/faults/full_disk/data.txt.partial"
expect full_disk_publish 2 "default: verdict: FAILED, nothing merged: cannot write [^ ]*/data.txt" \
  "${merge[@]}" --out "$work/faults/full_disk" --preset default --data "$work/faults/full_disk/data.txt" --publish
cmp -s "$work/faults/full_disk/data.txt" "$work/faults/full_disk/data-before.txt" ||
  { echo "FAILED full_disk_publish: the data changed"; failures=$((failures + 1)); }

# A target whose results differ from the host's: in NaN payloads only in one block of
# slice 8129 (its exact hash), in value in one block of slice 8130 (both hashes).
dir=$(copy_run target)
target=$work/faults/target/i686
cp -a "$dir" "$target"
flip "$target/slice-8129.digest" 7 4
flip "$target/$s.digest" 9 4
flip "$target/$s.digest" 9 5
full_run_mark_done "$target" slice-8129 0
full_run_mark_done "$target" "$s" 0
mkdir "$work/faults/target/data"
expect target_differs_unpublished 1 "slice-8129 0x3f820000..0x3f83ffff: differs from the host in 0 block\(s\) in value, 1 in NaN payloads only \(not published\).*$s 0x3f840000..0x3f85ffff: differs from the host in 1 block\(s\) in value, 0 in NaN payloads only \(not published\).*i686: verdict: FAILED, 2 slice\(s\) differ from the host unpublished" \
  "${merge[@]}" --out "$work/faults/target" --preset i686 --data "$work/faults/target/data/i686.txt"
expect target_publish 0 "i686: 8 slice\(s\) added.*i686: verdict: published" \
  "${merge[@]}" --out "$work/faults/target" --preset i686 --data "$work/faults/target/data/i686.txt" --publish
expect target_published_columns 0 "^3f820000 3f83ffff [0-9a-f]{64} [0-9a-f]{64} 0 0 1 [0-9a-f]{16}.3f840000 3f85ffff [0-9a-f]{64} [0-9a-f]{64} 0 1 0 [0-9a-f]{16}.$" \
  grep -E '^3f8(2|4)0000 ' "$work/faults/target/data/i686.txt"
expect target_differs_published 0 "slice-8129 0x3f820000..0x3f83ffff: differs from the host in 0 block\(s\) in value, 1 in NaN payloads only \(published\).*i686: verdict: every slice holds and agrees" \
  "${merge[@]}" --out "$work/faults/target" --preset i686 --data "$work/faults/target/data/i686.txt"

# A slice that differs from its published line is not published, nor is anything beside it;
# and publishing writes nothing into the run's directory, not even a lock.
dir=$(copy_run differing_publish)
rm -f "$dir/merge.lock" "$dir/merge.status"
awk '$1 == "3f840000" { $3 = (substr($3, 1, 1) == "0" ? "1" : "0") substr($3, 2) } $1 != "3f8e0000" { print }' \
  "$work/published.txt" > "$work/faults/differing_publish/data.txt"
cp "$work/faults/differing_publish/data.txt" "$work/faults/differing_publish/data-before.txt"
ls -A "$dir" > "$work/faults/differing_publish/files-before"
expect differing_slice_not_published 1 "slice-8130 0x3f840000..0x3f85ffff: DIFFERS from its published line.*default: verdict: FAILED, nothing published to [^ ]*/data.txt: 1 slice\(s\) differ from their published line" \
  "${merge[@]}" --out "$work/faults/differing_publish" --preset default --data "$work/faults/differing_publish/data.txt" --publish
cmp -s "$work/faults/differing_publish/data.txt" "$work/faults/differing_publish/data-before.txt" ||
  { echo "FAILED differing_slice_not_published: the data changed"; failures=$((failures + 1)); }
grep -v '^3f840000 ' "$work/published.txt" > "$work/faults/differing_publish/data.txt"
expect publish_writes_nothing_into_the_runs_directory 0 "default: 1 slice\(s\) added.*verdict: published" \
  "${merge[@]}" --out "$work/faults/differing_publish" --preset default --data "$work/faults/differing_publish/data.txt" --publish
ls -A "$dir" | cmp -s - "$work/faults/differing_publish/files-before" ||
  { echo "FAILED publish_writes_nothing_into_the_runs_directory: $(ls -A "$dir" | diff "$work/faults/differing_publish/files-before" - | grep '^>' | tr '\n' ' ')"; failures=$((failures + 1)); }

# A slice with conversion mismatches is not published, nor is anything beside it.
expect mismatches_not_published 1 "slice-8130 0x3f840000..0x3f85ffff: [1-9][0-9]* conversion MISMATCH.*default: verdict: FAILED, nothing published to [^ ]*/wrong.txt: slice-8130 has [1-9][0-9]* conversion mismatch" \
  "${merge[@]}" --out "$work/wrong" --preset default --data "$work/faults/wrong.txt" --publish
[ ! -e "$work/faults/wrong.txt" ] || { echo "FAILED mismatches_not_published: written"; failures=$((failures + 1)); }

# The host's whole digest stands for its slices only with a log showing no mismatch.
mkdir -p "$work/faults/host/default" "$work/faults/host-digest"
cp "$work/whole.digest" "$work/faults/host-digest/"
expect host_digest_without_its_log 2 "whole.digest: its log [^ ]*/whole.log does not show 0 conversion mismatches" \
  "${merge[@]}" --out "$work/faults/host" --preset default --host-digest "$work/faults/host-digest/whole.digest"
echo "conversion mismatches: 5 input(s) in 1 range(s)" > "$work/faults/host-digest/whole.log"
expect host_digest_whose_log_shows_mismatches 2 "whole.digest: its log [^ ]*/whole.log does not show 0 conversion mismatches" \
  "${merge[@]}" --out "$work/faults/host" --preset default --host-digest "$work/faults/host-digest/whole.digest"
cp "$work/whole.log" "$work/faults/host-digest/"
expect host_digest_with_its_log 0 "default: 8 slice\(s\) .*0 not done, 0 taken as published.*default: verdict: every slice holds and agrees" \
  "${merge[@]}" --out "$work/faults/host" --preset default --host-digest "$work/faults/host-digest/whole.digest" \
  --data "$work/published.txt"

# Two tasks of one slice at once, and two campaigns into one directory at once (their
# builds into one build directory): one waits for the other, and nothing is lost.
dir=$(copy_run twice_task)
rm "$dir/$s".*
timeout 120 "$run_slice" "$dir" 8130 > "$work/faults/twice_task/first.out" 2>&1 & first=$!
timeout 120 "$run_slice" "$dir" 8130 > "$work/faults/twice_task/second.out" 2>&1 & second=$!
first_status=0 second_status=0
wait "$first" || first_status=$?
wait "$second" || second_status=$?
outputs=$(cat "$work/faults/twice_task/first.out" "$work/faults/twice_task/second.out")
if [ "$first_status" -ne 0 ] || [ "$second_status" -ne 0 ] || ! full_run_check_done "$dir" "$s" ||
   [ "$(grep -c '0 mismatch(es)' <<< "$outputs")" -ne 1 ] || [ "$(grep -c 'done already' <<< "$outputs")" -ne 1 ]; then
  echo "FAILED two_tasks_of_one_slice: exit $first_status and $second_status:"; sed 's/^/  /' <<< "$outputs"
  failures=$((failures + 1))
else
  echo "ok two_tasks_of_one_slice"
fi
# The first two campaigns into one directory, the third into another: all three build into
# one build directory, whose lock the test holds until each of them waits for it, so that
# they meet there however fast or slow the machine is.
exec {build_lock}>> "$work/build/default/build.lock"
flock "$build_lock"
pids=()
for run in first second third; do
  into=twice_run
  [ "$run" != third ] || into=other_run
  # Without the test's descriptor of the lock, which would hold it for them.
  timeout 280 "$source_dir/scripts/full-run.sh" "${range[@]}" --data "$work/faults/twice_data" --out "$work/faults/$into" default \
    {build_lock}>&- > "$work/faults/${run}_run.out" 2>&1 &
  pids+=($!)
done
waiting=0
for _ in $(seq 1200); do
  waiting=$(cat "$work/faults"/{first,second,third}_run.out | grep -c "^waiting for the build of default" || true)
  [ "$waiting" -lt 3 ] || break
  sleep 0.1
done
exec {build_lock}>&-
runs=(first second third)
for index in 0 1 2; do
  run=${runs[index]} status=0
  wait "${pids[index]}" || status=$?
  if [ "$status" -ne 0 ] || ! grep -q "^waiting for the build of default" "$work/faults/${run}_run.out" ||
     ! grep -q "default: verdict: every slice holds and agrees" "$work/faults/${run}_run.out"; then
    echo "FAILED campaigns_at_once: the $run one exited $status:"; sed 's/^/  /' "$work/faults/${run}_run.out"
    failures=$((failures + 1))
  fi
done
for into in twice_run other_run; do
  expect "campaigns_at_once_lose_nothing_in_$into" 0 "64 and 64 block digest.*verdict: the digests agree" \
    "$verifier" --compare "$work/whole.digest" "$work/faults/$into/default/target.digest"
done

# The host sweep's check passes the sweep to the merge: each of its 64 slices compared
# with its published line (here a digest of that size whose hashes are all wrong).
mkdir -p "$work/faults/sweep"
awk 'BEGIN {
  print "# tgammaf-verify digest: direction block inputs exact_hash canonical_nan_hash"
  split("nearest zero up down", direction, " ")
  for (block = 0; block < 65536; block++)
    for (d = 1; d <= 4; d++) printf "%s %04x 65536 %016x %016x\n", direction[d], block, block, block
}' > "$work/faults/sweep/sweep.digest"
echo "conversion mismatches: 0 input(s)" > "$work/faults/sweep/sweep.log"
expect host_sweep_check_compares_every_slice 1 "slice-00 0x00000000..0x03ffffff: DIFFERS from its published line.*slice-63 0xfc000000..0xffffffff: DIFFERS from its published line.*default: verdict: FAILED, 64 slice\(s\) differ from their published line" \
  "$source_dir/scripts/check-host-sweep.sh" "$work/faults/sweep/sweep.digest"

echo "full-run here: $failures failed"
[ "$failures" -eq 0 ]
