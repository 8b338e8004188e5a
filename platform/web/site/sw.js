// Keeps the whole site in a cache of its own, so the game starts without a network after the
// first visit. The build writes the file list and the version (a hash of the files): a new
// build installs a new cache and removes the old one.
const VERSION = "@SITE_VERSION@";
const CACHE = "zandrel-" + VERSION;
const FILES = /*@SITE_FILES@*/;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("zandrel-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The cache first (the files of one version never change), the network for anything else.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
