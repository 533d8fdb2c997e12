#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/install-packages.sh against a table of stages of its own and a dpkg that knows
# each package's state: what a stage resolves to (its @stages in, each package once, none
# lost), which packages are installed (only "install ok installed" counts: a package that
# half-installed or left its configuration behind is installed again) and what apt-get is
# then asked for; and its refusals, each with exit status 2 and a message naming the input.
# And the real table against debian/control: what the package build needs to configure is
# in the build stage, and every Build-Depends in the test stage, which builds and tests as
# the package build does.
#
# usage: install_packages_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: install_packages_test.sh SOURCE_DIR WORK_DIR" >&2; exit 2; }
source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work/scripts" "$work/bin" "$work/status"
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
cp "$source_dir/scripts/install-packages.sh" "$work/scripts/"
script=$work/scripts/install-packages.sh
cat > "$work/scripts/stage-packages" <<'TABLE'
# SPDX-License-Identifier: MIT
base: alpha beta
tools: gamma @base alpha delta
top: @tools epsilon @base
TABLE
# dpkg-query -W -f='${Status}' PACKAGE: the state written in status/PACKAGE; none, none
# known (as dpkg-query says of a package it has never seen).
cat > "$work/bin/dpkg-query" <<FAKE
#!/bin/sh
eval "package=\\\${\$#}"
[ -f "$work/status/\$package" ] || { echo "dpkg-query: no packages found matching \$package" >&2; exit 1; }
printf '%s' "\$(cat "$work/status/\$package")"
FAKE
printf '#!/bin/sh\necho "apt-get $*" >> "%s/apt-get.log"\n' "$work" > "$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
chmod 755 "$work/bin/"*
export PATH=$work/bin:$PATH

# What each stage resolves to: NAME|STAGES|the packages, one a line.
while IFS='|' read -r case stages want; do
  # shellcheck disable=SC2086
  expect_output "$case" 0 "$want" "$script" --list $stages
done <<'TABLE'
list_one_stage|base|alpha\nbeta\n
list_takes_in_a_stage_keeping_its_order|tools|gamma\nalpha\nbeta\ndelta\n
list_each_package_once|top base tools|gamma\nalpha\nbeta\ndelta\nepsilon\n
TABLE

# What is installed: each package's state, then the apt-get calls that must follow (the
# fixture's apt-get installs nothing, so these run as where installing is allowed).
printf 'install ok installed' > "$work/status/alpha"
printf 'install ok half-installed' > "$work/status/beta"
printf 'deinstall ok config-files' > "$work/status/gamma"
printf 'install ok unpacked' > "$work/status/delta"
printf 'install ok installed' > "$work/status/epsilon"
expect_output installs_what_is_not_fully_installed 0 "Installing for tools: gamma beta delta" \
  env -u TGAMMAF_INSTALL_NOTHING "$script" tools
want="apt-get -q update
apt-get -q install -y --no-install-recommends gamma beta delta"
if [ "$(cat "$work/apt-get.log" 2>/dev/null)" != "$want" ]; then
  echo "FAILED installs_what_is_not_fully_installed: apt-get was asked for"
  sed 's/^/  /' "$work/apt-get.log" 2>/dev/null || echo "  nothing"
  failures=$((failures + 1))
fi
rm -f "$work/apt-get.log"
for package in beta gamma delta; do printf 'install ok installed' > "$work/status/$package"; done
expect_output installs_nothing_when_all_is_installed 0 "" env -u TGAMMAF_INSTALL_NOTHING "$script" top
[ ! -e "$work/apt-get.log" ] || { echo "FAILED: apt-get was called with everything installed"; failures=$((failures + 1)); }

# The refusals: NAME|ARGUMENTS (one a field, - for none)|the whole output; none reaches
# apt-get.
usage="usage: scripts/install-packages.sh STAGE... | --list STAGE... | --build-depends DIR [PROFILES] | --help"
table=$work/scripts/stage-packages
while IFS='|' read -r case first second output; do
  arguments=()
  [ "$first" = "-" ] || arguments+=("$first")
  [ "$second" = "-" ] || arguments+=("$second")
  expect_output "$case" 2 "$output" "$script" "${arguments[@]}"
done <<TABLE
no_arguments|-|-|$usage
list_of_nothing|--list|-|$usage
empty_stage||-|install-packages: '' is not a stage of $table: a stage has a name
empty_stage_listed|--list||install-packages: '' is not a stage of $table: a stage has a name
empty_stage_after_one|base||install-packages: '' is not a stage of $table: a stage has a name
unknown_stage|--list|nosuch|install-packages: 'nosuch' is not a stage of $table (stages: base tools top)
stage_like_a_pattern|--list|b.*|install-packages: 'b.*' is not a stage of $table (stages: base tools top)
unknown_option|--all|-|install-packages: unknown option '--all'\n$usage
TABLE
[ ! -e "$work/apt-get.log" ] || { echo "FAILED: a refusal called apt-get"; failures=$((failures + 1)); }

# debian/control's Build-Depends, each by name: those of every build (no <!nocheck>) must
# be in the build stage, and all in the test stage.
real=$source_dir/scripts/install-packages.sh
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Za-z-]*:/{s/^Build-Depends://;/^[A-Za-z-]*:/d;p}' \
  "$source_dir/debian/control" | tr ',' '\n' | sed 's/^[[:space:]]*//;/^$/d')
[ -n "$build_depends" ] || { echo "FAILED: no Build-Depends read from $source_dir/debian/control"; failures=$((failures + 1)); }
for stage in build test; do
  listed=$("$real" --list "$stage")
  while read -r package restrictions; do
    [ "$package" != debhelper-compat ] || continue
    [ "$stage" = test ] || [[ $restrictions != *'!nocheck'* ]] || continue
    if ! grep -qxF "$package" <<< "$listed"; then
      echo "FAILED: the $stage stage lacks $package, which debian/control's Build-Depends name"
      failures=$((failures + 1))
    fi
  done <<< "$build_depends"
done

[ "$failures" -eq 0 ]
