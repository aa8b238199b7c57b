// Keeps one complete build of the page, so it starts without a network and never from a
// mix of two builds. Each build has a cache of its own, filled while this worker
// installs; any file missing or short fails the install, and the worker of the build
// before goes on serving its own set. A worker that installed waits until the page's
// next start asks it to take over (see index.html), then drops all older builds but
// the one it replaced.
'use strict';
const BUILD = /*build*/{"version":"unstamped","files":[]}/*build*/;
const PREFIX = 'sprint-hurdles-';
const CACHE = PREFIX + BUILD.version;
// A page with no copy here waits this long for the network before it is told it failed.
const NETWORK_TIMEOUT_MS = 4000;

const scoped = (url) => new URL(url, self.registration.scope).href;

async function fetchWhole(file) {
  const response = await fetch(scoped(file.url), {cache: 'no-cache'});
  if (!response.ok) throw new Error(`${file.url}: HTTP ${response.status}`);
  const bytes = await response.arrayBuffer();
  if (bytes.byteLength !== file.size) throw new Error(`${file.url}: ${bytes.byteLength} of ${file.size} bytes`);
  return new Response(bytes, {headers: {'Content-Type': response.headers.get('Content-Type') || ''}});
}

// The page may already have put the game's files here while it loaded them.
async function fillCache() {
  const cache = await caches.open(CACHE);
  try {
    for (const file of BUILD.files) {
      if (await cache.match(scoped(file.url))) continue;
      const response = await fetchWhole(file);
      // A host that deployed again since this worker was fetched sends another page.
      if (file.url === 'index.html' && !(await response.clone().text()).includes(BUILD.version)) {
        throw new Error('index.html is of another build');
      }
      await cache.put(scoped(file.url), response);
    }
  } catch (error) {
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener('install', (event) => event.waitUntil(fillCache()));

// The build before this one is kept until the next swap: a page that started on it
// just before the swap still finds its files. Caches are listed oldest first.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE);
    for (const name of older.slice(0, -1)) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

function withTimeout(promise, ms) {
  return Promise.race([promise, new Promise((resolve, reject) => setTimeout(() => reject(new Error('timed out')), ms))]);
}

// The page comes from this build's set only; any other file from whichever set holds
// it (the game's files are named by their content, so a name is never of two builds).
async function answer(request) {
  if (request.mode === 'navigate') {
    const page = await (await caches.open(CACHE)).match(scoped('index.html'));
    return page || withTimeout(fetch(request), NETWORK_TIMEOUT_MS);
  }
  const own = await (await caches.open(CACHE)).match(request, {ignoreSearch: true});
  return own || (await caches.match(request, {ignoreSearch: true})) || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
