// The hosted page as a host serves it: every file with a long cache lifetime,
// a new build put in place of the old one, files gone from the browser's
// cache, the network gone. What is checked is what the page runs and shows,
// not the names of caches.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { launch, root, pageFile } = require('./browser.js');

// Two builds of the page, each assembled as a release is, from a copy of the
// page's sources whose main.js marks which build runs.
let browser, builds, work;
function assemble(marker) {
  const web = path.join(work, marker, 'web');
  fs.cpSync(path.join(root, 'web/page'), path.join(web, 'page'), { recursive: true });
  // The build's scripts: assemble.py and the modules beside it.
  for (const name of fs.readdirSync(path.join(root, 'web')).filter((n) => n.endsWith('.py')))
    fs.copyFileSync(path.join(root, 'web', name), path.join(web, name));
  fs.appendFileSync(path.join(web, 'page/main.js'), `\nwindow.korvaleTestBuild = '${marker}';\n`);
  const out = path.join(work, marker, 'out');
  fs.mkdirSync(out);
  execFileSync('python3', [path.join(web, 'assemble.py'), path.join(root, 'build-web/cmake/web/korvale_core.js'), out]);
  return path.join(out, 'site');
}
before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'korvale-builds-'));
  builds = { A: assemble('A'), B: assemble('B') };
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// A static host on 127.0.0.1: the folder it serves may be swapped for
// another build's, and while `offline` it drops every connection, as a
// phone without network reaches nothing.
const Types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8', '.wasm': 'application/wasm' };
async function host(site) {
  const server = http.createServer((req, res) => {
    if (server.offline) return req.socket.destroy();
    const pathname = new URL(req.url, 'http://x').pathname;
    const file = path.join(server.site, pathname === '/' ? 'index.html' : path.basename(pathname));
    if (!fs.existsSync(file)) { res.writeHead(404); return res.end(); }
    res.writeHead(200, { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'max-age=31536000' });
    res.end(fs.readFileSync(file));
  });
  server.site = site;
  server.offline = false;
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  server.origin = `http://127.0.0.1:${server.address().port}`;
  server.stop = () => new Promise((r) => { server.close(r); server.closeAllConnections(); });
  return server;
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
// A build's files as its worker should keep them: the page itself as "/".
function buildHashes(site, origin) {
  const out = {};
  for (const name of fs.readdirSync(site)) {
    if (name === 'sw.js') continue;
    out[origin + '/' + (name === 'index.html' ? '' : name)] = sha256(fs.readFileSync(path.join(site, name)));
  }
  return out;
}
// What the browser keeps for the page: every cache, each entry's hash.
const keptHashes = (p) => p.evaluate(async () => {
  const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, '0')).join('');
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = {};
    for (const request of await cache.keys())
      out[name][request.url] = hex(await crypto.subtle.digest('SHA-256', await (await cache.match(request)).arrayBuffer()));
  }
  return out;
});
const cacheNameOf = (site) => fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const CACHE = "(korvale-[0-9a-f]{16})"/)[1];

const ready = (p) => p.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
const noticeOpen = (p) => p.$eval('#newVersionNotice', (d) => d.checkVisibility());
const runningBuild = (p) => p.evaluate(() => window.korvaleTestBuild);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
// Navigations of the page from now on.
function countNavigations(p) {
  const seen = { count: 0 };
  p.on('framenavigated', (f) => { if (f === p.mainFrame()) seen.count++; });
  return seen;
}

test('a new build arrives past long cache lifetimes: its notice after reloads, one tap runs it, once, and its files alone are kept', async () => {
  const server = await host(builds.A);
  const context = await browser.createBrowserContext();
  try {
    const first = await context.newPage();
    await first.goto(server.origin + '/');
    await ready(first);
    await first.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    // A first visit has nothing newer to offer.
    await pause(500);
    assert.equal(await noticeOpen(first), false);
    assert.deepEqual(await keptHashes(first), { [cacheNameOf(builds.A)]: buildHashes(builds.A, server.origin) });
    // A second tab of the same build, open while the new one arrives.
    const second = await context.newPage();
    await second.goto(server.origin + '/');
    await ready(second);

    // Build B in place of A. Every file of A lies in the browser's HTTP cache
    // for a year; a person reloads, once, then several times in quick turn.
    server.site = builds.B;
    // (A tab in the background paints no frame, and the page starts after its first.)
    await first.bringToFront();
    await first.reload();
    await ready(first);
    for (let i = 0; i < 5; ++i) {
      await first.reload({ waitUntil: 'domcontentloaded' });
      await pause(150);
    }
    await ready(first);
    // Until the person takes it, the page runs the build it opened with,
    // whose files are all still kept.
    assert.equal(await runningBuild(first), 'A');
    await first.waitForFunction(() => document.getElementById('newVersionNotice').checkVisibility(), { timeout: 20000 });
    assert.deepEqual((await keptHashes(first))[cacheNameOf(builds.A)], buildHashes(builds.A, server.origin));
    assert.equal(await first.$eval('#newVersionText', (e) => e.textContent), '新しいバージョンがあります。');
    assert.equal(await first.$eval('#takeNewVersionButton', (e) => e.textContent), '更新する');

    const firstNavigations = countNavigations(first);
    const secondNavigations = countNavigations(second);
    await Promise.all([first.waitForNavigation(), first.click('#takeNewVersionButton')]);
    await ready(first);
    assert.equal(await runningBuild(first), 'B');
    // Opened again once, with no notice; the old build's cache is gone and
    // the new one's holds exactly B's files.
    await pause(1000);
    assert.equal(firstNavigations.count, 1);
    assert.equal(await noticeOpen(first), false);
    assert.deepEqual(await keptHashes(first), { [cacheNameOf(builds.B)]: buildHashes(builds.B, server.origin) });

    // The other tab is not reloaded under the person's hands: it says a new
    // version is there, and its button opens it.
    await second.bringToFront();
    await second.waitForFunction(() => document.getElementById('newVersionNotice').checkVisibility(), { timeout: 20000 });
    assert.equal(secondNavigations.count, 0);
    assert.equal(await runningBuild(second), 'A');
    await Promise.all([second.waitForNavigation(), second.click('#takeNewVersionButton')]);
    await ready(second);
    assert.equal(await runningBuild(second), 'B');
  } finally {
    await context.close();
    await server.stop();
  }
});

