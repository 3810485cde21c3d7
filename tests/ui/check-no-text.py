#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text a user reads is the model's, and the views show it from there.
Outside its comments ui/ holds no character beyond ASCII, and a string
literal with a letter in it is a name, never a text: an object name (set on
its line, or beside the member it names), or one of the names below that
the platform needs. Usage: check-no-text.py UI_DIR"""

import pathlib
import re
import sys

# Names the platform and the files need, each where it is used.
NAMEN = {
    "tarvel", "-platform", "offscreen",  # the offscreen application of the command line's sheet
    "d.M.yyyy", "yyyy-MM-dd",            # date patterns read from the save dialog
    "pdf", "png",                        # a file suffix, an image format
    "Fusion", "Liberation Sans",         # the style and the typeface
    "qtbase_de",                         # Qt's own German texts
    "io.tarvel.Tarvel",                  # the desktop entry
    # The save dialog's record fields, named through its field maker.
    "GemessenL", "GemessenR", "Isolation", "Pruefspannung", "Detektor", "Kabel", "Schlitztiefe", "Verleger",
    "Einbaudatum",
}
# A build tool's diagnostics for the developer, never shown to a user.
AUSGENOMMEN = {"MakeRawPictures.cpp"}

LITERAL = re.compile(r'"((?:\\.|[^"\\])*)"')
NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def ohne_kommentar(zeile):
    # A "//" inside a literal stays: only one outside any literal starts a comment.
    im_literal = False
    i = 0
    while i < len(zeile):
        c = zeile[i]
        if c == "\\" and im_literal:
            i += 2
            continue
        if c == '"':
            im_literal = not im_literal
        elif not im_literal and zeile.startswith("//", i):
            return zeile[:i]
        i += 1
    return zeile


def erlaubt(text, zeile):
    if not re.search(r"[A-Za-z]", text):
        return True
    if text in NAMEN or text.startswith(":/"):
        return True
    if NAME.fullmatch(text):
        return "setObjectName" in zeile or text in NAME.findall(LITERAL.sub("", zeile))
    return False


def main():
    fehler = 0
    for datei in sorted(pathlib.Path(sys.argv[1]).glob("*.[ch]*")):
        if datei.name in AUSGENOMMEN:
            continue
        for nummer, roh in enumerate(datei.read_text(encoding="utf-8").splitlines(), 1):
            if roh.lstrip().startswith("#include"):
                continue
            zeile = ohne_kommentar(roh)
            if any(ord(c) > 0x7F for c in zeile):
                print(f"{datei}:{nummer}: a character beyond ASCII: {roh.strip()}")
                fehler += 1
                continue
            for text in LITERAL.findall(zeile):
                if not erlaubt(text, zeile):
                    print(f"{datei}:{nummer}: a text, not a name: \"{text}\"")
                    fehler += 1
    if fehler:
        print(f"{fehler} texts in ui/: they belong in model/", file=sys.stderr)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
