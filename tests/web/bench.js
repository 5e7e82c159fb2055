// The browser page's speed beside its yardsticks, in one run (a benchmark,
// not a test): the parameter check in the page's core ÷ the native kernel,
// first paint of the species list ÷ a page of one Japanese label, the size of
// korvale.html, and the every-word check from the click to the painted list.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { launch, openPage, loadTestCore, serveSite, root, pageFile } = require('./browser.js');

const rounds = Number(process.argv[2] || 7);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const fmt = (x, d = 3) => x.toFixed(d);

async function main() {
  const browser = await launch();
  const page = await openPage(browser);
  // The cases: parameters the core gives for known individual values.
  await loadTestCore(page);
  const cases = await page.evaluate(() => {
    const c = testCore;
    const parameters = (row, texts) => {
      c.selectSpecies(row);
      const calc = new c.CalcPage();
      texts.forEach((t, i) => calc.setText(i, t));
      const r = calc.results();
      const shown = [r.hpParameter, r.atParameter, r.dfParameter, r.saParameter, r.sdParameter, r.agParameter];
      calc.delete();
      return shown;
    };
    const typical = parameters(3, ['50', '9', '4', '13', '7', '0', '0', '0', '0', '0']);
    const every = parameters(7, ['1', '0', '0', '0', '0', '0', '0', '0', '0', '0']);
    return [{ name: 'typical (Lv 50, a few words fit)', row: 3, level: 50, params: typical.map(Number), repeat: 20000 },
            { name: 'every word fits (Lv 1)', row: 7, level: 1, params: every.map(Number), repeat: 800 }];
  });
  const kernel = path.join(root, 'build/tests/korvale_web_kernel');
  const results = [];
  for (const c of cases) {
    const wasm = [], native = [];
    for (let r = 0; r < rounds; ++r) {
      native.push(Number(execFileSync(kernel, [path.join(root, 'data/korvale.dat'), c.row, c.level, ...c.params, c.repeat]).toString().split(' ')[0]));
      wasm.push(await page.evaluate((c) => testCore.timeParameterCheck(c.row, c.level, c.params, c.repeat), c));
    }
    const count = await page.evaluate((c) => {
      testCore.selectSpecies(c.row);
      return testCore.parameterCheck([String(c.level), ...c.params.map(String)], false).words.length;
    }, c);
    results.push({ c, wasm: median(wasm), native: median(native), wasmMin: Math.min(...wasm), nativeMin: Math.min(...native), count });
  }

  // First paint: each page fresh in the same browser, taking turns.
  const labelFile = path.join(root, 'build-web/bench-label.html');
  fs.writeFileSync(labelFile, '<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>ラベル</title></head>' +
    '<body><p>ケルナド</p><script>requestAnimationFrame(() => setTimeout(() => { window.labelPainted = performance.now(); }, 0));</script></body></html>');
  const korvalePaint = [], labelPaint = [], korvaleReady = [], longestTask = [];
  // The tasks of 50 ms or more the page's start-up runs (the browser reports no shorter ones).
  const watchLongTasks = (p) => p.evaluateOnNewDocument(() => {
    window.korvaleLongTasks = [];
    new PerformanceObserver((list) => { for (const e of list.getEntries()) window.korvaleLongTasks.push(e.duration); })
      .observe({ type: 'longtask', buffered: true });
  });
  const longestOf = (p) => p.evaluate(() => new Promise((resolve) => setTimeout(() => resolve(Math.max(0, ...window.korvaleLongTasks)), 100)));
  for (let r = 0; r < rounds; ++r) {
    for (const [file, key, into] of [[pageFile, 'korvaleListPainted', korvalePaint], [labelFile, 'labelPainted', labelPaint]]) {
      const p = await browser.newPage();
      await p.emulateNetworkConditions({ offline: true, download: 0, upload: 0, latency: 0 });
      await watchLongTasks(p);
      await p.goto('file://' + file);
      await p.waitForFunction((k) => window[k] !== undefined, {}, key);
      into.push(await p.evaluate((k) => window[k], key));
      if (key === 'korvaleListPainted') {
        await p.waitForFunction(() => window.korvaleReady !== undefined);
        korvaleReady.push(await p.evaluate(() => window.korvaleReady));
        longestTask.push(await longestOf(p));
      }
      await p.close();
    }
  }
  // The hosted folder served as a host would, each visit with an empty cache.
  const site = await serveSite({ gzip: true });
  const hostedReady = [], hostedLongest = [];
  for (let r = 0; r < rounds; ++r) {
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    await watchLongTasks(p);
    await p.goto(site.origin + '/');
    await p.waitForFunction(() => window.korvaleReady !== undefined, { timeout: 20000 });
    hostedReady.push(await p.evaluate(() => window.korvaleReady));
    hostedLongest.push(await longestOf(p));
    await context.close();
  }
  await site.close();

  // The every-word check in the page: click to the painted result list.
  await page.click('#speciesList-7');
  await page.click('[role=tab][aria-controls="page-check"]');
  await page.evaluate((params) => {
    const ids = ['checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit', 'checkSpecialDefenseEdit', 'checkSpeedEdit'];
    document.getElementById('checkLevelEdit').value = '1';
    ids.forEach((id, i) => { document.getElementById(id).value = String(params[i]); });
  }, cases[1].params);
  const clickToPaint = [];
  let rows = 0;
  for (let r = 0; r < rounds; ++r) {
    clickToPaint.push(await page.evaluate(() => new Promise((resolve) => {
      const t0 = performance.now();
      document.getElementById('startCheckButton').click();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - t0), 0));
    })));
    rows = await page.$eval('#checkResultList-0', (e) => Number(e.getAttribute('aria-setsize')));
  }
  // 候補の内訳: every level's readings in turn, from the level box's change to
  // the table painted, for the candidate sets with the most readings.
  const readings = [];
  for (const [name, species, values] of [['012 caught at Lv 5', '012 データ', ['5', '21', '9', '10', '13', '12', '13']],
                                         ['every word at Lv 1', '008 ロスタリョ', ['1', '12', '6', '6', '5', '5', '5']]]) {
    await page.evaluate((species) => [...document.querySelectorAll('#speciesList [role=option]')].find((o) => o.textContent === species).click(), species);
    await page.evaluate((values) => {
      const ids = ['checkLevelEdit', 'checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit', 'checkSpecialDefenseEdit', 'checkSpeedEdit'];
      ids.forEach((id, i) => { document.getElementById(id).value = values[i]; });
      document.getElementById('startCheckButton').click();
    }, values);
    await page.click('#checkCandidatesButton');
    const times = await page.evaluate(async () => {
      const input = document.getElementById('readingsLevelSpin');
      const out = [];
      for (let level = Number(input.min); level <= 100; ++level) {
        out.push(await new Promise((resolve) => {
          const t0 = performance.now();
          input.value = String(level);
          input.dispatchEvent(new Event('change'));
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - t0), 0));
        }));
      }
      return out;
    });
    await page.keyboard.press('Escape');
    readings.push({ name, slowest: Math.max(...times), median: median(times) });
  }
  // The player's creatures: 1000 of 20 observations each, pasted in as one
  // text (made by the test core from one creature), then the roster shown.
  await loadTestCore(page);
  const creatures = await page.evaluate(() => {
    const c = testCore;
    c.selectSpeciesNamed('012 データ');
    const rows = [];
    for (let i = 0; i < 20; ++i) {
      const calc = new c.CalcPage();
      ['' + (12 + i), '11', '5', '12', '6', '0', '0', '0', '0', '0'].forEach((t, k) => calc.setText(k, t));
      const r = calc.results();
      calc.delete();
      c.addObservation(c.observationRow([String(12 + i), r.hpParameter, r.atParameter, r.dfParameter, r.saParameter, r.sdParameter, r.agParameter, '0', '0', '0', '0', '0']).row);
    }
    const one = new TextDecoder().decode(c.exportCreatures());
    const [head, record] = [one.slice(0, one.indexOf('\n') + 1), one.slice(one.indexOf('\n') + 1)];
    const id = /\nid\t([^\n]*)/.exec(record)[1];
    let text = head;
    for (let i = 0; i < 1000; ++i) text += record.replace('id\t' + id, 'id\tbench-' + i).replace(/\nname\t[^\n]*/, '\nname\tデータ ' + (i + 1));
    return text;
  });
  await page.evaluate(() => {
    for (const d of document.querySelectorAll('dialog[open]')) d.close();
    document.getElementById('rosterMenu').click();
  });
  await page.waitForFunction(() => document.getElementById('rosterWindow').open);
  await page.click('#pasteCreaturesButton');
  await page.waitForFunction(() => document.getElementById('creatureTextDialog').open);
  await page.$eval('#creatureTextArea', (e, text) => { e.value = text; }, creatures);
  await page.click('#creatureTextOk');
  await page.waitForFunction(() => document.getElementById('errorBox').open || Number(document.getElementById('rosterTable').getAttribute('aria-rowcount')) > 1000, { timeout: 60000 });
  await page.evaluate(() => { for (const d of document.querySelectorAll('dialog[open]')) d.close(); });
  const rosterShown = [];
  for (let r = 0; r < rounds; ++r) {
    rosterShown.push(await page.evaluate(() => new Promise((resolve) => {
      const t0 = performance.now();
      document.getElementById('rosterMenu').click();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - t0), 0));
    })));
    const listed = await page.$eval('#rosterTable', (t) => Number(t.getAttribute('aria-rowcount')) - 1);
    if (listed !== 1000) throw new Error(`the roster lists ${listed} creatures, not 1000`);
    await page.evaluate(() => document.getElementById('rosterWindow').close());
  }
  const size = fs.statSync(pageFile).size;
  const html = fs.readFileSync(pageFile, 'utf8');
  await browser.close();

  const commit = execFileSync('git', ['rev-parse', '--short', 'HEAD'], { cwd: root }).toString().trim();
  const cpu = (fs.readFileSync('/proc/cpuinfo', 'utf8').match(/model name\s*:\s*(.*)/) || [])[1];
  const chromium = execFileSync('/usr/bin/chromium', ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
  console.log(`Browser page benchmark: ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC, commit ${commit}, ` +
              `${require('os').cpus().length} cores (${cpu}), load average ${require('os').loadavg().map((x) => x.toFixed(1)).join(' ')}, ${chromium}, medians of ${rounds}`);
  console.log('');
  console.log('| figure | goal | measured |');
  console.log('|---|---|---|');
  // Beside the medians the fastest rounds, which a shared machine disturbs least.
  for (const { c, wasm, native, wasmMin, nativeMin, count } of results)
    console.log(`| parameter check over 65536 words, ${c.name}: page's core (wasm) ÷ native kernel | ≤ 1.5× | ` +
                `${fmt(wasm / native, 2)}× (${fmt(wasm / 1000, 4)} ms ÷ ${fmt(native / 1000, 4)} ms, ${count} words); fastest rounds ${fmt(wasmMin / nativeMin, 2)}× |`);
  const kp = median(korvalePaint), lp = median(labelPaint);
  console.log(`| korvale.html from disk to the species list painted ÷ one-Japanese-label page | ≤ 1.5× | ${fmt(kp / lp, 2)}× (${fmt(kp, 1)} ms ÷ ${fmt(lp, 1)} ms) |`);
  console.log(`| korvale.html from disk to the page taking input (core started, every page built), and ÷ the same label page | ≤ 200 ms | ${fmt(median(korvaleReady), 1)} ms; ${fmt(median(korvaleReady) / lp, 2)}× (÷ ${fmt(lp, 1)} ms) |`);
  console.log(`| the start-up's longest task, korvale.html from disk / the hosted folder (median of the rounds' longest; none under 50 ms is reported) | ≤ 50 ms | ${fmt(median(longestTask), 1)} ms / ${fmt(median(hostedLongest), 1)} ms (worst ${fmt(Math.max(...longestTask), 1)} / ${fmt(Math.max(...hostedLongest), 1)} ms) |`);
  console.log(`| the hosted folder, served, to the page taking input | - | ${fmt(median(hostedReady), 1)} ms |`);
  console.log(`| korvale.html size (no font embedded: ${/@font-face/.test(html) ? 'NO' : 'yes'}) | ≤ 600 KB | ${fmt(size / 1024, 1)} KB (${size} bytes) |`);
  console.log(`| every-word check (${rows} rows), click to the result list painted | no slower than the desktop (1.4 ms in its benchmark) | ${fmt(median(clickToPaint), 1)} ms |`);
  console.log(`| the roster of 1000 creatures of 20 observations shown, from the command to the table painted | ≤ 100 ms | ${fmt(median(rosterShown), 1)} ms |`);
  for (const { name, slowest, median: m } of readings)
    console.log(`| 候補の内訳 readings, ${name}: the slowest level, from the level's change to the table painted (median of the levels) | ≤ 100 ms | ${fmt(slowest, 1)} ms (${fmt(m, 1)} ms) |`);
  // The audits of the hosted folder, phone and desktop settings.
  console.log('');
  const { audit, print } = require('./lighthouse.js');
  print(await audit(Number(process.env.LIGHTHOUSE_ROUNDS || 5)));
}
main().catch((e) => { console.error(e); process.exit(1); });
