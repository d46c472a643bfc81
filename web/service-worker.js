// The page's service worker: keeps one build's files so a second visit plays offline, and
// replaces them whole when a new build is published.
//
// web.mk writes the build's fingerprint and file list in place of the two markers below, so
// every new build is a new worker: the browser installs it beside the old one, it fetches the
// new files into a cache of its own, takes over at once and deletes the old cache. A page of the
// old build that is still open is told (a 'new-build' message) and offers a reload.
'use strict';
var BUILD = '@BUILD@';
var FILES = ['./', @FILES@];
var CACHE = 'pebbleskip-' + BUILD;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Fresh from the server, never an older copy from the browser's HTTP cache.
    return cache.addAll(FILES.map(function (file) { return new Request(file, {cache: 'no-cache'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('pebbleskip-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }).then(function () {
    return self.clients.matchAll({type: 'window'});
  }).then(function (clients) {
    clients.forEach(function (client) { client.postMessage({type: 'new-build', build: BUILD}); });
  }));
});

// This build's files from its cache, anything else from the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
