// Starts Debian's chromium headless with a fresh profile and no network, and
// opens the built page from disk.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const pageFile = path.join(root, 'build-web', 'korvale.html');

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvale-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--user-data-dir=' + profile],
  });
  browser.on('disconnected', () => { try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 3 }); } catch (e) { /* chromium may still be writing it */ } });
  return browser;
}

// A page (a touch screen's with hasTouch) with the network switched off, every request outside file:// and
// data: recorded (there must be none) and downloads going to `downloads`. The page keeps the player's
// creatures in the browser: each page has a browser context of its own (its own empty store, gone when
// the page closes) unless `context` names one to share, as the tabs of one profile share it. `prepare`
// runs before the page's own scripts (a stub of the browser's store, say).
async function openPage(browser, { file = pageFile, width = 1100, height = 800, downloads, hasTouch = false, isMobile = false, context, prepare } = {}) {
  const own = !context;
  if (own) context = await browser.createBrowserContext(downloads ? { downloadBehavior: { policy: 'allow', downloadPath: downloads } } : {});
  const page = await context.newPage();
  if (own) {
    const close = page.close.bind(page);
    page.close = async (options) => { await close(options); await context.close(); };
  }
  await page.setViewport({ width, height, hasTouch, isMobile });
  await page.emulateNetworkConditions({ offline: true, download: 0, upload: 0, latency: 0 });
  page.requests = [];
  page.on('request', (r) => {
    const u = r.url();
    if (!u.startsWith('file:') && !u.startsWith('data:') && !u.startsWith('blob:')) page.requests.push(u);
  });
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  if (prepare) await prepare(page);
  await page.goto('file://' + file);
  await page.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
  return page;
}

// The core with the tests' and the benchmark's hooks, which the page does not
// ship, loaded into the page beside it as `testCore` (its own state, the
// built-in species file loaded).
const testCoreFile = path.join(root, 'build-web', 'cmake', 'web', 'korvale_core_test.js');
async function loadTestCore(page) {
  await page.addScriptTag({ content: fs.readFileSync(testCoreFile, 'utf8') });
  await page.evaluate(async () => {
    window.testCore = await createKorvaleCoreTest();
    window.testCore.loadBuiltinSpecies();
  });
}

// build-web/site/ served on 127.0.0.1 by a small server of its own; `replace`
// answers a file with other text (a new build's), `close` ends every connection.
async function serveSite({ gzip = false } = {}) {
  const http = require('http');
  const site = path.join(root, 'build-web/site');
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
                  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
                  '.wasm': 'application/wasm' };
  const replaced = new Map();
  const server = http.createServer((req, res) => {
    const name = new URL(req.url, 'http://x').pathname === '/' ? 'index.html' : path.basename(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, name);
    if (!replaced.has(name) && !fs.existsSync(file)) { res.writeHead(404); return res.end(); }
    let body = replaced.has(name) ? Buffer.from(replaced.get(name)) : fs.readFileSync(file);
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    // As a host serves text: compressed, when asked (the benchmark).
    if (gzip && /gzip/.test(req.headers['accept-encoding'] || '') && !name.endsWith('.png')) {
      body = require('zlib').gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    res.writeHead(200, headers);
    res.end(body);
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    site,
    replace: (name, text) => replaced.set(name, text),
    close: () => new Promise((r) => { server.close(r); server.closeAllConnections(); }),
  };
}

module.exports = { launch, openPage, serveSite, loadTestCore, root, pageFile };
