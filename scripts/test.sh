#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every test: the optimised build, the sanitizer build
# (warnings as errors), short fuzz runs, and the browser edition
# (WebAssembly, its page in headless chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

for preset in fuzz asan release web; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
