#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy with the checks of .clang-tidy over core/, model/, cli/ and ui/,
# from the compile database of a build (the release and dev presets write
# one). Any finding fails.
#
# Each layer is checked as one source that includes all of its .cpp files:
# the Qt and standard headers, where most of the time goes, are then read
# and matched once a layer instead of once a file. Files given by name are
# checked one by one, as they compile.
#   scripts/clang-tidy.sh [BUILD_DIR [core|model|cli|ui|FILE...]]   (default: build/release, every layer)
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
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=(core model cli ui)
fi

# The database without the build's precompiled headers (GCC's do not load
# into clang), and an entry for each layer's combined source, compiled with
# every flag its files use.
database="$(mktemp -d)"
trap 'rm -rf "$database"' EXIT
python3 - "$build/compile_commands.json" "$database" "$root" <<'PY'
import json, os, re, shlex, sys
source, folder, root = sys.argv[1:]
entries = json.load(open(source, encoding="utf-8"))
layers = {}
for entry in entries:
    entry["command"] = re.sub(r" -Winvalid-pch| -include \S*/cmake_pch\.hxx", "", entry["command"])
    match = re.fullmatch(re.escape(root) + r"/(core|model|cli|ui)/[^/]+\.cpp", os.path.realpath(entry["file"]))
    if not match:
        continue
    files, flags = layers.setdefault(match.group(1), ([], []))
    files.append(os.path.realpath(entry["file"]))
    args = shlex.split(entry["command"])
    compiler = args[0]
    i = 1
    while i < len(args):
        if args[i] in ("-o", "-c", "-MF", "-MT"):
            i += 2
            continue
        flag = args[i] + (" " + shlex.quote(args[i + 1]) if args[i] == "-isystem" else "")
        i += 2 if args[i] == "-isystem" else 1
        if flag.startswith("-") and not flag.startswith("-M") and flag not in flags:
            flags.append(flag)
for layer, (files, flags) in layers.items():
    combined = os.path.join(folder, layer + ".cpp")
    with open(combined, "w", encoding="utf-8") as out:
        for name in sorted(set(files)):
            out.write('#include "%s" // NOLINT(bugprone-suspicious-include)\n' % name)
    entries.append({"directory": entries[0]["directory"], "file": combined,
                    "command": " ".join([compiler, *flags, "-c", shlex.quote(combined)])})
json.dump(entries, open(os.path.join(folder, "compile_commands.json"), "w", encoding="utf-8"), indent=1)
PY

cd "$root"
sources=()
for target in "${targets[@]}"; do
  case "$target" in
    core | model | cli | ui) sources+=("$database/$target.cpp") ;;
    *) sources+=("$target") ;;
  esac
done
status=0
printf '%s\n' "${sources[@]}" \
  | xargs -P 2 -n 1 "$tidy" -p "$database" --config-file="$root/.clang-tidy" --quiet --warnings-as-errors='*' \
      >"$database/log" 2>&1 || status=$?
# "N warnings generated." counts what the header filter hid: not ours.
grep -v ' generated\.$' "$database/log" || true
if [ "$status" -ne 0 ]; then
  echo "clang-tidy: findings above, in ${targets[*]}" >&2
  exit 1
fi
echo "clang-tidy: no findings in ${targets[*]}"
