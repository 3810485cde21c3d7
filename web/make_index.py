#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the site's index.html from its template: the page's style and
scripts put in (@name@, the file found in one of the folders given), each
allowed by its hash in the Content-Security-Policy (@SKRIPTE@, @STILE@), and
the forms' descriptions, as the program given prints them (@ANGABEN@), and
the program's version (@VERSION@).

Usage: make_index.py TEMPLATE OUTPUT VERSION FOLDER... -- PROGRAM [ARGUMENTS...]"""
import base64
import hashlib
import json
import re
import subprocess
import sys
from pathlib import Path


def hash_quelle(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def main():
    trenner = sys.argv.index("--")
    template, ziel, version = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
    ordner = [Path(a) for a in sys.argv[4:trenner]]
    ausgabe = subprocess.run(sys.argv[trenner + 1:], check=True, capture_output=True).stdout.decode("utf-8")
    angaben = json.dumps(json.loads(ausgabe), ensure_ascii=False, separators=(",", ":"))
    text = template.read_text(encoding="utf-8")

    def datei(treffer):
        name = treffer.group(1)
        pfad = next((o / name for o in ordner if (o / name).is_file()), None)
        if pfad is None:
            sys.exit("%s: %s not found in %s" % (template, name, [str(o) for o in ordner]))
        inhalt = pfad.read_text(encoding="utf-8")
        if re.search(r"</(script|style)", inhalt, re.IGNORECASE):
            sys.exit("%s would end its element early" % pfad)
        return inhalt

    text = re.sub(r"@([\w-]+\.(?:js|css))@", datei, text)
    skripte = re.findall(r"<script>(.*?)</script>", text, re.DOTALL)
    stile = re.findall(r"<style>(.*?)</style>", text, re.DOTALL)
    text = text.replace("@SKRIPTE@", " ".join(hash_quelle(s) for s in skripte))
    text = text.replace("@STILE@", " ".join(hash_quelle(s) for s in stile))
    # Nothing in the data may end its script element.
    text = text.replace("@ANGABEN@", angaben.replace("</", "<\\/"))
    text = text.replace("@VERSION@", version)
    ziel.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
