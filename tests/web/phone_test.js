// The page on a phone, used as a new player would: a 390 × 844 touch screen,
// every press a tap of the finger on what the screen shows, the taps counted.
// A tap on a control out of view fails the walk where it needs no swipe: the
// page is never scrolled for it. Then the same page at 320 CSS px and at the
// reader's text size of 200 %: nothing wider than the screen, no control cut.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, openPage, loadTestCore } = require('./browser.js');

let browser;
before(async () => { browser = await launch(); });
after(async () => { if (browser) await browser.close(); });

const Phone = { width: 390, height: 844, hasTouch: true, isMobile: true };

// A finger on the screen: each tap lands on the middle of what the screen
// shows of the control, which must be in view and on top there, and is counted.
function finger(p) {
  const f = {
    taps: 0,
    async tap(sel) {
      const at = await p.$eval(sel, (e) => {
        const r = e.getBoundingClientRect();
        const x = r.left + r.width / 2, y = r.top + r.height / 2;
        const hit = document.elementFromPoint(x, y);
        const inView = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
        return { x, y, inView, onTop: !!hit && (e === hit || e.contains(hit)), rect: [r.left, r.top, r.right, r.bottom].map(Math.round) };
      });
      assert.ok(at.inView, `${sel} is out of view at ${at.rect}: it would take a swipe`);
      assert.ok(at.onTop, `${sel} is covered at ${at.rect}`);
      await p.touchscreen.tap(at.x, at.y);
      ++f.taps;
    },
  };
  return f;
}
// What the page has settled on once the work a tap queued is done.
const settled = (p) => p.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
const scrolled = (p) => p.evaluate(() => scrollY);

// The first row the sheet's filter leaves.
const firstShownRow = (p) => p.$eval('#speciesList', (l) => '#' + [...l.children].find((o) => !o.hidden).id);

// The parameters of 012 データ at Lv 50 with the fields' first texts, as the core computes them.
async function parametersOf012AtLevel50(p) {
  await loadTestCore(p);
  return p.evaluate(() => {
    const row = testCore.speciesNames().indexOf('012 データ');
    testCore.selectSpecies(row);
    const calc = new testCore.CalcPage();
    calc.setText(0, '50');
    const r = calc.results();
    return [r.hpParameter, r.atParameter, r.dfParameter, r.saParameter, r.sdParameter, r.agParameter].map(String);
  });
}
const ResultLabels = ['hpParameterLabel', 'attackParameterLabel', 'defenseParameterLabel', 'specialAttackParameterLabel',
                      'specialDefenseParameterLabel', 'speedParameterLabel'];
// The results as shown, each within the screen's view.
const resultsInView = (p) => p.evaluate((ids) => ids.map((id) => {
  const r = document.getElementById(id).getBoundingClientRect();
  return r.top >= 0 && r.bottom <= innerHeight && r.right <= innerWidth ? document.getElementById(id).textContent : 'out of view';
}), ResultLabels);

test('a phone: No.012 found by typing and its parameters at Lv 50 shown in six taps or fewer', async () => {
  const p = await openPage(browser, Phone);
  const want = await parametersOf012AtLevel50(p);
  const f = finger(p);
  // The page in use fills the screen: the species are in a sheet, not in the way.
  assert.equal(await p.$eval('#speciesList', (e) => e.checkVisibility()), false);
  await f.tap('#speciesChooser');
  assert.equal(await p.evaluate(() => document.activeElement.id), 'speciesFilter');
  await p.keyboard.type('012');
  assert.equal(await p.$$eval('#speciesList [role=option]:not([hidden])', (os) => os.map((o) => o.textContent).join()), '012 データ');
  await f.tap(await firstShownRow(p));
  await settled(p);
  assert.equal(await p.$eval('#speciesChooser', (e) => e.textContent), '012 データ');
  // The level's 100 is selected by the tap: typing replaces it.
  await f.tap('#levelEdit');
  await p.keyboard.type('50');
  await settled(p);
  assert.equal(await p.$eval('#levelEdit', (e) => e.value), '50');
  assert.deepEqual(await resultsInView(p), want);
  assert.ok(f.taps <= 6, `${f.taps} taps`);
  assert.equal(await scrolled(p), 0);
  console.log(`# No.012 at Lv 50: ${f.taps} taps, no swipe`);
  await p.close();
});

