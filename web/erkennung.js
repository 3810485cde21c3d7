// SPDX-License-Identifier: GPL-3.0-or-later
// The detection view below the field computation: what a bicycle wheel and
// vehicles' floors do to the loop as typed, its two plots as SVG and the
// same numbers as tables. Its inputs come from the model; it follows the
// typing once it has come into view, not before: the form is usable first.
// It is computed in a worker (erkennungshelfer.js), one request at a time:
// what was typed meanwhile goes with the next, and the view shown until
// then is marked as outdated.
'use strict';

// eslint-disable-next-line no-unused-vars
function erkennungsansicht(seite) {
  const $ = (id) => document.getElementById(id);
  let angabe = null;
  let sichtbar = false;
  let geplant = false;
  let letztes = null;  // the last result, drawn again at another width
  let helfer = null;
  let laeuft = false;   // a request is with the worker
  let nummer = 0;       // of the last request
  let seit = 0;         // when the worker was given it, ms
  // A request older than this is given up for a newer one: a small loop's
  // plates take the worker long, and the view is to follow the typing.
  const GEDULD_MS = 1000;

  const {element} = seite;

  function mitEinheit(feld) {
    return feld.beschreibung + ' (' + feld.einheit + ')';
  }

  function eingabe(id, wert, name) {
    const e = element('input', {id, type: 'text', autocomplete: 'off', spellcheck: 'false', inputmode: 'decimal'});
    e.value = wert;
    if (name)
      e.setAttribute('aria-label', name);
    seite.tippregel(e);
    return e;
  }

  // The inputs, from the model's description in the separators in force.
  function baue(beschreibung) {
    angabe = beschreibung;
    $('erkennungTitel').textContent = angabe.titel;
    $('erkennungZweck').textContent = angabe.beschreibung;
    const schwelle = element('select', {id: 'Auswahl_Schwelle', 'aria-describedby': 'schwelleHinweis'});
    for (const stufe of angabe.stufen) {
      const option = element('option', {value: stufe.text, text: stufe.text + ' ' + angabe.felder.Schwelle.einheit});
      option.selected = stufe.vorgabe;
      schwelle.append(option);
    }
    schwelle.addEventListener('change', plane);
    const reihe = (id, feld, steuerung, ...dazu) =>
      element('div', {class: 'erkennungsreihe'}, element('label', {for: id, text: mitEinheit(feld)}), steuerung, ...dazu);
    const fahrzeuge = element('table', {class: 'fahrzeuge', 'aria-describedby': 'fahrzeugeHinweis'},
      element('thead', {}, element('tr', {}, element('th', {scope: 'col', text: angabe.fahrzeug}),
        ...['B', 'L', 'H'].map((m) => element('th', {scope: 'col', text: mitEinheit(angabe.felder[m])})))),
      element('tbody', {}, ...angabe.fahrzeuge.map((f, i) => element('tr', {},
        element('th', {scope: 'row', text: f.name}),
        ...['B', 'L', 'H'].map((m, j) => element('td', {}, eingabe('Edit_' + m + i, f[m], f.namen[j])))))));
    $('Erkennungseingaben').replaceChildren(
      reihe('Auswahl_Schwelle', angabe.felder.Schwelle, schwelle,
        element('span', {id: 'schwelleHinweis', class: 'hinweis', text: angabe.vorgabeHinweis})),
      reihe('Edit_Felge', angabe.felder.Felge, eingabe('Edit_Felge', angabe.felge)),
      reihe('Edit_Tiefe', angabe.felder.Tiefe, eingabe('Edit_Tiefe', angabe.tiefe)),
      fahrzeuge,
      element('p', {id: 'fahrzeugeHinweis', class: 'hinweis', text: angabe.fahrzeugeBeschreibung}));
    $('ErkennungErlaeuterung').textContent = angabe.erlaeuterung;
  }

  // The view's inputs one a line, as the model takes them.
  function eingaben() {
    const texte = [$('Auswahl_Schwelle').value, $('Edit_Felge').value, $('Edit_Tiefe').value];
    angabe.fahrzeuge.forEach((f, i) => texte.push(...['B', 'L', 'H'].map((m) => $('Edit_' + m + i).value)));
    return texte.join('\n');
  }

  function tafel(t) {
    return element('div', {class: 'tafel', tabindex: '0', role: 'region', 'aria-label': t.name},
      element('table', {},
        element('thead', {}, element('tr', {}, ...t.spalten.map((s) => element('th', {scope: 'col', text: s})))),
        element('tbody', {}, ...t.zeilen.map((z) => element('tr', {}, ...z.map((zelle) => element('td', {text: zelle})))))));
  }

  function zeichne() {
    if (!letztes || letztes.grund)
      return;
    letztes.diagramme.forEach((d, i) => {
      const flaeche = $('Erkennungsbild' + i);
      const breite = Math.max(260, Math.min(560, flaeche.clientWidth));
      const hoehe = Math.round(Math.min(340, breite * 0.72));
      flaeche.replaceChildren(zeichneDiagramm(d, angabe.farben, breite, hoehe, d.titel));
    });
  }

  function rechne() {
    geplant = false;
    const modul = seite.modul();
    const form = seite.form();
    if (!modul || form === null || !sichtbar || laeuft)
      return;
    if (!helfer) {
      helfer = new Worker('erkennungshelfer.js');
      helfer.onmessage = (ereignis) => {
        laeuft = false;
        const antwort = JSON.parse(ereignis.data.json);
        if (!angabe) {
          baue(antwort);
          plane();
        } else if (ereignis.data.nummer === nummer) {
          zeige(antwort);
          $('Erkennung').removeAttribute('aria-busy');
        } else {
          plane();
        }
      };
    }
    laeuft = true;
    nummer++;
    seit = performance.now();
    $('Erkennung').setAttribute('aria-busy', 'true');
    const separatoren = seite.separatoren();
    if (!angabe)
      helfer.postMessage({nummer, separatoren});
    else
      helfer.postMessage({nummer, form, separatoren, felder: seite.felder(), eingaben: eingaben()});
  }

  function zeige(e) {
    letztes = e;
    $('ErkennungMeldung').textContent = e.grund || '';
    $('ErkennungMeldung').hidden = !e.grund;
    for (const id of ['ErkennungWerte', 'ErkennungErlaeuterung'])
      $(id).hidden = Boolean(e.grund);
    $('ErkennungWarnungen').textContent = (e.warnungen || []).join('\n');
    $('ErkennungWarnungen').hidden = !(e.warnungen || []).length;
    if (e.grund)
      return;
    zeichne();
    e.tafeln.forEach((t, i) => $('Erkennungstafel' + i).replaceChildren(tafel(t)));
    $('ErkennungZeilen').replaceChildren(...e.zeilen.flatMap((z) => {
      const attribute = z.warnt ? {'data-warnung': '1'} : {};
      return [element('dt', {...attribute, text: z.bezeichnung}), element('dd', {...attribute, text: z.text})];
    }));
    document.dispatchEvent(new Event('tarvel-erkannt'));
  }

  // After the field computation's frame, so that the form's own texts show
  // first. While the worker computes, what it shows is outdated.
  function plane() {
    if (!sichtbar)
      return;
    if (laeuft && angabe && performance.now() - seit > GEDULD_MS) {
      // The worker ended and a new one started: its computation cannot be stopped otherwise.
      helfer.terminate();
      helfer = null;
      laeuft = false;
    }
    if (laeuft) {
      nummer++;
      $('Erkennung').setAttribute('aria-busy', 'true');
      return;
    }
    if (geplant)
      return;
    geplant = true;
    setTimeout(rechne, 0);
  }

  // Computed first when it comes near the screen; from then on with the typing.
  const beobachter = new IntersectionObserver((eintraege) => {
    if (!eintraege.some((e) => e.isIntersecting))
      return;
    sichtbar = true;
    beobachter.disconnect();
    plane();
  }, {rootMargin: '200px'});
  beobachter.observe($('Erkennung'));
  let breiteVorher = 0;
  new ResizeObserver(() => {
    if ($('Erkennung').clientWidth !== breiteVorher) {
      breiteVorher = $('Erkennung').clientWidth;
      zeichne();
    }
  }).observe($('Erkennung'));

  return {plane};
}