test('a file gone from the cache is put back when online; offline, the page names what is missing', async () => {
  const server = await host(builds.A);
  const context = await browser.createBrowserContext();
  const cacheName = cacheNameOf(builds.A);
  const want = buildHashes(builds.A, server.origin);
  try {
    const p = await context.newPage();
    await p.goto(server.origin + '/');
    await ready(p);
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    const remove = (name) => p.evaluate((c, url) => caches.open(c).then((cache) => cache.delete(url)), cacheName, server.origin + '/' + name);
    // Each file, and what the page says of it offline: null, it opens without it.
    for (const [name, missing] of [['', ['ページ本体']], ['main.js', ['main.js']], ['korvale_core.wasm', ['korvale_core.wasm']],
                                   ['icon-192.png', null]]) {
      assert.equal(await remove(name), true, name);
      await p.reload();
      await ready(p);
      assert.deepEqual(await keptHashes(p), { [cacheName]: want }, 'put back online: ' + name);

      await remove(name);
      server.offline = true;
      await p.reload();
      if (missing) {
        assert.equal(await p.$eval('h1', (e) => e.textContent), 'KORVALE を開けません', name);
        assert.deepEqual(await p.$$eval('#missingFiles li', (ls) => ls.map((l) => l.textContent)), missing);
        assert.match(await p.$eval('body', (e) => e.textContent), /ネットワークにつないでから一度開いてください/);
        // Once the network is back, the page's own link opens it, whole.
        server.offline = false;
        await Promise.all([p.waitForNavigation(), p.click('a')]);
      } else {
        server.offline = false;
      }
      await ready(p);
      assert.equal(await runningBuild(p), 'A', name);
      if (!missing) await p.reload();
      await ready(p);
      assert.deepEqual(await keptHashes(p), { [cacheName]: want }, 'put back after offline: ' + name);
    }
  } finally {
    await context.close();
    await server.stop();
  }
});

// What a person does first: a calculation, a parameter check explained, the help.
async function useThePage(p) {
  await p.click('#speciesList-3');
  // A creature as caught: no base points yet.
  await p.click('#valueMenu summary');
  await p.click('[data-preset=kisoLowestAction]');
  const results = ['ＨＰ', 'こうげき', 'ぼうぎょ', 'とくこう', 'とくぼう', 'すばやさ'].map((n) => `[aria-label="${n} 計算結果"]`);
  await p.waitForFunction((sel) => document.querySelector(sel).textContent !== '', {}, results[0]);
  const params = await Promise.all(results.map((sel) => p.$eval(sel, (e) => e.textContent)));
  await p.click('[role=tab][aria-controls="page-check"]');
  await p.evaluate((values) => {
    ['checkLevelEdit', 'checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit', 'checkSpecialDefenseEdit', 'checkSpeedEdit']
      .forEach((id, i) => { document.getElementById(id).value = values[i]; });
  }, ['100', ...params]);
  await p.click('#startCheckButton');
  await p.waitForSelector('#checkResultList-0', { timeout: 20000 });
  await p.click('#checkResultList-0');
  await p.click('#checkCandidatesButton');
  await p.waitForFunction(() => /^候補 \d+ 個$/.test(document.getElementById('candidateCountLabel').textContent));
  await p.keyboard.press('Escape');
  await p.click('details.menu:nth-of-type(3) summary');
  await p.click('#helpContentsMenu');
  await p.waitForFunction(() => document.getElementById('helpWindow').open && document.querySelector('#helpTopic a'));
  await p.keyboard.press('Escape');
}

test('no script is made from text: hosted and from disk, the page loads, calculates, explains and helps with no policy violation', async () => {
  const server = await host(builds.A);
  const context = await browser.createBrowserContext();
  try {
    for (const address of [server.origin + '/', 'file://' + pageFile]) {
      const p = await context.newPage();
      const errors = [];
      p.on('pageerror', (e) => errors.push(String(e)));
      await p.evaluateOnNewDocument(() => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));
      });
      await p.goto(address);
      await ready(p);
      const policy = await p.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
      assert.doesNotMatch(policy, /'unsafe-eval'/, address);
      await useThePage(p);
      assert.deepEqual(await p.evaluate(() => window.violations), [], address);
      assert.deepEqual(errors, [], address);
      await p.close();
    }
  } finally {
    await context.close();
    await server.stop();
  }
});
