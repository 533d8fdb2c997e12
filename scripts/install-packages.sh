#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the named stages need (scripts/stage-packages says which packages each
# needs), or the Build-Depends of a Debian source tree, where they are not installed yet;
# through sudo when not root.
#
# usage: scripts/install-packages.sh STAGE...
#        scripts/install-packages.sh --list STAGE...     print the packages, install none
#        scripts/install-packages.sh --build-depends DIR [PROFILE[,PROFILE]...]
#        scripts/install-packages.sh --help
# With TGAMMAF_INSTALL_NOTHING=1 in the environment (every test has it, and every stage
# of an entry point after its own install), nothing is installed: what is missing is
# named and refused.
# Exit status: 0 when everything is installed, 2 on bad usage (an unknown stage among them)
# or a refusal to install, apt-get's status when it fails.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C

table=$(dirname "$0")/stage-packages
usage_text="usage: scripts/install-packages.sh STAGE... | --list STAGE... | --build-depends DIR [PROFILES] | --help"
fail() { echo "install-packages: $*" >&2; exit 2; }
# refuse_install WHAT: where nothing may be installed, the refusal naming what is missing.
refuse_install() {
  [ "${TGAMMAF_INSTALL_NOTHING:-}" != 1 ] ||
    fail "$1 is not installed, and TGAMMAF_INSTALL_NOTHING=1 says to install nothing here: install it before, as root: $0 $2"
}
usage() {
  echo "$usage_text" >&2
  exit 2
}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
apt_get() {
  if [ ${#sudo[@]} -ne 0 ] && ! command -v sudo >/dev/null; then
    fail "not root and no sudo here: as root, run apt-get $*"
  fi
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -q "$@"
}

# packages_of STAGE: its packages, each once, those of @stages included.
declare -A seen_stage=() seen_package=()
packages=()
packages_of() {
  local stage=$1 line word
  [ -n "$stage" ] || fail "'' is not a stage of $table: a stage has a name"
  [ -z "${seen_stage[$stage]:-}" ] || return 0
  seen_stage[$stage]=1
  [ -r "$table" ] || fail "$table: cannot read the table of stages"
  line=""
  [[ $stage =~ ^[a-z0-9-]+$ ]] && line=$(grep -E "^$stage:" "$table" || true)
  [ -n "$line" ] || fail "'$stage' is not a stage of $table (stages: $(sed -n 's/^\([a-z0-9-]*\):.*/\1/p' "$table" | paste -sd' '))"
  for word in ${line#*:}; do
    if [[ $word == @* ]]; then
      packages_of "${word#@}"
    elif [ -z "${seen_package[$word]:-}" ]; then
      seen_package[$word]=1
      packages+=("$word")
    fi
  done
}

[ $# -ge 1 ] || usage
case "$1" in
  -h | --help)
    sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"
    exit 0
    ;;
  --build-depends)
    [ $# -ge 2 ] && [ $# -le 3 ] || usage
    dir=$2 profiles=${3:-}
    [ -f "$dir/debian/control" ] || fail "--build-depends: '$dir' has no debian/control"
    profile_options=()
    [ -z "$profiles" ] || profile_options=(-P "$profiles")
    # dpkg-checkbuilddeps is dpkg-dev's.
    "$0" debian-packages
    if (cd "$dir" && dpkg-checkbuilddeps "${profile_options[@]}" >/dev/null 2>&1); then
      exit 0
    fi
    refuse_install "a Build-Depends of $dir" "--build-depends $dir${profiles:+ $profiles}"
    echo "Installing the Build-Depends of $dir${profiles:+ (profiles $profiles)}" >&2
    apt_get update
    apt_get build-dep -y --no-install-recommends "${profile_options[@]}" "$(cd "$dir" && pwd)"
    exit 0
    ;;
  --list)
    shift
    [ $# -ge 1 ] || usage
    for stage in "$@"; do packages_of "$stage"; done
    printf '%s\n' "${packages[@]}"
    exit 0
    ;;
  -*) echo "install-packages: unknown option '$1'" >&2; usage ;;
esac

for stage in "$@"; do packages_of "$stage"; done
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
refuse_install "${missing[*]}" "$*"

echo "Installing for $*: ${missing[*]}" >&2
apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
