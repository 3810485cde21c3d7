#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package and checks it as a packager would: lintian finds
# no error and no warning; the control fields carry the version, the
# maintainer, the extended description and the dependencies; the unpacked
# package holds the program, the desktop entry, every icon size, the
# metainfo, the manual page, the copyright and the changelog; the program is
# hardened, answers --version without a display and starts on X11.
# usage: check-package.sh <build dir> <screenshot_check> <version> <maintainer>
set -euo pipefail
build=$1
screenshot_check=$2
version=$3
maintainer=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/*.deb)

# Overrides would live in usr/share/lintian/overrides/tarvel, each with a
# comment saying why; the package needs none. Of the notes below warnings,
# those on hardening count too (an unfortified function is one of them).
lintian --fail-on error,warning --display-level ">=info" "$deb" >"$scratch/lintian.txt" 2>&1 \
  || { cat "$scratch/lintian.txt"; fail "lintian reports errors or warnings"; }
if grep -q 'hardening' "$scratch/lintian.txt"; then cat "$scratch/lintian.txt"; fail "lintian: hardening"; fi

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Version) == "$version"-* ]] || fail "package version $(field Version), project version $version"
[ "$(field Maintainer)" = "$maintainer" ] || fail "maintainer $(field Maintainer)"
grep -q 'libqt6widgets6' <<<"$(field Depends)" || fail "no Qt dependency"
grep -q 'fonts-liberation' <<<"$(field Depends)" || fail "no font dependency"
grep -q 'qt6-wayland' <<<"$(field Recommends)" || fail "Wayland support not recommended"
[ "$(field Description | wc -l)" -gt 3 ] || fail "no extended description"

dpkg -x "$deb" "$scratch/root"
files=(usr/bin/tarvel
       usr/share/applications/io.tarvel.Tarvel.desktop
       usr/share/metainfo/io.tarvel.Tarvel.metainfo.xml
       usr/share/icons/hicolor/scalable/apps/io.tarvel.Tarvel.svg
       usr/share/man/man1/tarvel.1.gz
       usr/share/doc/tarvel/copyright
       usr/share/doc/tarvel/changelog.Debian.gz)
for size in 16 32 48 64 128 256; do
  files+=("usr/share/icons/hicolor/${size}x${size}/apps/io.tarvel.Tarvel.png")
done
for file in "${files[@]}"; do
  [ -s "$scratch/root/$file" ] || fail "missing from the package: $file"
done
grep -qx 'Exec=tarvel' "$scratch/root/usr/share/applications/io.tarvel.Tarvel.desktop" || fail "Exec line"
zcat "$scratch/root/usr/share/doc/tarvel/changelog.Debian.gz" | head -n 1 | grep -qF "tarvel ($(field Version))" \
  || fail "the changelog's newest entry is not $(field Version)"
grep -q '^License: GPL-3+' "$scratch/root/usr/share/doc/tarvel/copyright" || fail "copyright names no licence"

program=$scratch/root/usr/bin/tarvel
dynamic=$(readelf -d "$program")
symbols=$(readelf --dyn-syms -W "$program")
grep -q 'BIND_NOW\|FLAGS_1.*NOW' <<<"$dynamic" || fail "not linked with -z now"
grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "not linked with -z relro"
grep -q __stack_chk_fail <<<"$symbols" || fail "no stack protector"
grep -q '\.symtab' <<<"$(readelf -SW "$program")" && fail "not stripped"

[ "$(env -i PATH="$PATH" "$program" --version)" = "Tarvel $version" ] || fail "--version of the packaged program"

xvfb-run -a -s "-screen 0 1280x1024x24" "$screenshot_check" "$program" "$scratch/main-window.png"
echo "package $(basename "$deb") is lintian clean, complete and starts"
