#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Validates the metainfo pedantically and fails on every finding but the
# two below, each accepted for its reason; then checks that the newest
# release is the project's version.
# usage: check-metainfo.sh <metainfo.xml> <version>
set -euo pipefail
metainfo=$1
version=$2
accepted=(
  # The id io.tarvel.Tarvel is the desktop entry's and the Wayland app id,
  # already in use; the capital letter is its established spelling.
  cid-contains-uppercase-letter
  # <developer> (with its id) supersedes <developer_name>; this appstream
  # release predates it and only notes it as unknown.
  "unknown-tag developer"
)
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || { echo "$report"; exit 1; }
findings=$(grep -E '^[EWIP]: ' <<<"$report" || true)
for tag in "${accepted[@]}"; do
  findings=$(grep -v -- "$tag" <<<"$findings" || true)
done
if [ -n "$findings" ]; then
  echo "$report"
  exit 1
fi
grep -q "<release version=\"$version\"" "$metainfo" || { echo "the newest release is not $version"; exit 1; }
first=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1)
[ "$first" = "<release version=\"$version\"" ] || { echo "the first release listed is $first, not $version"; exit 1; }
echo "$metainfo is valid, newest release $version"
