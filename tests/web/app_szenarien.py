# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a phone app: typing without boxes, the other separator,
opening at the top, outdated results, the reason in the message, the
phone's back button, accessible names. Scenarios for seite_test.py."""

import time

from seitenhilfen import barrierefrei, gleich, klicke, lade, meldung, schliesse_meldung, setze, text, warte_gleich

OFFEN = "document.querySelector('[role=alertdialog]').open"


def tippe_in(seite, feld, zeichen):
    """The field's text selected, then the characters typed as keys."""
    seite.js("document.getElementById('%s').focus(); document.getElementById('%s').select()" % (feld, feld))
    seite.tippe(zeichen)


def markierung(seite, feld):
    """The reason shown at the field, and whether the field says it is invalid."""
    return seite.js("[document.getElementById('%s_F').textContent, document.getElementById('%s').getAttribute('aria-invalid')]"
                    % (feld, feld))


def tippen_ohne_meldung(seite, url):
    """A text that cannot be read while typing is marked at its field; the box comes with the button."""
    lade(seite, url, "rechteck")
    for feld, zeichen, grund in (
            ("Edit_S1", "1,5", "'1,5' ist kein gültiger Integerwert."),
            ("Edit_d", "-", "'-' ist kein gültiger Gleitkommawert."),
            ("Zuleitung", "-", "'-' ist kein gültiger Gleitkommawert.")):
        tippe_in(seite, feld, zeichen)
        seite.warte_bis("document.getElementById('%s_F').textContent !== ''" % feld)
        gleich(seite.js(OFFEN), False, feld + ": a box while typing")
        gleich(markierung(seite, feld), [grund, "true"], feld + ": its mark")
        gleich(barrierefrei(seite, feld)["beschreibung"].endswith(grund), True, feld + ": the reason in its description")
    # Typing on in another field keeps the marks; a text that reads again loses its own.
    tippe_in(seite, "Edit_d", "1")
    seite.warte_bis("document.getElementById('Edit_d_F').textContent === ''")
    gleich(markierung(seite, "Edit_d"), ["", None], "d read again")
    gleich(markierung(seite, "Edit_S1")[0], "'1,5' ist kein gültiger Integerwert.", "S1 still marked")
    klicke(seite, "Berechnen")
    m = meldung(seite)
    gleich(m["text"], "Feld „Zuleitung“: '-' ist kein gültiger Gleitkommawert.", "the message when computing")
    schliesse_meldung(seite)


def anderes_trennzeichen(seite, url, sprache):
    """The other separator typed becomes the page's; whole numbers get the keypad without separators."""
    lade(seite, url, "rechteck")
    komma = sprache == "de-DE"
    tippe_in(seite, "Zuleitung", "1.5" if komma else "1,5")
    gleich(text(seite, "Zuleitung"), "1,5" if komma else "1.5", "the lead typed with the other separator")
    tippe_in(seite, "Edit_d", "0.8" if komma else "0,8")
    warte_gleich(seite, "Quer", "0,503" if komma else "0.503")
    tastaturen = seite.js("Object.fromEntries([...document.querySelectorAll('#felder input:not([readonly])')]"
                          ".map(e => [e.id, e.inputMode]))")
    gleich(tastaturen, {"Edit_S1": "numeric", "Edit_S2": "numeric", "Edit_d": "decimal", "Quer": "decimal",
                        "Edit_DD": "decimal", "Edit_N": "numeric", "Zuleitung": "decimal"}, "keypads")


def anderes_trennzeichen_deutsch(seite, url):
    anderes_trennzeichen(seite, url, "de-DE")


def anderes_trennzeichen_englisch(seite, url):
    anderes_trennzeichen(seite, url, "en-US")


