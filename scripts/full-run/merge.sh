#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The merge of one preset's full run: checks every slice's digest, compares it with the
# host's and with the published lines, and joins the digests; or, with --publish, adds
# the finished slices to the published lines.
#
# usage: merge.sh --out DIR --preset NAME --slice-bits B --slices FIRST-LAST
#                 [--data FILE] [--host-data FILE] [--host-digest FILE] [--publish]
#   --out          the run's directory; the preset's slices are in DIR/NAME
#   --data         the preset's published lines (default: none)
#   --host-data    the host's published lines, compared where the host's digest is not here
#   --host-digest  a digest of the host's whole run, cut into slices here (its log, the same
#                  name ending in .log, must show no mismatch when it stands for the
#                  default preset's slices); DIR/NAME/host.digest and DIR/host.digest are
#                  taken when they exist
#   --publish      add the finished slices that are not yet published to --data; slices
#                  not done are left out. Nothing is written into DIR. When a slice has a
#                  conversion mismatch or differs from its published line, nothing is
#                  written at all
#
# A line per slice: first last digest_sha256 canonical_sha256 mismatches value_blocks
# nan_payload_blocks; the hashes are of the slice's digest lines (the second without their
# exact hash), the blocks those of 2^16 inputs and one direction whose results differ from
# the host's in value, or in NaN payloads only. Without --publish the lines of the slices
# done here go to DIR/NAME/slices.txt, their digests joined to DIR/NAME/target.digest when
# every slice is done here, and the exit status to DIR/NAME/merge.status. A finished
# slice counts only while its .done vouches for its digest and log (their SHA-256). The
# last line is the verdict, and names the cause of a failure.
# Exit status: 0 when every slice is done, has no mismatch and no difference that is not
# published, and agrees with its published line, and at least one was checked here (not
# all taken from the published lines); 1 otherwise; 2 on bad usage or input, a finished
# slice whose files changed, or a file that cannot be written.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
source "$here/slices.sh"

verdict_given=false
fail() {
  echo "merge: $*" >&2
  [ -z "${status_file:-}" ] || { echo 2 > "$status_file"; } 2>/dev/null || true
  verdict_given=true
  echo "${preset:-merge}: verdict: FAILED, nothing merged: $*"
  exit 2
}
scratch=""
# However the merge ends, its last line is a verdict.
finish() {
  local status=$?
  [ -z "$scratch" ] || rm -rf "$scratch"
  $verdict_given || echo "${preset:-merge}: verdict: FAILED, the merge stopped on an unexpected error (status $status)"
}
trap finish EXIT
out="" preset="" slice_bits="" slices="" data="" host_data="" host_digest="" publish=false status_file=""
while [ $# -gt 0 ]; do
  case "$1" in
    --publish) publish=true; shift; continue ;;
    --out|--preset|--slice-bits|--slices|--data|--host-data|--host-digest) [ $# -ge 2 ] || fail "$1 needs a value" ;;
    *) fail "unknown option '$1'" ;;
  esac
  case "$1" in
    --out) out=$2 ;;
    --preset) preset=$2 ;;
    --slice-bits) slice_bits=$2 ;;
    --slices) slices=$2 ;;
    --data) data=$2 ;;
    --host-data) host_data=$2 ;;
    --host-digest) host_digest=$2 ;;
  esac
  shift 2
