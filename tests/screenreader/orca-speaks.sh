#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs PROGRAM under a private headless desktop with the Orca screen reader,
# presses keys, and prints what Orca spoke, one utterance per line.
#
# Usage: orca-speaks.sh [-k KEYS] [-p PAUSE] [-a] [-s|-b] [-w SECONDS] [-K DIR] PROGRAM [ARGS...]
#   -k KEYS     xdotool key names, separated by spaces (default: "space");
#               they go to PROGRAM's window in order, each once the one
#               before has reached Orca and the program's events in answer
#               to it have stopped coming for PAUSE seconds
#   -p PAUSE    that quiet time after a key (default 0.3)
#   -a          print everything Orca spoke, from its start on, instead of
#               only what it spoke from the first key on
#   -s          print what reached speech-dispatcher's output module instead
#               of Orca's own speech log (always from Orca's start on)
#   -b          print the lines Orca put on the braille display instead
#   -w SECONDS  longest wait for Orca to fall silent after the keys (default 10)
#   -K DIR      keep the logs (Orca debug log, program output, ...) in DIR
#
# Exit status: 0 when the run went through (whatever was spoken), 1 when a
# step timed out or a part of the stack did not start, 2 on bad usage.
# Needs: xvfb xdotool dbus orca at-spi2-core python3-pyatspi speech-dispatcher.
# Every wait is bounded; the session is killed after SECONDS + 50 s (60 s by
# default) and 3 s a key at the latest, and the teardown takes a few
# seconds more at most.

set -u

keys="space"
print_all=0
from_speechd=0
braille=0
max_wait=10
keep_dir=""
key_pause=0.3
quiet_time=1.5