def oeffnet_oben(seite, url):
    """On a phone, a tapped loop opens at its top, no field focused (no keypad); on a desktop, S1 takes the keys."""
    seite.rufe("Emulation.setDeviceMetricsOverride", width=360, height=640, deviceScaleFactor=2, mobile=True)
    seite.rufe("Emulation.setTouchEmulationEnabled", enabled=True)
    try:
        seite.oeffne("about:blank")
        seite.warte_bis("location.href === 'about:blank'")
        seite.oeffne(url + "index.html")
        seite.warte_bis("document.body && document.body.dataset.bereit === '1' && !document.getElementById('start').hidden")
        seite.js("document.getElementById('LMDLImage1').scrollIntoView({block: 'center'})")
        x, y = seite.js("(() => { const r = document.getElementById('LMDLImage1').getBoundingClientRect();"
                        " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        for art in ("touchStart", "touchEnd"):
            seite.rufe("Input.dispatchTouchEvent", type=art, touchPoints=[{"x": x, "y": y}] if art == "touchStart" else [])
        seite.warte_bis("!document.getElementById('spule').hidden && document.getElementById('Edit_d').value === '0,798'")
        time.sleep(0.3)
        gleich(seite.js("scrollY"), 0, "scrolled after opening")
        gleich(seite.js("document.activeElement.tagName"), "H1", "focus on a phone")
        oben = seite.js("['titel', 'Bildrahmen', 'Edit_S1'].map(id => document.getElementById(id).getBoundingClientRect())"
                        ".map(r => r.top >= 0 && r.top < innerHeight)")
        gleich(oben, [True, True, True], "title, picture and S1 in view")
    finally:
        seite.rufe("Emulation.setTouchEmulationEnabled", enabled=False)
        seite.rufe("Emulation.clearDeviceMetricsOverride")
    lade(seite, url, "rund")
    gleich((seite.js("scrollY"), seite.js("document.activeElement.id")), (0, "SP_D"), "desktop: top and focus")


def veraltete_ergebnisse(seite, url):
    """Results that no longer belong to the fields are greyed and said to be outdated, until the next computation."""
    lade(seite, url, "rechteck")
    veraltet = "['Ergebnis', 'R_SP', 'R_Total'].map(id => document.getElementById(id).dataset.veraltet === '1')"
    gleich(seite.js(veraltet), [False, False, False], "before any computation")
    setze(seite, Edit_S1="1000", Edit_S2="2000", Edit_N="5", Zuleitung="100")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "169,7uH")
    gleich(seite.js(veraltet), [False, False, False], "after computing")
    tippe_in(seite, "Edit_N", "6")
    seite.warte_bis("document.getElementById('Ergebnis').dataset.veraltet === '1'")
    gleich(seite.js(veraltet), [True, True, True], "n changed")
    gleich(barrierefrei(seite, "Ergebnis")["beschreibung"], "veraltet", "said to screen readers")
    gleich(seite.js("getComputedStyle(document.getElementById('Ergebnis')).color"), "rgb(89, 89, 89)", "greyed")
    klicke(seite, "Berechnen")
    seite.warte_bis("%s.every(v => !v)" % veraltet)
    # Back and opened again: the wire's defaults and no lead; the total belonged to 100 m.
    seite.taste("Escape", keycode=27)
    seite.warte_bis("!document.getElementById('start').hidden")
    seite.taste("1", code="Digit1", text="1", keycode=49)
    seite.warte_bis("!document.getElementById('spule').hidden && document.getElementById('Zuleitung').value === '0'")
    gleich(seite.js(veraltet), [False, False, True], "after opening again")
    # A message: nothing shown belongs to the fields any more.
    setze(seite, Edit_d="3")
    klicke(seite, "Berechnen")
    meldung(seite)
    schliesse_meldung(seite)
    seite.warte_bis("%s.every(v => v)" % veraltet)


def grund_in_der_meldung(seite, url):
    """S1 = 0: the reason first, the window's words beside it, a German caption."""
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="0", Edit_S2="2000", Edit_N="5")
    klicke(seite, "Berechnen")
    m = meldung(seite)
    gleich((m["titel"], m["text"]), ("Tarvel", "Maße müssen größer als 0 sein (im Fenster: Gleitkommadivision durch Null.)"),
           "message")
    schliesse_meldung(seite)
    setze(seite, Edit_S1="1000", Edit_d="100")
    klicke(seite, "Berechnen")
    m = meldung(seite)
    gleich(m["titel"], "Fehler", "caption")
    gleich(m["text"].startswith("Tabellen Fehler: keine Berechnung (d/S = "), True, "the value outside its table: " + m["text"])
    schliesse_meldung(seite)


def zurueck_taste(seite, url):
    """The phone's back button: from a form to the start view, from the start view off the page; "Back" adds no entry."""
    def start_gezeigt():
        seite.warte_bis("!document.getElementById('start').hidden && document.getElementById('spule').hidden")

    def verlassen():
        seite.warte_bis("location.href === 'about:blank'")

    def zurueck():
        # As the phone's button: after this call has returned, as the page may be left.
        seite.js("setTimeout(() => history.back(), 0)")

    def neu(adresse):
        seite.oeffne("about:blank")
        seite.warte_bis("location.href === 'about:blank'")
        seite.oeffne(url + adresse)
        seite.warte_bis("document.body && document.body.dataset.bereit === '1'")

    # Opened from the start view, left by "Back": one back leaves.
    neu("index.html")
    klicke(seite, "LMDLImage1")
    seite.warte_bis("!document.getElementById('spule').hidden")
    klicke(seite, "B_Exit")
    start_gezeigt()
    zurueck()
    verlassen()
    # Left by the back button: the start view, then off the page.
    neu("index.html")
    klicke(seite, "LMDLImage2")
    seite.warte_bis("!document.getElementById('spule').hidden")
    zurueck()
    start_gezeigt()
    zurueck()
    verlassen()
    # Opened at a form's address: back shows the start view first.
    neu("index.html#rund")
    zurueck()
    start_gezeigt()
    zurueck()
    verlassen()


