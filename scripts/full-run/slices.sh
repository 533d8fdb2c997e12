# SPDX-License-Identifier: MIT
# The slice rules of the full run, shared by the command, its tasks and its merge (sourced).
#
# A slice is 2^SLICE_BITS consecutive inputs starting at a multiple of its size, checked in
# all four directions; slice K covers K*2^SLICE_BITS .. (K+1)*2^SLICE_BITS-1 and its files
# in a preset's directory are slice-KK.log, slice-KK.digest and, once finished,
# slice-KK.done, which records the SHA-256 of the digest and the log it vouches for; a
# task holds slice-KK.lock while it runs the slice. Digests have one line per block of
# 2^16 inputs and direction, so a slice is at least one block.

full_run_digest_header="# tgammaf-verify digest: direction block inputs exact_hash canonical_nan_hash"
full_run_data_header="# first last digest_sha256 canonical_sha256 mismatches value_blocks nan_payload_blocks"

full_run_slice_name() { printf 'slice-%02d' "$1"; }
full_run_slice_first() { printf '%08x' $(($1 << $2)); }
full_run_slice_last() { printf '%08x' $(((($1 + 1) << $2) - 1)); }

# full_run_check_digest FILE SLICE BITS: the file is the digest of exactly that slice, every
# block and direction once, in the order the verifier writes them, each of 2^16 inputs.
full_run_check_digest() {
  local file=$1 first_block=$(($2 << ($3 - 16))) blocks=$((1 << ($3 - 16)))
  awk -v header="$full_run_digest_header" -v first="$first_block" -v blocks="$blocks" -v file="$file" '
    BEGIN {
      split("nearest zero up down", direction, " ")
      h4 = "[0-9a-f][0-9a-f][0-9a-f][0-9a-f]"; h16 = h4 h4 h4 h4  # mawk has no {n}
      line = "^[a-z]+ " h4 " 65536 " h16 " " h16 "$"
    }
    NR == 1 { if ($0 != header) { print file ": line 1 is not a digest header"; bad = 1; exit } next }
    {
      n = NR - 2
      want = sprintf("%s %04x 65536", direction[n % 4 + 1], first + int(n / 4))
      if (n >= blocks * 4 || $0 !~ line ||
          $1 " " $2 " " $3 != want) {
        print file ":" NR ": expected \"" want " <hash> <hash>\", not \"" $0 "\""; bad = 1; exit
      }
    }
    END { if (!bad && NR - 1 != blocks * 4) { print file ": " NR - 1 " digest lines, not " blocks * 4; bad = 1 }
          exit bad }' "$file" >&2
}

# full_run_hashes FILE: the SHA-256 of the digest lines, and of the lines without their
# exact hash (so equal when results differ in NaN payloads only).
full_run_hashes() {
  local exact canonical
  exact=$(tail -n +2 "$1" | sha256sum) && canonical=$(tail -n +2 "$1" | cut -d' ' -f1-3,5 | sha256sum) || return 1
  echo "${exact%% *} ${canonical%% *}"
}

# full_run_block_differences TARGET HOST: the blocks whose results differ in value, and
# those that differ in NaN payloads only, between two checked digests of one slice.
full_run_block_differences() {
  paste -d' ' <(tail -n +2 "$1") <(tail -n +2 "$2") |
    awk '{ if ($5 != $10) value++; else if ($4 != $9) payload++ } END { print value + 0, payload + 0 }'
}

# full_run_log_mismatches LOG: the count of conversion mismatches of a finished slice's log.
full_run_log_mismatches() {
  sed -n 's/^conversion mismatches: \([0-9][0-9]*\) input(s).*/\1/p' "$1" | head -n 1
}

# full_run_log_times LOG: the wall and processor seconds of the slice's checked calls.
full_run_log_times() {
  sed -n 's/^tgammaf: \([0-9.]*\) s (\([0-9.]*\) processor s)$/\1 \2/p' "$1" | head -n 1
}

# full_run_mark_done DIR NAME MISMATCHES: marks the slice finished, vouching for its
# digest and log as they are now.
full_run_mark_done() {
  local dir=$1 name=$2 digest_sum log_sum
  digest_sum=$(sha256sum < "$dir/$name.digest") && log_sum=$(sha256sum < "$dir/$name.log") &&
    printf 'mismatches %s\ndigest_sha256 %s\nlog_sha256 %s\n' "$3" "${digest_sum%% *}" "${log_sum%% *}" \
      > "$dir/$name.done.partial" &&
    mv "$dir/$name.done.partial" "$dir/$name.done"
}

# full_run_check_done DIR NAME: the slice's .done still vouches for its digest and log;
# else says on stderr which file changed or is missing, and what to do.
full_run_check_done() {
  local dir=$1 name=$2 done=$1/$2.done key value kind file want have
  local -A recorded=()
  while read -r key value; do recorded[$key]=$value; done < "$done" ||
    { echo "$done: unreadable; remove it to run the slice again" >&2; return 1; }
  for kind in digest log; do
    file=$dir/$name.$kind want=${recorded[${kind}_sha256]:-}
    if ! [[ $want =~ ^[0-9a-f]{64}$ ]]; then
      echo "$done: records no SHA-256 of the $kind it vouches for; remove it to run the slice again" >&2
      return 1
    fi
    if [ ! -f "$file" ]; then
      echo "$done: its $kind $file is missing; remove $done to run the slice again" >&2
      return 1
    fi
    have=$(sha256sum < "$file") have=${have%% *}
    if [ "$have" != "$want" ]; then
      echo "$done: its $kind $file has changed since the slice was marked done (SHA-256 $have, not $want); remove $done to run the slice again" >&2
      return 1
    fi
  done
}

# full_run_lock FILE WHAT: holds an exclusive lock on FILE (made if need be; a directory is
# locked as it is), waiting, with a word on stderr, while another process holds it; until
# the shell exits, or until it closes the descriptor left in full_run_lock_fd.
full_run_lock() {
  if [ -d "$1" ]; then
    exec {full_run_lock_fd}<"$1" || return 1
  else
    exec {full_run_lock_fd}>>"$1" || return 1
  fi
  if ! flock -n "$full_run_lock_fd"; then
    echo "waiting for $2 (another process holds $1)" >&2
    flock "$full_run_lock_fd" || return 1
  fi
}
