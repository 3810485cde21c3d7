// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal and thousands separators of a language, as its number format
// writes them: for the page and its service worker alike.
'use strict';

// eslint-disable-next-line no-unused-vars
function trennzeichen(sprache) {
  const teile = new Intl.NumberFormat(sprache).formatToParts(12345.6);
  const teil = (typ, vorgabe) => (teile.find((t) => t.type === typ) || {value: vorgabe}).value;
  return [teil('decimal', '.'), teil('group', ',')];
}
