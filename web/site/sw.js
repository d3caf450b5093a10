// The page's service worker: keeps every file of the site, so that after one visit the
// page opens and draws with the network gone. The network is asked first, so that a new
// build is seen as soon as it is served; the kept copy answers when it cannot be reached.
// Each build names its files by their content (web/stamp_site.py writes SITE below), so
// that a new build is a new worker with a cache of its own, which replaces the old one
// whole: the page never runs its new code with an old module, nor the old with a new one.
'use strict';

const SITE = {"files": {}, "version": "unstamped"};
const CACHE = `planetvis-${SITE.version}`;
const versioned = (name) => (SITE.files[name] ? `${name}?v=${SITE.files[name]}` : name);
// The named zones' files and the gazetteer's module are kept as they are first fetched.
const FILES = ['./', 'index.html', 'page.js', 'style.css', 'planetvis.js', 'planetvis.wasm',
  'manifest.webmanifest', 'icon.svg', 'zoneinfo/zones.json'].map(versioned);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

// The caches of earlier builds go once this one takes over.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const {request} = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (error) {
      // The page's address carries its fields: any query opens the same kept page.
      const kept = await cache.match(request, {ignoreSearch: request.mode === 'navigate'});
      if (kept) return kept;
      throw error;
    }
  })());
});
