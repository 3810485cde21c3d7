// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal and thousands separators of a language, as its number format
// writes them: for the page, its service worker, and as a worker of its own.
'use strict';

// eslint-disable-next-line no-unused-vars
function trennzeichen(sprache) {
  const teile = new Intl.NumberFormat(sprache).formatToParts(12345.6);
  const teil = (typ, vorgabe) => (teile.find((t) => t.type === typ) || {value: vorgabe}).value;
  return [teil('decimal', '.'), teil('group', ',')];
}

// Started as a worker: asked for a language, it answers with its separators.
if (typeof DedicatedWorkerGlobalScope !== 'undefined' && self instanceof DedicatedWorkerGlobalScope)
  self.onmessage = (ereignis) => self.postMessage(trennzeichen(ereignis.data));
