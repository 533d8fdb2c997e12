#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where TGAMMAF_INSTALL_NOTHING=1 (every test, a package build, a stage after its entry
# point's install), scripts/install-packages.sh installs nothing: what is missing is
# refused, named, with exit status 2, before apt-get; and scripts/full-run.sh asks for
# the cross toolchains only for a preset it builds, never for --publish, which builds
# nothing; nor does it make its --out DIR before a refusal. Against a dpkg here that holds
# everything but the cross targets' packages.
#
# usage: install_nothing_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
[ $# -eq 2 ] || { echo "usage: install_nothing_test.sh SOURCE_DIR WORK_DIR" >&2; exit 2; }
source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work/bin"
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
install=$source_dir/scripts/install-packages.sh
"$install" --list cross > "$work/absent"
cat > "$work/bin/dpkg-query" <<FAKE
#!/bin/sh
eval "package=\\\${\$#}"
if grep -qx -- "\$package" "$work/absent"; then echo "dpkg-query: no packages found matching \$package" >&2; exit 1; fi
printf 'install ok installed'
FAKE
printf '#!/bin/sh\necho "dpkg-checkbuilddeps: error: Unmet build dependencies: googletest" >&2\nexit 1\n' > "$work/bin/dpkg-checkbuilddeps"
printf '#!/bin/sh\necho "apt-get $*" >> "%s/apt-get.log"\n' "$work" > "$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
chmod 755 "$work/bin/"*
export PATH=$work/bin:$PATH
# Every test is started so; this one, by ctest like the others, checks that it was.
if [ "${TGAMMAF_INSTALL_NOTHING:-}" != 1 ]; then
  echo "FAILED: started without TGAMMAF_INSTALL_NOTHING=1, so a test here could install packages" >&2
  exit 1
fi

# The refusal, as a pattern: every missing package named (a '+' stands for itself); "."
# at the end is the last newline.
refusal="install-packages: $(paste -sd' ' "$work/absent" | sed 's/+/\\+/g') is not installed, and TGAMMAF_INSTALL_NOTHING=1 says to install nothing here: install it before, as root: [^ ]*scripts/install-packages.sh"
expect missing_packages_refused 2 "^$refusal full-run.$" "$install" full-run
# A stage wholly installed passes in silence.
if ! "$install" build > "$work/installed.out" 2>&1 || [ -s "$work/installed.out" ]; then
  echo "FAILED installed_stage_passes:"; sed 's/^/  /' "$work/installed.out"; failures=$((failures + 1))
fi
expect missing_build_depends_refused 2 \
  "^install-packages: a Build-Depends of $source_dir is not installed, and TGAMMAF_INSTALL_NOTHING=1 says to install nothing here: install it before, as root: $install --build-depends $source_dir.$" \
  "$install" --build-depends "$source_dir"
# A cross preset to build asks for its toolchain, and is refused before anything is built;
# --publish of one asks for nothing, and goes on to its own refusal of the missing DIR.
expect cross_build_refused_before_building 2 "^$refusal full-run.$" \
  "$source_dir/scripts/full-run.sh" --out "$work/runs" i686
[ ! -e "$work/runs/i686" ] || { echo "FAILED cross_build_refused_before_building: $work/runs/i686 made"; failures=$((failures + 1)); }
expect cross_publish_asks_for_nothing 2 "^full-run: --publish: $work/none is no directory.$" \
  "$source_dir/scripts/full-run.sh" --out "$work/none" --publish i686
# A refusal that Slurm decides (--wait where it does not answer) comes before the --out
# DIR is made.
expect wait_refused_before_making_the_out_dir 2 "^full-run: --wait: Slurm does not answer here" \
  "$source_dir/scripts/full-run.sh" --out "$work/waited" --local --wait default
[ ! -e "$work/waited" ] || { echo "FAILED wait_refused_before_making_the_out_dir: $work/waited made"; failures=$((failures + 1)); }
[ ! -e "$work/apt-get.log" ] || { echo "FAILED: apt-get was called:"; sed 's/^/  /' "$work/apt-get.log"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ]
