#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks one processor's list of inputs not correctly rounded against its full run: where
# its results equal the host's, its entries are the host's; where they differ in value,
# each differing result is decided on the host by its rigorous enclosure.
#
# usage: check-list.sh --preset NAME --list FILE --host-list FILE --data FILE --host-data FILE
#                      --verifier FILE [--differences FILE]
#                      [--digest FILE --host-digest FILE [--target-verifier COMMAND]]
#                      [--write-list FILE] [--write-differences FILE] [--entries-cache DIR]
#   --list         the processor's list (the verifier's list reader must accept it)
#   --host-list    the host's list, proved by the host's own rigorous run
#   --data         the processor's published slice lines (data/full-run/NAME.txt)
#   --host-data    the host's (data/full-run/default.txt)
#   --verifier     the host's tgammaf-verify, built with arb: it reads the lists and the
#                  digests, and decides each differing result by its enclosure
#   --differences  the processor's results that differ in value from the host's, one per
#                  line: "direction input result host_result", bits in hex. Needed for a
#                  slice whose value differs and that no digest here covers
#   --digest, --host-digest
#                  digests of the processor's and the host's runs (whole, or some slices):
#                  each slice they cover must hash to its published line; the blocks whose
#                  values differ are then dumped by both verifiers and compared, so the
#                  differences are found here (and must equal --differences where given)
#   --target-verifier
#                  the command that runs the processor's tgammaf-verify (its emulator
#                  first), needed when a covered block differs in value
#   --write-list, --write-differences
#                  write the list, and the differences, that the results imply
#   --entries-cache
#                  a directory that check-entries.sh marks each entry that stood in, so
#                  that the lists of one check share its runs
#
# Results that differ in NaN payloads only cannot change an entry: a NaN is correctly
# rounded wherever Gamma(x) is NaN whatever its payload, and elsewhere both results are the
# same bits; the host's entries in such slices are checked to hold no NaN.
# Each entry of the list is checked on its own too (scripts/full-run/check-entries.sh): where
# the processor's result is the host's, by the host's rigorous run over it; where it
# differs, by its decision above. What no check here shows is an entry that both lists
# lack: completeness comes from the host's full sweep against its list, which the verdict
# says is not checked here.
# Exit status: 0 when every entry stands and the list is the one the results imply; 1
# when not, or the differences, digests or slice lines contradict each other; 2 on bad
# usage or an input that is missing or unreadable.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C

fail() { echo "check-list: $*" >&2; exit 2; }
preset="" list="" host_list="" data="" host_data="" verifier="" differences="" digest="" host_digest=""
target_verifier="" write_list="" write_differences="" entries_cache=""
while [ $# -gt 0 ]; do
  case "$1" in
    --preset|--list|--host-list|--data|--host-data|--verifier|--differences|--digest|--host-digest|\
    --target-verifier|--write-list|--write-differences|--entries-cache) [ $# -ge 2 ] || fail "$1 needs a value" ;;
    *) fail "unknown option '$1'" ;;
  esac
  case "$1" in
    --preset) preset=$2 ;;
    --list) list=$2 ;;
    --host-list) host_list=$2 ;;
    --data) data=$2 ;;
    --host-data) host_data=$2 ;;
    --verifier) verifier=$2 ;;
    --differences) differences=$2 ;;
    --digest) digest=$2 ;;
    --host-digest) host_digest=$2 ;;
    --target-verifier) target_verifier=$2 ;;
    --write-list) write_list=$2 ;;
    --write-differences) write_differences=$2 ;;
    --entries-cache) entries_cache=$2 ;;
  esac
  shift 2
done
[[ $preset =~ ^[a-z0-9_]+$ ]] || fail "--preset: '$preset' is not a preset name"
for pair in "--list:$list" "--host-list:$host_list" "--data:$data" "--host-data:$host_data" "--verifier:$verifier"; do
  [ -n "${pair#*:}" ] || fail "${pair%%:*} is needed"
done
for file in "$list" "$host_list" "$data" "$host_data" $differences $digest $host_digest; do
  [ -f "$file" ] || fail "$file: no such file"
done
[ -x "$verifier" ] || fail "--verifier: $verifier is not an executable"
[ -z "$digest" ] && [ -z "$host_digest" ] || { [ -n "$digest" ] && [ -n "$host_digest" ]; } ||
  fail "--digest and --host-digest go together"
