#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on the current X display once openbox manages it, so that
# windows get the frames and placement of a real desktop.
#
# Usage: with-window-manager.sh COMMAND [ARGS...]
set -u
# Ours, on this display: the check window is there (xprop says "no such
# atom on any window" before it is) and openbox still runs.
wm_running() { kill -0 "$wm" 2>/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'; }

openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 300); do
    wm_running && break
    sleep 0.1
done
if ! wm_running; then
    kill "$wm" 2>/dev/null
    echo "openbox did not start" >&2
    exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
