#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the table of cases natively and as WebAssembly and compares every
shown text. Fails on the first differing texts, naming the case and both
sides' numbers; counts the cases whose numbers differ only beyond what is
shown."""
import subprocess
import sys


def main():
    nativ, node, wasm = sys.argv[1:4]
    anzahl = sys.argv[4] if len(sys.argv) > 4 else "20000"
    links = subprocess.run([nativ, anzahl], capture_output=True, text=True, check=True).stdout.splitlines()
    rechts = subprocess.run([node, wasm, anzahl], capture_output=True, text=True, check=True).stdout.splitlines()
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
    for a, b in texts_first(texte):
        print("texts differ:\n  native: %s\n  wasm:   %s" % (a, b))
    print("%d cases: %d with different texts, %d with the same texts and numbers that differ beyond them"
          % (len(links), len(texte), nur_zahlen))
    return 1 if texte else 0


def texts_first(texte, hoechstens=20):
    return texte[:hoechstens]


if __name__ == "__main__":
    sys.exit(main())
