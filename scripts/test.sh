#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test: short fuzz runs, the sanitizer build
# (warnings as errors), the optimised build and the browser edition
# (WebAssembly, its page in headless chromium). The tests of one build run
# while the next one compiles, so that no core waits; their output is shown
# once they are done.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

log="$(mktemp)"
tests_pid=""
trap '[ -z "$tests_pid" ] || kill "$tests_pid" 2>/dev/null; rm -f "$log"' EXIT
status=0

# Waits for the tests running in the background and shows what they wrote.
finish_tests() {
  [ -n "$tests_pid" ] || return 0
  wait "$tests_pid" || status=1
  tests_pid=""
  cat "$log"
}

for preset in fuzz asan release web; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" || { finish_tests; exit 1; }
  finish_tests
  if [ "$preset" = web ]; then
    echo "== $preset: tests"
    ctest --preset "$preset" || status=1
  else
    echo "== $preset: tests" >"$log"
    ctest --preset "$preset" >>"$log" 2>&1 &
    tests_pid=$!
  fi
done
exit $status
