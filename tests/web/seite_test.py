#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The browser edition in Debian's chromium, headless, driven through the
DevTools protocol: a table of scenarios, each on a freshly loaded form.

Usage: seite_test.py SITE_FOLDER [SCENARIO...]   (none named: all)"""

import sys
import time
import traceback
from pathlib import Path

import app_szenarien
import cdp
import erkennung_szenarien
from seitenhilfen import gleich, klicke, lade, meldung, schliesse_meldung, setze, text, warte_gleich

SITE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("build/web/site")


# --- Scenarios ----------------------------------------------------------------


def rechteck_beispiel(seite, url):
    """The README's rectangular example, typed in part by a script, in part by keys."""
    lade(seite, url, "rechteck")
    gleich(text(seite, "Edit_d"), "0,798", "d after opening")
    gleich(text(seite, "Quer"), "0,50", "F after opening")
    setze(seite, Edit_S1="1000", Edit_S2="2000", Edit_N="5")
    seite.js("document.getElementById('Zuleitung').select()")
    seite.tippe("100")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "169,7uH")
    gleich(text(seite, "R_SP"), "1,071", "R_SP")
    gleich(text(seite, "R_Total"), "8,214", "R_Total")
    gleich(seite.js("document.getElementById('Ergebnis').dataset.warnung"), None, "inductance warning")
    seite.warte_bis("document.getElementById('Ansage').textContent === 'Induktivität 169,7 Mikrohenry'")


def feldrechnung_folgt_der_eingabe(seite, url):
    """The field computation below the form: the formula's value as the display, following each keystroke."""
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="1000", Edit_S2="2000", Edit_N="5", Zuleitung="100")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "169,7uH")
    werte = "[...document.querySelectorAll('#Werte dd')].map(e => e.textContent)"
    seite.warte_bis("%s[0] === '169,7uH'" % werte)
    seite.js("document.getElementById('Edit_N').focus(); document.getElementById('Edit_N').select()")
    seite.tippe("6")
    seite.warte_bis("%s[0] !== '169,7uH'" % werte)
    gleich(text(seite, "Ergebnis"), "169,7uH", "the display waits for its button")
    seite.js("document.getElementById('Edit_S2').focus(); document.getElementById('Edit_S2').select()")
    seite.taste("Backspace", keycode=8)
    seite.warte_bis("!document.getElementById('Meldung').hidden")
    gleich(text(seite, "Meldung"), "Feld „Länge der Spule“ (S2): '' ist kein gültiger Gleitkommawert.", "unreadable field")
    gleich(seite.js("document.getElementById('Werte').hidden"), True, "values hidden")


def feldrechnung_quadrupol(seite, url):
    """The choice "Form" of the rectangle's field computation: the quadrupole 2000 × 2000 mm, n = 3, computed
    exactly, the formula's rows "–"; the round form has no choice."""
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="2000", Edit_S2="2000", Edit_N="3")
    zeilen = ("Object.fromEntries([...document.querySelectorAll('#Werte dt')]"
              ".map(e => [e.textContent, e.nextElementSibling.textContent]))")
    gleich(text(seite, "FormwahlName"), "Form:", "the choice's label")
    gleich(seite.js("[...document.getElementById('Auswahl_Form').options].map(o => o.textContent)"),
           ["Rechteck", "Quadrupol (Mittelschnitt längs)"], "the choice's items")
    seite.js("const s = document.getElementById('Auswahl_Form'); s.selectedIndex = 1; s.dispatchEvent(new Event('change'))")
    seite.warte_bis("%s['Exakte Induktivität'] === '170,49 µH'" % zeilen)
    werte = seite.js(zeilen)
    for bezeichnung in ("Induktivität nach Formel", "Windungen über 120 µH, Formel"):
        gleich(werte.get(bezeichnung), "–", bezeichnung)
    seite.js("document.getElementById('Auswahl_Form').selectedIndex = 0;"
             " document.getElementById('Auswahl_Form').dispatchEvent(new Event('change'))")
    seite.warte_bis("%s['Induktivität nach Formel'] !== '–'" % zeilen)
    lade(seite, url, "rund")
    gleich(seite.js("document.getElementById('Formwahl').hidden"), True, "no choice for the round loop")


