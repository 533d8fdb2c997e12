#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the library with each flag set a packager uses and checks the built files: one
# exported symbol and one global symbol in the archive, nothing needed beyond libm and
# libc, no fast-math start-up code, the process's floating-point environment left alone,
# and a strided conversion proof of that very shared object by the normally built
# verifier (every 61st input by default, four directions). The TSan set runs the value
# and threads tests instead, and shows that the threads test reports a data race. Prints each set's instruction count of tgammaf.
#
# usage: scripts/flag-matrix.sh [--verifier PATH] [--stride N] [--only NAME]
#                               [--set 'NAME|CC|CXX|CFLAGS|LDFLAGS'] [--build-root DIR] [--list]
#
# --set checks that one flag set (a packager's own) instead of the built-in ones.
set -euo pipefail
# Sorting, comparing and matching text as the C locale does, whatever the caller's.
export LC_ALL=C
# A failure inside $(...) fails the command that uses it, here as at the top level: the
# flag sets come from dpkg-buildflags through command substitutions.
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

# ---------------------------------------------------------------------------
# The flag sets: name, C compiler, C++ compiler, compile flags, link flags. The fast-math
# sets pass their flags in the link flags too, as packagers who set LDFLAGS from CFLAGS do.
debian_flags() {
  # Debian's defaults with every hardening feature (bindnow for -z now); Debian 12's
  # dpkg-buildflags has no branch protection yet, so -fcf-protection is added as later
  # releases add it on amd64.
  local kind=$1
  local flags
  flags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$kind")"
  if [ "$kind" != LDFLAGS ]; then
    flags="$flags $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
    [ "$(uname -m)" = x86_64 ] && flags="$flags -fcf-protection"
  fi
  echo "$flags"
}

flag_sets() {
  if [ -n "$custom_set" ]; then
    printf '%s\n' "$custom_set"
    return
  fi
  # Assigned first: a substitution's failure in printf's arguments would go unseen.
  local debian_cflags debian_ldflags
  debian_cflags="$(debian_flags CFLAGS)"
  debian_ldflags="$(debian_flags LDFLAGS)"
  printf '%s|%s|%s|%s|%s\n' \
    debian gcc g++ "$debian_cflags" "$debian_ldflags" \
    gcc-fast-math gcc g++ "-O3 -ffast-math" "-O3 -ffast-math" \
    clang-fast-math clang clang++ "-O3 -ffast-math" "-O3 -ffast-math" \
    gcc-ofast gcc g++ "-Ofast" "-Ofast" \
    clang-ofast clang clang++ "-Ofast" "-Ofast" \
    gcc-unsafe-math gcc g++ "-O2 -funsafe-math-optimizations" "" \
    clang-unsafe-math clang clang++ "-O2 -funsafe-math-optimizations" "" \
    lto gcc g++ "-O2 -flto=auto -ffat-lto-objects" "-flto=auto" \
    debug gcc g++ "-O0 -g" "" \
    tsan gcc g++ "-O1 -g -fsanitize=thread" "-fsanitize=thread"
}

# ---------------------------------------------------------------------------
# Options.
verifier=build/default/bin/tgammaf-verify
stride=61
only=""
build_root=build
list=0
custom_set=""
parse_options() {
  while [ $# -gt 0 ]; do
    case "$1" in
      --verifier) verifier=${2:?--verifier needs a path}; shift 2 ;;
      --stride) stride=${2:?--stride needs a number}; shift 2 ;;
      --only) only=${2:?--only needs a set name}; shift 2 ;;
      --build-root) build_root=${2:?--build-root needs a directory}; shift 2 ;;
      --set) custom_set=${2:?--set needs NAME|CC|CXX|CFLAGS|LDFLAGS}; shift 2 ;;
      --list) list=1; shift ;;
      -h | --help) sed -n '3,/^set -euo pipefail/{/^#/s/^# \{0,1\}//p}' "$0"; exit 0 ;;
      *)
        printf "flag-matrix: unknown option %s\nusage: scripts/flag-matrix.sh [--verifier PATH] [--stride N] [--only NAME] [--set 'NAME|CC|CXX|CFLAGS|LDFLAGS'] [--build-root DIR] [--list]\n" "'$1'" >&2
        exit 2 ;;
    esac
  done
  if [ -n "$custom_set" ] && ! grep -Eqx '[A-Za-z0-9_.-]+\|[^|]+\|[^|]+\|[^|]*\|[^|]*' <<<"$custom_set"; then
    echo "flag-matrix: --set needs NAME|CC|CXX|CFLAGS|LDFLAGS, not '$custom_set'" >&2
    exit 2
  fi
  case "$stride" in
    '' | *[!0-9]* | 0) echo "flag-matrix: --stride needs a positive number, not '$stride'" >&2; exit 2 ;;
  esac
  if [ -n "$only" ]; then
    local names
    names="$(flag_sets | cut -d'|' -f1)"
    if ! grep -qx "$only" <<<"$names"; then
      echo "flag-matrix: no flag set named '$only'" >&2
      exit 2
    fi
  fi
}

