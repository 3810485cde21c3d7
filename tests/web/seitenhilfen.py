# SPDX-License-Identifier: GPL-3.0-or-later
"""What the page's scenarios share: loading a form, setting and reading
fields, clicks, the open message, comparisons, accessible names."""

import json
import time


def js_text(wert):
    """A Python string as a JavaScript string literal."""
    return json.dumps(wert)


def lade(seite, url, form):
    """The page at index.html#form, loaded afresh and ready."""
    seite.oeffne("about:blank")
    seite.warte_bis("location.href === 'about:blank'")
    seite.oeffne(url + "index.html#" + form)
    seite.warte_bis("document.body && document.body.dataset.bereit === '1' && !document.getElementById('spule').hidden")


def setze(seite, **felder):
    """Field values set by a script, without any input event."""
    for feld, wert in felder.items():
        seite.js("document.getElementById(%s).value = %s" % (js_text(feld), js_text(wert)))


def klicke(seite, knopf):
    """A real mouse click in the middle of the button."""
    seite.js("document.getElementById(%s).scrollIntoView({block: 'center'})" % js_text(knopf))
    x, y = seite.js("(() => { const r = document.getElementById(%s).getBoundingClientRect();"
                    " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % js_text(knopf))
    for art in ("mousePressed", "mouseReleased"):
        seite.rufe("Input.dispatchMouseEvent", type=art, x=x, y=y, button="left", clickCount=1)


def text(seite, feld):
    return seite.js("(() => { const e = document.getElementById(%s);"
                    " return e instanceof HTMLInputElement ? e.value : e.textContent; })()" % js_text(feld))


def meldung(seite):
    """The open message: caption (its accessible name), text, whether it has the focus."""
    seite.warte_bis("document.querySelector('[role=alertdialog]') && document.querySelector('[role=alertdialog]').open")
    return seite.js("""(() => {
        const d = document.querySelector('[role=alertdialog]');
        const name = document.getElementById(d.getAttribute('aria-labelledby')).textContent;
        return {titel: name, text: document.getElementById(d.getAttribute('aria-describedby')).textContent,
                fokus: d.contains(document.activeElement), knopf: document.activeElement.textContent};
    })()""")


def schliesse_meldung(seite):
    seite.taste("Enter", keycode=13, text="\r")
    seite.warte_bis("!document.querySelector('[role=alertdialog]').open")


def gleich(ist, soll, was):
    if ist != soll:
        raise AssertionError("%s: %r, expected %r" % (was, ist, soll))


def warte_gleich(seite, feld, soll, sekunden=5):
    ende = time.monotonic() + sekunden
    while text(seite, feld) != soll and time.monotonic() < ende:
        time.sleep(0.02)
    gleich(text(seite, feld), soll, feld)




def barrierefrei(seite, element_id):
    """The element's accessible name and description, as chromium computes them for screen readers."""
    dokument = seite.rufe("DOM.getDocument", depth=0)["root"]["nodeId"]
    knoten = seite.rufe("DOM.querySelector", nodeId=dokument, selector="#" + element_id)["nodeId"]
    ax = seite.rufe("Accessibility.getPartialAXTree", nodeId=knoten, fetchRelatives=False)["nodes"][0]
    wert = lambda name: (ax.get(name) or {}).get("value", "")  # noqa: E731
    return {"name": wert("name"), "beschreibung": wert("description")}
