#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's quick start, run as written: the lines that build from source and install
# into $HOME/.local (HOME a directory of this test's own, the tree a copy of this one),
# the C program, the transcript's lines against what it says they print, and the custom
# prefix's lines, each of which must print this library's value. The lines that build and
# install the Debian packages need root and a machine of their own: --packages runs them
# first, in SOURCE_DIR, answering apt-get's question, as the fresh-root check does
# (docs/development.md, "A fresh machine"); without it the files they name must be the
# packages that debian/control and debian/changelog make.
#
# usage: quick_start_test.sh [--packages] SOURCE_DIR WORK_DIR
set -euo pipefail
with_packages=false
if [ "${1:-}" = --packages ]; then with_packages=true; shift; fi
[ $# -eq 2 ] || { echo "usage: quick_start_test.sh [--packages] SOURCE_DIR WORK_DIR" >&2; exit 2; }
source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work/home" "$work/src" "$work/run"
failures=0
fail() { echo "FAILED $*"; failures=$((failures + 1)); }

section=$(sed -n '/^## Quick start$/,/^## [^#]/p' "$source_dir/README.md")
# block N LANGUAGE: the lines of the Nth fenced block of that language ("" for none).
block() {
  awk -v n="$1" -v want="$2" '
    /^```/ { if (open) { open = 0; inside = 0; next }
             open = 1; if (substr($0, 4) == want && ++seen == n) inside = 1; next }
    inside' <<< "$section"
}
for part in "1 sh" "2 sh" "3 sh" "1 c" "1 -"; do
  set -- $part
  [ -n "$(block "$1" "${2#-}")" ] || fail "the quick start has no block $part: the README and this test disagree"
done
[ "$failures" -eq 0 ] || exit 1

if $with_packages; then
  echo "The Debian packages' lines, as root in $source_dir:"
  block 1 sh | sed 's/^/  /'
  if ! (cd "$source_dir" && bash -euo pipefail -c "$(block 1 sh)" < <(yes)) > "$work/packages.log" 2>&1; then
    fail "the lines that build and install the Debian packages:"
    tail -n 30 "$work/packages.log" | sed 's/^/  /'
    exit 1
  fi
  echo "ok the Debian packages' lines"
fi

# The packages' file names: PACKAGE_VERSION_ARCHITECTURE.deb of debian/control's packages.
version=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$source_dir/debian/changelog")
architecture=$(dpkg --print-architecture 2>/dev/null || echo amd64)
packages=$(sed -n 's/^Package: *//p' "$source_dir/debian/control")
for file in $(block 1 sh | grep -o '\./out/deb/[^ ]*\.deb'); do
  name=${file#./out/deb/}
  package=${name%%_*}
  if ! grep -qxF "$package" <<< "$packages" || [ "$name" != "${package}_${version}_$architecture.deb" ]; then
    fail "install line: $file is not a package this tree makes (${version}, $architecture; packages: $(echo $packages))"
  fi
done

# From source into $HOME/.local, in a copy of the tree.
tar -C "$source_dir" --exclude=./build --exclude=./out --exclude=./.git -cf - . | tar -C "$work/src" -xf -
if ! (cd "$work/src" && HOME=$work/home bash -euo pipefail -c "$(block 2 sh)") > "$work/install.log" 2>&1; then
  fail "the lines that build and install from source:"
  tail -n 30 "$work/install.log" | sed 's/^/  /'
  exit 1
fi
block 1 c > "$work/run/prog.c"

# The transcript: "$ COMMAND" lines, each followed by what it prints (up to a comment).
# Its compiler and loader find the library where the packages put it: here, the prefix.
lib=$work/home/.local/lib
right=""
while IFS= read -r line; do
  case "$line" in
    '$ '*) command=${line#\$ } ;;
    *)
      want=${line%%#*}
      want=${want%"${want##*[! ]}"}
      [ -n "$right" ] || right=$want
      got=$(cd "$work/run" && LIBRARY_PATH=$lib LD_LIBRARY_PATH=$lib HOME=$work/home \
            bash -euo pipefail -c "$command" 2>&1) || fail "transcript: $command: exit $?: $got"
      [ "$got" = "$want" ] || fail "transcript: $command printed '$got', the README says '$want'"
      echo "ok transcript: $command"
      ;;
  esac
done < <(block 1 "")

# The custom prefix's lines, as written (comments and all): every ./a.out prints the
# library's value.
got=$(cd "$work/run" && HOME=$work/home bash -euo pipefail -c "$(block 3 sh)" 2>&1) ||
  fail "the custom prefix's lines: exit $?: $got"
runs=$(block 3 sh | grep -v '^ *#' | grep -o '\./a\.out 4\.5' | wc -l)
want=$(for ((i = 0; i < runs; i++)); do echo "$right"; done)
if [ "$runs" -eq 0 ] || [ "$got" != "$want" ]; then
  fail "the custom prefix's lines printed '$got', not $runs times '$right'"
else
  echo "ok the custom prefix's lines: $runs runs print $right"
fi

[ "$failures" -eq 0 ]
