#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The main window on a virtual X server under the dark GTK theme must look
# exactly as it does without a theme.
#
# Usage: check-system-themes.sh SCREENSHOT_CHECK TARVEL OUTPUT_DIR
set -u
check="$1" tarvel="$2" out="$3"
shot() { xvfb-run -a -s "-screen 0 1280x1024x24" "$check" "$tarvel" "$@"; }

shot "$out/theme-none.png" || exit 1
status=0
for theme in Adwaita:dark; do
    line="$(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME="$theme" shot "$out/theme-$theme.png" "$out/theme-none.png")" || status=1
    echo "$theme: $line"
    # The theme must be in force, or the comparison proves nothing.
    case "$line" in
        *"theme window colour #efefef"*|"")
            echo "$theme: the GTK theme did not apply (qt6-gtk-platformtheme missing?)" >&2
            status=1 ;;
    esac
done
exit $status