usage() { sed -n '4,23p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/wait-for.sh"

if [[ "${1:-}" != "--inner" ]]; then
    while getopts "k:p:asbw:K:h" opt; do
        case "$opt" in
            k) keys="$OPTARG" ;;
            p) key_pause="$OPTARG" ;;
            a) print_all=1 ;;
            s) from_speechd=1 ;;
            b) braille=1 ;;
            w) max_wait="$OPTARG" ;;
            K) keep_dir="$OPTARG" ;;
            *) usage ;;
        esac
    done
    shift $((OPTIND - 1))
    [[ $# -ge 1 ]] || usage
    [[ "$max_wait" =~ ^[0-9]+$ ]] || usage
    [[ "$key_pause" =~ ^[0-9]*\.?[0-9]+$ ]] || usage
    for tool in Xvfb xdotool dbus-run-session speech-dispatcher /usr/bin/python3 timeout setsid; do
        command -v "$tool" >/dev/null || { echo "orca-speaks: missing $tool" >&2; exit 1; }
    done
    /usr/bin/python3 -c 'import importlib.util as u; assert u.find_spec("orca.orca") and u.find_spec("pyatspi")' 2>/dev/null \
        || { echo "orca-speaks: the orca and pyatspi Python modules are missing" >&2; exit 1; }
    program="$(command -v "$1")" || { echo "orca-speaks: no program $1" >&2; exit 1; }
    shift

    key_time=$((3 * $(wc -w <<<"$keys")))

    work="$(mktemp -d /tmp/orca-speaks.XXXXXX)"
    mkdir -p "$work/home" "$work/run" "$work/speechd/modules"
    chmod 700 "$work/run"

    # Xvfb picks a free display itself and writes its number to the file.
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for 5 test -s "$work/display"
    status=1
    if [[ -s "$work/display" ]]; then
        # setsid: the whole session (bus, bridge, Orca, program) is one
        # process group that can be ended at once; timeout caps it.
        DISPLAY=":$(head -n1 "$work/display")" HOME="$work/home" \
            XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config" \
            XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
            ORCA_SPEAKS_WORK="$work" ORCA_SPEAKS_KEYS="$keys" ORCA_SPEAKS_ALL="$print_all" \
            ORCA_SPEAKS_SPEECHD="$from_speechd" ORCA_SPEAKS_BRAILLE="$braille" ORCA_SPEAKS_WAIT="$max_wait" \
            ORCA_SPEAKS_KEY_PAUSE="$key_pause" ORCA_SPEAKS_QUIET="$quiet_time" \
            setsid timeout -k 3 $((max_wait + 50 + key_time)) \
            dbus-run-session -- "$0" --inner "$program" "$@" >"$work/session.log" 2>&1 &
        session_pid=$!
        wait "$session_pid"
        status=$?
        kill -KILL -- "-$session_pid" 2>/dev/null
    else
        echo "orca-speaks: Xvfb did not start" >&2
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait_for 3 gone "$xvfb_pid"
    kill -KILL "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    [[ -f "$work/spoken.txt" ]] && cat "$work/spoken.txt"
    [[ -f "$work/failure.txt" ]] && cat "$work/failure.txt" >&2
    if [[ -n "$keep_dir" ]]; then
        mkdir -p "$keep_dir" && cp "$work"/*.log "$work"/*.txt "$keep_dir"/ 2>/dev/null
    fi
    rm -rf "$work"
    [[ $status -eq 124 || $status -eq 137 ]] && echo "orca-speaks: timed out" >&2
    exit $(( status == 0 ? 0 : 1 ))
fi

# ---- inside the private D-Bus session ----
shift
work="$ORCA_SPEAKS_WORK"
orca_log="$work/orca.log"
pids=()

fail() { echo "orca-speaks: $*" >>"$work/failure.txt"; exit 1; }
step() { echo "$(date +%T.%N | cut -c1-12) $*" >>"$work/steps.log"; }
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait_for 1 gone "${pids[@]}"
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
}
trap cleanup EXIT

count() { grep -cF -- "$1" "$orca_log" 2>/dev/null || true; }
speech_lines() { count "SPEECH OUTPUT: '"; }
# The program's events as they reach Orca, before it handles them.
arrivals() { count "EVENT MANAGER: Queueing"; }
# Orca has handled this many key releases, each as it came.
released() { (($(count "^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT") >= $1)); }
# And every event that reached it.
caught_up() { released "$1" && [[ $(arrivals) == $(count "EVENT MANAGER: Dequeued") ]]; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0
export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"

# speech-dispatcher with one output module that appends each text to a file.
cat >"$work/speechd/speechd.conf" <<EOF
LogLevel 2
AudioOutputMethod "libao"
LogDir "$work"
AddModule "textfile" "sd_generic" "textfile.conf"
DefaultModule textfile
EOF
cat >"$work/speechd/modules/textfile.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $work/speechd-spoken.txt"
AddVoice "en" "MALE1" "en"
AddVoice "de" "MALE1" "de"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "de" "de" "utf-8"
EOF
step "starting speech-dispatcher"
speech-dispatcher -s -t 0 -C "$work/speechd" -S "$work/speechd.sock" -L "$work" \
    >"$work/speechd.log" 2>&1 &
pids+=($!)
wait_for 10 test -S "$work/speechd.sock" || fail "speech-dispatcher did not start"

# Orca from its Python modules: a private settings folder (no first-run
# questions), full debug log, and no one-instance-per-user check, so that
# parallel runs on one machine do not end each other.
cat >"$work/run-orca.py" <<'EOF'
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[2], "w", buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[1], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
EOF
# The program comes first: Orca, once started, presents the window that is
# active then, so no window event can be lost in a race with its start.
step "starting the program"
"$@" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=""
find_window() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing a window"
    window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | tail -n1)
    [[ -n "$window" ]]
}
wait_for 15 find_window || fail "the program showed no window"
step "window shown"
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
cat >"$work/app-ready.py" <<'EOF'
import sys
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
desktop = Atspi.get_desktop(0)
for i in range(desktop.get_child_count()):
    app = desktop.get_child_at_index(i)
    if app is None or app.get_process_id() != int(sys.argv[1]):
        continue
    for j in range(app.get_child_count()):
        window = app.get_child_at_index(j)
        if window is not None and window.get_state_set().contains(Atspi.StateType.ACTIVE):
            sys.exit(0)
sys.exit(1)
EOF
app_ready() { timeout 5 /usr/bin/python3 "$work/app-ready.py" "$program_pid" 2>/dev/null; }
wait_for 15 app_ready || fail "the program's window is not active on the accessibility bus"

step "program on the accessibility bus; starting Orca"
/usr/bin/python3 "$work/run-orca.py" "$work/orca-prefs" "$orca_log" >"$work/orca-stdout.log" 2>&1 &
pids=("$!" "${pids[@]}")
wait_for 20 grep -q "ORCA: Starting ATSPI registry" "$orca_log" 2>/dev/null \
    || fail "Orca did not start (see its log with -K)"
wait_settled 10 "$ORCA_SPEAKS_QUIET" speech_lines || fail "Orca did not fall silent after its start"
# Its first words are its greeting; anything more is the program's window.
[[ $(speech_lines) -ge 2 ]] || fail "Orca said nothing about the program's window"

step "Orca has presented the window"
before_keys=$(speech_lines)
releases=$(count "^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT")
for key in $ORCA_SPEAKS_KEYS; do
    timeout 5 xdotool key --clearmodifiers "$key" || fail "xdotool could not send $key"
    # Each key of a chord (shift+Tab) is released once.
    releases=$((releases + $(tr '+' '\n' <<<"$key" | wc -l)))
    # The program's answer to the key, such as a window it opens, is in
    # before the next key goes out; Orca may still be speaking of it.
    wait_settled 8 "$ORCA_SPEAKS_KEY_PAUSE" arrivals released "$releases" \
        || fail "Orca did not take in the key $key"
done
wait_settled "$ORCA_SPEAKS_WAIT" "$ORCA_SPEAKS_QUIET" speech_lines caught_up "$releases" \
    || echo "orca-speaks: Orca still speaking after ${ORCA_SPEAKS_WAIT}s" >>"$work/failure.txt"

step "Orca silent after the keys"
# Copy before ending Orca, which says goodbye on exit.
cp "$orca_log" "$work/orca-at-end.log"
skip=$before_keys
[[ "$ORCA_SPEAKS_ALL" == 1 ]] && skip=0
if [[ "$ORCA_SPEAKS_BRAILLE" == 1 ]]; then
    # From the log line of the first utterance after the keys on.
    first=1
    if [[ $skip -gt 0 ]]; then
        first=$(grep -n "SPEECH OUTPUT: '" "$work/orca-at-end.log" | sed -n "$((skip + 1))p" | cut -d: -f1)
    fi
    : >"$work/spoken.txt"
    if [[ -n "$first" ]]; then
        tail -n +"$first" "$work/orca-at-end.log" | grep "BRAILLE LINE:  '" \
            | sed -e "s/^.*BRAILLE LINE:  '//" -e "s/'\$//" >"$work/spoken.txt"
    fi
elif [[ "$ORCA_SPEAKS_SPEECHD" == 1 ]]; then
    cp "$work/speechd-spoken.txt" "$work/spoken.txt" 2>/dev/null || : >"$work/spoken.txt"
else
    grep "SPEECH OUTPUT: '" "$work/orca-at-end.log" | tail -n +$((skip + 1)) \
        | sed -E -e "s/^.*SPEECH OUTPUT: '//" -e "s/' ?( voice=[a-z]+)? ?\{.*\$//" -e 's/[[:space:]]+$//' \
        >"$work/spoken.txt"
fi
exit 0