processor=$preset
[ "$preset" = default ] && processor=x86_64
started=$(date +%s.%N)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The lists, read by the verifier's own reader (one input checked, so that it runs at all).
for file in "$list" "$host_list"; do
  status=0
  "$verifier" --expected-list "$file" --from 0 --to 0 --directions nearest --threads 1 > "$scratch/reader.out" 2>&1 || status=$?
  if [ "$status" -ge 2 ]; then
    sed 's/^/  /' "$scratch/reader.out" >&2
    fail "$file: the verifier's list reader refuses it"
  elif [ "$status" -ne 0 ]; then
    sed 's/^/  /' "$scratch/reader.out"
    echo "check-list: $file: its entry at +0 to nearest is contradicted there (status $status)"
    echo "check-list: $preset: verdict: the list DISAGREES with the results"
    exit 1
  fi
done

# Hex fields as numbers; mawk has no strtonum.
awk_lib='
  function hex(s,  i, v) { s = tolower(s); sub(/^0x/, "", s); v = 0
    for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return v }
  function is_nan(b) { return b % 2147483648 > 2139095040 }
  function direction_rank(d) { return d == "nearest" ? 0 : d == "zero" ? 1 : d == "up" ? 2 : 3 }
  function hexfloat(b,  sign, e, m, digits) {
    sign = b >= 2147483648 ? "-" : ""; b = b % 2147483648; e = int(b / 8388608); m = b % 8388608
    if (e == 255) return m == 0 ? sign "inf" : sign "nan"
    if (e == 0 && m == 0) return sign "0x0p+0"
    if (e == 0) { e = -126; while (m < 8388608) { m *= 2; e-- } m -= 8388608 } else e -= 127
    digits = sprintf("%06x", m * 2); sub(/0+$/, "", digits)
    return sign "0x1" (digits == "" ? "" : "." digits) "p" (e >= 0 ? "+" : "") e
  }'

