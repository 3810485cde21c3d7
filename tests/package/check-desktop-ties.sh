#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a desktop and checks that its main window is tied to
# the desktop entry, so a task bar shows the entry's name and icon:
#   wayland  on a headless weston of its own: the window's app id is the
#            entry's id, the compositor configures it and the program draws it
#   x11      on the X server of xvfb-run: the window's class is the entry's
#            StartupWMClass, and its icon comes in every size of the theme
# usage: check-desktop-ties.sh wayland|x11 <tarvel> <desktop entry>
set -euo pipefail
mode=$1
tarvel=$2
entry=$3
id=$(basename "$entry" .desktop)
scratch=$(mktemp -d)
chmod 700 "$scratch"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; for log in "$scratch"/*.log; do echo "== $log"; tail -n 30 "$log"; done; exit 1; }

source "$(dirname "$0")/../support/wait-for.sh"

running() { kill -0 "${pids[-1]}" 2>/dev/null || fail "the program ended"; }

case $mode in
wayland)
  export XDG_RUNTIME_DIR=$scratch
  weston --backend=headless-backend.so --socket=tarvel-check --idle-time=0 --no-config >"$scratch/weston.log" 2>&1 &
  pids+=($!)
  wait_for 20 test -S "$scratch/tarvel-check" || fail "weston did not start"

  env -u DISPLAY WAYLAND_DISPLAY=tarvel-check QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$tarvel" >"$scratch/tarvel-out.log" 2>"$scratch/client.log" &
  pids+=($!)
  # A buffer attached after the compositor's first configure of the toplevel: the window is shown.
  drawn() {
    running
    awk '/xdg_toplevel@[0-9]+\.configure\(/ && !/->/ { configured = 1 }
         configured && /-> wl_surface@[0-9]+\.attach\(wl_buffer/ { drawn = 1 }
         END { exit !drawn }' "$scratch/client.log"
  }
  wait_for 20 drawn || fail "no window drawn on Wayland"
  grep -q 'xdg_toplevel@[0-9]*\.set_title("MainForm")' "$scratch/client.log" || fail "no main window"
  grep -q "xdg_toplevel@[0-9]*\\.set_app_id(\"$id\")" "$scratch/client.log" || fail "app id is not $id"
  echo "on Wayland the main window has app id $id and is drawn"
  ;;
x11)
  wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ -n "$wmclass" ] || fail "no StartupWMClass in $entry"
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tarvel" >"$scratch/tarvel.log" 2>&1 &
  pids+=($!)
  window() {
    running
    xwininfo -root -tree | awk '/"MainForm"/ { print $1; exit }' | grep .
  }
  wait_for 20 window >/dev/null || fail "no main window on X11"
  xid=$(window)
  xprop -id "$xid" WM_CLASS >"$scratch/class.log"
  grep -q "= \"[^\"]*\", \"$wmclass\"\$" "$scratch/class.log" || fail "window class is not $wmclass"
  xprop -len 4000000 -id "$xid" _NET_WM_ICON >"$scratch/icon.txt"
  for size in 16 32 48 64 128 256; do
    grep -q "Icon ($size x $size)" "$scratch/icon.txt" || fail "window icon lacks $size x $size"
  done
  echo "on X11 the main window has class $wmclass and the icon in all sizes"
  ;;
*)
  fail "usage: check-desktop-ties.sh wayland|x11 <tarvel> <desktop entry>"
  ;;
esac
