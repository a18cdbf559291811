// The page's service worker. web/package.py writes BUILD (a digest of every file of the build)
// and FILES (their names) above this line. It keeps one build's files in one cache, filled whole
// at install (a failed download leaves no cache and the old build in place), answers every
// same-origin request from that cache first, so the game starts with the network off, and adds
// the isolation headers threads need, which a plain web server does not send. A new build waits
// until the page asks it to take over before the game starts (index.html), then drops the old
// build's cache.
const CACHE = "furrow-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((name) => new Request(name, {cache: "reload"}))))
    .catch((error) => caches.delete(CACHE).then(() => { throw error; })));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("furrow-") &&
                                                        name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("message", (event) => {
  if (event.data === "take over") self.skipWaiting();
});

function isolated(response) {
  if (response.status === 0) return response;  // opaque: nothing to add to
  const headers = new Headers(response.headers);
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  headers.set("Cross-Origin-Resource-Policy", "same-origin");
  // The body handed on is already decoded.
  headers.delete("Content-Encoding");
  headers.delete("Content-Length");
  return new Response(response.body, {status: response.status, statusText: response.statusText,
                                      headers});
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.cache === "only-if-cached" && request.mode !== "same-origin") return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, {ignoreSearch: true}))
    .then((cached) => cached || fetch(request))
    .then(isolated));
});