def rund_windungssuche(seite, url):
    """The round example: "n = ?" finds 7 turns."""
    lade(seite, url, "rund")
    setze(seite, SP_D="1000")
    klicke(seite, "Berechne_N")
    warte_gleich(seite, "Edit_N", "7")
    gleich(text(seite, "Ergebnis"), "159,7uH", "Ergebnis")
    gleich(text(seite, "Berechne_N"), "n = ?", "the round window's button")
    seite.warte_bis("document.getElementById('Ansage').textContent === 'Windungszahl 7, Induktivität 159,7 Mikrohenry'")


def rechteck_windungssuche_nach_warnung(seite, url):
    """" n = ?" after a red result: the count found, the display black again."""
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="1000", Edit_S2="2000", Edit_N="1")
    klicke(seite, "Berechnen")
    seite.warte_bis("document.getElementById('Ergebnis').dataset.warnung === '1'")
    gleich(text(seite, "Berechne_N"), " n = ?", "the rectangular window's button")
    klicke(seite, "Berechne_N")
    warte_gleich(seite, "Edit_N", "5")
    gleich(text(seite, "Ergebnis"), "169,7uH", "Ergebnis")
    gleich(seite.js("document.getElementById('Ergebnis').dataset.warnung"), None, "warning after the search")
    gleich(seite.js("getComputedStyle(document.getElementById('Ergebnis')).color"), "rgb(0, 0, 0)", "colour")


def tabellenfehler(seite, url):
    """The table error: the page's caption, the value outside its table; the emptied display only once it is closed."""
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="1000", Edit_S2="2000", Edit_N="5", Edit_d="3")
    klicke(seite, "Berechnen")
    m = meldung(seite)
    gleich((m["titel"], m["text"]), ("Fehler", "Tabellen Fehler: keine Berechnung (d/S = 1,50 außerhalb 0,01 … 1)"), "message")
    gleich((m["fokus"], m["knopf"]), (True, "OK"), "focus in the message")
    gleich(text(seite, "Ergebnis"), "0.0uH", "display while the message is open")
    schliesse_meldung(seite)
    warte_gleich(seite, "Ergebnis", "")
    gleich(seite.js("document.activeElement.id"), "Berechnen", "focus given back")


def lesefehler(seite, url):
    """An empty field: the error report, caption "Tarvel", the field named first."""
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="", Edit_S2="2000")
    klicke(seite, "Berechnen")
    m = meldung(seite)
    gleich((m["titel"], m["text"]), ("Tarvel", "Feld „Breite der Spule“ (S1): '' ist kein gültiger Gleitkommawert."), "message")
    schliesse_meldung(seite)


def division_durch_null(seite, url):
    """A spacing of 0: the fault is caught inside WebAssembly and reported, its reason first."""
    lade(seite, url, "rund")
    setze(seite, SP_D="1000", Edit_DD="0")
    klicke(seite, "Berechnen")
    m = meldung(seite)
    gleich((m["titel"], m["text"]), ("Tarvel", "Maße müssen größer als 0 sein (im Fenster: Gleitkommadivision durch Null.)"), "message")
    schliesse_meldung(seite)
    # The page goes on working after the fault.
    setze(seite, Edit_DD="2", Edit_N="7")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "159,7uH")