test('a phone: three species added to the planner without a swipe', async () => {
  const p = await openPage(browser, Phone);
  const f = finger(p);
  await f.tap('#tab-planner');
  // Typed in hiragana, by number without zeros, and by number.
  for (const typed of ['でーた', '45', '100']) {
    await f.tap('#speciesChooser');
    await p.keyboard.type(typed);
    await f.tap(await firstShownRow(p));
    await settled(p);
    await f.tap('#addDefeatButton');
    await settled(p);
  }
  const rows = await p.$$eval('#defeatList [role=option]', (os) => os.map((o) => o.textContent));
  assert.deepEqual(rows.map((r) => r.split(' ')[0]), ['012', '045', '100']);
  // The last one added stays chosen: its counts stand in the planner.
  assert.equal(await p.$eval('#speciesChooser', (e) => e.textContent), rows[2]);
  assert.equal(await scrolled(p), 0);
  console.log(`# three species in the planner: ${f.taps} taps, no swipe`);
  await p.close();
});

test('a phone: an observation with gained base points reads whole without a sideways scroll', async () => {
  const p = await openPage(browser, Phone);
  const f = finger(p);
  await f.tap('#speciesChooser');
  await p.keyboard.type('12');
  await f.tap('#speciesList-11');
  await f.tap('#tab-program');
  // The fields go down the page: each brought into view as a swipe would, then tapped.
  const fields = ['observationLevelEdit', 'observationHpEdit', 'observationAttackEdit', 'observationDefenseEdit',
                  'observationSpecialAttackEdit', 'observationSpecialDefenseEdit', 'observationSpeedEdit'];
  const values = ['12', '37', '16', '17', '25', '23', '24'];
  for (const [i, id] of fields.entries()) {
    await p.$eval('#' + id, (e) => e.scrollIntoView({ block: 'center' }));
    await f.tap('#' + id);
    await p.keyboard.type(values[i]);
  }
  await p.$eval('#addObservationButton', (e) => e.scrollIntoView({ block: 'center' }));
  await f.tap('#addObservationButton');
  await settled(p);
  await p.$eval('#observationList', (e) => e.scrollIntoView({ block: 'center' }));
  await f.tap('#observationList-0');
  // The menu a long press opens, from the button beside the list.
  await f.tap('#observationListMenuButton');
  const item = (await p.$$eval('#contextMenu > *', (cs) => cs.map((c) => c.textContent))).indexOf('倒したケルナドの基礎ポイント…');
  assert.ok(item >= 0, 'the list menu offers the gained base points');
  await f.tap(`#contextMenu > :nth-child(${item + 1})`);
  await p.waitForFunction(() => document.getElementById('gainedKisoDialog').open);
  for (const id of ['gainedHPEdit', 'gainedATEdit', 'gainedDFEdit', 'gainedSPEdit', 'gainedAGEdit']) {
    await f.tap('#' + id);
    await p.keyboard.type('65535');
  }
  await f.tap('#gainedKisoOk');
  await p.waitForFunction(() => !document.getElementById('gainedKisoDialog').open);
  await settled(p);
  const row = await p.$eval('#observationList-0', (o) => ({
    cells: [...o.querySelectorAll('.row-cells > span')].map((c) => [c.querySelector('.cell-label').textContent, c.querySelector('.cell-value').textContent]),
    inside: [...o.querySelectorAll('.row-cells > span')].every((c) => { const r = c.getBoundingClientRect(); return r.left >= 0 && r.right <= innerWidth; }),
    scrolls: o.scrollWidth > o.clientWidth || o.parentElement.scrollWidth > o.parentElement.clientWidth,
    page: document.documentElement.scrollWidth - innerWidth,
  }));
  assert.deepEqual(row.cells, [['Lv', '12'], ['パラメータ', '37 16 17 25 23 24'], ['ドーピング回数', '0 0 0 0 0'],
                               ['倒したケルナドの基礎ポイント', '65535 65535 65535 65535 65535']]);
  assert.deepEqual([row.inside, row.scrolls, row.page <= 0], [true, false, true]);
  // What the row's tool tip says on a desktop stands below the list.
  assert.match(await p.$eval('#observationRowTip', (e) => e.textContent), /\n倒したケルナドの基礎ポイント: ＨＰ 65535、/);
  await p.close();
});

