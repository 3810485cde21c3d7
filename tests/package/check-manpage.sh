#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats the manual page as lintian does and fails on any warning of man or
# groff; then checks that the page names the version it was made for.
# usage: check-manpage.sh <tarvel.1> <version>
set -euo pipefail
page=$1
version=$2
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "warnings formatting $page:"
  echo "$warnings"
  exit 1
fi
text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page")
grep -q "Tarvel $version" <<<"$text" || { echo "$page does not name version $version"; exit 1; }
for section in NAME ÜBERSICHT BESCHREIBUNG OPTIONEN RÜCKGABEWERT; do
  grep -q "^$section" <<<"$text" || { echo "$page lacks the section $section"; exit 1; }
done
echo "$page formats without warnings"
