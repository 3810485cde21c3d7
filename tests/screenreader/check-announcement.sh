#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The real program under the Orca screen reader, worked by the keyboard
# alone: the key 1 opens the rectangular window, the example is typed into
# it (lead 200 m, 5 turns, 2000 x 1000 mm) and Return computes. Orca must
# say the window that opened and speak the result with its warning, in the
# program's German number format.
#
# Usage: check-announcement.sh TARVEL
set -u
here="$(cd "$(dirname "$0")" && pwd)"
tarvel="${1:?usage: check-announcement.sh TARVEL}"

# "L = ?" has the focus when the window opens; backwards from it come the
# perimeter, the lead, the turns, the spacing, S2 and S1. Tab selects a
# field's text, so typing replaces it.
keys="1 shift+Tab shift+Tab 2 0 0 shift+Tab 5 shift+Tab shift+Tab 2 0 0 0 shift+Tab 1 0 0 0 Return"
expected=(
    "Rechteck Spule."
    "Induktivität 169,7 Mikrohenry, Widerstand über 10 Ohm."
)

# Orca's own words (key and role names) in English; the program in German.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
spoken=""
for attempt in 1 2; do
    # A second attempt only when the desktop stack itself did not come up.
    spoken="$("$here/orca-speaks.sh" -k "$keys" env LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$tarvel")" && break
    echo "attempt $attempt: the screen reader stack did not run through" >&2
    [[ $attempt -eq 2 ]] && exit 1
done

status=0
for line in "${expected[@]}"; do
    if grep -Fxq -- "$line" <<<"$spoken"; then
        echo "spoken: $line"
    else
        echo "NOT spoken: $line" >&2
        status=1
    fi
done
if [[ $status -ne 0 ]]; then
    echo "Orca spoke, one utterance per line:" >&2
    echo "$spoken" >&2
fi
exit $status
