// SPDX-License-Identifier: GPL-3.0-or-later
// What the form's fields show beyond their texts: the model's two warnings
// (red, blinking), the marks of texts that do not read while typing, the
// results that no longer belong to the fields, and the descriptions that
// say all of it to screen readers.
'use strict';

// eslint-disable-next-line no-unused-vars
function zustandsanzeige(seite) {
  const $ = (id) => document.getElementById(id);
  // The blinking, as the desktop's warnings blink: ms shown, ms hidden.
  const SICHTBAR_MS = 600;
  const VERSTECKT_MS = 300;

  // --- Descriptions ------------------------------------------------------------

  // What a screen reader says after an element's name, in this order: its
  // unit, the reason its text does not read, its warning, that it is
  // outdated. Each part the id of an element holding its words.
  const TEILE = ['einheit', 'markierung', 'warnung', 'veraltet'];
  const beschreibungen = new WeakMap();

  function beschreibe(e, teil, id) {
    const vorhanden = beschreibungen.get(e) || {};
    vorhanden[teil] = id;
    beschreibungen.set(e, vorhanden);
    const ids = TEILE.map((t) => vorhanden[t]).filter(Boolean);
    if (ids.length)
      e.setAttribute('aria-describedby', ids.join(' '));
    else
      e.removeAttribute('aria-describedby');
  }

  // --- Warnings ----------------------------------------------------------

  // Each warning's value and the label that blinks with it; the display's
  // "L=" blinks without turning red, the total's "Ω" turns red too.
  const warnungen = {
    Induktivitaet: {wert: () => $('Ergebnis'), partner: () => $('L_Text'), partnerRot: false, an: false},
    Widerstand: {wert: () => $('R_Total'), partner: () => seite.aktiv() && seite.aktiv().felder.get('R_Total').einheit,
      partnerRot: true, an: false},
  };
  const wenigerBewegung = matchMedia('(prefers-reduced-motion: reduce)');
  let takt = 0;  // the one timer of both warnings
  let phaseAn = true;

  function teile(w) {
    return [w.wert(), w.partner()].filter(Boolean);
  }

  function setzePhase() {
    for (const w of Object.values(warnungen))
      if (w.an)
        for (const e of teile(w))
          e.dataset.phase = phaseAn ? 'an' : 'aus';
  }

  // Both warnings blink in one rhythm, the text's colour and never the
  // field: what it says stays readable in either phase.
  function takte() {
    setzePhase();
    if (!wenigerBewegung.matches)
      takt = setTimeout(() => {
        phaseAn = !phaseAn;
        takte();
      }, phaseAn ? SICHTBAR_MS : VERSTECKT_MS);
  }

  function warnungAn(name) {
    const w = warnungen[name];
    const wert = w.wert();
    if (!wert)
      return;
    w.an = true;
    wert.dataset.warnung = '1';
    if (w.partnerRot && w.partner())
      w.partner().dataset.warnung = '1';
    $(name + 'Warnung').textContent = seite.aktiv().angabe.warnungen[name];
    beschreibe(wert, 'warnung', name + 'Warnung');
    if (takt) {
      setzePhase();
    } else {
      phaseAn = true;
      takte();
    }
  }

  function warnungAus(name) {
    const w = warnungen[name];
    w.an = false;
    for (const e of teile(w)) {
      delete e.dataset.warnung;
      delete e.dataset.phase;
    }
    const wert = w.wert();
    if (wert)
      beschreibe(wert, 'warnung', null);
    if (!Object.values(warnungen).some((andere) => andere.an)) {
      clearTimeout(takt);
      takt = 0;
    }
  }

  // --- Marks while typing ------------------------------------------------

  // A text a key-up handler cannot read is marked at its field, with the
  // model's reason under it, said politely; the box waits for a button.
  function zeigeMarkierungen() {
    if (!seite.aktiv() || !seite.modul())
      return;
    const markierungen = seite.json(seite.modul()._tarvel_markierungen(seite.aktiv().form));
    for (const [name, f] of seite.aktiv().felder) {
      if (!f.eingabe)
        continue;
      const grund = markierungen[name] || '';
      const anzeige = $(name + '_F');
      if (anzeige.textContent !== grund)
        anzeige.textContent = grund;
      if (grund)
        f.element.setAttribute('aria-invalid', 'true');
      else
        f.element.removeAttribute('aria-invalid');
      beschreibe(f.element, 'markierung', grund ? name + '_F' : null);
    }
  }

  // --- Outdated results ----------------------------------------------------

  // Each form's inputs of its last computation; undefined: none yet,
  // null: the last ended in a message. The lead apart: its key-up handler
  // writes the total anew.
  const staende = new Map();

  function eingaben() {
    const werte = {};
    for (const [name, f] of seite.aktiv().felder)
      if (f.eingabe)
        werte[name] = f.element.value;
    return werte;
  }

  function merkeStand(gemeldet) {
    if (!gemeldet)
      staende.set(seite.aktiv().form, eingaben());
    else if (staende.get(seite.aktiv().form) !== undefined)
      staende.set(seite.aktiv().form, null);
  }

  // The results that no longer belong to the fields: greyed, and said so.
  function zeigeVeraltet() {
    if (!seite.aktiv())
      return;
    const jetzt = eingaben();
    const stand = staende.get(seite.aktiv().form);
    const spule = stand === null || (stand !== undefined &&
      Object.keys(jetzt).some((name) => name !== 'Zuleitung' && jetzt[name] !== stand[name]));
    const gesamt = spule || (stand !== undefined && jetzt.Zuleitung !== stand.Zuleitung);
    for (const [e, veraltet] of [[$('Ergebnis'), spule], [seite.aktiv().felder.get('R_SP').element, spule],
      [seite.aktiv().felder.get('R_Total').element, gesamt]]) {
      if (veraltet)
        e.dataset.veraltet = '1';
      else
        delete e.dataset.veraltet;
      beschreibe(e, 'veraltet', veraltet ? 'veraltetHinweis' : null);
    }
  }

  return {
    beschreibe, warnungAn, warnungAus, zeigeMarkierungen, merkeStand, zeigeVeraltet,
    vergiss: (form) => staende.delete(form),
    // The lead's key-up handler wrote the total anew for this lead.
    merkeZuleitung(form, text) {
      if (staende.get(form))
        staende.get(form).Zuleitung = text;
    },
  };
}
