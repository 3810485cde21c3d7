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
tarvel="${1:?usage: check-small-screen.sh TARVEL}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/wait-for.sh"

window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -n1 | grep .; }
managed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# The work area is the last thing openbox sets as it starts.
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #' &&
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q =
}

# Left, right, top and bottom edges of a window with its frame, and the
# height of its title bar.
frame_of() {
    local id="$1" x y w h l r t b
    read -r x y < <(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
    read -r w h < <(xwininfo -id "$id" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
    IFS=', ' read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //')
    echo $((x - l)) $((x + w + r)) $((y - t)) $((y + h + b)) "$t"
}

# The window with its title bar lies on the 1024 x 600 screen whole.
whole() {
    local left right top bottom titlebar
    read -r left right top bottom titlebar < <(frame_of "$1")
    [ "${titlebar:-0}" -gt 0 ] && [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1024 ] && [ "$bottom" -le 600 ]
}

# Exit 0 when the window lies on the screen whole, 1 when it does not,
# 2 when the desktop did not come up far enough to tell.
check() {
    local title="$1" id left right top bottom titlebar
    wait_for 30 window_named "$title" >/dev/null || { echo "$title: no window" >&2; return 2; }
    id="$(window_named "$title")"
    wait_for 30 managed "$id" || { echo "$title: the window manager did not take it" >&2; return 2; }
    # The fit to the frame comes when the window is activated.
    wait_for 30 active "$id" || { echo "$title: never activated" >&2; return 2; }
    # A few round trips to the X server later; the checks below tell why not.
    wait_for 10 whole "$id"
    read -r left right top bottom titlebar < <(frame_of "$id")
    echo "$title: frame x $left..$right, y $top..$bottom (title bar $titlebar)"
    if [ "${titlebar:-0}" -le 0 ]; then
        echo "$title: no title bar on it: the check would prove nothing" >&2
        return 2
    fi
    if ! whole "$id"; then
        echo "$title: not whole on the 1024 x 600 screen" >&2
        return 1
    fi
}

# One run on the current display.
attempt() {
    local wm program status
    openbox >/dev/null 2>&1 &
    wm=$!
    wait_for 30 wm_running || { kill "$wm" 2>/dev/null; echo "openbox did not start" >&2; return 2; }
    QT_SCALE_FACTOR=1.5 QT_QPA_PLATFORM=xcb "$tarvel" >/dev/null 2>&1 &
    program=$!
    check MainForm
    status=$?
    if [ $status -eq 0 ]; then
        xdotool windowactivate "$(window_named MainForm)" 2>/dev/null
        wait_for 30 active "$(window_named MainForm)"
        xdotool key 1
        check "Rechteck Spule"
        status=$?
    fi
    kill "$program" "$wm" 2>/dev/null
    wait "$program" "$wm" 2>/dev/null
    return $status
}

if [ -n "${TARVEL_ON_XVFB:-}" ]; then
    attempt
    exit $?
fi
# A second attempt only when the desktop itself did not come up.
for try in 1 2; do
    TARVEL_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x600x24" "$here/check-small-screen.sh" "$tarvel"
    status=$?
    [ $status -ne 2 ] && exit $status
    echo "attempt $try: the desktop did not come up" >&2
done
exit 1