# Entries as "rank first last got want direction line", numbers in decimal, sorted.
entries() {
  awk "$awk_lib"'
    /^#/ || /^$/ { next }
    { sub(/[ \t]*#.*/, ""); printf "%d %.0f %.0f %.0f %.0f %s %d\n", direction_rank($1), hex($2), hex($3), hex($4), hex($5), $1, NR }' "$1" |
    sort -k1,1n -k2,2n
}
entries "$list" > "$scratch/list.entries"
entries "$host_list" > "$scratch/host.entries"

# The slice lines: "first last digest canonical mismatches value payload", covering every input once.
read_slices() {
  local file=$1 number=0 line next=0 into=$2
  : > "$into"
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    [[ $line == \#* ]] && continue
    [[ $line =~ ^([0-9a-f]{8})\ ([0-9a-f]{8})\ ([0-9a-f]{64})\ ([0-9a-f]{64})\ ([0-9]+)\ ([0-9]+)\ ([0-9]+)(\ [0-9a-f]{16})?$ ]] ||
      fail "$file:$number: not a slice line 'first last digest_sha256 canonical_sha256 mismatches value_blocks nan_payload_blocks [made_with]'"
    [ $((0x${BASH_REMATCH[1]})) -eq "$next" ] ||
      fail "$file:$number: slice ${BASH_REMATCH[1]} does not start where the one before ends (at $(printf %08x "$next"))"
    [ $((0x${BASH_REMATCH[2]})) -ge $((0x${BASH_REMATCH[1]})) ] || fail "$file:$number: the slice ends before it starts"
    [ $(((0x${BASH_REMATCH[1]} | (0x${BASH_REMATCH[2]} + 1)) & 0xffff)) -eq 0 ] || fail "$file:$number: not on block boundaries"
    [ "${BASH_REMATCH[5]}" -eq 0 ] || fail "$file:$number: the slice has conversion mismatches; its results prove nothing"
    next=$((0x${BASH_REMATCH[2]} + 1))
    # What made the line is said, not compared: its results are the first seven fields.
    echo "${line% ${BASH_REMATCH[8]# }}" >> "$into"
  done < "$file"
  [ "$next" -eq $((1 << 32)) ] || fail "$file: its slices end at $(printf %08x $((next - 1))), not at ffffffff"
}
read_slices "$data" "$scratch/slices"
read_slices "$host_data" "$scratch/host.slices"
cut -d' ' -f1-2 "$scratch/slices" | cmp -s - <(cut -d' ' -f1-2 "$scratch/host.slices") ||
  fail "$data and $host_data are not cut into the same slices"

# Per slice: "first last same|payload|value value_blocks" against the host.
paste -d' ' "$scratch/slices" "$scratch/host.slices" | awk -v data="$data" '
  { same_values = $4 == $11; same_bits = $3 == $10
    if (same_values && $6 != 0) { print data ": slice " $1 " has the host'"'"'s values but counts " $6 " block(s) differing in value"; bad = 1 }
    if (!same_values && $6 == 0) { print data ": slice " $1 " differs from the host in value but counts no such block"; bad = 1 }
    if (same_values && !same_bits && $7 == 0) { print data ": slice " $1 " differs from the host in NaN payloads but counts no such block"; bad = 1 }
    if (same_bits && $7 != 0) { print data ": slice " $1 " has the host'"'"'s exact results but counts " $7 " block(s) differing in NaN payloads"; bad = 1 }
    print $1, $2, same_bits ? "same" : same_values ? "payload" : "value", $6 > "/dev/stderr" }
  END { exit bad }' 2> "$scratch/classes" > "$scratch/contradictions" || {
  sed 's/^/check-list: /' "$scratch/contradictions"
  echo "check-list: $preset: verdict: the slice lines CONTRADICT themselves"
  exit 1
}

# Differences found here from the digests: "direction input result host_result".
: > "$scratch/found"
: > "$scratch/covered"
if [ -n "$digest" ]; then
  status=0
  "$verifier" --compare "$digest" "$host_digest" > "$scratch/compare.out" 2>&1 || status=$?
  if [ "$status" -ge 2 ]; then
    sed 's/^/  /' "$scratch/compare.out" >&2
    fail "$digest, $host_digest: the verifier cannot read them as digests"
  fi
  mkdir "$scratch/target" "$scratch/host"
  for side in target host; do
    file=$digest
    [ $side = host ] && file=$host_digest
    # Cut into the published slices; a line must sit in one.
    awk "$awk_lib"' NR == FNR { first[NR] = hex($1); last[NR] = hex($2); name[NR] = $1; n = NR; next }
      /^#/ { next }
      { x = hex($2) * 65536; k = 1; while (k <= n && last[k] < x) k++
        print > (dir "/" name[k]) }' dir="$scratch/$side" "$scratch/slices" "$file"
  done
  while read -r first _; do
    [ -f "$scratch/target/$first" ] || [ -f "$scratch/host/$first" ] || continue
    for side in target host; do
      file=$digest published=$scratch/slices
      [ $side = host ] && file=$host_digest published=$scratch/host.slices
      [ -f "$scratch/$side/$first" ] || fail "$file: holds no block of slice $first, which the other digest covers"
      exact=$(sha256sum < "$scratch/$side/$first") canonical=$(cut -d' ' -f1-3,5 "$scratch/$side/$first" | sha256sum)
      read -r _ _ want_exact want_canonical _ < <(grep "^$first " "$published")
      if [ "${exact%% *}" != "$want_exact" ] || [ "${canonical%% *}" != "$want_canonical" ]; then
        echo "check-list: $file: its lines of slice $first hash to ${exact%% *} ${canonical%% *}, not to the published $want_exact $want_canonical"
        echo "check-list: $preset: verdict: the digests are NOT those of the published slices"
        exit 1
      fi
    done
    echo "$first" >> "$scratch/covered"
    # The blocks whose values differ, dumped by both verifiers and compared result by result.
    paste -d' ' "$scratch/target/$first" "$scratch/host/$first" | awk '$5 != $10 { print $1, $2 }' |
      while read -r direction block; do
        [ -n "$target_verifier" ] || fail "$digest: block $block ($direction) differs from the host in value: its results need --target-verifier"
        from=${block}0000 to=${block}ffff
        read -r -a target_command <<< "$target_verifier"
        for side in target host; do
          command=("$verifier")
          [ $side = target ] && command=("${target_command[@]}")
          # The dump, then the block's digest: the verifier refuses a --library that
          # leaves a flag raised as it loads, and with both files it sees one that is not.
          for output in dump block; do
            option=--dump
            [ $output = block ] && option=--digest
            "${command[@]}" --from "$from" --to "$to" --directions "$direction" --no-accuracy --threads 1 \
              "$option" "$scratch/$side.$output" > "$scratch/$side.$output.log" 2>&1 ||
              fail "${command[*]}: cannot dump block $block ($direction), see its output: $(tail -n 1 "$scratch/$side.$output.log")"
          done
          # The results dumped must be those that the run's digest vouches for.
          file=$digest
          [ $side = host ] && file=$host_digest
          if ! grep -qxF "$(tail -n 1 "$scratch/$side.block")" "$scratch/$side/$first"; then
            echo "check-list: ${command[*]}: its results of block $block ($direction) are not those of $file"
            echo "check-list: $preset: verdict: the dumps are NOT the results that the digests vouch for"
            exit 1
          fi
        done
        status=0
        "$verifier" --compare "$scratch/target.dump" "$scratch/host.dump" > "$scratch/dumps.out" 2>&1 || status=$?
        [ "$status" -eq 1 ] || fail "block $block ($direction): its dumps do not compare as differing (status $status): $(tail -n 1 "$scratch/dumps.out")"
        counted=$(sed -n 's/^\([0-9]*\) of [0-9]* results differ in value.*/\1/p' "$scratch/dumps.out")
        grep -v 'NaN payload only' "$scratch/dumps.out" | sed -n 's/^\([a-z]*\) \(0x[0-9a-f]*\) ([^)]*): \(0x[0-9a-f]*\) against \(0x[0-9a-f]*\)$/\1 \2 \3 \4/p' > "$scratch/block.found"
        [ "$counted" = "$(wc -l < "$scratch/block.found")" ] ||
          fail "block $block ($direction): $counted results differ in value, more than the comparison shows; it cannot be decided here"
        cat "$scratch/block.found" >> "$scratch/found"
      done
  done < "$scratch/classes"
fi

# The differences given: each once, a value difference, in a slice that differs in value.
normalized_differences() {
  awk "$awk_lib"' /^#/ || /^$/ { next }
    { sub(/[ \t]*#.*/, "") }
    NF != 4 || $1 !~ /^(nearest|zero|up|down)$/ || $2 !~ /^0x[0-9a-f]+$/ || $3 !~ /^0x[0-9a-f]+$/ || $4 !~ /^0x[0-9a-f]+$/ ||
    length($2) != 10 || length($3) != 10 || length($4) != 10 {
      print FILENAME ":" FNR ": not \"direction input result host_result\", each 0x and 8 hex digits" > "/dev/stderr"; exit 2 }
    { key = $1 " " $2; if (key in seen) { print FILENAME ":" FNR ": " key " repeats line " seen[key] > "/dev/stderr"; exit 2 }
      seen[key] = FNR
      if ($3 == $4 || (is_nan(hex($3)) && is_nan(hex($4)))) {
        print FILENAME ":" FNR ": " key ": not a difference in value" > "/dev/stderr"; exit 2 }
      printf "%d %.0f %s %s %s %s\n", direction_rank($1), hex($2), $1, $2, $3, $4 }' "$1" | sort -k1,1n -k2,2n | cut -d' ' -f3-
}
if [ -n "$differences" ]; then
  normalized_differences "$differences" > "$scratch/given" || fail "$differences: malformed"
else
  : > "$scratch/given"
fi
sort -u "$scratch/found" > "$scratch/found.sorted"
normalized_differences "$scratch/found.sorted" > "$scratch/found" 2>/dev/null || fail "the differences found in the dumps repeat an input"

# The differences used: those found where the digests cover a slice, else those given;
# per slice their blocks must be the ones its line counts.
awk -v used="$scratch/used" -v given_covered="$scratch/given.covered" -v given="${differences:-no --differences}" "$awk_lib"' FILENAME == ARGV[1] { covered[$1] = 1; next }
  FILENAME == ARGV[2] { first[++n] = hex($1); last[n] = hex($2); name[n] = $1; class[n] = $3; blocks[n] = $4; next }
  { x = hex($2); k = 1; while (k <= n && last[k] < x) k++
    if (FILENAME == ARGV[3]) { if (name[k] in covered) { print > given_covered; next } source = given } else source = "the digests"
    if (class[k] != "value") { print source ": " $1 " " $2 " lies in slice " name[k] ", whose values are the host'"'"'s"; bad = 1; next }
    key = $1 " " int(x / 65536); if (!(key in block)) { block[key] = 1; count[k]++ }
    print > used }
  END { for (k = 1; k <= n; k++) if (class[k] == "value" && count[k] + 0 != blocks[k]) {
          print "slice " name[k] ": its line counts " blocks[k] " block(s) differing in value, the differences " (name[k] in covered ? "found in the digests" : "given (" given ")") " fall in " count[k] + 0; bad = 1 }
        exit bad }' \
  "$scratch/covered" "$scratch/classes" "$scratch/given" "$scratch/found" > "$scratch/problems" 2>&1 || {
  sed 's/^/check-list: /' "$scratch/problems"
  echo "check-list: $preset: verdict: the differences do NOT account for the slices that differ from the host"
  exit 1
}
touch "$scratch/used" "$scratch/given.covered"
if [ -n "$differences" ] && [ -s "$scratch/covered" ]; then
  # Where the digests cover a slice, the given differences there must be the ones found.
  sort "$scratch/given.covered" > "$scratch/given.sorted"
  sort "$scratch/found" > "$scratch/found.covered"
  if ! cmp -s "$scratch/given.sorted" "$scratch/found.covered"; then
    diff "$scratch/given.sorted" "$scratch/found.covered" | sed -n 's/^< /  given, not found: /p; s/^> /  found, not given: /p' || true
    echo "check-list: $preset: verdict: $differences DISAGREES with the differences that the digests and dumps show"
    exit 1
  fi
fi

# Each difference decided by its enclosure: the host's rigorous run at that input gives
# the host's result (its dump) and, where that is not correctly rounded, the correct one.
: > "$scratch/decided"
while read -r direction x result host_result; do
  "$verifier" --rigorous --from "$x" --to "$x" --directions "$direction" --threads 1 --write-list "$scratch/one.list" \
    --dump "$scratch/one.dump" > "$scratch/one.out" 2>&1 ||
    fail "$verifier --rigorous at $direction $x failed: $(tail -n 1 "$scratch/one.out")"
  grep -q "^rigorous: 0 by enclosure, 0 exact factorial(s), 0 by exact rules" "$scratch/one.out" &&
    fail "$verifier --rigorous at $direction $x decided nothing"
  got=0x$(tail -c 4 "$scratch/one.dump" | od -An -tx1 | tr -d ' \n')
  [ "$got" = "$host_result" ] ||
    fail "${differences:-the dumps}: the host's result at $direction $x is $got, not $host_result"
  correct=$(awk -v d="$direction" -v x="$x" '$1 == d && $2 == x { print $5 }' "$scratch/one.list")
  [ -n "$correct" ] || correct=$got
  method=$(sed -n 's/^rigorous: \([0-9]*\) by enclosure, \([0-9]*\) exact factorial(s), \([0-9]*\) by exact rules.*/\1 \2 \3/p' "$scratch/one.out")
  case "$method" in
    "1 0 0") method="enclosure" ;; "0 1 0") method="exact factorial" ;; "0 0 1") method="exact rule" ;;
    *) fail "$verifier --rigorous at $direction $x: no single method in '$method'" ;;
  esac
  echo "$direction $x $result $correct $method" >> "$scratch/decided"
done < "$scratch/used"

# The list the results imply: the host's entries, but where a result differs, the decision.
awk -v host="$host_list" "$awk_lib"' FILENAME == ARGV[1] { decided[direction_rank($1) " " sprintf("%.0f", hex($2))] = 1; d[++n] = $0; next }
  FILENAME == ARGV[2] { payload[++p] = $0; next }
  { key = $1 " " $2
    for (k = 1; k <= n; k++) { split(d[k], f, " "); r = direction_rank(f[1]); x = hex(f[2])
      if (r == $1 && x >= $2 && x <= $3 && $2 != $3) {
        print host ":" $7 ": a range that holds the differing result " f[1] " " f[2] " cannot be split here"; exit 2 } }
    if (key in decided) next
    for (k = 1; k <= p; k++) { split(payload[k], f, " ")
      if (f[3] == "payload" && $2 <= hex(f[2]) && $3 >= hex(f[1]) && (is_nan($4) || is_nan($5))) {
        print host ":" $7 ": a NaN entry in slice " f[1] ", whose NaN payloads differ"; exit 2 } }
    print $1, $2, $3, $4, $5, $6, "host" }
  END { for (k = 1; k <= n; k++) { split(d[k], f, " ")
          if (f[3] != f[4] && !(is_nan(hex(f[3])) && is_nan(hex(f[4]))))
            printf "%d %.0f %.0f %.0f %.0f %s %s\n", direction_rank(f[1]), hex(f[2]), hex(f[2]), hex(f[3]), hex(f[4]), f[1], "decided" } }' \
  "$scratch/decided" "$scratch/classes" "$scratch/host.entries" > "$scratch/implied.raw" 2> "$scratch/implied.err" || {
  cat "$scratch/implied.raw" "$scratch/implied.err" | sed 's/^/check-list: /' >&2
  exit 2
}
sort -k1,1n -k2,2n "$scratch/implied.raw" > "$scratch/implied"

if [ -n "$write_differences" ]; then
  {
    echo "# Results of the $preset preset that differ in value from the host's (x86_64), found by its full-run digests and dumps."
    echo "# direction input_bits result_bits host_result_bits  # input as hexfloat"
    awk "$awk_lib"' { printf "%s %s %s %s  # %s\n", $1, $2, $3, $4, hexfloat(hex($2)) }' "$scratch/used"
  } > "$write_differences.partial" || fail "cannot write $write_differences.partial"
  mv "$write_differences.partial" "$write_differences" || fail "cannot write $write_differences"
fi
if [ -n "$write_list" ]; then
  method="rigorous: arb ball enclosures of Gamma(x), exact factorials and exact rules; MPFR cross-check"
  [ "$preset" = default ] || method="$method; x86_64's entries where the full-run digests show $processor's results equal x86_64's"
  {
    echo "# Inputs whose tgammaf result is not Gamma(x) correctly rounded to binary32."
    echo "# method: $method"
    echo "# direction first_bits last_bits got_bits(first) correct_bits(first)  # first..last as hexfloat"
    awk "$awk_lib"' { printf "%s 0x%08x 0x%08x 0x%08x 0x%08x  # %s..%s\n", $6, $2, $3, $4, $5, hexfloat($2), hexfloat($3) }' "$scratch/implied"
  } > "$write_list.partial" || fail "cannot write $write_list.partial"
  mv "$write_list.partial" "$write_list" || fail "cannot write $write_list"
fi

# Each entry on its own, where the processor's result is the host's (the others are the
# decisions above).
cut -d' ' -f1-2 "$scratch/used" > "$scratch/skip"
status=0
"$(dirname "$0")/check-entries.sh" --verifier "$verifier" --list "$list" --skip "$scratch/skip" \
  ${entries_cache:+--cache "$entries_cache"} > "$scratch/entries.out" 2>&1 || status=$?
if [ "$status" -ge 2 ]; then
  cat "$scratch/entries.out" >&2
  fail "$list: its entries cannot be checked (see above)"
fi
entries_status=$status

# The list against the one implied, entry by entry.
awk -v list="$list" "$awk_lib"' FILENAME == ARGV[1] { key = $1 " " $2 " " $3 " " $4 " " $5; want[key] = $7; name[key] = $6; next }
  { key = $1 " " $2 " " $3 " " $4 " " $5; if (key in want) { delete want[key]; next }
    printf "%s:%d: %s 0x%08x 0x%08x 0x%08x 0x%08x is not an entry that the results imply\n", list, $7, $6, $2, $3, $4, $5; bad++ }
  END { for (key in want) { split(key, e, " ")
          why = want[key] == "host" ? "the host'"'"'s entry, where the results are the host'"'"'s" : "decided by its enclosure"
          printf "%s: lacks %s 0x%08x 0x%08x 0x%08x 0x%08x (%s)\n", list, name[key], e[2], e[3], e[4], e[5], why; bad++ }
        exit bad > 0 }' "$scratch/implied" "$scratch/list.entries" > "$scratch/verdict" || {
  sort "$scratch/verdict" | sed 's/^/check-list: /'
  [ "$entries_status" -eq 0 ] || sed 's/^check-entries: /check-list: /' "$scratch/entries.out"
  echo "check-list: $preset: verdict: the list DISAGREES with the results ($(wc -l < "$scratch/verdict") entr(ies))"
  exit 1
}
if [ "$entries_status" -ne 0 ]; then
  sed 's/^check-entries: /check-list: /' "$scratch/entries.out"
  echo "check-list: $preset: verdict: the list's entries do NOT stand against the rigorous run here"
  exit 1
fi

decided=$(wc -l < "$scratch/decided")
wrong=$(awk '$7 == "decided"' "$scratch/implied" | wc -l)
elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
echo "check-list: $preset: $(wc -l < "$scratch/implied") entries; $decided result(s) differ from the host's in value," \
  "each decided by its enclosure ($wrong of them not correctly rounded); elsewhere the host's entries;" \
  "$(grep -c . "$scratch/covered" || true) slice(s) checked against digests; $elapsed s"
sed 's/^check-entries: /check-list: /' "$scratch/entries.out"
echo "check-list: $preset: verdict: entries right; completeness from the full sweep, not checked here"