def barrierefreie_namen(seite, url):
    """The buttons named by what they do, their texts unchanged; the total's warning in its description."""
    lade(seite, url, "rechteck")
    for knopf, name, aufschrift in (("Berechne_N", "Windungen suchen", " n = ?"), ("Berechnen", "Induktivität berechnen", "L = ?")):
        gleich((barrierefrei(seite, knopf)["name"], text(seite, knopf)), (name, aufschrift), knopf)
    setze(seite, Edit_S1="1000", Edit_S2="1000", Edit_N="1", Zuleitung="500")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "5,8uH")
    gleich(barrierefrei(seite, "R_Total")["beschreibung"], "in Ohm Widerstand über 10 Ohm", "the total's description")
    gleich(barrierefrei(seite, "Ergebnis")["beschreibung"], "unter 120 Mikrohenry", "the display's description")
    gleich(seite.js("['U_SP', 'R_SP', 'R_Total'].map(id => document.getElementById(id).tabIndex)"), [-1, -1, -1],
           "read-only fields as Tab stops")


# The contrast of an element's text against the ground it stands on (the
# first ancestor with a background), by the WCAG formula.
KONTRAST = """(id => {
    const e = document.getElementById(id);
    const rgb = (t) => t.match(/[\\d.]+/g).map(Number);
    const licht = ([r, g, b]) => [r, g, b].map(c => c / 255).map(c => c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4)
        .reduce((s, c, i) => s + c * [0.2126, 0.7152, 0.0722][i], 0);
    let grund = e;
    while (grund && rgb(getComputedStyle(grund).backgroundColor)[3] === 0)
        grund = grund.parentElement;
    const [a, b] = [licht(rgb(getComputedStyle(e).color)), licht(rgb(getComputedStyle(grund || document.documentElement).backgroundColor))];
    return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
})"""


def kontrast(seite, url):
    """Every warning, note and symbol at 4.5 : 1 or more against its ground, the warnings still red
    (steady, as reduced motion keeps them; the blinking's other phase is black)."""
    seite.rufe("Emulation.setEmulatedMedia", features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
    try:
        kontrast_ruhig(seite, url)
    finally:
        seite.rufe("Emulation.setEmulatedMedia", features=[])


def kontrast_ruhig(seite, url):
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="1000", Edit_S2="1000", Edit_N="1", Zuleitung="500")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "5,8uH")
    seite.warte_bis("document.getElementById('Ergebnis').dataset.phase === 'an' && !document.getElementById('Warnungen').hidden")
    seite.js("document.querySelectorAll('.symbol').forEach((e, i) => e.id = e.id || 'symbol' + i)")
    symbole = seite.js("[...document.querySelectorAll('#felder .symbol')].map(e => e.id)")

    def schwach(ids):
        werte = {i: round(seite.js(KONTRAST + "('%s')" % i), 2) for i in ids}
        return {i: k for i, k in werte.items() if k < 4.5}

    gleich(schwach(["Ergebnis", "R_Total", "R_Total_E", "Warnungen", "Geometrie", "L_Text"] + symbole), {},
           "texts under 4.5 : 1")
    gleich(seite.js("getComputedStyle(document.getElementById('R_Total')).color"), "rgb(192, 0, 0)", "the total still red")
    # A mark while typing, and the results it makes outdated.
    tippe_in(seite, "Edit_d", "-")
    seite.warte_bis("document.getElementById('Edit_d_F').textContent !== '' && document.getElementById('R_Total').dataset.veraltet")
    gleich(schwach(["Edit_d_F", "Ergebnis", "R_Total", "R_SP"]), {}, "marks and outdated results under 4.5 : 1")


def druck_und_start(seite, url):
    """The start view says what the app is and its version; printed, a form shows its inputs and results, not its buttons."""
    seite.oeffne("about:blank")
    seite.warte_bis("location.href === 'about:blank'")
    seite.oeffne(url + "index.html")
    seite.warte_bis("document.body && document.body.dataset.bereit === '1'")
    kopf = seite.js("document.querySelector('#start .kopf').textContent.replace(/\\s+/g, ' ')")
    gleich(kopf.startswith("Tarvel 1.") and "Drahtschleifen" in kopf, True, "the start view's first line: " + kopf)
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="1000", Edit_S2="2000", Edit_N="5")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "169,7uH")
    seite.rufe("Emulation.setEmulatedMedia", media="print")
    try:
        sichtbar = "['knoepfe', 'felder', 'Ergebnis', 'Werte'].map(id => getComputedStyle(document.getElementById(id)).display !== 'none')"
        gleich(seite.js(sichtbar), [False, True, True, True], "printed: buttons, fields, display, field computation")
    finally:
        seite.rufe("Emulation.setEmulatedMedia", media="")


DEUTSCH = [tippen_ohne_meldung, kontrast, druck_und_start, anderes_trennzeichen_deutsch, oeffnet_oben, veraltete_ergebnisse, grund_in_der_meldung,
           zurueck_taste, barrierefreie_namen]
ENGLISCH = [anderes_trennzeichen_englisch]
