// Skyraid's files kept in the browser, so that the game starts without a connection once it has
// been loaded once. Each build has its own copy (its id below, written in by the build): a new
// build is fetched in the background when the browser finds this file changed, and waits. It is
// taken at the next start of the game (the page asks for it before the game runs, or the browser
// takes it once every page of the game is closed), never in the middle of a battle.
"use strict";
const build = "/*SKYRAID_BUILD*/";
const kept = /*SKYRAID_KEPT*/[];
const cacheName = "skyraid-" + build;

self.addEventListener("install", (event) => {
  // Asked afresh from the server (a file the browser has already is confirmed, not sent again).
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(kept.map((name) => new Request(name, { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("skyraid-") && n !== cacheName)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("message", (event) => {
  if (event.data === "take-new-build") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((found) => found || fetch(request)));
});
