#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser edition's speed in Debian's chromium, headless:
- the whole site's size, each file gzip-compressed;
- navigation to a usable form with the common mobile test profile (4x CPU
  throttling, 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up), on the first
  visit and from the offline copy, beside a bare page with a service worker;
- a press of "L = ?" and of "n = ?" to the written results and to the next
  frame, without throttling and with 4x CPU throttling.

Usage: web_bench.py [SITE_FOLDER] [RUNS]   (SITE_FOLDER: build/web/site)"""

import gzip
import statistics
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
import cdp  # noqa: E402

SITE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("build/web/site")
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 7

MOBIL = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}

BARE_HTML = """<!DOCTYPE html><html lang="de"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Bare</title>
<script src="bare.js" defer></script></head><body><p>Bare</p></body></html>"""
BARE_JS = """navigator.serviceWorker.register('bare-sw.js');
document.body.dataset.bereit = '1'; performance.mark('tarvel-bereit');"""
BARE_SW = """const F = ['./bare.html', './bare.js'];
self.addEventListener('install', e => e.waitUntil(caches.open('bare').then(c => c.addAll(F)).then(() => self.skipWaiting())));
self.addEventListener('activate', e => e.waitUntil(self.clients.claim()));
self.addEventListener('fetch', e => e.respondWith(caches.match(e.request).then(r => r || fetch(e.request))));"""


def groesse():
    dateien = sorted(p for p in SITE.iterdir() if p.is_file())
    roh = sum(p.stat().st_size for p in dateien)
    gz = sum(len(gzip.compress(p.read_bytes(), 9)) for p in dateien)
    return len(dateien), roh, gz


def bereit_ms(seite, url):
    seite.oeffne("about:blank")
    seite.warte_bis("location.href === 'about:blank'")
    seite.oeffne(url)
    seite.warte_bis("document.body && document.body.dataset.bereit === '1'", sekunden=60, schritt=0.01)
    return seite.js("performance.getEntriesByName('tarvel-bereit')[0].startTime")


def ladezeiten(url_von, seite_name, komprimiert):
    """First visit (fresh profile each run) and from the offline copy (the same profile again)."""
    erste, offline = [], []
    seite_name += ", gzip" if komprimiert else ", plain"
    for _ in range(RUNS):
        with cdp.statischer_server(SITE, komprimiert) as basis, cdp.Seite(profil=tempfile.mkdtemp(prefix="tarvel-bench-")) as seite:
            seite.rufe("Network.enable")
            seite.rufe("Network.emulateNetworkConditions", **MOBIL)
            seite.rufe("Emulation.setCPUThrottlingRate", rate=4)
            url = basis + url_von
            erste.append(bereit_ms(seite, url))
            seite.warte_bis("navigator.serviceWorker.controller !== null", sekunden=30)
            offline.append(bereit_ms(seite, url))
    print("%-44s first visit %6.0f ms   offline copy %6.0f ms   (medians of %d; first %s, offline %s)"
          % (seite_name, statistics.median(erste), statistics.median(offline), RUNS,
             [round(x) for x in erste], [round(x) for x in offline]))


DRUCK = """(async (knopf, felder) => {
    for (const [id, wert] of Object.entries(felder)) document.getElementById(id).value = wert;
    const gespielt = new Promise(r => document.addEventListener('tarvel-gespielt', r, {once: true}));
    const beginn = performance.now();
    document.getElementById(knopf).click();
    await gespielt;
    const geschrieben = performance.now() - beginn;
    await new Promise(r => requestAnimationFrame(() => r()));
    return [geschrieben, performance.now() - beginn];
})"""


def druecke(seite, form, knopf, felder, throttling):
    seite.rufe("Emulation.setCPUThrottlingRate", rate=throttling)
    geschrieben, gemalt = [], []
    for i in range(5 * RUNS):
        # Alternating texts: every press writes and draws something new.
        werte = {k: (v if i % 2 else v + "0") for k, v in felder.items()}
        g, m = seite.js("%s(%s, %s)" % (DRUCK, cdp.json.dumps(knopf), cdp.json.dumps(werte)))
        geschrieben.append(g)
        gemalt.append(m)
    seite.rufe("Emulation.setCPUThrottlingRate", rate=1)
    print("%-9s %-12s CPU x%d: written %5.2f ms, next frame %5.2f ms   (medians of %d; slowest %.2f / %.2f ms)"
          % (form, knopf, throttling, statistics.median(geschrieben), statistics.median(gemalt), len(gemalt),
             max(geschrieben), max(gemalt)))


def main():
    anzahl, roh, gz = groesse()
    print("site: %d files, %.1f kB, %.1f kB gzip-compressed" % (anzahl, roh / 1000, gz / 1000))

    bare = [("bare.html", BARE_HTML), ("bare.js", BARE_JS), ("bare-sw.js", BARE_SW)]
    for name, text in bare:
        (SITE / name).write_text(text)
    try:
        for komprimiert in (False, True):
            ladezeiten("bare.html", "bare page with a service worker", komprimiert)
            ladezeiten("index.html#rechteck", "Tarvel, rectangular form", komprimiert)
    finally:
        for name, _ in bare:
            (SITE / name).unlink()

    with cdp.statischer_server(SITE) as basis, cdp.Seite() as seite:
        for form, felder in (("rechteck", {"Edit_S1": "1000", "Edit_S2": "2000", "Edit_N": "5", "Zuleitung": "100"}),
                             ("rund", {"SP_D": "1000", "Edit_N": "7"})):
            bereit_ms(seite, basis + "index.html#" + form)
            for knopf in ("Berechnen", "Berechne_N"):
                for throttling in (1, 4):
                    druecke(seite, form, knopf, felder, throttling)


if __name__ == "__main__":
    main()
