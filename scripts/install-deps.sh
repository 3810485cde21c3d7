#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Tarvel needs to build, run and test.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
  clang libclang-rt-14-dev clang-tidy
  xvfb xauth x11-utils fonts-liberation poppler-utils
  libxdamage-dev libxtst-dev dbus
  desktop-file-utils appstream dpkg-dev
  python3 gzip
  lintian man-db groff-base binutils
  weston qt6-wayland qt6-gtk-platformtheme qt6-translations-l10n
  orca speech-dispatcher at-spi2-core python3-pyatspi xdotool strace
  openbox
  emscripten chromium python3-websocket
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
