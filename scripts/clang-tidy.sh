#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over core/, model/ and ui/, two files
# at a time, from the compile database of a build (the release and dev
# presets write one). Any finding fails.
#   scripts/clang-tidy.sh [BUILD_DIR]    (default: build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build/release}")"
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
  echo "clang-tidy not found: run scripts/install-deps.sh" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no compile_commands.json in $build: configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 1
fi

cd "$root"
files=(core/*.cpp model/*.cpp ui/*.cpp)
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${files[@]}" \
  | xargs -P 2 -n 1 "$tidy" -p "$build" --quiet --warnings-as-errors='*' >"$log" 2>&1 || status=$?
# "N warnings generated." counts what the header filter hid: not ours.
grep -v ' generated\.$' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above, in ${#files[@]} files checked" >&2
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files"