// Every element that shows sticks out of the screen, or every control an
// ancestor that clips cuts, or every text its own box cuts: named.
const cutOrWide = (p) => p.evaluate(() => {
  const W = document.documentElement.clientWidth;
  const out = [];
  const name = (e) => e.id || e.getAttribute('aria-label') || (e.className && String(e.className)) || e.tagName;
  const shown = (e) => e.checkVisibility({ visibilityProperty: true }) && !e.closest('details:not([open]) > :not(summary)');
  if (document.documentElement.scrollWidth > W) out.push('page ' + document.documentElement.scrollWidth);
  for (const e of document.querySelectorAll('body *')) {
    if (!shown(e)) continue;
    const r = e.getBoundingClientRect();
    if (!r.width) continue;
    if (r.left < -0.5 || r.right > W + 0.5) { out.push(name(e) + ' sticks out ' + Math.round(r.left) + '…' + Math.round(r.right)); continue; }
    const style = getComputedStyle(e);
    if (style.overflowX !== 'visible' && e.scrollWidth > e.clientWidth + 1 && !e.matches('input, textarea')) out.push(name(e) + ' cuts its text');
    if (!e.matches('button, input, summary, [role=tab], [role=option], select, textarea')) continue;
    for (let a = e.parentElement; a && a !== document.body; a = a.parentElement) {
      if (getComputedStyle(a).overflowX === 'visible') continue;
      const q = a.getBoundingClientRect();
      if (r.left < q.left - 0.5 || r.right > q.right + 0.5) out.push(name(e) + ' cut by ' + name(a));
      break;
    }
  }
  return out;
});

// The page in each of its states and boxes, `look` called in each.
async function everyState(p, look) {
  const click = (sel) => p.$eval(sel, (e) => e.click());
  await click('#speciesChooser');
  await p.keyboard.type('12');
  await look('species sheet');
  await click('#speciesList-11');
  await click('#graphToggle');
  await look('calc');
  await click('#tab-check');
  await p.evaluate(() => ['12', '37', '16', '17', '25', '23', '24'].forEach((v, i) => {
    document.getElementById(['checkLevelEdit', 'checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit',
                             'checkSpecialDefenseEdit', 'checkSpeedEdit'][i]).value = v;
  }));
  await click('#startCheckButton');
  await p.waitForSelector('#checkResultList-0');
  await click('#checkResultList-0');
  await look('check');
  await click('#checkResultMenuButton');
  await look('a list\'s menu');
  await p.keyboard.press('Escape');
  await click('#checkCandidatesButton');
  await p.$eval('#readingsTable', (e) => e.scrollIntoView());
  await look('candidates');
  await p.keyboard.press('Escape');
  await click('#tab-program');
  await click('#addObservationButton');
  await click('#observationList-0');
  await click('#observationListMenuButton');
  await p.evaluate(() => [...document.querySelectorAll('#contextMenu button')].find((b) => b.textContent === '倒したケルナドの基礎ポイント…').click());
  await p.evaluate(() => { for (const id of ['gainedHPEdit', 'gainedATEdit', 'gainedDFEdit', 'gainedSPEdit', 'gainedAGEdit']) document.getElementById(id).value = '65535'; });
  await look('gained base points');
  await click('#gainedKisoOk');
  await click('#startProgramCheckButton');
  await look('program');
  await click('#tab-planner');
  await click('#addDefeatButton');
  await look('planner');
  for (const menu of ['fileMenu', 'valueMenu', 'helpMenu']) {
    await click('#tab-calc');
    await p.$eval('#' + menu, (m) => { m.open = true; });
    await look('menu ' + menu);
    await p.$eval('#' + menu, (m) => { m.open = false; });
  }
  for (const [box, open] of [['roster', 'rosterButton'], ['help', 'helpContentsMenu'], ['about', 'aboutMenu']]) {
    await click('#' + open);
    await look(box);
    await p.keyboard.press('Escape');
  }
}

test('a phone at 320 CSS px and at a text size of 200 %: nothing wider than the screen, no control cut off', async () => {
  // The text size stands for the browser's setting (Page.setFontSizes: the
  // default font 32 px instead of 16), which the page's rem and em follow.
  const fontSize = (standard) => async (p) => {
    const cdp = await p.createCDPSession();
    await cdp.send('Page.setFontSizes', { fontSizes: { standard, fixed: Math.round(standard * 13 / 16) } });
  };
  const faults = [];
  for (const [label, options] of [['320 px', { ...Phone, width: 320, height: 640 }],
                                  ['text 200 %', { ...Phone, prepare: fontSize(32) }]]) {
    const p = await openPage(browser, options);
    if (label === 'text 200 %') assert.equal(await p.evaluate(() => getComputedStyle(document.documentElement).fontSize), '30px');
    await everyState(p, async (state) => { faults.push(...(await cutOrWide(p)).map((f) => `${label}, ${state}: ${f}`)); });
    assert.deepEqual(p.errors, []);
    await p.close();
  }
  assert.deepEqual(faults, []);
});
