// SPDX-License-Identifier: GPL-3.0-or-later
// The detection view's computation, in a worker of its own: a plate's
// currents take seconds for a small loop, and the form stays usable
// meanwhile. The page's module stands before this script in the file
// (the build puts it there); the worker asks it as the page asks its own:
// the form's texts and the view's inputs in, the view as JSON out.
'use strict';

/* global TarvelModul */
const modulBereit = TarvelModul({locateFile: (name) => name});

function eingang(modul, wert) {
  const ptr = modul._tarvel_eingang(wert.length);
  modul.stringToUTF16(wert, ptr, 2 * wert.length + 2);
}

// A request without a form asks what the view's inputs are.
self.onmessage = async (ereignis) => {
  const {nummer, form, separatoren, felder, eingaben} = ereignis.data;
  const modul = await modulBereit;
  modul._tarvel_separatoren(separatoren[0].charCodeAt(0), separatoren[1].charCodeAt(0));
  if (form === undefined) {
    self.postMessage({nummer, json: modul.UTF16ToString(modul._tarvel_erkennungsangabe())});
    return;
  }
  for (const [feld, text] of felder) {
    eingang(modul, text);
    modul._tarvel_setzeText(form, feld, text.length);
  }
  eingang(modul, eingaben);
  self.postMessage({nummer, json: modul.UTF16ToString(modul._tarvel_erkennung(form, eingaben.length))});
};
