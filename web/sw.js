// SPDX-License-Identifier: GPL-3.0-or-later
// The offline copy: every file of the site, kept in one cache per build
// and answered from it; the network only for what it does not hold.
'use strict';

importScripts('trennzeichen.js');

const CACHE = '@CACHE@';
const FILES = [
  @FILES@
];

// The separators of a language as the page asks for them.
function separatorenAdresse(sprache) {
  return new URL('separatoren?sprache=' + encodeURIComponent(sprache), self.registration.scope).href;
}

function separatorenAntwort(sprache) {
  return new Response(JSON.stringify(trennzeichen(sprache)), {headers: {'Content-Type': 'application/json'}});
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('tarvel-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  const adresse = new URL(event.request.url);
  // The number format's first use in a thread costs a slow phone a quarter
  // of a second: a language's separators are looked up once and kept with
  // the offline copy (the page asks for its own when the copy is made).
  if (adresse.pathname.endsWith('/separatoren')) {
    const sprache = adresse.searchParams.get('sprache') || 'de';
    event.respondWith(caches.open(CACHE).then((cache) => cache.match(separatorenAdresse(sprache)).then((gemerkt) => {
      if (gemerkt)
        return gemerkt;
      const antwort = separatorenAntwort(sprache);
      return cache.put(separatorenAdresse(sprache), antwort.clone()).catch(() => {}).then(() => antwort);
    })));
    return;
  }
  // The address as it is first: a search over every entry only when that
  // misses (a page address with a query).
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request)
      .then((hit) => hit || cache.match(event.request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(event.request))));
});
