#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/pristine-root.sh refuses bad usage, an existing or unreachable root directory,
# a tree that is not a checkout and a user who is not root, each with exit status 2 and a
# message naming the input, before it installs or makes anything.
#
# usage: pristine_root_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
[ $# -eq 2 ] || { echo "usage: pristine_root_test.sh SOURCE_DIR WORK_DIR" >&2; exit 2; }
source_dir=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"
script=$source_dir/scripts/pristine-root.sh
root=$work/new-root
ln -s "$work/nowhere" "$work/dangling"
# Should a refusal not come, the root is not made: this mmdebstrap fails at once.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "mmdebstrap fixture: a refusal did not come" >&2\nexit 1\n' > "$work/bin/mmdebstrap"
chmod 755 "$work/bin/mmdebstrap"
export PATH=$work/bin:$PATH

# The usage and each argument's refusal: NAME|ROOT|COMMAND|pattern.
usage="^usage: scripts/pristine-root.sh ROOT NAME COMMAND"
expect no_arguments 2 "$usage" "$script"
expect no_command 2 "$usage" "$script" "$root" tgammaf
while IFS='|' read -r case name root_arg command pattern; do
  expect "$case" 2 "$pattern" "$script" "$root_arg" "$name" "$command"
done <<TABLE
name_with_a_slash|a/b|$root|true|NAME: 'a/b' is not a directory name
name_dot_dot|..|$root|true|NAME: '..' is not a directory name
name_dot|.|$root|true|NAME: '.' is not a directory name
name_like_an_option|-x|$root|true|NAME: '-x' is not a directory name
name_with_a_space|a b|$root|true|NAME: 'a b' is not a directory name
root_like_an_option|tgammaf|-x|true|^pristine-root: unknown option '-x' \\(a ROOT beginning with '-' is written ./-x\\)
empty_root|tgammaf||true|ROOT: the empty string is not a directory
empty_command|tgammaf|$root||COMMAND: the empty string is not a command
existing_root|tgammaf|$work|true|ROOT: '$work' already exists; a pristine root is made in a new directory
dangling_link|tgammaf|$work/dangling|true|ROOT: '$work/dangling' already exists
missing_parent|tgammaf|$work/no/such/root|true|ROOT: the parent directory '$work/no/such' does not exist
TABLE
[ ! -e "$root" ] || { echo "FAILED: a refusal made $root"; failures=$((failures + 1)); }

# A copy of the script in a tree that is not a checkout, and in one that is, readable by
# nobody (who runs it in the not-root case).
fixtures=$(mktemp -d)
trap 'rm -rf "$fixtures"' EXIT
chmod 755 "$fixtures"
mkdir -p "$fixtures/plain/scripts" "$fixtures/checkout/scripts"
cp "$script" "$fixtures/plain/scripts/"
cp "$script" "$fixtures/checkout/scripts/"
git -C "$fixtures/checkout" init -q
git -C "$fixtures/checkout" add scripts
git -C "$fixtures/checkout" -c user.name=test -c user.email=test@example.org commit -qm fixture
chmod -R a+rX "$fixtures"
# Owned by nobody, so that git reads it as nobody too.
[ "$(id -u)" -ne 0 ] || chown -R 65534:65534 "$fixtures/checkout"
expect not_a_checkout 2 "pristine-root: $fixtures/plain is not a git checkout with a commit" \
  "$fixtures/plain/scripts/pristine-root.sh" "$root" tgammaf true
if [ "$(id -u)" -eq 0 ]; then
  as_other_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent)
  not_root_dir=$fixtures  # nobody may write here, so ROOT's parent must be one it reaches
else
  as_other_user=()
  not_root_dir=$work
fi
expect not_root 2 "pristine-root: must run as root" \
  "${as_other_user[@]}" "$fixtures/checkout/scripts/pristine-root.sh" "$not_root_dir/new-root" tgammaf true
[ ! -e "$not_root_dir/new-root" ] || { echo "FAILED: the not-root refusal made a root"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ]
