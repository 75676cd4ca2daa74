"use strict";
// Keeps the page, its manifest and icons, so that after the first visit the dictionary opens and
// searches with no network. The cache is named after every file it keeps and after this script, so a
// release that changes any of them is a new worker with a cache of its own, and the old cache goes.
const cacheName = "lerutapho-@VERSION@";
const files = ["./", "index.html", "manifest.webmanifest", "icon.svg", "icon-256.png"];
// How long a visit waits for the server's page before it opens the kept one.
const serverWait = 3000;

self.addEventListener("install", (event) => {
  // Fetched past the browser's HTTP cache: a server that sends no caching headers must not hand the
  // new worker the old files.
  const fresh = files.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  // Only this page's own old caches go; another page of the same site keeps its own.
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("lerutapho-") && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function kept(request) {
  return caches.open(cacheName).then((cache) => cache.match(request, { ignoreSearch: true }));
}

// The page from the server, asked whether it changed whatever the browser's cache holds; the kept
// page when the server does not answer in time or at all.
function page(request) {
  const fromServer = fetch(request, { cache: "no-cache" });
  const late = new Promise((resolve) => setTimeout(resolve, serverWait));
  return Promise.race([fromServer.catch(() => null), late.then(() => null)])
    .then((response) => (response && response.ok ? response : kept(request)
      .then((copy) => copy || (response ?? fromServer))));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(kept(request).then((copy) => copy || fetch(request)));
});