def keine_windungszahl(seite, url):
    lade(seite, url, "rund")
    setze(seite, SP_D="5")
    klicke(seite, "Berechne_N")
    m = meldung(seite)
    gleich((m["titel"], m["text"]), ("Fehler", "Keine Windungszahl bis 1000 ergibt mehr als 120 uH"), "message")
    seite.taste("Escape", keycode=27)
    seite.warte_bis("!document.querySelector('[role=alertdialog]').open")
    gleich(seite.js("document.activeElement.id"), "Berechne_N", "focus given back")


def warnung_blinkt(seite, url):
    """A weak loop: the display and the total red, 600 ms red and 300 ms black in turn, in one rhythm."""
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="1000", Edit_S2="1000", Edit_N="1", Zuleitung="500")
    seite.js("""window.phasen = [];
        new MutationObserver(() => phasen.push([document.getElementById('Ergebnis').dataset.phase, performance.now()]))
          .observe(document.getElementById('Ergebnis'), {attributes: true, attributeFilter: ['data-phase']});""")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "5,8uH")
    for feld in ("Ergebnis", "R_Total"):
        gleich(seite.js("document.getElementById('%s').dataset.warnung" % feld), "1", feld + " warns")
        phase, farbe = seite.js("(e => [e.dataset.phase, getComputedStyle(e).color])(document.getElementById('%s'))" % feld)
        gleich(farbe, {"an": "rgb(192, 0, 0)", "aus": "rgb(0, 0, 0)"}.get(phase), "%s colour in the %s phase" % (feld, phase))
    seite.warte_bis("phasen.filter(p => p[0] === 'an').length >= 4", sekunden=8)
    # The observer notes a change when the page is next idle: the first
    # phase begins amid the handler's work, the later ones on their timer.
    phasen = seite.js("phasen")[1:]
    dauern = {"an": [], "aus": []}
    for (art, beginn), (_, ende) in zip(phasen, phasen[1:]):
        dauern[art].append(ende - beginn)
    # Timers come late on a busy machine, never early.
    for art, soll in (("an", 600), ("aus", 300)):
        if not dauern[art] or min(dauern[art]) < soll - 20 or max(dauern[art]) > soll + 400:
            raise AssertionError("%s phases of %s ms, expected %d ms" % (art, dauern[art], soll))
    gleich(seite.js("document.getElementById('L_Text').dataset.phase === document.getElementById('Ergebnis').dataset.phase"),
           True, "L= blinks with the display")
    seite.warte_bis("document.getElementById('Ergebnis').dataset.phase === 'aus'", sekunden=2, schritt=0.01)
    aus = "['Ergebnis', 'L_Text', 'R_Total', 'R_Total_E'].map(id => { const s = getComputedStyle(document.getElementById(id));" \
          " return [document.getElementById(id).dataset.phase, s.visibility]; })"
    gleich(seite.js(aus), [["aus", "visible"]] * 4, "the off phase: every part in it, and shown")
    gleich(seite.js("getComputedStyle(document.getElementById('Ergebnis')).color"), "rgb(0, 0, 0)", "the off phase's colour")
    seite.warte_bis("document.getElementById('Ansage').textContent.endsWith('unter 120 Mikrohenry, Widerstand über 10 Ohm')")
    # Back, the other form, back again: the window kept its texts and still warns.
    for taste, form in (("Escape", None), ("2", "rund"), ("Escape", None), ("1", "rechteck")):
        if form:
            seite.taste(taste, code="Digit" + taste, text=taste, keycode=ord(taste))
            seite.warte_bis("!document.getElementById('spule').hidden && document.getElementById('spule').dataset.form === '%s'" % form)
        else:
            seite.taste(taste, keycode=27)
            seite.warte_bis("!document.getElementById('start').hidden")
    gleich(text(seite, "Ergebnis"), "5,8uH", "display kept")
    for feld in ("Ergebnis", "R_Total"):
        gleich(seite.js("document.getElementById('%s').dataset.warnung" % feld), "1", feld + " still warns")


