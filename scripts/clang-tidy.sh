#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over the files given, or
# over every source of core/, model/ and ui/ two files at a time, from the
# compile database of a build (the release and dev presets write one). Any
# finding fails. ctest runs it one file a test, beside the other tests.
#   scripts/clang-tidy.sh [BUILD_DIR [FILE...]]    (default: build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build/release}")"
shift $(($# > 0 ? 1 : 0))
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
  echo "clang-tidy not found: run scripts/install-deps.sh" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no compile_commands.json in $build: configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 1
fi

# The database without the build's precompiled headers: GCC's do not load
# into clang, and each source is checked as it is written.
database="$(mktemp -d)"
trap 'rm -rf "$database"' EXIT
python3 - "$build/compile_commands.json" "$database/compile_commands.json" <<'EOF'
import json, re, sys
entries = json.load(open(sys.argv[1], encoding="utf-8"))
for entry in entries:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S*/cmake_pch\.hxx", "", entry["command"])
json.dump(entries, open(sys.argv[2], "w", encoding="utf-8"), indent=1)
EOF

cd "$root"
if [ $# -gt 0 ]; then
  files=("$@")
else
  files=(core/*.cpp model/*.cpp ui/*.cpp)
fi
status=0
printf '%s\n' "${files[@]}" \
  | xargs -P 2 -n 1 "$tidy" -p "$database" --quiet --warnings-as-errors='*' >"$database/log" 2>&1 || status=$?
# "N warnings generated." counts what the header filter hid: not ours.
grep -v ' generated\.$' "$database/log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above, in ${#files[@]} files checked" >&2
  exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files"
