#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian source package and the binary packages from debian/ as a packager
# does, from a copy of this tree (dpkg-buildpackage builds in its source tree: the
# checkout stays clean and parallel builds do not meet), then checks them with lintian.
#
# usage: scripts/debian-packages.sh OUTDIR [dpkg-buildpackage option]...
#        scripts/debian-packages.sh --help
#   e.g. scripts/debian-packages.sh out/deb
#        DEB_BUILD_OPTIONS=nocheck scripts/debian-packages.sh out/deb --build-profiles=nocheck
#        DEB_BUILD_OPTIONS=nocheck scripts/debian-packages.sh out/ppc -a powerpc \
#          --build-profiles=nocheck,pkg.tgammaf.libonly
# The source package, the binary packages and the .changes file land in OUTDIR; the
# build's copy in OUTDIR/src.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C

usage_line="usage: scripts/debian-packages.sh OUTDIR [dpkg-buildpackage option]..."
case "${1:-}" in
  -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
  # OUTDIR comes first; dpkg-buildpackage's options after it are its own.
  -*) printf 'debian-packages: unknown option %s\n%s\n' "'$1'" "$usage_line" >&2; exit 2 ;;
esac
if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "$usage_line" >&2
  exit 2
fi
out=$1
shift
source_dir=$(cd "$(dirname "$0")/.." && pwd)

# dpkg-dev, debhelper and lintian; then debian/control's Build-Depends for the profiles
# asked for. A cross build's are the target architecture's, which apt cannot always
# reach (Debian 12 has no powerpc): dpkg-buildpackage names any that are missing.
"$source_dir/scripts/install-packages.sh" debian-packages >&2
profiles=${DEB_BUILD_PROFILES:-} cross=false previous=""
for option in "$@"; do
  case "$previous" in
    -P | --build-profiles) profiles=$option ;;
  esac
  case "$option" in
    --build-profiles=*) profiles=${option#--build-profiles=} ;;
    -P?*) profiles=${option#-P} ;;
    -a* | --host-arch* | --target-arch*) cross=true ;;
  esac
  previous=$option
done
if ! $cross; then
  "$source_dir/scripts/install-packages.sh" --build-depends "$source_dir" "${profiles// /,}" >&2
fi
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=${version%-*}

mkdir -p "$out"
out=$(cd "$out" && pwd)
rm -rf "$out/src"
copy=$out/src/tgammaf-$upstream
mkdir -p "$copy"
# The files of the checkout as they are now, committed or not, without what git ignores
# (build trees); a tree that is not a checkout is copied whole but for its build trees.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
     tar --null -T - -cf -) | tar -C "$copy" -xf -
else
  tar -C "$source_dir" --exclude=./build --exclude=./out -cf - . | tar -C "$copy" -xf -
fi

# The source package: the upstream tarball is the tree without debian/.
tar --exclude=./debian -C "$copy" --transform "s|^\./|tgammaf-$upstream/|" \
  -czf "$out/src/tgammaf_$upstream.orig.tar.gz" .
(cd "$copy" && dpkg-source -b .)
# The binary packages.
(cd "$copy" && dpkg-buildpackage -us -uc -b "$@")

dsc=tgammaf_$version.dsc
changes=$(ls "$out"/src/tgammaf_"$version"_*.changes)
for file in $(sed -n '/^Files:/,$s/^ [0-9a-f]\+ [0-9]\+ [^ ]\+ [^ ]\+ //p' "$changes") "$(basename "$changes")" \
            "$dsc" "tgammaf_$upstream.orig.tar.gz" "tgammaf_$version.debian.tar.xz"; do
  mv "$out/src/$file" "$out/"
done
echo "=== lintian"
lintian --fail-on error,warning --info --display-info "$out/$dsc" "$out/$(basename "$changes")"
echo "debian-packages: $dsc $(cd "$out" && ls ./*.deb | tr '\n' ' ')"
