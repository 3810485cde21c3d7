// SPDX-License-Identifier: GPL-3.0-or-later
// Started first in the page's head, before the module's script is read:
// the separators of the browser's language, as the desktop takes those of
// the regional settings. The module follows at once (index.html), compiled
// while it downloads; the page waits for both (geladen).
'use strict';

// eslint-disable-next-line no-unused-vars
const trennzeichenGeladen = (() => {
  // The number format's first use loads the language data, which takes a
  // slow phone's page a quarter of a second: from the offline copy the
  // service worker answers with the separators it keeps (sw.js); on the
  // first visit a worker, while the page and its module download.
  const sprache = navigator.language || 'de';
  const hier = () => trennzeichen(sprache);
  const fertig = (zeichen) => {
    // For the load benchmark: when each of the two has arrived.
    performance.mark('tarvel-trennzeichen');
    return zeichen;
  };
  const adresse = 'separatoren?sprache=' + encodeURIComponent(sprache);
  // Once an offline copy is made (the first or a new build's), asked for
  // once, for its service worker to keep them: the next visit finds them.
  if (navigator.serviceWorker)
    navigator.serviceWorker.addEventListener('controllerchange', () => fetch(adresse).catch(() => {}), {once: true});
  if (navigator.serviceWorker && navigator.serviceWorker.controller)
    return fetch(adresse).then((antwort) => antwort.json()).catch(hier).then(fertig);
  return new Promise((angekommen) => {
    const helfer = new Worker('trennzeichen.js');
    helfer.onmessage = (ereignis) => {
      helfer.terminate();
      angekommen(ereignis.data);
    };
    helfer.onerror = () => angekommen(hier());
    helfer.postMessage(sprache);
  }).catch(hier).then(fertig);
})();
