// SPDX-License-Identifier: GPL-3.0-or-later
// The offline copy: every file of the site, kept in one cache per build
// and answered from it; the network only for what it does not hold.
'use strict';

importScripts('trennzeichen.js');

const CACHE = '@CACHE@';
const FILES = [
  @FILES@
];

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
  if (adresse.pathname.endsWith('/separatoren')) {
    const sprache = adresse.searchParams.get('sprache') || 'de';
    event.respondWith(new Response(JSON.stringify(trennzeichen(sprache)), {headers: {'Content-Type': 'application/json'}}));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
