#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The real program on a 1024 x 600 screen at a scale of 1.5 under a window
# manager that puts a title bar on each window: the main window and the
# rectangular window, opened with the key 1, must each lie on the screen
# whole, title bar and frame included.
#
# Usage: check-small-screen.sh TARVEL
set -u
if [ -z "${TARVEL_IN_XVFB:-}" ]; then
    TARVEL_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x600x24" "$0" "$@"
fi
tarvel="${1:?usage: check-small-screen.sh TARVEL}"

program=""
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $program $wm 2>/dev/null' EXIT
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
done
# Set as the window manager starts; give it the moment to take the screen.
sleep 1

QT_SCALE_FACTOR=1.5 QT_QPA_PLATFORM=xcb "$tarvel" >/dev/null 2>&1 &
program=$!

# Left, right, top and bottom edges of a window with its frame, and the
# height of its title bar.
frame_of() {
    local id="$1" x y w h l r t b
    read -r x y < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
    read -r w h < <(xwininfo -id "$id" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
    IFS=', ' read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo $((x - l)) $((x + w + r)) $((y - t)) $((y + h + b)) "$t"
}

status=0
check() {
    local title="$1" id left right top bottom titlebar
    id="$(xdotool search --sync --onlyvisible --name "^$title\$" | head -1)"
    # The frame comes once the window manager has taken the window, the fit
    # to it when the window is activated.
    for _ in $(seq 50); do
        xprop -id "$id" _NET_FRAME_EXTENTS | grep -q = && break
        sleep 0.1
    done
    sleep 1
    read -r left right top bottom titlebar < <(frame_of "$id")
    echo "$title: frame x $left..$right, y $top..$bottom (title bar $titlebar)"
    if [ "${titlebar:-0}" -le 0 ]; then
        echo "$title: the window manager put no title bar on it: the check proves nothing" >&2
        status=1
    elif [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt 1024 ] || [ "$bottom" -gt 600 ]; then
        echo "$title: not whole on the 1024 x 600 screen" >&2
        status=1
    fi
}

check MainForm
xdotool search --sync --onlyvisible --name '^MainForm$' windowactivate --sync key 1
check "Rechteck Spule"
exit $status