def warnung_ohne_bewegung(seite, url):
    """Reduced motion asked for: red and steady."""
    seite.rufe("Emulation.setEmulatedMedia", features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
    try:
        lade(seite, url, "rechteck")
        setze(seite, Edit_S1="1000", Edit_S2="1000", Edit_N="1")
        klicke(seite, "Berechnen")
        warte_gleich(seite, "Ergebnis", "5,8uH")
        seite.js("""window.phasen = [];
            new MutationObserver(() => phasen.push(document.getElementById('Ergebnis').dataset.phase))
              .observe(document.getElementById('Ergebnis'), {attributes: true, attributeFilter: ['data-phase']});""")
        time.sleep(1.2)
        gleich(seite.js("phasen"), [], "phase changes")
        gleich(seite.js("getComputedStyle(document.getElementById('Ergebnis')).visibility"), "visible", "visibility")
        gleich(seite.js("getComputedStyle(document.getElementById('Ergebnis')).color"), "rgb(192, 0, 0)", "colour")
    finally:
        seite.rufe("Emulation.setEmulatedMedia", features=[])


def tippregeln(seite, url):
    """Typing: digits, one leading minus, one separator; key-up handlers as typed."""
    lade(seite, url, "rechteck")
    seite.js("document.getElementById('Zuleitung').select()")
    seite.tippe("1a2,3,4-")
    gleich(text(seite, "Zuleitung"), "12,34", "lead after typing")
    seite.js("document.getElementById('Zuleitung').setSelectionRange(0, 0)")
    seite.tippe("-")
    gleich(text(seite, "Zuleitung"), "-12,34", "a leading minus")
    seite.js("document.getElementById('Edit_d').select()")
    seite.tippe("1")
    warte_gleich(seite, "Quer", "0,785")
    gleich(seite.js("document.getElementById('Edit_d').inputMode"), "decimal", "the numeric keyboard")
    seite.js("document.getElementById('Edit_S1').select()")
    seite.tippe("1000")
    seite.js("document.getElementById('Edit_S2').select()")
    seite.tippe("2000")
    warte_gleich(seite, "U_SP", "6000")


def tastatur_allein(seite, url):
    """From the start view to a result with keys alone."""
    seite.oeffne("about:blank")
    seite.warte_bis("location.href === 'about:blank'")
    seite.oeffne(url + "index.html")
    seite.warte_bis("document.body && document.body.dataset.bereit === '1' && !document.getElementById('start').hidden")
    seite.taste("1", code="Digit1", text="1", keycode=49)
    seite.warte_bis("!document.getElementById('spule').hidden")
    seite.warte_bis("document.activeElement && document.activeElement.id === 'Edit_S1'")
    # Tab reaches every control that takes input. The detection view is
    # built once Tab brings it into view, so its controls count from then on.
    alle = "[...document.querySelectorAll('#spule input:not([readonly]), #spule button')].map(e => e.id)"
    erreicht = set()
    for _ in range(120):
        seite.taste("Tab", keycode=9)
        erreicht.add(seite.js("document.activeElement.id"))
        fehlt = set(seite.js(alle)) - erreicht
        if not fehlt:
            break
    gleich(sorted(fehlt), [], "controls Tab does not reach")
    seite.js("document.getElementById('Edit_S1').focus(); document.getElementById('Edit_S1').select()")
    seite.tippe("1000")
    seite.js("document.getElementById('Edit_S2').focus(); document.getElementById('Edit_S2').select()")
    seite.tippe("2000")
    seite.js("document.getElementById('Edit_N').focus(); document.getElementById('Edit_N').select()")
    seite.tippe("5")
    seite.taste("Enter", keycode=13, text="\r")
    warte_gleich(seite, "Ergebnis", "169,7uH")
    seite.taste("Escape", keycode=27)
    seite.warte_bis("!document.getElementById('start').hidden && document.getElementById('spule').hidden")
    # Back keeps the fields; opening again resets only the wire.
    seite.taste("1", code="Digit1", text="1", keycode=49)
    seite.warte_bis("!document.getElementById('spule').hidden")
    gleich(text(seite, "Edit_S1"), "1000", "S1 kept")


def klein_und_beruehrbar(seite, url):
    """360 x 640 CSS pixels: no sideways scrolling, every control reachable and large enough to tap."""
    seite.rufe("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=2, mobile=True)
    seite.rufe("Emulation.setTouchEmulationEnabled", enabled=True)
    try:
        for form in ("rechteck", "rund"):
            lade(seite, url, form)
            gleich(seite.js("document.documentElement.scrollWidth <= innerWidth"), True, form + ": no sideways scrolling")
            probleme = seite.js("""(() => {
                const probleme = [];
                for (const e of document.querySelectorAll('#spule input, #spule button')) {
                    e.scrollIntoView({block: 'center'});
                    const r = e.getBoundingClientRect();
                    const oben = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
                    if (r.left < 0 || r.right > innerWidth || r.height < 44 || r.width < 44 || oben !== e)
                        probleme.push(e.id + ' ' + JSON.stringify([r.left, r.right, r.width, r.height]));
                }
                return probleme;
            })()""")
            gleich(probleme, [], form + ": controls out of reach or too small")
        # A tap on the button computes.
        setze(seite, SP_D="1000")
        seite.js("document.getElementById('Berechne_N').scrollIntoView({block: 'center'})")
        x, y = seite.js("(() => { const r = document.getElementById('Berechne_N').getBoundingClientRect();"
                        " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for art in ("touchStart", "touchEnd"):
            seite.rufe("Input.dispatchTouchEvent", type=art, touchPoints=[{"x": x, "y": y}] if art == "touchStart" else [])
        warte_gleich(seite, "Edit_N", "7")
    finally:
        seite.rufe("Emulation.setTouchEmulationEnabled", enabled=False)
        seite.rufe("Emulation.clearDeviceMetricsOverride")


def englisch(seite, url):
    """An English browser: the point as decimal separator, as the desktop under English settings."""
    lade(seite, url, "rechteck")
    gleich(text(seite, "Edit_d"), "0.798", "d after opening")
    setze(seite, Edit_S1="1000", Edit_S2="2000", Edit_N="5", Zuleitung="100")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "169.7uH")
    gleich(text(seite, "R_Total"), "8.214", "R_Total")
    setze(seite, Edit_S1="1000,5")
    klicke(seite, "Berechnen")
    m = meldung(seite)
    gleich((m["titel"], m["text"]), ("Tarvel", "Feld „Breite der Spule“ (S1): '1000,5' ist kein gültiger Gleitkommawert."), "message")
    schliesse_meldung(seite)


def offline(url_nie_benutzt=None):
    """Loaded once, then without its server: the offline copy serves the page."""
    with cdp.Seite() as seite:
        with cdp.statischer_server(SITE) as url:
            lade(seite, url, "rund")
            seite.warte_bis("navigator.serviceWorker.controller !== null", sekunden=15)
            gleich(seite.rufe("Page.getInstallabilityErrors")["installabilityErrors"], [], "installability")
            # The page's separators kept with the copy, for the next visit.
            seite.warte_bis("caches.match('separatoren?sprache=de-DE').then(Boolean)", sekunden=15)
        # The server is gone.
        lade(seite, url, "rund")
        setze(seite, SP_D="1000")
        klicke(seite, "Berechne_N")
        warte_gleich(seite, "Edit_N", "7")
        gleich(text(seite, "Ergebnis"), "159,7uH", "Ergebnis offline")
        # The separators without a server: the page's language, kept with the
        # copy, and another one looked up when first asked for.
        for sprache, zeichen in (("de-DE", [",", "."]), ("en-US", [".", ","]), ("en-US", [".", ","])):
            gleich(seite.js("fetch('separatoren?sprache=%s').then((a) => a.json())" % sprache), zeichen, "separators " + sprache)
        gleich([k for k in seite.konsole if k.startswith(("exception", "error"))], [], "errors")


def vor_dem_modul(url_nie_benutzt=None):
    """The form stands before its module has loaded: its first texts, a key typed dropped, and a
    click then computes once the module is there, after the opening."""
    with cdp.Seite() as seite, cdp.statischer_server(SITE) as url:
        seite.rufe("Fetch.enable", patterns=[{"urlPattern": "*tarvel.wasm"}])
        seite.oeffne(url + "index.html#rechteck")
        seite.warte_bis("document.getElementById('Berechnen') && !document.getElementById('spule').hidden")
        gleich([text(seite, f) for f in ("Edit_S1", "Edit_d", "Ergebnis")], ["1", "0", "0.0uH"], "texts before the module")
        setze(seite, Edit_S1="1000", Edit_S2="2000", Edit_N="5")
        seite.js("document.getElementById('Zuleitung').focus(); document.getElementById('Zuleitung').select()")
        seite.tippe("7")
        gleich(text(seite, "Zuleitung"), "0", "a key typed before the module")
        klicke(seite, "Berechnen")
        angehalten = []
        ende = time.monotonic() + 10
        while not angehalten and time.monotonic() < ende:
            seite.js("1")
            angehalten = seite.ereignisse("Fetch.requestPaused")
        gleich(len(angehalten), 1, "the module's download held")
        gleich(seite.js("document.body.dataset.bereit"), None, "ready before the module")
        seite.rufe("Fetch.continueRequest", requestId=angehalten[0]["params"]["requestId"])
        seite.rufe("Fetch.disable")
        warte_gleich(seite, "Ergebnis", "169,7uH")
        gleich(text(seite, "Edit_d"), "0,798", "d after the opening")
        gleich([k for k in seite.konsole if k.startswith(("exception", "error"))], [], "errors")


DEUTSCH = [rechteck_beispiel, feldrechnung_folgt_der_eingabe, feldrechnung_quadrupol, rund_windungssuche, rechteck_windungssuche_nach_warnung, tabellenfehler, lesefehler,
           division_durch_null, keine_windungszahl, warnung_blinkt, warnung_ohne_bewegung, tippregeln,
           tastatur_allein, klein_und_beruehrbar] + app_szenarien.DEUTSCH + erkennung_szenarien.DEUTSCH
ENGLISCH = [englisch] + app_szenarien.ENGLISCH


def main():
    fehler = 0
    gewaehlt = set(sys.argv[2:])
    gilt = lambda s: not gewaehlt or s.__name__ in gewaehlt  # noqa: E731
    with cdp.statischer_server(SITE) as url:
        for sprache, szenarien in (("de-DE", DEUTSCH), ("en-US", ENGLISCH)):
            szenarien = [s for s in szenarien if gilt(s)]
            if not szenarien:
                continue
            with cdp.Seite(sprache=sprache) as seite:
                for szenario in szenarien:
                    fehler += laufe(szenario, seite, url)
                unerwartet = [k for k in seite.konsole if k.startswith(("exception", "error"))]
                if unerwartet:
                    print("FAIL %s console: %s" % (sprache, unerwartet))
                    fehler += 1
    for szenario in (offline, vor_dem_modul):
        if gilt(szenario):
            fehler += laufe(szenario)
    print("%d failed" % fehler)
    return 1 if fehler else 0


def laufe(szenario, *argumente):
    beginn = time.monotonic()
    try:
        szenario(*argumente)
    except Exception:  # noqa: BLE001 - every failure is reported and counted
        print("FAIL %s" % szenario.__name__)
        traceback.print_exc()
        return 1
    print("ok   %s (%.1f s)" % (szenario.__name__, time.monotonic() - beginn))
    return 0


if __name__ == "__main__":
    sys.exit(main())
