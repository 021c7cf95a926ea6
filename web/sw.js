// Skyraid's files kept in the browser, so that the game starts without a connection once it has
// been loaded once. Each build has its own copy (its id below, written in by the build). A new
// build is fetched whole in the background when the browser finds this file changed, and serves
// from then on: a game already running has all of its code and data in memory and asks for none
// of them again, so it plays on as it was, and the new build is what the next start loads.
"use strict";
const build = "/*SKYRAID_BUILD*/";
const kept = /*SKYRAID_KEPT*/[];
const cacheName = "skyraid-" + build;

self.addEventListener("install", (event) => {
  // Asked afresh from the server (a file the browser has already is confirmed, not sent again).
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(kept.map((name) => new Request(name, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("skyraid-") && n !== cacheName)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((found) => found || fetch(request)));
});
