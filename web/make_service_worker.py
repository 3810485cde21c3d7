#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the site's service worker: its template with the list of the
site's files and a cache name made from their contents."""
import hashlib
import sys
from pathlib import Path


def main():
    template, site = Path(sys.argv[1]), Path(sys.argv[2])
    files = sorted(p for p in site.iterdir() if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for p in files:
        digest.update(p.name.encode())
        digest.update(p.read_bytes())
    # The page itself is reached as "./" as well as by its name.
    names = ["./"] + ["./" + p.name for p in files]
    text = template.read_text(encoding="utf-8")
    text = text.replace("@CACHE@", "tarvel-" + digest.hexdigest()[:16])
    text = text.replace("@FILES@", ",\n  ".join('"%s"' % n for n in names))
    (site / "sw.js").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
