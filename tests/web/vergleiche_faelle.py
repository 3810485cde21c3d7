#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the table of cases natively and as WebAssembly, under node or in
Debian's chromium, and compares every shown text. Fails on differing texts,
naming the cases with both sides' numbers; counts the cases whose numbers
differ only beyond what is shown.

Usage: vergleiche_faelle.py NATIVE node|chromium FAELLE.js [CASES]"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path


def im_browser(programm, anzahl):
    """The program's lines as chromium's WebAssembly prints them."""
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    import cdp
    # The program runs at once, holding the page's thread until it ends.
    with cdp.statischer_server(Path(programm).parent) as url, cdp.Seite(geduld=600) as seite:
        seite.oeffne(url + "404")
        seite.warte_bis("document.readyState === 'complete'")
        return seite.js("""new Promise((fertig) => {
            const zeilen = [];
            window.Module = {arguments: [%s], print: (z) => zeilen.push(z), printErr: (z) => console.error(z),
                             onExit: () => fertig(zeilen)};
            const s = document.createElement('script'); s.src = %s; document.head.append(s);
        })""" % (json.dumps(anzahl), json.dumps(Path(programm).name)))


def main():
    nativ, laeufer, wasm = sys.argv[1:4]
    anzahl = sys.argv[4] if len(sys.argv) > 4 else "20000"
    links = subprocess.run([nativ, anzahl], capture_output=True, text=True, check=True).stdout.splitlines()
    if laeufer == "chromium":
        rechts = im_browser(wasm, anzahl)
    else:
        # Into a file: node ends at main's exit without waiting for a pipe
        # to drain, which on a busy machine cut the lines short.
        with tempfile.TemporaryFile() as ausgabe:
            subprocess.run([laeufer, wasm, anzahl], stdout=ausgabe, check=True)
            ausgabe.seek(0)
            rechts = ausgabe.read().decode("utf-8").splitlines()
    if len(links) != len(rechts) or not links:
        print("different numbers of cases: native %d, WebAssembly %d" % (len(links), len(rechts)))
        return 1
    texte = []
    nur_zahlen = 0
    for a, b in zip(links, rechts):
        text_a, _, zahlen_a = a.partition(" #")
        text_b, _, zahlen_b = b.partition(" #")
        if text_a != text_b:
            texte.append((a, b))
        elif zahlen_a != zahlen_b:
            nur_zahlen += 1
    for a, b in texte[:20]:
        print("texts differ:\n  native: %s\n  wasm:   %s" % (a, b))
    print("%s, %d cases: %d with different texts, %d with the same texts and numbers that differ beyond them"
          % (laeufer, len(links), len(texte), nur_zahlen))
    return 1 if texte else 0


if __name__ == "__main__":
    sys.exit(main())
