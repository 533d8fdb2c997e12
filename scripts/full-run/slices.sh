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
full_run_data_header="# first last digest_sha256 canonical_sha256 mismatches value_blocks nan_payload_blocks [made_with]"
full_run_made_with_header="# made_with: the files that made the line, as its run.conf recorded them (SHA-256); said, not compared"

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

# What ran a slice: the SHA-256 of each file whose change could change its results. The
# names, in the order that run.conf and a .done record them.
full_run_identity_keys=(verifier_sha256 library_sha256 libm_sha256 loader_sha256)

# full_run_sha256 FILE: the SHA-256 of the file a path leads to.
full_run_sha256() {
  local sum
  [ -f "$1" ] && sum=$(sha256sum < "$(realpath "$1")") || { echo "full-run: $1: cannot read it to hash it" >&2; return 1; }
  echo "${sum%% *}"
}

# full_run_identity VERIFIER LIBRARY EMULATOR: "KEY=SHA-256" per line of
# full_run_identity_keys: the verifier; the tgammaf it checks (LIBRARY, else the
# libtgammaf that the verifier loads from its build); the libm and the loader that run
# it, the target's (its sysroot, as the emulator command names it: qemu's -L, or the
# target's loader run with --library-path) or, without an emulator, the host's.
full_run_identity() {
  local verifier=$1 library=$2 emulator=$3 words sysroot="" library_path="" loader="" interpreter needed libm="" dir index
  read -r -a words <<< "$emulator"
  for ((index = 0; index < ${#words[@]}; index++)); do
    case "${words[index]}" in
      -L) sysroot=${words[index + 1]:-} ;;
      --library-path) library_path=${words[index + 1]:-} loader=${words[0]} ;;
    esac
  done
  if [ -z "$library" ]; then
    needed=$(readelf -d "$verifier" 2>/dev/null | sed -n 's/.*(NEEDED).*\[\(libtgammaf\.so[^]]*\)\]/\1/p') || needed=""
    # A verifier without libtgammaf has the tgammaf under test linked in.
    library=$verifier
    [ -z "$needed" ] || library=$(dirname "$verifier")/../lib/$needed
  fi
  interpreter=$(readelf -l "$verifier" 2>/dev/null | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p') || interpreter=""
  if [ -z "$interpreter" ] && [ -z "$emulator" ]; then
    # Linked statically (or a script): no loader, and its libm is in what is hashed.
    libm=none loader=none
  elif [ -n "$library_path" ]; then
    libm=$library_path/libm.so.6
  elif [ -n "$emulator" ]; then
    [ -n "$sysroot" ] || { echo "full-run: the emulator '$emulator' names no sysroot (-L DIR or --library-path DIR)" >&2; return 1; }
    loader=none
    [ -z "$interpreter" ] || loader=$sysroot$interpreter
    for dir in lib lib64 lib32 usr/lib; do
      [ -z "$libm" ] && [ -f "$sysroot/$dir/libm.so.6" ] && libm=$sysroot/$dir/libm.so.6
    done
  else
    loader=$interpreter
    libm=$(ldd "$verifier" 2>/dev/null | awk '$1 == "libm.so.6" { print $3 }') || libm=""
  fi
  [ -n "$libm" ] || { echo "full-run: no libm.so.6 for $verifier${sysroot:+ in $sysroot}" >&2; return 1; }
  local files=("$verifier" "$library" "$libm" "$loader") sums=() file sum
  for file in "${files[@]}"; do
    sum=none
    [ "$file" = none ] || sum=$(full_run_sha256 "$file") || return 1
    sums+=("$sum")
  done
  for index in 0 1 2 3; do echo "${full_run_identity_keys[index]}=${sums[index]}"; done
}

# full_run_conf_identity CONF: the identity lines that a run.conf records.
full_run_conf_identity() {
  local key
  for key in "${full_run_identity_keys[@]}"; do grep -E "^$key=" "$1" || true; done
}

# full_run_identity_id CONF: what a run.conf's identity is known by in the published lines,
# the first 16 hex digits of the SHA-256 of its identity lines.
full_run_identity_id() {
  local sum
  sum=$(full_run_conf_identity "$1" | sha256sum) || return 1
  echo "${sum:0:16}"
}

# full_run_mark_done DIR NAME MISMATCHES: marks the slice finished, vouching for its
# digest and log as they are now, and saying what made them (DIR/run.conf's identity).
full_run_mark_done() {
  local dir=$1 name=$2 digest_sum log_sum identity
  identity=$(full_run_conf_identity "$dir/run.conf" | tr '=' ' ') &&
    digest_sum=$(sha256sum < "$dir/$name.digest") && log_sum=$(sha256sum < "$dir/$name.log") &&
    { printf 'mismatches %s\ndigest_sha256 %s\nlog_sha256 %s\n' "$3" "${digest_sum%% *}" "${log_sum%% *}"
      [ -z "$identity" ] || echo "$identity"; } > "$dir/$name.done.partial" &&
    mv "$dir/$name.done.partial" "$dir/$name.done"
}

# full_run_check_made_by DIR NAME [CONF]: the slice's .done was made by what CONF (default
# DIR/run.conf) records, every identity key equal; else says on stderr what differs.
full_run_check_made_by() {
  local dir=$1 name=$2 done=$1/$2.done conf=${3:-$1/run.conf} key want have
  for key in "${full_run_identity_keys[@]}"; do
    want=$(sed -n "s/^$key=//p" "$conf" 2>/dev/null)
    have=$(sed -n "s/^$key //p" "$done" 2>/dev/null)
    if [ -z "$have" ]; then
      echo "$done: does not say what made it (no $key); remove it to run the slice again" >&2
      return 1
    fi
    if [ "$have" != "$want" ]; then
      echo "$done: made by another ${key%_sha256} (SHA-256 $have), not by this run's (${want:-unrecorded}); remove it to run the slice again, or give another --out" >&2
      return 1
    fi
  done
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
