#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser edition's speed in Debian's chromium, headless:
- the whole site's size, each file gzip-compressed;
- navigation to the rectangular example computed in the page, with the
  common mobile test profile (4x CPU throttling, 150 ms round trip,
  1.6 Mbit/s down, 750 kbit/s up, files sent gzip-compressed), on the first
  visit in a fresh profile and from the offline copy, side by side with a
  bare page with one line of text, one script and a service worker;
- a press of "L = ?" and of "n = ?" to the written results and to the next
  frame, without throttling and with 4x CPU throttling.

Usage: web_bench.py [--nur-laden] [SITE_FOLDER] [RUNS]   (SITE_FOLDER: build/web/site)
--nur-laden: the size and the load times only."""

import gzip
import statistics
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
import cdp  # noqa: E402

NUR_LADEN = "--nur-laden" in sys.argv
ARGUMENTE = [a for a in sys.argv[1:] if a != "--nur-laden"]
SITE = Path(ARGUMENTE[0]) if ARGUMENTE else Path("build/web/site")
RUNS = int(ARGUMENTE[1]) if len(ARGUMENTE) > 1 else 7

MOBIL = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 750e3 / 8}

BARE_HTML = """<!DOCTYPE html><html lang="de"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Bare</title>
<script src="bare.js" defer></script></head><body><p>Bare</p></body></html>"""
BARE_JS = """navigator.serviceWorker.register('bare-sw.js');
performance.mark('beispiel-gerechnet');"""
BARE_SW = """const F = ['./bare.html', './bare.js'];
self.addEventListener('install', e => e.waitUntil(caches.open('bare').then(c => c.addAll(F)).then(() => self.skipWaiting())));
self.addEventListener('activate', e => e.waitUntil(self.clients.claim()));
self.addEventListener('fetch', e => e.respondWith(caches.match(e.request).then(r => r || fetch(e.request))));"""


def groesse():
    dateien = sorted(p for p in SITE.iterdir() if p.is_file())
    roh = sum(p.stat().st_size for p in dateien)
    gz = sum(len(gzip.compress(p.read_bytes(), 9)) for p in dateien)
    return len(dateien), roh, gz


# The rectangular example, filled in and computed as soon as the page shows
# its form: injected into every document before the page's own scripts.
# The bare page marks itself when its script runs.
BEISPIEL = """(() => {
    if (!location.pathname.endsWith('/index.html')) return;
    const felder = {Edit_S1: '1000', Edit_S2: '2000', Edit_N: '5'};
    let gedrueckt = false;
    const beobachter = new MutationObserver(() => {
        const spule = document.getElementById('spule');
        const knopf = document.getElementById('Berechnen');
        if (!gedrueckt && knopf && spule && !spule.hidden && Object.keys(felder).every(id => document.getElementById(id))) {
            gedrueckt = true;
            for (const [id, wert] of Object.entries(felder)) document.getElementById(id).value = wert;
            knopf.click();
        }
        const ergebnis = document.getElementById('Ergebnis');
        if (ergebnis && ergebnis.textContent === '169,7uH') {
            beobachter.disconnect();
            performance.mark('beispiel-gerechnet');
        }
    });
    beobachter.observe(document, {subtree: true, childList: true, attributes: true, characterData: true});
})();"""


def bereit_ms(seite, url):
    seite.oeffne("about:blank")
    seite.warte_bis("location.href === 'about:blank'")
    seite.oeffne(url)
    seite.warte_bis("performance.getEntriesByName('beispiel-gerechnet').length > 0", sekunden=60, schritt=0.01)
    return seite.js("performance.getEntriesByName('beispiel-gerechnet')[0].startTime")


def ladezeiten():
    """Navigation to the rectangular example computed (to its script run for
    the bare page): on the first visit in a fresh profile, then from the
    offline copy in the same profile; the bare page and Tarvel in turn, so
    that both meet the same load on the machine."""
    seiten = (("bare page with a service worker", "bare.html"), ("Tarvel, rectangular example", "index.html#rechteck"))
    zeiten = {name: ([], []) for name, _ in seiten}
    with cdp.statischer_server(SITE, komprimiert=True) as basis:
        for _ in range(RUNS):
            for name, adresse in seiten:
                with tempfile.TemporaryDirectory(prefix="tarvel-bench-", ignore_cleanup_errors=True) as profil, cdp.Seite(profil=profil) as seite:
                    seite.rufe("Page.addScriptToEvaluateOnNewDocument", source=BEISPIEL)
                    seite.rufe("Network.enable")
                    seite.rufe("Network.emulateNetworkConditions", **MOBIL)
                    seite.rufe("Emulation.setCPUThrottlingRate", rate=4)
                    erste, offline = zeiten[name]
                    erste.append(bereit_ms(seite, basis + adresse))
                    seite.warte_bis("navigator.serviceWorker.controller !== null", sekunden=30)
                    offline.append(bereit_ms(seite, basis + adresse))
    median = {name: (statistics.median(e), statistics.median(o)) for name, (e, o) in zeiten.items()}
    bare = median[seiten[0][0]]
    for name, (erste, offline) in zeiten.items():
        e, o = median[name]
        print("%-34s first visit %5.0f ms (%.2fx bare)   offline copy %4.0f ms (%.2fx bare)   (medians of %d; first %s, offline %s)"
              % (name, e, e / bare[0], o, o / bare[1], RUNS, [round(x) for x in erste], [round(x) for x in offline]))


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
        ladezeiten()
    finally:
        for name, _ in bare:
            (SITE / name).unlink()
    if NUR_LADEN:
        return

    with cdp.statischer_server(SITE) as basis, cdp.Seite() as seite:
        for form, felder in (("rechteck", {"Edit_S1": "1000", "Edit_S2": "2000", "Edit_N": "5", "Zuleitung": "100"}),
                             ("rund", {"SP_D": "1000", "Edit_N": "7"})):
            seite.oeffne(basis + "index.html#" + form)
            seite.warte_bis("document.body && document.body.dataset.bereit === '1'", sekunden=60)
            for knopf in ("Berechnen", "Berechne_N"):
                for throttling in (1, 4):
                    druecke(seite, form, knopf, felder, throttling)


if __name__ == "__main__":
    main()
