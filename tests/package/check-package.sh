#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, unpacks it into a scratch folder and checks
# that it holds the program, the desktop entry, the icons and the metainfo,
# and that the unpacked program starts.
# usage: check-package.sh <build dir> <screenshot_check>
set -euo pipefail
build=$1
screenshot_check=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "no Qt dependency in $deb"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q 'fonts-liberation' || { echo "no font dependency in $deb"; exit 1; }
dpkg -x "$deb" "$scratch/root"

for file in usr/bin/tarvel \
            usr/share/applications/io.tarvel.Tarvel.desktop \
            usr/share/metainfo/io.tarvel.Tarvel.metainfo.xml \
            usr/share/icons/hicolor/32x32/apps/io.tarvel.Tarvel.png \
            usr/share/icons/hicolor/scalable/apps/io.tarvel.Tarvel.svg; do
  [ -s "$scratch/root/$file" ] || { echo "missing from the package: $file"; exit 1; }
done
grep -qx 'Exec=tarvel' "$scratch/root/usr/share/applications/io.tarvel.Tarvel.desktop"

xvfb-run -a -s "-screen 0 1280x1024x24" "$screenshot_check" "$scratch/root/usr/bin/tarvel" "$scratch/main-window.png"
echo "package $(basename "$deb") is complete and starts"