# ---------------------------------------------------------------------------
# One set: configure, build what the checks need, check.
build_set() {
  local name=$1 cc=$2 cxx=$3 flags=$4 ldflags=$5 dir=$6
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=None -DTGAMMAF_BUILD_TOOLS=OFF \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DTGAMMAF_CHECK_EXTRA_NEEDED="$([ "$name" = tsan ] && echo '^libtsan\.so\.[0-9]+$')" \
    -DTGAMMAF_CHECK_EXTRA_UNDEFINED="$([ "$name" = tsan ] && echo '^__tsan_')" >"$dir.configure.log" 2>&1 \
    || { tail -20 "$dir.configure.log" >&2; echo "flag-matrix: $name: configuring failed" >&2; return 1; }
  local targets=(tgammaf_shared tgammaf_static)
  if [ "$name" = tsan ]; then targets+=(tgammaf_values_test tgammaf_fixture_static_scratch); fi
  cmake --build "$dir" -j2 --target "${targets[@]}" >"$dir.build.log" 2>&1 \
    || { tail -20 "$dir.build.log" >&2; echo "flag-matrix: $name: building failed" >&2; return 1; }
}

check_set() {
  local name=$1 dir=$2
  local tests='^(tgammaf_shared_object_properties|tgammaf_environment_left_alone)$'
  # A library built with TSan can only be loaded into a program built with it.
  local count=2
  if [ "$name" = tsan ]; then
    tests='^(tgammaf_shared_object_properties|tgammaf_values_test|tgammaf_threads_test_catches_a_static_scratch_variable)$'
    count=3
  fi
  # Every check must be there to run: a missing one is a failure, not a smaller matrix.
  if ! ctest --test-dir "$dir" -N -R "$tests" | grep -x "Total Tests: $count" >/dev/null; then
    echo "flag-matrix: $name: expected $count checks matching $tests" >&2
    return 1
  fi
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -R "$tests" >/dev/null \
    || { ctest --test-dir "$dir" --output-on-failure -R "$tests" --rerun-failed | tail -40 >&2; return 1; }
  [ "$name" = tsan ] || prove_set "$dir/lib/libtgammaf.so.1"
}

# The verifier built normally checks the tgammaf of this set's own shared object
# (--library); its recording tgamma still sees every call. Only "the proof holds" counts:
# a tgammaf that never called tgamma would leave the proof not run.
prove_set() {
  # Called where a failure does not end the script (an if's condition): each step is checked.
  local library
  library="$(realpath "$1")" || { echo "flag-matrix: no shared object at $1" >&2; return 1; }
  local output
  output="$("$verifier" --library "$library" --no-accuracy --stride "$stride" --threads 2 2>/dev/null)" || {
    echo "flag-matrix: the conversion proof of $library failed:" >&2
    echo "$output" >&2
    return 1
  }
  if ! grep -qxF "checking the tgammaf of $library" <<<"$output" || ! grep -qx "verdict: the proof holds" <<<"$output"; then
    echo "flag-matrix: the verifier did not prove the tgammaf of $library:" >&2
    echo "$output" >&2
    return 1
  fi
}

# The instructions of tgammaf itself, from the disassembly of the shared object. awk reads
# to the end: leaving early would kill objdump with SIGPIPE, a failure under pipefail.
instruction_count() {
  objdump -d --no-show-raw-insn "$1" |
    awk '/^[0-9a-f]+ <tgammaf>:$/ { inside = 1; next } inside && /^$/ { inside = 0 } inside && /^ +[0-9a-f]+:\t/ { n++ } END { print n + 0 }'
}

# ---------------------------------------------------------------------------
# Driver and report.
main() {
  parse_options "$@"
  if [ "$list" -eq 1 ]; then
    flag_sets | cut -d'|' -f1,4,5 | tr '|' '\t'
    return 0
  fi
  if [ ! -x "$verifier" ]; then
    echo "flag-matrix: no verifier at $verifier (build the default preset first, or pass --verifier)" >&2
    exit 2
  fi
  scripts/install-packages.sh flag-matrix
  mkdir -p "$build_root"  # each set's configure log sits beside its build directory
  local passed=0 failed=0 report="" sets instructions
  sets="$(flag_sets)"
  while IFS='|' read -r name cc cxx flags ldflags; do
    [ -n "$only" ] && [ "$name" != "$only" ] && continue
    local dir=$build_root/flags-$name
    echo "=== flags $name: $cc $flags${ldflags:+ | link: $ldflags}"
    if build_set "$name" "$cc" "$cxx" "$flags" "$ldflags" "$dir" && check_set "$name" "$dir"; then
      instructions="$(instruction_count "$dir/lib/libtgammaf.so.1")"
      if [ "$instructions" -gt 0 ]; then
        passed=$((passed + 1))
        report+="$(printf '%-18s %3s instructions' "$name" "$instructions")"$'\n'
      else
        echo "flag-matrix: $name: no tgammaf in the disassembly of $dir/lib/libtgammaf.so.1" >&2
        echo "=== flags $name: FAILED"
        failed=$((failed + 1))
      fi
    else
      echo "=== flags $name: FAILED"
      failed=$((failed + 1))
    fi
  done <<<"$sets"
  printf '%s' "$report"
  echo "flag sets: $passed passed, $failed failed"
  [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
}

main "$@"
