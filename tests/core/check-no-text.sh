#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The core speaks in codes and the model words them: outside its comments the
# core holds no letter beyond ASCII and no string with a space in it (a
# sentence). Usage: check-no-text.sh CORE_DIR
set -eu
status=0
for datei in "$1"/*.h "$1"/*.cpp; do
    if sed -e 's|//.*||' -e '/^#include/d' "$datei" | grep -nP '[^\x00-\x7F]|"[^"]* [^"]*"'; then
        echo "$datei: text in the core" >&2
        status=1
    fi
done
exit $status
