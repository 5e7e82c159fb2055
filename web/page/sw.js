// Keeps the hosted page's files for use without network. Each build is a
// worker of its own, which the assembler writes: the build's name, its files
// with the SHA-256 of each, and the texts of the worker's own answers (the
// core's; the worker runs without the core). A new build's worker fills its
// cache from the server itself, past the browser's HTTP cache (which may
// still hold the older build's files for as long as the host allows), then
// waits until the page lets it take over: the page in use may be in the
// middle of a list. Once in charge it drops the older builds' caches.
'use strict';
const CACHE = "korvale-BUILD";
// Every file of the build and the hash of its bytes; "./" is the page itself
// (index.html is the same page, kept once).
const FILES = {/* FILES */};
const TEXTS = {/* TEXTS */};
// What the page cannot start without; it starts without an icon, its manifest
// or robots.txt, which are put back when the network is there.
const NEEDED = Object.keys(FILES).filter((name) => name === './' || /\.(js|css|wasm)$/.test(name));

const address = (name) => new URL(name, self.location).href;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file of this build from the server, never from the HTTP cache, and only
// if it is this build's: a server already serving a later build must not mix
// its files into this one (that build's own worker brings them, whole).
async function fetchFile(name) {
  const response = await fetch(address(name), { cache: 'reload' });
  if (!response.ok) throw new Error(name + ': ' + response.status);
  if (await sha256(await response.clone().arrayBuffer()) !== FILES[name]) throw new Error(name + ': another build');
  return response;
}

// A file fetched again and kept: the answer, and the cache whole again.
async function putBack(cache, name) {
  const response = await fetchFile(name);
  await cache.put(address(name), response.clone());
  return response;
}

self.addEventListener('install', (event) => {
  // All or nothing: a file that cannot be had fails the install, and the
  // browser tries the build again at a later visit; the build in charge stays.
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(Object.keys(FILES).map((name) => putBack(cache, name)))));
});

// The person chose, in the page's notice, to take this version now.
self.addEventListener('message', (event) => {
  if (event.data === 'takeNewVersion') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('korvale-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's file a request asks for, under any query (a link with
// ?source=…, the start address); a page opened anywhere in the scope is the
// page itself. Null: not this build's; the network answers, as without a worker.
function fileOf(request) {
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  const name = Object.keys(FILES).find((n) => address(n) === url.href);
  if (name) return name;
  return request.mode === 'navigate' || url.href === address('index.html') ? './' : null;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const name = fileOf(request);
  if (name) event.respondWith(answer(name, request.mode === 'navigate'));
});

async function answer(name, opening) {
  const cache = await caches.open(CACHE);
  if (opening) {
    // Before the page opens, every file it will ask for: one gone from the
    // cache is fetched again and put back; one that cannot be had, offline,
    // is named by a page of the worker's own, in place of a page that would
    // stop without a word.
    const kept = new Set((await cache.keys()).map((r) => r.url));
    const gone = Object.keys(FILES).filter((n) => !kept.has(address(n)));
    const lacking = await Promise.all(gone.map((n) => putBack(cache, n).then(() => null, () => n)));
    const missing = NEEDED.filter((n) => lacking.includes(n));
    if (missing.length) return notOpened(missing);
  }
  const kept = await cache.match(address(name));
  if (kept) return kept;
  return putBack(cache, name).catch(() => notRead(name));
}

const escapeHtml = (text) => text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));

function notOpened(names) {
  const items = names.map((n) => '<li>' + escapeHtml(n === './' ? TEXTS.pageItself : n) + '</li>').join('');
  const page = '<!DOCTYPE html>\n<html lang="ja"><head><meta charset="utf-8">' +
    '<meta name="viewport" content="width=device-width, initial-scale=1">' +
    '<title>' + escapeHtml(TEXTS.notOpened) + '</title></head>\n<body><h1>' + escapeHtml(TEXTS.notOpened) + '</h1>' +
    '<p>' + escapeHtml(TEXTS.filesMissing) + '</p><ul id="missingFiles">' + items + '</ul>' +
    '<p>' + escapeHtml(TEXTS.networkOnce) + '</p>' +
    '<p><a href="' + escapeHtml(address('./')) + '">' + escapeHtml(TEXTS.openAgain) + '</a></p></body></html>\n';
  return new Response(page, {
    status: 503,
    headers: { 'Content-Type': 'text/html; charset=utf-8', 'Content-Security-Policy': "default-src 'none'", 'Cache-Control': 'no-store' },
  });
}

// A file the running page asks for that is neither kept nor to be had.
function notRead(name) {
  return new Response((name === './' ? TEXTS.pageItself : name) + TEXTS.fileNotRead, {
    status: 503,
    headers: { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' },
  });
}