done
[ -n "$out" ] && [ -n "$preset" ] || fail "--out and --preset are needed"
[[ $slice_bits =~ ^[0-9]+$ ]] && [ "$slice_bits" -ge 16 ] && [ "$slice_bits" -le 32 ] || fail "--slice-bits: '$slice_bits' is not 16 to 32"
[[ $slices =~ ^([0-9]+)-([0-9]+)$ ]] || fail "--slices: '$slices' is not FIRST-LAST"
first_slice=$((10#${BASH_REMATCH[1]})) last_slice=$((10#${BASH_REMATCH[2]}))
dir=$out/$preset
$publish || status_file=$dir/merge.status
$publish || [ -d "$dir" ] || fail "$dir: no such directory"
$publish && [ -z "$data" ] && fail "--publish needs --data"
slice_size=$((1 << slice_bits))

# One merge of a preset at a time, as they write the same files; one publishing into a
# data directory at a time, from its reading of the published lines to its writing (the
# directory is locked: nothing is made beside the published lines).
if $publish; then
  mkdir -p "$(dirname "$data")" || fail "cannot create the directory of $data"
  full_run_lock "$(dirname "$data")" "the publishing into $(dirname "$data")" || fail "$(dirname "$data"): cannot lock it"
else
  full_run_lock "$dir/merge.lock" "the merge of $dir" || fail "$dir/merge.lock: cannot lock it"
fi

# Published lines, by their first input; what made them, by the identity they name.
declare -A published=() host_published=() made_with=()
read_data() {
  local file=$1 number=0 line
  local -n into=$2
  [ -f "$file" ] || return 0
  while IFS= read -r line; do
    number=$((number + 1))
    if [[ $line =~ ^#\ made\ with\ ([0-9a-f]{16}):\ (.*)$ ]]; then
      made_with[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
      continue
    fi
    [[ $line == \#* ]] && continue
    [[ $line =~ ^([0-9a-f]{8})\ ([0-9a-f]{8})\ [0-9a-f]{64}\ [0-9a-f]{64}\ [0-9]+\ [0-9]+\ [0-9]+(\ [0-9a-f]{16})?$ ]] ||
      fail "$file:$number: malformed line"
    [ $((0x${BASH_REMATCH[2]} - 0x${BASH_REMATCH[1]} + 1)) -eq "$slice_size" ] &&
      [ $((0x${BASH_REMATCH[1]} % slice_size)) -eq 0 ] ||
      fail "$file:$number: not a slice of 2^$slice_bits inputs (--slice-bits); its --data holds slices of another size"
    [ -z "${into[${BASH_REMATCH[1]}]:-}" ] || fail "$file:$number: slice ${BASH_REMATCH[1]} appears twice"
    into[${BASH_REMATCH[1]}]=$line
  done < "$file"
}
read_data "$data" published
# The identities named are those of the preset's own lines.
declare -A own_made_with=()
for id in "${!made_with[@]}"; do own_made_with[$id]=${made_with[$id]}; done
[ -n "$host_data" ] && read_data "$host_data" host_published

# What made this preset's slices, as its run.conf records and every .done must say; the
# published lines name it. A line's results are compared by its first seven fields: what
# made it is said, not compared (another build may give the same results).
identity_id="" identity_text=""
if [ -f "$dir/run.conf" ] && [ -n "$(full_run_conf_identity "$dir/run.conf")" ]; then
  identity_id=$(full_run_identity_id "$dir/run.conf") || fail "cannot hash the identity in $dir/run.conf"
  identity_text=$(full_run_conf_identity "$dir/run.conf" | tr '\n' ' ') identity_text=${identity_text% }
fi
results_of() { cut -d' ' -f1-7 <<< "$1"; }

# A digest of the host's whole run, cut into the slices wanted.
scratch=$(mktemp -d) || fail "cannot make a scratch directory"
for candidate in "$dir/host.digest" "$out/host.digest"; do
  [ -z "$host_digest" ] && [ -f "$candidate" ] && host_digest=$candidate
done
host_pieces=""
if [ -n "$host_digest" ]; then
  [ -f "$host_digest" ] || fail "$host_digest: no such file"
  if [ "$preset" = default ]; then
    # Published as the host's own slices only if the host's proof held over them.
    host_log=${host_digest%.digest}.log
    host_mismatches=""
    [ -f "$host_log" ] && host_mismatches=$(full_run_log_mismatches "$host_log")
    [ "$host_mismatches" = 0 ] || fail "$host_digest: its log $host_log does not show 0 conversion mismatches"
  fi
  awk -v bits="$slice_bits" -v low="$first_slice" -v high="$last_slice" -v dir="$scratch" -v header="$full_run_digest_header" '
    function hex(s,  i, v) { v = 0; for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
    /^#/ { next }
    { slice = int(hex($2) / 2 ^ (bits - 16)) }
    slice >= low && slice <= high {
      file = sprintf("%s/slice-%02d.digest", dir, slice)
      if (!(file in seen)) { print header > file; seen[file] = 1 }
      print > file
    }' "$host_digest" ||
    fail "cannot cut $host_digest into slices"
  host_pieces=$scratch
fi

# The host's digest of slice NAME, where one is here.
host_slice_digest() {
  local name=$1
  if [ "$preset" != default ] && [ -f "$out/default/$name.done" ]; then
    full_run_check_done "$out/default" "$name" && full_run_check_made_by "$out/default" "$name" || return 1
    echo "$out/default/$name.digest"
  elif [ -n "$host_pieces" ] && [ -f "$host_pieces/$name.digest" ]; then
    echo "$host_pieces/$name.digest"
  fi
}

lines=() joined=() missing=0 differences=0 unpublished=0 mismatches=0 value_blocks=0 payload_blocks=0
as_published=0 checked=0 wall=0 cpu=0 refused=""
for ((slice = first_slice; slice <= last_slice; slice++)); do
  name=$(full_run_slice_name "$slice")
  first=$(full_run_slice_first "$slice" "$slice_bits") last=$(full_run_slice_last "$slice" "$slice_bits")
  digest="" log_mismatches=""
  host_file=$(host_slice_digest "$name") ||
    fail "$name: the host's slice in $out/default is marked done, but its files are not those it vouches for"
  if [ -f "$dir/$name.done" ]; then
    full_run_check_done "$dir" "$name" ||
      fail "$name: marked done, but its files are not those it vouches for (see above)"
    full_run_check_made_by "$dir" "$name" ||
      fail "$name: marked done by another run than the one $dir/run.conf records (see above)"
    digest=$dir/$name.digest
    log_mismatches=$(full_run_log_mismatches "$dir/$name.log")
    [ -n "$log_mismatches" ] || fail "$dir/$name.log: no count of conversion mismatches in a finished slice"
    read -r slice_wall slice_cpu <<< "$(full_run_log_times "$dir/$name.log")"
    wall=$(awk -v a="$wall" -v b="${slice_wall:-0}" 'BEGIN { print a + b }')
    cpu=$(awk -v a="$cpu" -v b="${slice_cpu:-0}" 'BEGIN { print a + b }')
    joined+=("$digest")
  elif [ "$preset" = default ] && [ -n "$host_file" ]; then
    digest=$host_file log_mismatches=0
  fi
  if [ -z "$digest" ]; then
    if [ -n "${published[$first]:-}" ]; then
      line=${published[$first]} as_published=$((as_published + 1))
    else
      missing=$((missing + 1))
      $publish || echo "$name 0x$first..0x$last: not done (its task failed, was killed or has not run; see $dir/$name.log)"
      continue
    fi
  else
    full_run_check_digest "$digest" "$slice" "$slice_bits" || fail "$digest: not the digest of $name"
    hashes=$(full_run_hashes "$digest") || fail "cannot hash $digest"
    checked=$((checked + 1))
    if [ "$preset" = default ]; then
      differ="0 0"
    else
      if [ -n "$host_file" ]; then
        full_run_check_digest "$host_file" "$slice" "$slice_bits" || fail "$host_file: not the host's digest of $name"
        host_hashes=$(full_run_hashes "$host_file")
      elif [ -n "${host_published[$first]:-}" ]; then
        host_hashes=$(cut -d' ' -f3-4 <<< "${host_published[$first]}")
      else
        fail "$name: no digest of the host's for this slice (run the default preset, or give --host-data or --host-digest)"
      fi
      if [ "$hashes" = "$host_hashes" ]; then
        differ="0 0"
      elif [ -n "$host_file" ]; then
        differ=$(full_run_block_differences "$digest" "$host_file")
      else
        fail "$name: differs from the host's published hashes; counting the blocks needs the host's digest (--host-digest)"
      fi
    fi
    line="$first $last $hashes $log_mismatches $differ"
    [ "$digest" != "$dir/$name.digest" ] || [ -z "$identity_id" ] || line+=" $identity_id"
    lines+=("$line")
    if [ -n "${published[$first]:-}" ] && [ "$(results_of "${published[$first]}")" != "$(results_of "$line")" ]; then
      differences=$((differences + 1))
      echo "$name 0x$first..0x$last: DIFFERS from its published line"
      echo "  published: ${published[$first]}"
      echo "  this run:  $line"
    fi
  fi
  read -r _ _ _ _ slice_mismatches slice_value slice_payload _ <<< "$line"
  mismatches=$((mismatches + slice_mismatches))
  value_blocks=$((value_blocks + slice_value)) payload_blocks=$((payload_blocks + slice_payload))
  if [ "$slice_mismatches" -ne 0 ]; then
    echo "$name 0x$first..0x$last: $slice_mismatches conversion MISMATCH(ES), see $dir/$name.log"
    refused=${refused:-"$name has $slice_mismatches conversion mismatch(es)"}
  fi
  if [ $((slice_value + slice_payload)) -gt 0 ]; then
    known=published
    if [ -z "${published[$first]:-}" ]; then
      unpublished=$((unpublished + 1))
      $publish && known="published now" || known="not published"
    fi
    echo "$name 0x$first..0x$last: differs from the host in $slice_value block(s) in value, $slice_payload in NaN payloads only ($known)"
  fi
done

total=$((last_slice - first_slice + 1))
if $publish; then
  if [ "$differences" -ne 0 ]; then
    refused=${refused:-"$differences slice(s) differ from their published line"}
  fi
  if [ -n "$refused" ]; then
    verdict_given=true
    echo "$preset: verdict: FAILED, nothing published to $data: $refused"
    exit 1
  fi
  added=0
  for line in "${lines[@]}"; do
    if [ -z "${published[${line%% *}]:-}" ]; then
      published[${line%% *}]=$line added=$((added + 1))
    fi
  done
  [ -z "$identity_id" ] || own_made_with[$identity_id]=$identity_text
  {
    echo "# tgammaf-verify full run of the $preset preset: one line per slice of 2^$slice_bits inputs, four directions"
    echo "$full_run_data_header"
    echo "$full_run_made_with_header"
    # What made the lines, for each identity that one of them names.
    for key in "${!published[@]}"; do
      id=$(cut -d' ' -f8 <<< "${published[$key]}")
      [ -z "$id" ] || echo "$id"
    done | sort -u | while read -r id; do
      echo "# made with $id: ${own_made_with[$id]:-(not recorded)}"
    done
    for key in "${!published[@]}"; do echo "${published[$key]}"; done | sort
  } > "$data.partial" && mv "$data.partial" "$data" || fail "cannot write $data"
  echo "$preset: $added slice(s) added to $data, ${#published[@]} published; $missing of $total slice(s) not done yet"
  verdict_given=true
  echo "$preset: verdict: published, every slice added holds"
  exit 0
fi

{ [ ${#lines[@]} -eq 0 ] || printf '%s\n' "${lines[@]}"; } > "$dir/slices.txt" || fail "cannot write $dir/slices.txt"
if [ ${#joined[@]} -eq "$total" ]; then
  { echo "$full_run_digest_header"; for file in "${joined[@]}"; do tail -n +2 "$file"; done; } > "$dir/target.digest" ||
    fail "cannot write $dir/target.digest"
fi
echo "$preset: $total slice(s) of 2^$slice_bits inputs in four directions, $missing not done, $as_published taken as published;" \
  "$mismatches conversion mismatch(es); $value_blocks block(s) differ from the host in value, $payload_blocks in NaN payloads only;" \
  "$differences differ from their published line; ${wall} s wall, ${cpu} s processor in the slices run here"
status=1 causes=()
[ "$missing" -eq 0 ] || causes+=("$missing slice(s) not done")
[ "$mismatches" -eq 0 ] || causes+=("$mismatches conversion mismatch(es)")
[ "$differences" -eq 0 ] || causes+=("$differences slice(s) differ from their published line")
[ "$unpublished" -eq 0 ] || causes+=("$unpublished slice(s) differ from the host unpublished")
not_run="taken from the published lines, not run again: --recheck checks them"
if [ ${#causes[@]} -gt 0 ]; then
  verdict="FAILED, $(IFS=,; echo "${causes[*]}" | sed 's/,/, /g')"
elif [ "$checked" -eq 0 ]; then
  verdict="nothing checked: 0 slices checked here; $as_published $not_run"
elif [ "$as_published" -gt 0 ]; then
  status=0 verdict="the $checked slice(s) checked here hold and agree; $as_published $not_run"
else
  status=0 verdict="every slice holds and agrees"
fi
echo "$status" > "$status_file" || fail "cannot write $status_file"
verdict_given=true
echo "$preset: verdict: $verdict"
exit "$status"
