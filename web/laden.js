// SPDX-License-Identifier: GPL-3.0-or-later
// Started in the page's head, while the rest of the page still arrives:
// the module, compiled while it downloads, and the separators of the
// browser's language, as the desktop takes those of the regional settings.
'use strict';

// eslint-disable-next-line no-unused-vars
const geladen = Promise.all([TarvelModul(), (() => {
  // The number format's first use loads the language data, which takes a
  // slow phone's page a quarter of a second: from the offline copy the
  // service worker, already running, answers (sw.js); on the first visit a
  // worker, while the page and its module download.
  const sprache = navigator.language || 'de';
  const hier = () => trennzeichen(sprache);
  if (navigator.serviceWorker && navigator.serviceWorker.controller) {
    return fetch('separatoren?sprache=' + encodeURIComponent(sprache))
      .then((antwort) => antwort.json())
      .catch(hier);
  }
  return new Promise((fertig) => {
    const helfer = new Worker('trennzeichen.js');
    helfer.onmessage = (ereignis) => {
      helfer.terminate();
      fertig(ereignis.data);
    };
    helfer.onerror = () => fertig(hier());
    helfer.postMessage(sprache);
  }).catch(hier);
})()]);
