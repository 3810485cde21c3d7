# SPDX-License-Identifier: GPL-3.0-or-later
"""The detection view below the field computation: its values, plots and
tables for the reference loop, following the typing. Scenarios for
seite_test.py."""

import time

from seitenhilfen import barrierefrei, gleich, klicke, lade, setze, warte_gleich

FERTIG = ("document.getElementById('ErkennungZeilen').children.length > 0"
          " && !document.getElementById('Erkennung').hasAttribute('aria-busy')")
ZEILEN = ("Object.fromEntries([...document.querySelectorAll('#ErkennungZeilen dt')]"
          ".map(e => [e.textContent, e.nextElementSibling.textContent]))")


def erkennung_folgt_der_eingabe(seite, url):
    """The reference loop (2000 × 2000 mm, n = 3, lead 50 m): the wheel over the slot, both plots, the tables;
    then the threshold, the depth and the loop changed."""
    lade(seite, url, "rechteck")
    setze(seite, Edit_S1="2000", Edit_S2="2000", Edit_N="3", Zuleitung="50")
    klicke(seite, "Berechnen")
    warte_gleich(seite, "Ergebnis", "95,0uH")
    seite.js("document.getElementById('Erkennung').scrollIntoView()")
    seite.warte_bis(FERTIG, sekunden=60)
    zeilen = seite.js(ZEILEN)
    for bezeichnung, wert in (("Induktivität am Detektor (mit Zuleitung)", "128,06 µH"),
                              ("Fahrrad über dem Schlitz (X = 1000 mm): Änderung", "0,177 %"),
                              ("Fahrrad über dem Schlitz (X = 1000 mm): ΔL", "-0,227 µH")):
        gleich(zeilen.get(bezeichnung), wert, bezeichnung)
    bilder = seite.js("[0, 1].map(i => { const s = document.querySelector('#Erkennungsbild' + i + ' svg');"
                      " return [s.getAttribute('role'), s.getAttribute('aria-label'), s.querySelectorAll('path').length]; })")
    gleich(bilder, [["img", "Fahrrad quer über die Spur", 1], ["img", "Fahrzeuge über der Bodenhöhe", 3]], "the plots")
    gleich(seite.js("[...document.querySelectorAll('#Erkennungstafel1 th')].map(e => e.textContent)"),
           ["Bodenhöhe (mm)", "Pkw (%)", "Transporter (%)", "Lkw (%)"], "the vehicles' table")
    gleich(seite.js("document.querySelectorAll('#Erkennungstafel1 tbody tr').length"), 30, "heights in the table")
    gleich(barrierefrei(seite, "Auswahl_Schwelle")["name"], "Ansprechschwelle (%)", "the threshold's name")
    gleich(seite.js("document.getElementById('ErkennungWarnungen').hidden"), True, "warnings at 0,16 %: the bicycle is found over the slot")
    # A coarser threshold: the bicycle is found nowhere, and said so.
    seite.js("const s = document.getElementById('Auswahl_Schwelle'); s.value = '0,64'; s.dispatchEvent(new Event('change'))")
    seite.warte_bis("document.getElementById('ErkennungWarnungen').textContent.includes('0,64 %')", sekunden=60)
    gleich(seite.js("document.getElementById('ErkennungWarnungen').textContent.split('\\n')[0]"),
           "Ein Fahrrad (Felge 622 mm) wird bei der Ansprechschwelle 0,64 % nirgends auf der Fahrspur erkannt.", "warning")
    # Typed into its own field: the reason, naming the field.
    seite.js("document.getElementById('Edit_Tiefe').focus(); document.getElementById('Edit_Tiefe').select()")
    seite.tippe("0")
    seite.warte_bis("!document.getElementById('ErkennungMeldung').hidden", sekunden=60)
    gleich(seite.js("document.getElementById('ErkennungMeldung').textContent"),
           "Feld „Tiefe t“: Der Wert muss größer als 0 sein.", "reason")
    gleich(seite.js("document.getElementById('ErkennungWerte').hidden"), True, "values hidden")
    # The depth back, the loop's turns typed: the view follows without a button.
    seite.tippe("\b")
    seite.js("document.getElementById('Edit_Tiefe').value = '30'; document.getElementById('Edit_Tiefe').dispatchEvent(new Event('input'))")
    seite.js("document.getElementById('Edit_N').focus(); document.getElementById('Edit_N').select()")
    seite.tippe("4")
    seite.warte_bis("(%s)['Induktivität am Detektor (mit Zuleitung)'] !== '128,06 µH' && %s" % (ZEILEN, FERTIG), sekunden=60)


def lange_rechnung_abgeloest(seite, url):
    """The view in sight with the opening's loop of 1 × 1 mm, whose plates take the worker long: the loop then
    typed is shown without waiting for it."""
    lade(seite, url, "rechteck")
    seite.js("document.getElementById('Erkennung').scrollIntoView()")
    seite.warte_bis("document.getElementById('Edit_Tiefe') !== null", sekunden=30)
    seite.warte_bis("document.getElementById('Erkennung').getAttribute('aria-busy') === 'true'", sekunden=10)
    time.sleep(1.5)
    seite.js("document.getElementById('Zuleitung').focus(); document.getElementById('Zuleitung').select()")
    setze(seite, Edit_S1="2000", Edit_S2="2000", Edit_N="3")
    seite.tippe("50")
    seite.warte_bis("(%s)['Induktivität am Detektor (mit Zuleitung)'] === '128,06 µH' && %s" % (ZEILEN, FERTIG), sekunden=30)


DEUTSCH = [erkennung_folgt_der_eingabe, lange_rechnung_abgeloest]
