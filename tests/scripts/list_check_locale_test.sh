#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/full-run/check-list.sh started under a UTF-8 locale whose collation is not C's
# (et_EE.UTF-8, built here from the locales package's sources): its verdict, a list of
# findings sorted, comes out exactly as under C, line for line.
#
# usage: list_check_locale_test.sh SOURCE_DIR WORK_DIR VERIFIER
# Exit status 77 (skipped) where the locales package is not installed.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: list_check_locale_test.sh SOURCE_DIR WORK_DIR VERIFIER" >&2; exit 2; }
source_dir=$1 work=$2 verifier=$3
locale_name=et_EE.UTF-8
if [ ! -f /usr/share/i18n/locales/et_EE ] || [ ! -f /usr/share/i18n/charmaps/UTF-8.gz ]; then
  echo "skipped: the locales package is not installed, so $locale_name cannot be built here"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work/locales"
localedef -i et_EE -f UTF-8 "$work/locales/$locale_name"
# The locale must be the one in effect, and sort otherwise than C: else this shows nothing.
under_locale() { LOCPATH=$work/locales LC_ALL=$locale_name "$@"; }
sample=$'a:1 b\na: c'
if [ "$(printf '%s\n' "$sample" | LC_ALL=C sort)" = "$(printf '%s\n' "$sample" | under_locale sort)" ]; then
  echo "FAILED: $locale_name built in $work/locales sorts as C does; the check would show nothing" >&2
  exit 1
fi

data=$source_dir/data
sed 's/^down 0x41300000 0x41300000 0x4a5d7bff/down 0x41300000 0x41300000 0x4a5d7bfe/' \
  "$data/not-correctly-rounded-i686.txt" > "$work/i686-contradicted.txt"
status=0
under_locale "$source_dir/scripts/full-run/check-list.sh" --preset i686 --list "$work/i686-contradicted.txt" \
  --verifier "$verifier" --host-list "$data/not-correctly-rounded-x86_64.txt" --host-data "$data/full-run/default.txt" \
  --data "$data/full-run/i686.txt" --differences "$data/full-run/i686-differences.txt" > "$work/out" 2>&1 || status=$?
want="check-list: $work/i686-contradicted.txt: lacks down 0x41300000 0x41300000 0x4a5d7bff 0x4a5d7c00 (decided by its enclosure)
check-list: $work/i686-contradicted.txt:162: down 0x41300000 0x41300000 0x4a5d7bfe 0x4a5d7c00 is not an entry that the results imply
check-list: i686: verdict: the list DISAGREES with the results (2 entr(ies))"
got=$(grep '^check-list: ' "$work/out" || true)
if [ "$status" -ne 1 ] || [ "$got" != "$want" ]; then
  echo "FAILED: under $locale_name, exit $status (want 1), the verdict (want the second):"
  sed 's/^/  /' "$work/out"
  printf '%s\n' "$want" | sed 's/^/  /'
  exit 1
fi
echo "ok: under $locale_name the verdict is C's, in C's order"
