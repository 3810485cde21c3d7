// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's view of the coil window models. It passes the model the
// user's events and the fields' texts, and plays back what a handler did,
// in order: texts written, warnings switched, messages (modal: what follows
// waits until the message is closed), announcements, the form shown or
// hidden. Every number, text, rule and threshold is the model's.
'use strict';

(() => {
  const FORMEN = {rechteck: 0, rund: 1};
  // Each form's picture as its window shows it: stretched to the window's
  // picture box (width / height), with the window's labels on it, placed in
  // percent of that box (a label may stand left of the picture).
  const BILDER = [
    {src: 'spule2.png', breite: 265, hoehe: 377, marken: [
      {text: 'S1', symbol: 'S1', x: 45.3, y: 0},
      {text: 'S2', symbol: 'S2', x: 90.6, y: 29.7},
      {text: 'd', symbol: 'd', x: 32.8, y: 96.6},
      {text: 'S', symbol: 'S', x: -15.1, y: 9.0},
    ], linien: [{x: -15.1, y: 9.5, breite: 19.3}, {x: -15.1, y: 14.3, breite: 25.3}]},
    {src: 'spule3.png', breite: 257, hoehe: 265, marken: [
      {text: 'D', symbol: 'D', x: 96.5, y: 3.0},
      {text: 'S', symbol: 'S', x: -5.1, y: 75.5},
      {text: 'd', symbol: 'd', x: 20.2, y: 98.5},
    ], linien: []},
  ];

  const $ = (id) => document.getElementById(id);

  let modul = null;
  let aktiv = null;  // {form, angabe, felder: Map name -> {feld, element}}
  // What each form holds, as the module describes it, written into the
  // page when it was built: the form stands while the module loads.
  const angaben = JSON.parse($('Angaben').textContent);
  const letzterText = new Map();  // input -> its text before the last edit
  let separatoren = null;  // [decimal, thousands] of the browser's language
  const zustand = zustandsanzeige({aktiv: () => aktiv, modul: () => modul, json});

  // --- The way into the model -------------------------------------------

  function text(ptr) {
    return modul.UTF16ToString(ptr);
  }

  function json(ptr) {
    return JSON.parse(text(ptr));
  }

  function eingang(wert) {
    const ptr = modul._tarvel_eingang(wert.length);
    // stringToUTF16 writes a terminating zero: room for it.
    modul.stringToUTF16(wert, ptr, 2 * wert.length + 2);
  }

  function setzeText(form, feld, wert) {
    eingang(wert);
    modul._tarvel_setzeText(form, feld, wert.length);
  }

  function erlaubt(alt, neu) {
    eingang(alt + neu);
    return modul._tarvel_erlaubt(alt.length) === 1;
  }

  // Handlers, one after another, the first once the module has loaded.
  let laeuft = geladen.then(([m, [dezimal, tausender]]) => {
    modul = m;
    separatoren = [dezimal, tausender];
    modul._tarvel_separatoren(dezimal.charCodeAt(0), tausender.charCodeAt(0));
  });

  // --- Building a form from the model's description ----------------------

  function element(tag, eigenschaften = {}, ...kinder) {
    const e = document.createElement(tag);
    for (const [name, wert] of Object.entries(eigenschaften)) {
      if (name === 'text')
        e.textContent = wert;
      else
        e.setAttribute(name, wert);
    }
    e.append(...kinder);
    return e;
  }

  function baueForm(form) {
    const angabe = angaben[form];
    $('titel').textContent = angabe.titel;
    document.title = angabe.titel + ' – Tarvel';
    $('spule').dataset.form = form === FORMEN.rechteck ? 'rechteck' : 'rund';
    const bild = BILDER[form];
    $('LMDLImage').src = bild.src;
    $('Bildrahmen').style.aspectRatio = bild.breite + ' / ' + bild.hoehe;
    const marken = bild.marken.map((m) => {
      const e = element('span', {class: 'marke symbol', 'data-symbol': m.symbol, 'aria-hidden': 'true', text: m.text});
      e.style.left = m.x + '%';
      e.style.top = m.y + '%';
      return e;
    });
    const linien = bild.linien.map((l) => {
      const e = element('span', {class: 'linie', 'aria-hidden': 'true'});
      e.style.left = l.x + '%';
      e.style.top = l.y + '%';
      e.style.width = l.breite + '%';
      return e;
    });
    $('Bildmarken').replaceChildren(...marken, ...linien);

    const felder = new Map();
    const reihen = [];
    for (const f of angabe.felder) {
      const eingabe = element('input', {id: f.name, type: 'text', autocomplete: 'off', spellcheck: 'false'});
      zustand.beschreibe(eingabe, 'einheit', f.name + '_E');
      // Whole numbers: the keypad without separators.
      if (f.eingabe)
        eingabe.inputMode = f.ganzzahlig ? 'numeric' : 'decimal';
      else
        eingabe.readOnly = true;
      // Shown, not a Tab stop: the program writes it, nobody types into it.
      if (!f.eingabe)
        eingabe.tabIndex = -1;
      const einheit = element('span', {id: f.name + '_E', class: 'einheit', text: f.einheit});
      if (f.einheitGesprochen)
        einheit.setAttribute('aria-label', 'in ' + f.einheitGesprochen);
      const reihe = element('div', {class: 'reihe', 'data-tab': f.tabFolge},
        element('label', {for: f.name, class: 'beschreibung', text: f.beschreibung}),
        element('span', {class: 'symbol', 'data-symbol': f.symbol, 'aria-hidden': 'true', text: f.symbol}),
        eingabe, einheit);
      if (f.eingabe)
        reihe.append(element('span', {id: f.name + '_F', class: 'markierung', 'aria-live': 'polite'}));
      reihen.push(reihe);
      felder.set(f.name, {feld: f.feld, element: eingabe, einheit, eingabe: f.eingabe});
    }
    $('felder').replaceChildren(...reihen);

    const knoepfe = angabe.knoepfe.map((k) => {
      const knopf = element('button', {id: k.name, type: 'button', 'data-tab': k.tabFolge, text: k.aufschrift});
      // Named by what it does; its text stays the window's.
      if (k.zweck)
        knopf.setAttribute('aria-label', k.zweck);
      return knopf;
    });
    // In the window's row from left to right: the turns search, "L = ?", "Back".
    $('knoepfe').replaceChildren(...knoepfe);

    // The field computation's choice of the loop in the rectangle's outline.
    const wahl = angabe.formwahl;
    $('Formwahl').hidden = !wahl;
    $('FormwahlName').textContent = wahl ? wahl.name + ':' : '';
    $('Auswahl_Form').replaceChildren(...(wahl ? wahl.formen : []).map((name, i) =>
      element('option', {value: i, text: name})));
    $('Berechnen').addEventListener('click', () => handler('berechnen'));
    $('Berechne_N').addEventListener('click', () => handler('berechneN'));
    $('B_Exit').addEventListener('click', () => handler('zurueck'));

    for (const [name, f] of felder) {
      letzterText.set(f.element, f.element.value);
      if (f.eingabe) {
        f.element.addEventListener('input', () => getippt(f.element));
        f.element.addEventListener('keyup', (ereignis) => losgelassen(ereignis, name));
      }
    }
    aktiv = {form, angabe, felder};
  }

  // The model's texts of the form, before its opening; before the module
  // has loaded, those of a new model.
  function zeigeTexte(form) {
    const anfang = new Map(aktiv.angabe.felder.map((f) => [f.feld, f.anfangstext]));
    const textVon = (feld) => (modul ? text(modul._tarvel_text(form, feld)) : anfang.get(feld) ?? aktiv.angabe.ergebnis);
    for (const [, f] of aktiv.felder)
      schreibeFeld(f.element, textVon(f.feld));
    $('Ergebnis').textContent = textVon(aktiv.angabe.ergebnisFeld);
  }

  // --- Handlers ----------------------------------------------------------

  // Every field's text as the page holds it, also one set by a script.
  function uebergibFelder() {
    for (const [, f] of aktiv.felder)
      setzeText(aktiv.form, f.feld, f.element.value);
  }

  function handler(name, feld) {
    if (!aktiv)
      return laeuft;
    laeuft = laeuft.then(() => {
      if (!aktiv)
        return undefined;
      uebergibFelder();
      const form = aktiv.form;
      const wirkungen = json(feld === undefined ? modul['_tarvel_' + name](form) : modul['_tarvel_' + name](form, feld));
      return spiele(wirkungen).then(() => {
        if (name === 'berechnen' || name === 'berechneN')
          zustand.merkeStand(wirkungen.some((w) => w.art === 'gemeldet'));
        else if (name === 'keyUp' && feld === aktiv.felder.get('Zuleitung').feld)
          zustand.merkeZuleitung(form, aktiv.felder.get('Zuleitung').element.value);
        zustand.zeigeVeraltet();
        zustand.zeigeMarkierungen();
      });
    });
    return laeuft;
  }

  async function spiele(wirkungen) {
    for (const w of wirkungen) {
      switch (w.art) {
      case 'geschrieben':
        schreibe(w.feld, w.text);
        break;
      case 'gewarnt':
        if (w.an)
          zustand.warnungAn(w.warnung);
        else
          zustand.warnungAus(w.warnung);
        break;
      case 'gemeldet':
        await melde(w.titel, w.text, w.fehler);
        break;
      case 'angesagt':
        sageAn(w.satz);
        break;
      case 'gezeigt':
        zeige(w.sichtbar);
        break;
      default:
        break;
      }
    }
    // In the next frame: the form's own texts are shown first.
    planeFeldrechnung();
    // For whoever waits for a handler's end: tests, benchmarks.
    document.dispatchEvent(new Event('tarvel-gespielt'));
  }

  function schreibeFeld(eingabe, wert) {
    eingabe.value = wert;
    letzterText.set(eingabe, wert);
    if (eingabe.readOnly)
      eingabe.title = wert;
  }

  function schreibe(name, wert) {
    if (name === 'Ergebnis') {
      $('Ergebnis').textContent = wert;
      return;
    }
    const f = aktiv.felder.get(name);
    if (f)
      schreibeFeld(f.element, wert);
  }

  // --- Typing ------------------------------------------------------------

  // The float fields take digits, one leading minus and one decimal
  // separator, by the model's rule; another edit is undone.
  function getippt(eingabe) {
    const alt = letzterText.get(eingabe) ?? '';
    let neu = eingabe.value;
    const anderer = separatoren && {',': '.', '.': ','}[separatoren[0]];
    if (anderer) {
      // The other separator typed becomes the page's: many phone keypads
      // offer only one of the two. Only what was just typed, not a
      // thousands separator the program wrote.
      let vorn = 0;
      while (vorn < alt.length && vorn < neu.length && alt[vorn] === neu[vorn])
        vorn++;
      let hinten = 0;
      while (hinten < alt.length - vorn && hinten < neu.length - vorn && alt[alt.length - 1 - hinten] === neu[neu.length - 1 - hinten])
        hinten++;
      const eingetippt = neu.slice(vorn, neu.length - hinten);
      if (eingetippt.includes(anderer)) {
        const [von, bis] = [eingabe.selectionStart, eingabe.selectionEnd];
        neu = neu.slice(0, vorn) + eingetippt.split(anderer).join(separatoren[0]) + neu.slice(neu.length - hinten);
        eingabe.value = neu;
        eingabe.setSelectionRange(von, bis);
      }
    }
    // Before the module has loaded, the rule cannot be asked: nothing typed stays.
    if (!modul || !erlaubt(alt, neu)) {
      const zurueck = Math.max(0, (eingabe.selectionStart ?? neu.length) - (neu.length - alt.length));
      eingabe.value = alt;
      eingabe.setSelectionRange(zurueck, zurueck);
      return;
    }
    letzterText.set(eingabe, neu);
    zustand.zeigeVeraltet();
    planeFeldrechnung();
  }

  function losgelassen(ereignis, name) {
    if (ereignis.isComposing || $('Meldungsfenster').open)
      return;
    // Enter and Escape act on the form (keydown); their release types nothing.
    if (ereignis.key === 'Enter' || ereignis.key === 'Escape')
      return;
    handler('keyUp', aktiv.felder.get(name).feld);
  }

  document.addEventListener('keydown', (ereignis) => {
    if ($('Meldungsfenster').open || ereignis.defaultPrevented || ereignis.isComposing)
      return;
    if (!aktiv || $('spule').hidden) {
      // The main window's keys: 1 and 2 open the shapes.
      if (!$('start').hidden && (ereignis.key === '1' || ereignis.key === '2') && !ereignis.ctrlKey && !ereignis.altKey && !ereignis.metaKey) {
        ereignis.preventDefault();
        location.hash = ereignis.key === '1' ? '#rechteck' : '#rund';
      }
      return;
    }
    if (ereignis.key === 'Escape') {
      ereignis.preventDefault();
      $('B_Exit').click();
    } else if (ereignis.key === 'Enter' && !(ereignis.target instanceof HTMLButtonElement) && !(ereignis.target instanceof HTMLAnchorElement)) {
      ereignis.preventDefault();
      $('Berechnen').click();
    }
  });

  // --- Messages ----------------------------------------------------------

  function melde(titel, meldung, fehler) {
    const fenster = $('Meldungsfenster');
    const vorher = document.activeElement;
    $('Meldungstitel').textContent = titel;
    $('Meldungstext').textContent = meldung;
    fenster.dataset.art = fehler ? 'fehler' : 'bericht';
    return new Promise((fertig) => {
      fenster.addEventListener('close', () => {
        if (vorher && vorher.isConnected && typeof vorher.focus === 'function')
          vorher.focus();
        fertig();
      }, {once: true});
      fenster.showModal();
      $('MeldungOK').focus();
    });
  }

  $('MeldungOK').addEventListener('click', () => $('Meldungsfenster').close());

  function sageAn(satz) {
    // Emptied first: the same sentence twice is still said twice.
    const ansage = $('Ansage');
    ansage.textContent = '';
    requestAnimationFrame(() => { ansage.textContent = satz; });
  }

  // --- Views -------------------------------------------------------------

  function zeige(sichtbar) {
    $('spule').hidden = !sichtbar;
    $('start').hidden = sichtbar;
    if (sichtbar) {
      // As the model holds them: a form shown again still warns.
      for (const [nummer, name] of ['Induktivitaet', 'Widerstand'].entries()) {
        if (modul._tarvel_warnt(aktiv.form, nummer))
          zustand.warnungAn(name);
        else
          zustand.warnungAus(name);
      }
      // At its top, its first field ready; on a touch screen without
      // the keypad opening over it.
      const erstes = [...aktiv.felder.values()].find((f) => f.eingabe).element;
      if (!$('spule').contains(document.activeElement) || document.activeElement === $('titel')) {
        if (beruehrung.matches)
          $('titel').focus({preventScroll: true});
        else
          erstes.focus({preventScroll: true});
        scrollTo(0, 0);
      }
    } else {
      zustand.warnungAus('Induktivitaet');
      zustand.warnungAus('Widerstand');
      document.title = 'Tarvel';
      if (location.hash) {
        // The form's entry in the history was opened from the start view:
        // back to it, so that the phone's back button then leaves. Without
        // one, the start view takes the form's place.
        if (history.state && history.state.vomStart)
          history.back();
        else
          history.replaceState(null, '', location.pathname + location.search);
      }
      $('LMDLImage1').focus();
    }
  }

  const beruehrung = matchMedia('(pointer: coarse)');

  function oeffne(form, frisch) {
    if (frisch && modul) {
      modul._tarvel_neu(form);
      zustand.vergiss(form);
    }
    if (!aktiv || aktiv.form !== form) {
      baueForm(form);
      zeigeTexte(form);
    }
    if (!modul) {
      // Shown at once; the opening follows once the module has loaded.
      $('spule').hidden = false;
      $('start').hidden = true;
    }
    return handler('oeffnen');
  }

  function folgeAdresse(frisch) {
    const form = FORMEN[location.hash.slice(1)];
    if (form !== undefined && !(history.state && history.state.vomStart)) {
      const adresse = location.pathname + location.search;
      const hash = location.hash;
      if (frisch) {
        // Opened at a form: the start view's entry before it, where the
        // phone's back button returns.
        history.replaceState(null, '', adresse);
        history.pushState({vomStart: true}, '', adresse + hash);
      } else if (!$('start').hidden) {
        history.replaceState({vomStart: true}, '');
      }
    }
    if (form !== undefined) {
      if (!aktiv || aktiv.form !== form || $('spule').hidden)
        return oeffne(form, frisch);
    } else if (aktiv && !$('spule').hidden) {
      return handler('zurueck');
    } else {
      $('start').hidden = false;
      $('spule').hidden = true;
    }
    return laeuft;
  }

  // --- The field computation below the form ------------------------------

  let feldrechnungGeplant = false;

  function planeFeldrechnung() {
    if (feldrechnungGeplant)
      return;
    feldrechnungGeplant = true;
    requestAnimationFrame(() => {
      feldrechnungGeplant = false;
      if (!$('Meldungsfenster').open) {
        aktualisiereFeldrechnung();
        erkennung.plane();
      }
    });
  }

  $('Auswahl_Form').addEventListener('change', planeFeldrechnung);

  function zeigeText(id, wert) {
    $(id).textContent = wert;
    $(id).hidden = !wert;
  }

  function aktualisiereFeldrechnung() {
    if (!aktiv || !modul._tarvel_feldrechnung)
      return;
    uebergibFelder();
    const e = json(modul._tarvel_feldrechnung(aktiv.form, $('Auswahl_Form').selectedIndex));
    zeigeText('Meldung', e.lesefehler || '');
    $('Werte').hidden = Boolean(e.lesefehler);
    const zeilen = (e.zeilen || []).flatMap(([bezeichnung, wert]) =>
      [element('dt', {text: bezeichnung}), element('dd', {text: wert})]);
    $('Werte').replaceChildren(...zeilen);
    zeigeText('Hinweise', (e.hinweise || []).join('\n'));
    zeigeText('Warnungen', (e.warnungen || []).join('\n'));
    zeigeText('Geometrie', e.geometrie || '');
  }

  // --- The detection view below it ---------------------------------------

  const erkennung = erkennungsansicht({
    modul: () => modul,
    form: () => (aktiv && !$('spule').hidden ? aktiv.form : null),
    json,
    element,
    separatoren: () => separatoren,
    // Every field's text as the page holds it: [field number, text].
    felder: () => [...aktiv.felder.values()].map((f) => [f.feld, f.element.value]),
    // Its fields take what the form's fields take.
    tippregel(e) {
      letzterText.set(e, e.value);
      e.addEventListener('input', () => getippt(e));
    },
  });

  // --- Start ---------------------------------------------------------------

  addEventListener('hashchange', () => folgeAdresse(false));
  folgeAdresse(true).then(() => {
    $('laden').hidden = true;
    // The form is usable: shown, with its texts after the opening.
    document.body.dataset.bereit = '1';
    performance.mark('tarvel-bereit');
  });

  // The offline copy is made once the form is usable: its downloads do not
  // compete with the page's own.
  addEventListener('load', () => {
    if ('serviceWorker' in navigator && location.protocol !== 'file:')
      navigator.serviceWorker.register('sw.js').catch(() => {});
  });
})();
