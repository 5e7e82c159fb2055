// The browser page in Debian's chromium, opened from disk with the network off,
// held against the page models' own answers (build/tests/korvale_web_expect) on a table of
// cases from every page, and driven by keyboard alone where a person would.
'use strict';
const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const readline = require('readline');
const util = require('util');
const { launch, openPage, serveSite, loadTestCore, root, pageFile } = require('./browser.js');

// --- the core's own answers ------------------------------------------------
let helper, answers;
function ask(...fields) {
  return new Promise((resolve) => {
    answers.push(resolve);
    helper.stdin.write(fields.join('\t') + '\n');
  });
}

let browser, page, downloads;
before(async () => {
  helper = spawn(path.join(root, 'build/tests/korvale_web_expect'), [path.join(root, 'data/korvale.dat')]);
  answers = [];
  readline.createInterface({ input: helper.stdout }).on('line', (line) => answers.shift()(JSON.parse(line)));
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'korvale-downloads-'));
  browser = await launch();
  page = await openPage(browser, { downloads });
});
after(async () => {
  helper.stdin.end();
  if (browser) await browser.close();
  fs.rmSync(downloads, { recursive: true, force: true });
});

// A failed case leaves no box open for the next.
afterEach(async () => {
  await page.evaluate(() => {
    for (let i = 0; i < 20 && document.querySelector('dialog[open]'); ++i) document.querySelectorAll('dialog[open]').forEach((d) => d.close());
    document.querySelectorAll('details[open]').forEach((d) => { d.open = false; });
    // An invalid text left in a field would warn again at the next leave.
    document.querySelectorAll('input[data-checks]').forEach((i) => { i.value = i.defaultValue; });
  });
});

// The tests' core beside the page's, loaded once into a page.
async function withTestCore(p) {
  if (!(await p.evaluate(() => typeof testCore !== 'undefined'))) await loadTestCore(p);
}

// The help window's title with that topic shown, as the core makes it.
async function helpTitle(topic) {
  await withTestCore(page);
  return page.evaluate((t) => testCore.helpWindowTitle(t), topic);
}

// --- driving the page as a person does --------------------------------------
const byName = (name) => `[aria-label="${name}"]`;
const text = (sel) => page.$eval(sel, (e) => e.textContent);
const value = (sel) => page.$eval(sel, (e) => e.value);
// What the page shows once the work a key or a click left queued is done (a
// field left is checked a task later, a list is drawn in the next frame):
// read again until it is `want`, for at most three seconds.
async function eventually(read, want, message) {
  let got;
  for (const end = Date.now() + 3000; ;) {
    try { got = await read(); } catch (e) { got = e; }
    if (util.isDeepStrictEqual(got, want) || Date.now() > end) break;
    await new Promise((r) => setTimeout(r, 20));
  }
  assert.deepStrictEqual(got, want, message);
}

async function typeInto(sel, text) {
  await page.focus(sel);
  await page.$eval(sel, (e) => e.select());
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
}
async function errorShown() {
  return page.evaluate(() => (document.getElementById('errorBox').open ? document.getElementById('errorText').textContent : null));
}
async function closeError() {
  await page.focus('#errorOk');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('errorBox').open);
  // The box's close event, and the focus going back to the field, come a task later.
  await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
  await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
}
async function showTab(name) {
  await page.click(`[role=tab][aria-controls="page-${name}"]`);
}
async function sortBy(order) {
  await page.click(`input[name=sortOrder][value="${order}"]`);
}
async function selectSpecies(row) {
  await page.$eval('#speciesList-' + row, (e) => e.scrollIntoView());
  await page.click('#speciesList-' + row);
}
// A species chosen as a person does: from the list beside the pages, or on a
// phone from the sheet that the species button opens (which a choice closes).
async function chooseSpecies(p, row, { tap = false } = {}) {
  const press = (sel) => (tap ? p.tap(sel) : p.click(sel));
  if (await p.$eval('#speciesChooser', (e) => e.checkVisibility())) await press('#speciesChooser');
  await p.$eval('#speciesList-' + row, (e) => e.scrollIntoView({ block: 'nearest' }));
  await press('#speciesList-' + row);
}
async function downloaded(name, action) {
  const file = path.join(downloads, name);
  fs.rmSync(file, { force: true });
  await action();
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
  return fs.readFileSync(file);
}
async function chooseFile(buttonSel, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(buttonSel)]);
  await chooser.accept([file]);
}
const hex = (buf) => Buffer.from(buf).toString('hex');
// A new creature of the species selected, made in 手持ちのケルナド (Ctrl+K): the lists are its own.
async function newCreature(p = page) {
  await p.keyboard.down('Control'); await p.keyboard.press('k'); await p.keyboard.up('Control');
  await p.waitForFunction(() => document.getElementById('rosterWindow').open);
  await p.click('#newCreatureButton');
  await p.keyboard.press('Escape');
  await p.waitForFunction(() => !document.getElementById('rosterWindow').open);
}
function tmpFile(name, bytes) {
  const file = path.join(downloads, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// The calculation page's fields by their ids, in the order the core's model numbers them.
let CalcFields;
before(async () => { CalcFields = (await ask('fields', 'calcPage')).map((name) => '#' + name); });
async function fillCalc(fields) {
  for (let i = 0; i < CalcFields.length; ++i) {
    await typeInto(CalcFields[i], fields[i]);
    await page.keyboard.press('Tab');
  }
}
// The labels the core names, each with the text it shows.
const labelTexts = async (want) => Object.fromEntries(await Promise.all(Object.keys(want).map(async (id) => [id, await text('#' + id)])));
const calcShows = async (want, message) => eventually(() => labelTexts(want), want, message);
// The same texts in the core's order: the HP individual value, the base levels, then the parameters.
const calcTexts = async (...fields) => Object.values(await ask('calc', ...fields));

// --- the page itself ----------------------------------------------------------
test('the page is one file under 600 KB with no font, and opens offline without a request', async () => {
  const html = fs.readFileSync(pageFile, 'utf8');
  assert.ok(fs.statSync(pageFile).size <= 600 * 1024);
  assert.doesNotMatch(html, /@font-face|\.woff|\.ttf/);
  assert.doesNotMatch(html, /<script[^>]+src=|<link[^>]+href=/);
  assert.deepEqual(page.requests, []);
  assert.deepEqual(page.errors, []);
  const names = await page.$$eval('#speciesList [role=option]', (o) => o.length);
  assert.equal(names, 250);
});

test('before its core starts the one file shows the species list\'s first rows alone; taking input, every row and the panel beside it', async () => {
  // The page as its first frame has it: what the build wrote, no script run.
  const first = await browser.newPage();
  await first.setJavaScriptEnabled(false);
  await first.goto('file://' + pageFile);
  const shown = (p) => p.evaluate(() => ({
    rows: [...document.querySelectorAll('#speciesList [role=option]')].map((o) => o.textContent),
    panel: document.getElementById('levelEdit').checkVisibility(),
  }));
  const before = await shown(first);
  await first.close();
  const after = await shown(page);
  assert.equal(after.rows.length, 250);
  assert.ok(before.rows.length >= 13 && before.rows.length < 250, String(before.rows.length));
  assert.deepEqual(before.rows, after.rows.slice(0, before.rows.length));
  assert.deepEqual([before.panel, after.panel], [false, true]);
});

test('code page 932: every one- and two-byte code and every character convert as on the desktop', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvale-codec-'));
  await ask('codec', path.join(dir, 'decode.txt'), path.join(dir, 'encode.txt'));
  await loadTestCore(page);
  const [decode, encode] = await page.evaluate(() => [testCore.cp932DecodeDump(), testCore.cp932EncodeDump()]);
  for (const [name, got] of [['decode', decode], ['encode', encode]]) {
    const want = fs.readFileSync(path.join(dir, name + '.txt'), 'utf8').split('\n');
    const lines = got.split('\n');
    assert.equal(lines.length, want.length, name);
    const differing = want.filter((line, i) => line !== lines[i]).slice(0, 5);
    assert.deepEqual(differing, [], name + ' differs');
  }
  assert.equal(decode.split('\n').length - 1, 256 + 65536);
  fs.rmSync(dir, { recursive: true });
});

test('every accessible name of the core\'s rows is on a control of the page', async () => {
  await withTestCore(page);
  const names = await page.evaluate(() => testCore.pageTables().surfaces.flatMap((s) => s.controls.map((c) => c.accessibleName)).filter(Boolean));
  assert.ok(names.length > 90);
  const missing = await page.evaluate((names) => names.filter((n) => !document.querySelector(`[aria-label="${n}"]`)), names);
  assert.deepEqual(missing, []);
});

test('every field of every surface stands in the page as its core row has it: id, accessible name, hint, first text, width, checks', async () => {
  await withTestCore(page);
  const { differing, fields } = await page.evaluate(() => {
    const differing = [];
    let fields = 0;
    for (const surface of testCore.pageTables().surfaces)
      for (const c of surface.controls.filter((c) => c.kind === 'Field' || c.kind === 'TextBox')) {
        ++fields;
        const e = document.getElementById(c.name);
        const got = e && [e.tagName, e.getAttribute('aria-label') || '', e.title, e.defaultValue,
                          Number(e.getAttribute('maxlength') || 0), Number(e.dataset.checks || 0)];
        const want = ['INPUT', c.accessibleName, c.hint, c.text, c.maxLength, c.checks];
        if (JSON.stringify(got) !== JSON.stringify(want)) differing.push(`${surface.name} ${c.name}: ${JSON.stringify(got)} ≠ ${JSON.stringify(want)}`);
      }
    return { differing, fields };
  });
  assert.deepEqual(differing, []);
  assert.ok(fields > 30, String(fields));
});

test('the page\'s bindings: an index or a name outside the core\'s tables throws, and nothing is read', async () => {
  await withTestCore(page);
  const thrown = await page.evaluate(() => {
    const c = testCore, calc = new c.CalcPage();
    const cases = {
      'CalcPage.text(10)': () => calc.text(10),
      'CalcPage.text(-1)': () => calc.text(-1),
      'CalcPage.setText(10)': () => calc.setText(10, '1'),
      'CalcPage.applyPreset(8)': () => calc.applyPreset(8),
      'CalcPage.applyKotaiWord(65536)': () => calc.applyKotaiWord(65536),
      'selectSpecies(250)': () => c.selectSpecies(250),
      'selectSpecies(-2)': () => c.selectSpecies(-2),
      'fieldWarning of a button': () => c.fieldWarning('exportButton', '1'),
      'fieldNumber of no control': () => c.fieldNumber('noSuchEdit', '1'),
      'surfaceFields of no surface': () => c.surfaceFields('noSuchPage'),
      'commandAvailable of no command': () => c.commandAvailable(c.Menu.CheckResults, 'noSuchCommand', 1, 0),
      'observationFields(0) of an empty list': () => c.observationFields(0),
    };
    const out = {};
    for (const [name, f] of Object.entries(cases)) {
      try { f(); out[name] = 'returned'; } catch (e) { out[name] = e.name; }
    }
    // The model answers as before.
    out.after = calc.text(0);
    calc.delete();
    return out;
  });
  const { after, ...errors } = thrown;
  assert.deepEqual(Object.values(errors), Array(Object.keys(errors).length).fill('RangeError'), JSON.stringify(errors));
  assert.equal(after, '100');
});

// --- parameter calculation ---------------------------------------------------
const calcCases = [
  { order: 0, row: 3, fields: ['100', '15', '15', '15', '15', '65535', '65535', '65535', '65535', '65535'] },
  { order: 0, row: 0, fields: ['50', '15', '14', '13', '12', '65535', '10000', '0', '25600', '63002'] },
  { order: 2, row: 17, fields: ['1', '0', '0', '0', '0', '0', '0', '0', '0', '0'] },
  { order: 9, row: 249, fields: ['77', '7', '8', '9', '10', '1', '2', '3', '4', '5'] },
  { order: 4, row: 120, fields: ['3', '01', '1', '0', '2', '00100', '99', '9', '65534', '37402'] },
];
test('calculation: the twelve results equal the core\'s on a table of cases', async () => {
  await showTab('calc');
  for (const c of calcCases) {
    await sortBy(c.order);
    await selectSpecies(c.row);
    await fillCalc(c.fields);
    assert.equal(await errorShown(), null);
    await calcShows(await ask('calc', c.order, c.row, ...c.fields), JSON.stringify(c));
  }
});

test('calculation: the value presets write the desktop\'s values', async () => {
  await sortBy(0);
  await selectSpecies(5);
  const presets = [
    ['個体値 最大', ['15', '15', '15', '15'], null], ['基礎ポイント 最小', null, ['0', '0', '0', '0', '0']],
    ['基礎ポイント ドーピング最大', null, ['25600', '25600', '25600', '25600', '25600']], ['すべて最大', ['15', '15', '15', '15'], ['65535', '65535', '65535', '65535', '65535']],
    ['個体値のみ最大', ['15', '15', '15', '15'], ['0', '0', '0', '0', '0']], ['すべて最小', ['0', '0', '0', '0'], ['0', '0', '0', '0', '0']],
  ];
  for (const [item, kotai, kiso] of presets) {
    const before = await Promise.all(CalcFields.map(value));
    await page.click('details.menu:nth-of-type(2) summary');
    await page.$$eval('#presetMenu button', (bs, item) => bs.find((b) => (b.getAttribute('aria-label') || b.textContent) === item).click(), item);
    const fields = await Promise.all(CalcFields.map(value));
    assert.deepEqual(fields.slice(1, 5), kotai || before.slice(1, 5), item);
    assert.deepEqual(fields.slice(5), kiso || before.slice(5), item);
    await calcShows(await ask('calc', 0, 5, ...fields), item);
  }
});

test('calculation: the export download is byte for byte the core\'s stat table file', async () => {
  for (const c of [calcCases[1], calcCases[3]]) {
    await sortBy(c.order);
    await selectSpecies(c.row);
    await fillCalc(c.fields);
    const bytes = await downloaded('KORVOUT.TXT', () => page.click(byName('一覧をファイルに出力')));
    assert.equal(hex(bytes), await ask('export', c.order, ...c.fields), JSON.stringify(c));
  }
  // The file menu's command writes the same file.
  await page.click('details.menu:nth-of-type(1) summary');
  const bytes = await downloaded('KORVOUT.TXT', () => page.click('#exportMenu'));
  assert.equal(hex(bytes), await ask('export', calcCases[3].order, ...calcCases[3].fields));
});

// --- field checks ----------------------------------------------------------------
// The warning the page models give the field of that name for the text.
async function askField(name, text) {
  return ask('field', await page.$eval(byName(name), (e) => e.id), text);
}
const fieldCases = [
  ['レベル', 'Level', ['0', '101', '', 'abc', '１２', ' 5', '-1', '1', '100', '55']],
  ['こうげき 個体値', 'Kotai', ['16', '15', '0', '+1', '1a', '']],
  ['ＨＰ 基礎ポイント', 'Kiso', ['65536', '65535', '00000', '6553a', '９']],
  ['捕まえたレベル', 'ObservedLevel', ['0', '100', '10a']],
  ['ＨＰ パラメータ', 'ObservedParam', ['0', '999', '1', 'x']],
  ['ＨＰ ドーピング回数', 'Doping', ['11', '10', '0', '-']],
];
test('field checks: the same texts are refused with the same messages', async () => {
  for (const [name, group, texts] of fieldCases) {
    const tab = { Level: 'calc', Kotai: 'calc', Kiso: 'calc', ObservedLevel: 'check', ObservedParam: 'check', Doping: 'program' }[group];
    await showTab(tab);
    for (const t of texts) {
      await typeInto(byName(name), t);
      await page.keyboard.press('Tab');
      const want = await askField(name, t);
      if (want) await page.waitForFunction(() => document.getElementById('errorBox').open, { timeout: 2000 }).catch(() => {});
      else await new Promise((r) => setTimeout(r, 100));
      const shown = await errorShown();
      const state = shown === null || want ? '' : await page.evaluate(() => JSON.stringify([...document.querySelectorAll('input[data-checks]')].map((i) => i.id + '=' + i.value)));
      assert.equal(shown ?? '', want, `${name} ${JSON.stringify(t)} ${state}`);
      if (shown !== null) {
        await closeError();
        // The focus comes back to the field with its text selected.
        assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), name);
        await typeInto(byName(name), '1');
        await page.keyboard.press('Tab');
      }
    }
  }
});

// What a press may change: the page shown and the rows of every list.
const pageState = () => page.evaluate(() => JSON.stringify({
  tab: document.querySelector('[role=tab][aria-selected=true]').id,
  lists: ['checkResultList', 'observationList', 'programResultList', 'defeatList'].map((id) =>
    [...document.querySelectorAll(`#${id} [role=option]`)].map((o) => o.textContent)),
}));
const focusedField = () => page.evaluate(() => {
  const e = document.activeElement;
  return [e.getAttribute('aria-label'), e.selectionStart === 0 && e.selectionEnd === e.value.length];
});
test('field checks: a press straight out of a failed field is refused before the control acts', async () => {
  const cases = [
    // [page, field, text, what is pressed, a text that passes]
    ['calc', 'こうげき 個体値', '99', byName('一覧をファイルに出力'), '9'],
    ['check', '捕まえたレベル', '0', '#startCheckButton', '30'],
    ['program', 'ＨＰ ドーピング回数', '11', '#addObservationButton', '10'],
    ['check', 'ＨＰ パラメータ', '0', '[role=tab][aria-controls="page-calc"]', '5'],
  ];
  await selectSpecies(3);
  for (const [tab, name, bad, pressed, good] of cases) {
    await showTab(tab);
    const before = await pageState();
    await typeInto(byName(name), bad);
    const file = path.join(downloads, 'KORVOUT.TXT');
    fs.rmSync(file, { force: true });
    await page.click(pressed);
    await page.waitForFunction(() => document.getElementById('errorBox').open, { timeout: 2000 }).catch(() => {});
    assert.equal(await errorShown(), await askField(name, bad), name);
    await closeError();
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(fs.existsSync(file), false, name + ': nothing downloaded');
    assert.equal(await pageState(), before, name + ': nothing acted');
    assert.deepEqual(await focusedField(), [name, true], name + ': the field has the focus, its text selected');
    // A text that passes lets the same press act.
    await typeInto(byName(name), good);
    await page.click(pressed);
    assert.equal(await errorShown(), null, name);
    if (tab === 'program') assert.notEqual(await pageState(), before, name);
  }
});

// --- parameter check ---------------------------------------------------------------
async function runParameterCheck(row, level, params, shiny) {
  await showTab('check');
  await selectSpecies(row);
  await typeInto(byName('捕まえたレベル'), level);
  const names = ['ＨＰ パラメータ', 'こうげき パラメータ', 'ぼうぎょ パラメータ', 'とくこう パラメータ', 'とくぼう パラメータ', 'すばやさ パラメータ'];
  for (let i = 0; i < 6; ++i) await typeInto(byName(names[i]), params[i]);
  const box = await page.$('#shinyCheckBox');
  if ((await box.evaluate((e) => e.checked)) !== shiny) await box.click();
  await page.click('#startCheckButton');
}
async function copiedWords(button) {
  await page.click(button);
  const copied = await page.evaluate(() => korvale.lastCopied());
  return copied.split('\n').slice(1, -1).map((line) => line.split('\t')[0]).join(' ');
}
test('parameter check: the result rows equal the core\'s, typical, shiny and every-word cases', async () => {
  await sortBy(0);
  // Parameters the page itself shows for known individual values, without base points.
  const typical = await calcTexts(0, 3, '30', '9', '4', '13', '7', '0', '0', '0', '0', '0');
  const allMatch = await calcTexts(0, 7, '1', '0', '0', '0', '0', '0', '0', '0', '0', '0');
  const shinyParams = await calcTexts(0, 3, '60', '10', '10', '10', '10', '0', '0', '0', '0', '0');
  const cases = [
    [3, '30', typical.slice(6), false], [7, '1', allMatch.slice(6), false],
    [3, '60', shinyParams.slice(6), true], [3, '60', shinyParams.slice(6), false], [3, '100', ['1', '1', '1', '1', '1', '1'], false],
  ];
  for (const [row, level, params, shiny] of cases) {
    await runParameterCheck(row, level, params, shiny);
    const want = await ask('check', 0, row, level, ...params, shiny ? 1 : 0);
    const count = want ? want.split(' ').length : 0;
    const rows = await page.$eval(byName('個体値の候補'), (l) => l.querySelectorAll('[role=option]').length ? Number(l.querySelector('[role=option]').getAttribute('aria-setsize')) : 0);
    assert.equal(rows, count, JSON.stringify([row, level, params, shiny]));
    if (count) {
      // The visible rows are a window on the list, and copying takes every row.
      const first = await text('#checkResultList-0');
      assert.equal(first, want.split(' ')[0]);
      assert.equal(await copiedWords('#checkCopyButton'), want);
      assert.ok((await page.$$('#checkResultList [role=option]')).length < 40);
    }
  }
  const all = await ask('check', 0, 7, '1', ...allMatch.slice(6), 0);
  assert.equal(all.split(' ').length, 65536);
});

test('parameter check: no species selected gives the desktop\'s warning', async () => {
  await sortBy(1); // a new order leaves no species selected
  await showTab('check');
  await page.click('#startCheckButton');
  await withTestCore(page);
  assert.equal(await errorShown(), await page.evaluate(() => testCore.noSpeciesSelectedMessage()));
  await closeError();
});

test('candidates explained: the count, remaining values and a decoded row', async () => {
  await sortBy(0);
  const params = (await calcTexts(0, 3, '30', '9', '4', '13', '7', '0', '0', '0', '0', '0')).slice(6);
  await runParameterCheck(3, '30', params, false);
  const want = (await ask('check', 0, 3, '30', ...params, 0)).split(' ');
  await page.click('#checkResultList-0');
  await page.click('#checkCandidatesButton');
  assert.equal(await text('#candidateCountLabel'), `候補 ${want.length} 個`);
  assert.match(await text('#candidatesSourceLabel'), /^パラメータチェックの結果: 004 .+、Lv 30$/);
  assert.equal((await page.$$('#remainingValues li')).length, 5);
  assert.match(await text('#candidatesRowLabel'), new RegExp('^' + want[0] + ' の個体値: こうげき \\d+'));
  await page.keyboard.press('Escape');
  // Each row tells its values in its tool tip.
  assert.match(await page.$eval('#checkResultList-0', (e) => e.title), new RegExp('^' + want[0] + ' の個体値: こうげき \\d+.*\\n004 .+ Lv 30 のパラメータ: ＨＰ '));
  // A new sort order moves the species; the explanation still speaks of it.
  await sortBy(8);
  await page.click('#checkCandidatesButton');
  assert.match(await text('#candidatesSourceLabel'), /^パラメータチェックの結果: 004 .+、Lv 30$/);
  assert.equal(await text('#candidateCountLabel'), `候補 ${want.length} 個`);
  await page.keyboard.press('Escape');
});

// --- result rows: double click, touch, context menu ------------------------------------
const KotaiIds = ['attackKotaiEdit', 'defenseKotaiEdit', 'specialKotaiEdit', 'speedKotaiEdit'];
const kotaiShown = (p) => p.evaluate((ids) => ids.map((id) => document.getElementById(id).value), KotaiIds);
// The individual values a word writes into the calculation page, as the core's model writes them.
async function kotaiOf(p, word) {
  if (!(await p.evaluate(() => typeof testCore !== 'undefined'))) await loadTestCore(p);
  return p.evaluate((w) => {
    const calc = new testCore.CalcPage();
    calc.applyKotaiWord(parseInt(w, 16));
    const values = [1, 2, 3, 4].map((i) => calc.text(i));
    calc.delete();
    return values;
  }, word);
}
const copiedRows = (p = page) => p.evaluate(() => korvale.lastCopied().split('\n').slice(1, -1).map((l) => l.split('\t')[0]));
// A list's context menu as the core's rows make it: [caption, keys, disabled] or '-'.
async function menuOfRows(p, menu, disabled = []) {
  await withTestCore(p);
  return p.evaluate((menu, disabled) => {
    const out = [];
    for (const c of testCore.menuCommands(testCore.Menu[menu]).filter((c) => c.onPage)) {
      if (c.separatorBefore && out.length) out.push('-');
      out.push([c.caption, c.shortcut ? c.shortcut.replace('Ctrl', 'Control') : null, disabled.includes(c.name)]);
    }
    return out;
  }, menu, disabled);
}
const menuItems = (p = page) => p.$$eval('#contextMenu:not([hidden]) > *', (items) => items.map((b) =>
  (b.getAttribute('role') === 'separator' ? '-' : [b.getAttribute('aria-label') || b.textContent, b.getAttribute('aria-keyshortcuts'), b.disabled])));
async function chooseMenuItem(name, p = page) {
  for (const b of await p.$$('#contextMenu:not([hidden]) [role=menuitem]'))
    if ((await b.evaluate((e) => e.getAttribute('aria-label') || e.textContent)) === name) return b.click();
  assert.fail('no menu item ' + name);
}
// A check that leaves many rows.
async function typicalCheck() {
  await sortBy(0);
  const params = (await calcTexts(0, 3, '15', '9', '4', '13', '7', '0', '0', '0', '0', '0')).slice(6);
  await runParameterCheck(3, '15', params, false);
  const want = (await ask('check', 0, 3, '15', ...params, 0)).split(' ');
  assert.ok(want.length >= 3);
  return want;
}
test('result rows: a double click, or a double tap, takes the row\'s values over; a held finger opens the menu', async () => {
  const want = await typicalCheck();
  await page.click('#checkResultList-1', { count: 2 });
  assert.deepEqual(await kotaiShown(page), await kotaiOf(page, want[1]));

  const main = page;
  page = await openPage(browser, { hasTouch: true });
  try {
    await typicalCheck();
    const before = await kotaiShown(page);
    // One tap selects; two on the same row take its values over.
    await page.tap('#checkResultList-0');
    await new Promise((r) => setTimeout(r, 500));
    await page.tap('#checkResultList-2');
    assert.equal(await page.$eval('#checkResultList-2', (e) => e.getAttribute('aria-selected')), 'true');
    assert.deepEqual(await kotaiShown(page), before);
    // Two taps in quick succession, as a finger gives them.
    await new Promise((r) => setTimeout(r, 500));
    await page.tap('#checkResultList-2');
    await page.tap('#checkResultList-2');
    await page.waitForFunction((want) => document.getElementById('attackKotaiEdit').value === want, { timeout: 2000 },
                               (await kotaiOf(page, want[2]))[0]).catch(() => {});
    assert.deepEqual(await kotaiShown(page), await kotaiOf(page, want[2]));
    // A finger held on a row selects it and opens the list's menu; lifting it chooses nothing.
    const row = await page.$('#checkResultList-1');
    const finger = await row.touchStart();
    await new Promise((r) => setTimeout(r, 700));
    await finger.end();
    assert.equal(await page.$eval('#checkResultList-1', (e) => e.getAttribute('aria-selected')), 'true');
    const captions = (items) => items.map((i) => (i === '-' ? i : i[0]));
    assert.deepEqual(captions(await menuItems()), captions(await menuOfRows(page, 'CheckResults')));
    assert.ok(captions(await menuItems()).includes((await ask('texts', '')).keepCheck));
    await new Promise((r) => setTimeout(r, 400));
    const copy = (await page.$$('#contextMenu [role=menuitem]'))[1];
    await copy.tap();
    assert.deepEqual(await copiedRows(), [want[1]]);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
    page = main;
  }
});

test('result rows: the context menu and the keys copy the selected rows or all, and explain the candidates', async () => {
  const want = await typicalCheck();
  await page.click('#checkResultList-0');
  await page.click('#checkResultList-2', { button: 'right' });
  // The row under the pointer is selected, and the menu names its keys.
  assert.equal(await page.$eval('#checkResultList-2', (e) => e.getAttribute('aria-selected')), 'true');
  assert.deepEqual(await menuItems(), await menuOfRows(page, 'CheckResults'));
  await chooseMenuItem('コピー');
  assert.deepEqual(await copiedRows(), [want[2]]);
  assert.equal(await page.evaluate(() => document.getElementById('contextMenu').hidden), true);
  await page.click('#checkResultList-2', { button: 'right' });
  await chooseMenuItem('すべてコピー');
  assert.deepEqual(await copiedRows(), want);
  // Ctrl+C the selected row, Ctrl+Shift+C every row, whatever is selected.
  await page.focus('#checkResultList');
  await page.keyboard.down('Control'); await page.keyboard.press('c'); await page.keyboard.up('Control');
  assert.deepEqual(await copiedRows(), [want[2]]);
  await page.keyboard.down('Control'); await page.keyboard.down('Shift'); await page.keyboard.press('C');
  await page.keyboard.up('Shift'); await page.keyboard.up('Control');
  assert.deepEqual(await copiedRows(), want);
  // Escape closes the menu and gives the keyboard back to the list.
  await page.click('#checkResultList-0', { button: 'right' });
  await page.keyboard.press('Escape');
  assert.deepEqual(await page.evaluate(() => [document.getElementById('contextMenu').hidden, document.activeElement.id]), [true, 'checkResultList']);
  await page.click('#checkResultList-0', { button: 'right' });
  await chooseMenuItem('候補の内訳…');
  assert.ok(await page.evaluate(() => document.getElementById('candidatesWindow').open));
  assert.match(await text('#candidatesRowLabel'), new RegExp('^' + want[0] + ' の個体値'));
  await page.keyboard.press('Escape');
});

// --- program check -------------------------------------------------------------------
test('program check with doping: rows and results equal the core\'s', async () => {
  await sortBy(0);
  await selectSpecies(10);
  await newCreature();
  await showTab('program');
  const lvA = await calcTexts(0, 10, '20', '11', '6', '3', '14', '0', '0', '0', '0', '0');
  const lvB = await calcTexts(0, 10, '45', '11', '6', '3', '14', '5120', '0', '2560', '0', '7680');
  const observations = [
    ['20', ...lvA.slice(6), '0', '0', '0', '0', '0'],
    ['45', ...lvB.slice(6), '2', '0', '1', '0', '3'],
  ];
  const names = ['観察レベル', 'ＨＰ 観察パラメータ', 'こうげき 観察パラメータ', 'ぼうぎょ 観察パラメータ', 'とくこう 観察パラメータ',
                 'とくぼう 観察パラメータ', 'すばやさ 観察パラメータ', 'ＨＰ ドーピング回数', 'こうげき ドーピング回数',
                 'ぼうぎょ ドーピング回数', 'とくしゅ ドーピング回数', 'すばやさ ドーピング回数'];
  for (const o of observations) {
    for (let i = 0; i < 12; ++i) await typeInto(byName(names[i]), o[i]);
    await page.click('#addObservationButton');
  }
  // (The row an observation's fields make: the observations' behaviour cases.)
  const rows = await page.$$eval('#observationList [role=option]', (os) => os.map((o) => o.textContent));
  assert.equal(rows.length, 2);
  await page.click('#startProgramCheckButton');
  const want = await ask('program', 0, 10, ...rows);
  assert.ok(want.split(' ').includes('B6E3') || want.length > 0);
  assert.equal(await copiedWords('#programCopyButton'), want);

  // Saved in the desktop's format, and read back.
  const saved = await downloaded('PROGRAM.TXT', () => page.click('#saveObservationsButton'));
  assert.equal(hex(saved), await ask('listbytes', 'observation', 0, 10, ...rows));
  await page.click('#clearObservationsButton');
  await chooseFile('#loadObservationsButton', tmpFile('PROGRAM.TXT', saved));
  await page.waitForFunction(() => document.querySelectorAll('#observationList [role=option]').length === 2);
  // A malformed file is refused whole with the desktop's message.
  const bad = tmpFile('BAD.TXT', Buffer.from(rows[0] + '\r\n 20 1 2 3\r\n', 'latin1'));
  await chooseFile('#loadObservationsButton', bad);
  await page.waitForFunction(() => document.getElementById('errorBox').open);
  assert.equal(await errorShown(), await ask('listfile', 'observation', 'BAD.TXT', bad));
  await closeError();
  assert.equal((await page.$$('#observationList [role=option]')).length, 2);
});

// --- base-point planner ------------------------------------------------------------------
test('planner: defeat counts and list totals equal the core\'s; the list saves and loads', async () => {
  await sortBy(5);
  await showTab('planner');
  await page.click('#clearDefeatsButton');
  const names = await page.$$eval('#speciesList [role=option]', (os) => os.map((o) => o.textContent));
  const picked = [0, 7, 7, 120, 249];
  for (const row of picked) {
    await selectSpecies(row);
    await page.click('#addDefeatButton');
  }
  await page.click('#sumDefeatsButton');
  const want = await ask('planner', 5, 249, ...picked.map((r) => names[r]));
  const counts = [];
  for (const s of ['ＨＰ', 'こうげき', 'ぼうぎょ', 'とくしゅ', 'すばやさ'])
    counts.push(await text(byName(s + ' 回数')), await text(byName(s + ' フルドーピング後の回数')));
  assert.deepEqual(counts, want.counts);
  const totals = [];
  for (const s of ['ＨＰ', 'こうげき', 'ぼうぎょ', 'とくしゅ', 'すばやさ']) totals.push(await text(byName(s + ' 合計')));
  assert.deepEqual(totals, want.totals);

  const saved = await downloaded('KISOLIST.TXT', () => page.click('#saveDefeatsButton'));
  assert.equal(hex(saved), await ask('listbytes', 'defeat', 5, 249, ...picked.map((r) => names[r])));
  await page.click('#clearDefeatsButton');
  await chooseFile('#loadDefeatsButton', tmpFile('KISOLIST.TXT', saved));
  await page.waitForFunction(() => document.querySelectorAll('#defeatList [role=option]').length === 5);
  const bad = tmpFile('KISOBAD.TXT', Buffer.concat([saved, Buffer.from('999 ダミー\r\n', 'utf8')]));
  await chooseFile('#loadDefeatsButton', bad);
  await page.waitForFunction(() => document.getElementById('errorBox').open);
  assert.equal(await errorShown(), await ask('listfile', 'defeat', 'KISOBAD.TXT', bad));
  await closeError();
});

test('observation and defeat lists: Ctrl+C and the context menu copy, save and read the rows', async () => {
  await sortBy(0);
  await showTab('planner');
  await page.click('#clearDefeatsButton');
  for (const row of [2, 5]) {
    await selectSpecies(row);
    await page.click('#addDefeatButton');
  }
  const rows = await page.$$eval('#defeatList [role=option]', (os) => os.map((o) => o.textContent));
  await page.click('#defeatList-1');
  await page.keyboard.down('Control'); await page.keyboard.press('c'); await page.keyboard.up('Control');
  assert.equal(await page.evaluate(() => korvale.lastCopied()), rows[1] + '\n');
  await page.click('#defeatList-0', { button: 'right' });
  assert.equal(await page.$eval('#defeatList-0', (e) => e.getAttribute('aria-selected')), 'true');
  assert.deepEqual(await menuItems(), await menuOfRows(page, 'DefeatList'));
  await chooseMenuItem('すべてコピー');
  assert.equal(await page.evaluate(() => korvale.lastCopied()), rows.join('\n') + '\n');
  await page.click('#defeatList-0', { button: 'right' });
  const saved = await downloaded('KISOLIST.TXT', () => chooseMenuItem('ファイルに保存…'));
  assert.equal(hex(saved), await ask('listbytes', 'defeat', 0, 5, ...rows));
  await page.click('#clearDefeatsButton');
  await page.click('#defeatList', { button: 'right' });
  const [chooser] = await Promise.all([page.waitForFileChooser(), chooseMenuItem('ファイルから読み込み…')]);
  await chooser.accept([tmpFile('KISOLIST.TXT', saved)]);
  await page.waitForFunction(() => document.querySelectorAll('#defeatList [role=option]').length === 2);

  await showTab('program');
  await page.click('#clearObservationsButton');
  await page.click('#addObservationButton');
  const observation = await text('#observationList-0');
  await page.click('#observationList-0');
  await page.keyboard.down('Control'); await page.keyboard.press('c'); await page.keyboard.up('Control');
  assert.equal(await page.evaluate(() => korvale.lastCopied()), observation + '\n');
});

// A browser that keeps nothing (no IndexedDB, as some private windows).
const withoutIndexedDB = (p) => p.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
test('leaving the page asks first only where the browser keeps nothing and a list holds rows not saved', async () => {
  const texts = await ask('texts', '');
  // Kept at each change: no question, whatever the lists hold.
  const kept = await openPage(browser);
  const asked = [];
  kept.on('dialog', (d) => { asked.push(d.type()); d.accept(); });
  await kept.click('#speciesList-3');
  await kept.click('[role=tab][aria-controls="page-program"]');
  await kept.click('#addObservationButton');
  await kept.evaluate(() => korvale.creaturesWritten());
  await kept.reload();
  await kept.waitForSelector('body[data-ready="1"]');
  assert.deepEqual(asked, []);
  assert.equal(await kept.$$eval('#observationList [role=option]', (os) => os.length), 1);
  await kept.close();

  // Nothing kept: the page says so once, works as before, and asks before rows not saved are lost.
  const fresh = await openPage(browser, { prepare: withoutIndexedDB });
  fresh.on('dialog', (d) => { asked.push(d.type()); d.accept(); });
  const said = () => fresh.evaluate(() => {
    const box = document.getElementById('errorBox');
    const text = box.open ? document.getElementById('errorText').textContent : null;
    box.close();
    return text;
  });
  const leave = async () => {
    await fresh.reload();
    await fresh.waitForSelector('body[data-ready="1"]');
    assert.equal(await said(), texts.unavailable);
  };
  assert.equal(await said(), texts.unavailable);
  // Nothing added: no question.
  await fresh.click('#speciesList-3');
  await leave();
  assert.deepEqual(asked, []);
  for (const [tab, add, save] of [['planner', '#addDefeatButton', '#saveDefeatsButton'], ['program', '#addObservationButton', '#saveObservationsButton']]) {
    await fresh.click('#speciesList-3');
    await fresh.click(`[role=tab][aria-controls="page-${tab}"]`);
    await fresh.click(add);
    assert.equal(await said(), null, 'said once only');
    await leave();
    assert.deepEqual(asked, ['beforeunload'], tab);
    asked.length = 0;
    // Saved: the page is left without a question.
    await fresh.click('#speciesList-3');
    await fresh.click(`[role=tab][aria-controls="page-${tab}"]`);
    await fresh.click(add);
    await fresh.click(save);
    await leave();
    assert.deepEqual(asked, [], tab);
  }
  assert.deepEqual(fresh.errors, []);
  await fresh.close();
});

test('the value menu and its keys act on パラメータ計算 only, as the export command does', async () => {
  await showTab('calc');
  const fields = () => Promise.all(CalcFields.slice(1).map(value));
  for (const [key, kotai, kiso] of [['m', '15', '65535'], ['n', '0', '0'], ['b', '15', '0']]) {
    await page.focus(byName('レベル'));
    await page.keyboard.down('Control'); await page.keyboard.press(key); await page.keyboard.up('Control');
    assert.deepEqual(await fields(), [...Array(4).fill(kotai), ...Array(5).fill(kiso)], key);
  }
  assert.deepEqual(await page.$$eval('#presetMenu [aria-keyshortcuts]', (bs) => bs.map((b) => [b.getAttribute('aria-label'), b.getAttribute('aria-keyshortcuts')])),
                   [['すべて最大', 'Control+M'], ['すべて最小', 'Control+N'], ['個体値のみ最大', 'Control+B']]);
  await showTab('planner');
  const before = await fields();
  await page.keyboard.down('Control'); await page.keyboard.press('m'); await page.keyboard.up('Control');
  await page.click('details.menu:nth-of-type(2) summary');
  assert.equal(await page.$eval('details.menu:nth-of-type(2)', (d) => d.open), false);
  assert.deepEqual(await fields(), before);
  await page.click('details.menu:nth-of-type(1) summary');
  assert.equal(await page.$eval('#exportMenu', (b) => b.disabled), true);
  await page.keyboard.press('Escape');
  await showTab('calc');
  await page.click('details.menu:nth-of-type(1) summary');
  assert.equal(await page.$eval('#exportMenu', (b) => b.disabled), false);
  await page.keyboard.press('Escape');
});

// --- the user's own species file ------------------------------------------------------------
test('a species file of the user\'s own is opened, and a malformed one refused with the desktop\'s message', async () => {
  const bad = tmpFile('korvale.dat', Buffer.from('1 5 50 60 70 80 90 100 450 X\r\n2 3 120 45 x\r\n', 'latin1'));
  await page.click('details.menu:nth-of-type(1) summary');
  await chooseFile('#openSpeciesFileMenu', bad);
  await page.waitForFunction(() => document.getElementById('errorBox').open);
  assert.equal(await errorShown(), await ask('speciesfile', bad));
  await closeError();
  assert.equal((await page.$$('#speciesList [role=option]')).length, 250);
  // A file far larger than any species file: refused where the desktop refuses it.
  const line = Buffer.from('1 5 50 60 70 80 90 100 450 X\r\n', 'latin1');
  const huge = tmpFile('huge.dat', Buffer.concat(Array(60000).fill(line)));
  await page.click('details.menu:nth-of-type(1) summary');
  await chooseFile('#openSpeciesFileMenu', huge);
  await page.waitForFunction(() => document.getElementById('errorBox').open);
  assert.equal(await errorShown(), await ask('speciesfile', huge));
  await closeError();

  const own = path.join(root, 'tests/fixtures/korvale.dat');
  await page.click('details.menu:nth-of-type(1) summary');
  await chooseFile('#openSpeciesFileMenu', own);
  await page.waitForFunction(() => document.querySelectorAll('#speciesList [role=option]').length !== 250);
  // The helper answers from the same file meanwhile, and from the shipped one again whatever happens.
  await ask('species', own);
  try {
    await selectSpecies(1);
    await showTab('calc');
    await fillCalc(calcCases[0].fields);
    await calcShows(await ask('calc', 0, 1, ...calcCases[0].fields));
  } finally {
    await ask('species', path.join(root, 'data/korvale.dat'));
  }

  // The hand-made export of the desktop's tests, from its two species: the download is that file.
  const two = tmpFile('korvale.dat', Buffer.concat(fs.readFileSync(own).toString('latin1').split('\n').slice(0, 2)
    .map((l) => Buffer.from(l + '\n', 'latin1'))));
  await page.click('details.menu:nth-of-type(1) summary');
  await chooseFile('#openSpeciesFileMenu', two);
  await page.waitForFunction(() => document.querySelectorAll('#speciesList [role=option]').length === 2);
  await fillCalc(['50', '15', '14', '13', '12', '65535', '10000', '0', '25600', '63002']);
  const bytes = await downloaded('KORVOUT.TXT', () => page.click(byName('一覧をファイルに出力')));
  assert.ok(bytes.equals(fs.readFileSync(path.join(root, 'tests/fixtures/export_worked_example.txt'))));
});

// --- keyboard alone, help, phone width -------------------------------------------------------------
test('keyboard only: choose a species, run the parameter check and open the candidates', async () => {
  const fresh = await openPage(browser);
  const focusedName = () => fresh.evaluate(() => document.activeElement.getAttribute('aria-label') || document.activeElement.textContent);
  // Tab from the start of the page to the species list.
  for (let i = 0; i < 40 && (await focusedName()) !== 'ケルナド一覧'; ++i) await fresh.keyboard.press('Tab');
  assert.equal(await focusedName(), 'ケルナド一覧');
  for (let i = 0; i < 4; ++i) await fresh.keyboard.press('ArrowDown');
  assert.equal(await fresh.evaluate(() => korvale.selectedRow()), 3);
  // On to the tabs, and over to the parameter check.
  for (let i = 0; i < 40 && (await fresh.evaluate(() => document.activeElement.getAttribute('role'))) !== 'tab'; ++i) await fresh.keyboard.press('Tab');
  await fresh.keyboard.press('ArrowRight');
  assert.equal(await fresh.evaluate(() => document.activeElement.textContent), 'パラメータチェック');
  const params = (await calcTexts(0, 3, '30', '9', '4', '13', '7', '0', '0', '0', '0', '0')).slice(6);
  for (const v of ['30', ...params]) {
    await fresh.keyboard.press('Tab');
    if ((await fresh.evaluate(() => document.activeElement.id)) === 'shinyCheckBox') await fresh.keyboard.press('Tab');
    await fresh.keyboard.down('Control'); await fresh.keyboard.press('a'); await fresh.keyboard.up('Control');
    await fresh.keyboard.type(v);
  }
  await fresh.keyboard.press('Tab');
  assert.equal(await focusedName(), 'チェック開始');
  await fresh.keyboard.press('Enter');
  await fresh.keyboard.press('Tab');
  assert.equal(await focusedName(), '個体値の候補');
  await fresh.keyboard.press('ArrowDown');
  const want = (await ask('check', 0, 3, '30', ...params, 0)).split(' ');
  await eventually(() => fresh.$eval('#checkResultList [aria-selected=true]', (e) => e.textContent), want[0]);
  // Ctrl+I explains the candidates, Ctrl+C copies the selected row.
  await fresh.keyboard.down('Control'); await fresh.keyboard.press('i'); await fresh.keyboard.up('Control');
  assert.ok(await fresh.evaluate(() => document.getElementById('candidatesWindow').open));
  await fresh.keyboard.press('Escape');
  await fresh.focus('#checkResultList');
  await fresh.keyboard.down('Control'); await fresh.keyboard.press('c'); await fresh.keyboard.up('Control');
  assert.equal((await fresh.evaluate(() => korvale.lastCopied())).split('\n')[1].split('\t')[0], want[0]);
  // Enter takes the word over into the calculation page.
  await fresh.keyboard.press('Enter');
  const kotai = await fresh.evaluate(() => ['attackKotaiEdit', 'defenseKotaiEdit', 'specialKotaiEdit', 'speedKotaiEdit'].map((id) => document.getElementById(id).value));
  assert.deepEqual(kotai, await kotaiOf(fresh, want[0]));
  await fresh.keyboard.press('Tab');
  await fresh.keyboard.press('Enter');
  assert.ok(await fresh.evaluate(() => document.getElementById('candidatesWindow').open));
  await fresh.keyboard.press('Escape');
  assert.ok(!(await fresh.evaluate(() => document.getElementById('candidatesWindow').open)));
  // F1 opens the help topic of the page in use.
  await fresh.keyboard.press('F1');
  assert.match(await fresh.$eval('#helpTitle', (e) => e.textContent), /^KORVALE ヘルプ - /);
  await fresh.keyboard.press('Escape');
  assert.deepEqual(fresh.requests, []);
  await fresh.close();
});

test('help: contents, links and keyword search come from korvale.hlp', async () => {
  await page.click('details.menu:nth-of-type(3) summary');
  await page.click('#helpContentsMenu');
  assert.equal(await text('#helpTitle'), await helpTitle('KORVALE の使い方（目次）'));
  const link = await page.$('#helpTopic a');
  const linkText = await link.evaluate((a) => a.textContent);
  await link.click();
  assert.equal(await text('#helpTitle'), await helpTitle(linkText));
  await page.focus('#helpKeywordFilter');
  await page.keyboard.type('目次');
  await page.keyboard.press('Enter');
  assert.equal(await text('#helpTitle'), await helpTitle('KORVALE の使い方（目次）'));
  // A keyword of two topics offers both; the one chosen is shown.
  await loadTestCore(page);
  const topics = await page.evaluate(() => testCore.helpTopics().filter((t) => t.keywords.includes('基礎ポイント')).map((t) => t.title));
  assert.ok(topics.length >= 2);
  await page.$eval('#helpKeywordFilter', (e) => { e.value = ''; });
  await page.focus('#helpKeywordFilter');
  await page.keyboard.type('基礎ポイント');
  // Several keywords hold the text: the one that is it exactly is chosen in the list.
  const exact = await page.evaluateHandle(() => [...document.querySelectorAll('#helpKeywordList [role=option]')].find((o) => o.textContent === '基礎ポイント'));
  await exact.click();
  await page.keyboard.press('Enter');
  assert.deepEqual(await page.$$eval('#helpTopicList [role=option]', (os) => os.map((o) => o.textContent)), topics);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  assert.equal(await text('#helpTitle'), await helpTitle(topics[1]));
  await page.keyboard.press('Escape');
});

test('menus: Tab closes an open menu, F1 over one opens the menus\' topic, バージョン情報 shows the about box', async () => {
  await page.click('details.menu:nth-of-type(1) summary');
  await page.keyboard.press('Tab');
  assert.equal(await page.$$eval('details.menu[open]', (ds) => ds.length), 0);
  await page.click('details.menu:nth-of-type(1) summary');
  await page.keyboard.press('F1');
  assert.equal(await text('#helpTitle'), await helpTitle('メニュー'));
  assert.equal(await page.$$eval('details.menu[open]', (ds) => ds.length), 0);
  await page.keyboard.press('Escape');
  await page.click('details.menu:nth-of-type(3) summary');
  await page.click('#aboutMenu');
  assert.ok(await page.evaluate(() => document.getElementById('aboutBox').open));
  await withTestCore(page);
  const about = await page.evaluate(() => testCore.pageTables().surfaces.find((s) => s.name === 'aboutBox').controls.map((c) => c.caption));
  assert.equal(about.length, 6);
  assert.equal(await text('#aboutTitle'), about[0]);
  assert.deepEqual(await page.$$eval('#aboutBox .about-picture p', (ps) => ps.map((p) => p.textContent)), about.slice(1));
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.getElementById('aboutBox').open), false);
});

test('help: a keyword that no keyword holds opens nothing', async () => {
  await page.click('details.menu:nth-of-type(3) summary');
  await page.click('#helpSearchMenu');
  await page.keyboard.type('目次');
  await page.keyboard.press('Enter');
  await (await page.$('#helpTopic a')).click();
  const shown = await text('#helpTitle');
  assert.notEqual(shown, await helpTitle('KORVALE の使い方（目次）'));
  await page.$eval('#helpKeywordFilter', (e) => { e.value = ''; });
  await page.focus('#helpKeywordFilter');
  await page.keyboard.type('ぬぬぬ');
  await page.keyboard.press('Enter');
  assert.equal(await text('#helpTitle'), shown);
  assert.equal(await page.$$eval('#helpKeywordList [aria-selected=true]', (os) => os.length), 0);
  assert.equal(await page.$$eval('#helpTopicList [role=option]', (os) => os.length), 0);
  await page.keyboard.press('Escape');
});

// Back (the browser's, a phone's) closes the topmost box first, and leaves the page only with none open.
async function backClosesBoxes(p) {
  const open = () => p.evaluate(() => [...document.querySelectorAll('dialog[open], details.menu[open]')].map((e) => e.id)
    .concat(document.getElementById('contextMenu').hidden ? [] : ['contextMenu']));
  // Once the history holds an entry for each box open: a person is slower than that.
  const followed = () => p.waitForFunction(() => korvale.boxesFollowed(), { timeout: 2000 });
  const back = async () => { await followed(); await p.goBack(); await followed(); };
  await p.evaluate(() => { window.stillHere = true; });
  await p.click('#speciesList-3');
  await p.click('[role=tab][aria-controls="page-check"]');
  // 候補の内訳, and the help opened from inside it (F1) over it: Back closes the help, then 候補の内訳.
  await p.click('#checkCandidatesButton');
  await p.keyboard.press('F1');
  assert.deepEqual(await open(), ['candidatesWindow', 'helpWindow']);
  await back();
  assert.deepEqual(await open(), ['candidatesWindow']);
  await back();
  assert.deepEqual(await open(), []);
  // A menu of the menu bar, the context menu and the question box close the same way;
  // the question is answered with its cancel button, as Escape answers it.
  await p.click('details.menu:nth-of-type(1) summary');
  assert.deepEqual(await open(), ['fileMenu']);
  await back();
  assert.deepEqual(await open(), []);
  await p.click('[role=tab][aria-controls="page-program"]');
  await p.click('#clearObservationsButton');
  await p.click('#addObservationButton');
  await p.waitForSelector('#observationList-0');
  await p.click('#observationList-0', { button: 'right' });
  assert.deepEqual(await open(), ['contextMenu']);
  await back();
  assert.deepEqual(await open(), []);
  const file = path.join(downloads, 'PROGRAM.TXT');
  fs.rmSync(file, { force: true });
  await p.click('#saveObservationsButton');
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
  await p.click('#addObservationButton');
  const rows = () => p.$$eval('#observationList [role=option]', (os) => os.map((o) => o.textContent));
  const before = await rows();
  await Promise.all([p.waitForFileChooser().then((c) => c.accept([file])), p.click('#loadObservationsButton')]);
  await p.waitForFunction(() => document.getElementById('questionBox').open);
  await back();
  assert.deepEqual(await open(), []);
  await p.evaluate(() => new Promise((r) => setTimeout(r, 100))); // the answer is carried out once the box has closed
  assert.deepEqual(await rows(), before);
  // Boxes closed by Escape, by their own button and by a choice leave no entry behind:
  // the next Back closes the box open then, and the one after leaves the page.
  await p.click('details.menu:nth-of-type(3) summary');
  await p.click('#aboutMenu');
  assert.deepEqual(await open(), ['aboutBox']);
  await p.keyboard.press('Escape');
  await p.keyboard.press('F1');
  await p.click('#closeHelpButton');
  await p.click('#observationList-0', { button: 'right' });
  await chooseMenuItem('コピー', p);
  await p.click('[role=tab][aria-controls="page-check"]');
  await p.click('#checkCandidatesButton');
  assert.deepEqual(await open(), ['candidatesWindow']);
  await back();
  assert.deepEqual(await open(), []);
  assert.equal(await p.evaluate(() => window.stillHere), true);
  await followed();
  await p.goBack();
  assert.equal(p.url(), 'about:blank');
}
test('Back closes the topmost box first, and leaves the page only with none open: from disk and hosted', async () => {
  const fromDisk = await openPage(browser, { downloads });
  try {
    await backClosesBoxes(fromDisk);
    assert.deepEqual(fromDisk.errors, []);
  } finally {
    await fromDisk.close();
  }
  const site = await serveSite();
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
  try {
    const hosted = await context.newPage();
    await hosted.goto(site.origin + '/');
    await hosted.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
    await backClosesBoxes(hosted);
  } finally {
    await context.close();
    await site.close();
  }
});

test('phone width: the page reflows with nothing wider than the screen', async () => {
  const phone = await openPage(browser, { width: 390, height: 844 });
  const overflow = await phone.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  assert.ok(overflow <= 0, 'overflow ' + overflow);
  await phone.close();
});

test('the folder of static files serves the same page from its own origin only', async () => {
  const server = await serveSite();
  const origin = server.origin;
  const hosted = await browser.newPage();
  const foreign = [];
  hosted.on('request', (r) => { if (!r.url().startsWith(origin) && !r.url().startsWith('data:')) foreign.push(r.url()); });
  const errors = [];
  hosted.on('pageerror', (e) => errors.push(String(e)));
  await hosted.goto(origin + '/');
  await hosted.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
  await hosted.click('#speciesList-3');
  await eventually(() => hosted.$eval('[aria-label="ＨＰ 計算結果"]', (e) => e.textContent),
                   (await calcTexts(0, 3, '100', '15', '15', '15', '15', '65535', '65535', '65535', '65535', '65535'))[6]);
  assert.deepEqual(foreign, []);
  assert.deepEqual(errors, []);
  await hosted.close();
  await server.close();
});

// --- the page as a phone app: installed, offline, for fingers, clean ----------------------------
const pngSize = (file) => { const b = fs.readFileSync(file); return [b.readUInt32BE(16), b.readUInt32BE(20)]; };
const hpOfSpecies3 = async () => (await calcTexts(0, 3, '100', '15', '15', '15', '15', '65535', '65535', '65535', '65535', '65535'))[6];

test('hosted: installable, kept by its service worker, working with the network gone', async () => {
  const site = await serveSite();
  const context = await browser.createBrowserContext();
  try {
    const hosted = await context.newPage();
    await hosted.goto(site.origin + '/');
    await hosted.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
    // What a phone reads to install the page, and the browser's own verdict.
    const manifest = JSON.parse(fs.readFileSync(path.join(site.site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.name, 'ケルナド パラメータ計算プログラム');
    assert.equal(manifest.short_name, 'KORVALE');
    assert.equal(manifest.lang, 'ja');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    const icons = manifest.icons.map((i) => [i.sizes, i.purpose, pngSize(path.join(site.site, i.src)).join('x')]);
    assert.deepEqual(icons, [['192x192', 'any', '192x192'], ['512x512', 'any', '512x512'], ['512x512', 'maskable', '512x512']]);
    const cdp = await hosted.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getAppManifest')).errors, []);
    await hosted.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    // (A fresh profile of its own is a private window, where nothing installs.)
    const installErrors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
    assert.deepEqual(installErrors.filter((e) => e.errorId !== 'in-incognito'), []);
    // (What a new build brings, and a cache that lost a file: update_test.js.)

    // The server gone and the network off: the page still opens and calculates.
    await site.close();
    await hosted.setOfflineMode(true);
    await hosted.reload();
    await hosted.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
    assert.ok(await hosted.$$eval('#speciesList [role=option]', (os) => os.length) > 100);
    await hosted.click('#speciesList-3');
    await eventually(() => hosted.$eval('[aria-label="ＨＰ 計算結果"]', (e) => e.textContent), await hpOfSpecies3());
  } finally {
    await context.close();
    await site.close();
  }
});

test('loading logs no error and no warning, from disk or served, at phone and desktop width', async () => {
  const site = await serveSite();
  const context = await browser.createBrowserContext();
  try {
    for (const served of [false, true]) {
      for (const [width, mobile] of [[1100, false], [390, true]]) {
        const p = await context.newPage();
        const logged = [];
        p.on('console', (m) => { if (['error', 'warn', 'warning'].includes(m.type())) logged.push(m.type() + ': ' + m.text().slice(0, 200)); });
        p.on('pageerror', (e) => logged.push('pageerror: ' + String(e)));
        await p.setViewport({ width, height: 844, hasTouch: mobile, isMobile: mobile });
        await p.goto(served ? site.origin + '/' : 'file://' + pageFile);
        await p.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
        if (served) await p.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), { timeout: 20000 });
        await chooseSpecies(p, 3);
        await p.evaluate(() => new Promise((r) => setTimeout(r, 300)));
        assert.deepEqual(logged, [], (served ? 'served' : 'from disk') + ' at ' + width);
        await p.close();
      }
    }
  } finally {
    await context.close();
    await site.close();
  }
});

// Every control the page shows now, with its box: buttons, fields, menus'
// heads, tabs, list rows, and a choice's label (the press lands on the label).
// Links inside the help's running text are words of a sentence, not targets.
const controlBoxes = (p) => p.evaluate(() => {
  const shown = (e) => e.getClientRects().length && !e.closest('.visually-hidden, [hidden]') && getComputedStyle(e).visibility !== 'hidden';
  const controls = [...document.querySelectorAll('button, summary, input, [role=tab], [role=option], label')]
    .filter((e) => !(e.matches('input[type=radio], input[type=checkbox], input[type=file]')))
    .filter((e) => e.tagName !== 'LABEL' || e.querySelector('input[type=radio], input[type=checkbox]'))
    .filter((e) => !(e.closest('dialog') && !e.closest('dialog[open]')))
    .filter(shown);
  return controls.map((e) => {
    const r = e.getBoundingClientRect();
    return { name: e.getAttribute('aria-label') || e.id || e.textContent.trim().slice(0, 20), w: Math.round(r.width * 10) / 10, h: Math.round(r.height * 10) / 10 };
  });
});
const CheckFields = ['checkLevelEdit', 'checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit', 'checkSpecialDefenseEdit', 'checkSpeedEdit'];
const fillCheck = (p, level, params) => p.evaluate((ids, texts) => ids.forEach((id, i) => { document.getElementById(id).value = texts[i]; }), CheckFields, [level, ...params]);
// Each page state and box in turn, `visit` called in each.
async function everyState(p, visit) {
  const tabs = ['calc', 'check', 'program', 'planner'];
  await chooseSpecies(p, 3);
  // On a phone the graph is folded under the species: unfolded, it is checked with the rest.
  if (await p.$eval('#graphToggle', (e) => e.checkVisibility())) await p.click('#graphToggle');
  for (const tab of tabs) {
    await p.click(`[role=tab][aria-controls="page-${tab}"]`);
    if (tab === 'check') {
      await fillCheck(p, '30', (await calcTexts(0, 3, '30', '9', '4', '13', '7', '0', '0', '0', '0', '0')).slice(6));
      await p.click('#startCheckButton');
      await p.waitForSelector('#checkResultList-0');
      await p.click('#checkResultList-0');
    }
    if (tab === 'program') { await p.click('#addObservationButton'); await p.click('#startProgramCheckButton'); }
    if (tab === 'planner') await p.click('#addDefeatButton');
    await visit('page ' + tab);
  }
  await p.click('[role=tab][aria-controls="page-check"]');
  for (const [i, menu] of ['ファイル', '値', 'ヘルプ'].entries()) {
    await p.click(`details.menu:nth-of-type(${i + 1}) summary`);
    await visit('menu ' + menu);
    await p.keyboard.press('Escape');
  }
  const box = async (name, open) => { await open(); await visit(name); await p.keyboard.press('Escape'); };
  await box('context menu', () => p.click('#checkResultList-0', { button: 'right' }));
  await box('candidates', () => p.click('#checkCandidatesButton'));
  // A creature whose next look is planned: 候補の内訳 with its level table and
  // a readings table long enough to scroll (012 caught at Lv 12).
  await box('candidates with the plan', async () => {
    await p.evaluate(() => [...document.querySelectorAll('#speciesList [role=option]')].find((o) => o.textContent === '012 データ').click());
    await fillCheck(p, '12', ['37', '16', '17', '25', '23', '24']);
    await p.click('#startCheckButton');
    await p.waitForSelector('#checkResultList-0');
    await p.click('#checkCandidatesButton');
    const scrolls = await p.$eval('#readingsTable', (e) => e.scrollHeight > e.clientHeight);
    if (!scrolls) throw new Error('the readings table of 012 at Lv 12 does not scroll');
  });
  await chooseSpecies(p, 3);
  // On a touch screen: the species sheet, and a list's menu from its button.
  if (await p.$eval('#speciesChooser', (e) => e.checkVisibility())) {
    await box('species sheet', async () => { await p.click('#speciesChooser'); await p.keyboard.type('12'); });
    await p.$eval('#speciesFilter', (e) => { e.value = ''; e.dispatchEvent(new Event('input')); });
  }
  if (await p.$eval('#checkResultMenuButton', (e) => e.checkVisibility()))
    await box('menu button', () => p.click('#checkResultMenuButton'));
  await box('help', () => p.evaluate(() => { document.querySelector('details.menu:nth-of-type(3)').open = true; document.getElementById('helpContentsMenu').click(); }));
  await box('about', () => p.evaluate(() => document.getElementById('aboutMenu').click()));
  await box('roster', () => p.evaluate(() => document.getElementById('rosterMenu').click()));
  await box('rename', async () => {
    await p.evaluate(() => document.getElementById('rosterMenu').click());
    await p.click('#renameCreatureButton');
  });
  await p.keyboard.press('Escape');
  await box('error', async () => { await p.$eval('#checkLevelEdit', (e) => { e.value = '0'; }); await p.click('#startCheckButton'); });
  await p.$eval('#checkLevelEdit', (e) => { e.value = '30'; });
  await box('question', async () => {
    // A list with rows asks before a file replaces them: its own file read back.
    await p.click('[role=tab][aria-controls="page-program"]');
    const file = path.join(downloads, 'PROGRAM.TXT');
    fs.rmSync(file, { force: true });
    await p.click('#saveObservationsButton');
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
    const [chooser] = await Promise.all([p.waitForFileChooser(), p.click('#loadObservationsButton')]);
    await chooser.accept([file]);
    await p.waitForFunction(() => document.getElementById('questionBox').open);
  });
}

test('fingers: every control is at least 44 × 44 on a touch screen and 24 × 24 with a mouse, in every page state and box', async () => {
  for (const [width, touch, least] of [[390, true, 44], [1100, false, 24]]) {
    const p = await openPage(browser, { width, height: 844, hasTouch: touch, isMobile: touch, downloads });
    const small = [];
    await everyState(p, async (state) => {
      const boxes = await controlBoxes(p);
      for (const c of boxes) if (c.w < least || c.h < least) small.push(`${state}: ${c.name} ${c.w}×${c.h}`);
    });
    assert.deepEqual(small, [], `at ${width}`);
    await p.close();
  }
});
test('fingers: a result row\'s details show below the list when tapped; each box fits a phone and opens at its top', async () => {
  const p = await openPage(browser, { width: 390, height: 640, hasTouch: true, isMobile: true });
  await chooseSpecies(p, 3, { tap: true });
  await p.tap('[role=tab][aria-controls="page-check"]');
  await fillCheck(p, '30', (await calcTexts(0, 3, '30', '9', '4', '13', '7', '0', '0', '0', '0', '0')).slice(6));
  await p.tap('#startCheckButton');
  assert.equal(await p.$eval('#checkRowTip', (e) => e.textContent), '');
  await p.tap('#checkResultList-0');
  const [tip, title] = await p.evaluate(() => [document.getElementById('checkRowTip').textContent, document.getElementById('checkResultList-0').title]);
  assert.ok(tip.length > 0);
  assert.equal(tip, title);
  // Every box inside the screen, scrolled to its top, its heading and its closing button in view.
  const inView = (sel) => p.evaluate((sel) => {
    const box = document.querySelector('dialog[open]');
    const r = box.getBoundingClientRect();
    const out = [];
    if (r.top < 0 || r.left < 0 || r.bottom > innerHeight || r.right > innerWidth) out.push('box ' + JSON.stringify(r));
    if (box.scrollTop !== 0) out.push('scrolled ' + box.scrollTop);
    for (const e of box.querySelectorAll(sel)) {
      const q = e.getBoundingClientRect();
      if (q.top < r.top || q.bottom > r.bottom || q.top < 0 || q.bottom > innerHeight) out.push((e.id || e.textContent) + ' out of view');
    }
    return out;
  }, sel);
  const boxes = [
    ['candidates', () => p.tap('#checkCandidatesButton'), 'h2, form button'],
    ['help contents', () => p.evaluate(() => document.getElementById('helpContentsMenu').click()), '#helpTitle, #helpContentsTab, #helpKeywordFilter, form button'],
    ['help keyword', () => p.evaluate(() => document.getElementById('helpSearchMenu').click()), '#helpTitle, #helpKeywordFilter, form button'],
    ['about', () => p.evaluate(() => document.getElementById('aboutMenu').click()), 'h2, form button'],
  ];
  for (const [name, open, visible] of boxes) {
    await open();
    await p.waitForSelector('dialog[open]');
    assert.deepEqual(await inView(visible), [], name);
    await p.keyboard.press('Escape');
  }
  await p.close();
});

test('calculation: each of とくしゅ\'s two results stands under its own caption, at phone and desktop width', async () => {
  for (const width of [390, 1100]) {
    const p = await openPage(browser, { width, height: 844 });
    await chooseSpecies(p, 3);
    const placed = await p.evaluate(() => ['specialAttackParameterLabel', 'specialDefenseParameterLabel'].map((id) => {
      const value = document.getElementById(id), caption = value.previousElementSibling;
      const v = value.getBoundingClientRect(), c = caption.getBoundingClientRect();
      // Directly below, and within the caption's width.
      return [caption.textContent, value.textContent !== '' && v.top >= c.bottom - 1 && v.top - c.bottom < 8 && v.left >= c.left - 1 && v.right <= c.right + 1];
    }));
    assert.deepEqual(placed, [['(とくこう)', true], ['(とくぼう)', true]], 'at ' + width);
    await p.close();
  }
});

test('accessibility: axe-core with every rule (best practices too) finds nothing in any page state or box, at phone and desktop width', async () => {
  const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const faults = [];
  // Light and dark at both widths: the colours' contrast is checked in each.
  for (const [width, touch, scheme] of [[390, true, 'light'], [1280, false, 'light'], [390, true, 'dark'], [1280, false, 'dark']]) {
    const p = await openPage(browser, { width, height: 844, hasTouch: touch, isMobile: touch, downloads,
                                        prepare: (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]) });
    await p.addScriptTag({ content: axe });
    await everyState(p, async (state) => {
      // axe's own choice of rules: every one but the experimental ones.
      const found = await p.evaluate(async () => (await axe.run(document)).violations
        .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ')));
      faults.push(...found.map((f) => `${width} ${scheme}, ${state} — ${f}`));
    });
    await p.close();
  }
  assert.deepEqual(faults, []);
});

// --- behaviour cases shared with the logic tests and the window tests ----------------------
function readCases(name) {
  return fs.readFileSync(path.join(root, 'tests/cases', name), 'utf8').split('\n')
    .map((line) => line.replace(/\r$/, '')).filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t'));
}
const words = (cell) => cell.split(' ').filter(Boolean);
// The visible control of that accessible name; a button is named by its caption.
const namedHandle = (name) => page.evaluateHandle((name) => [...document.querySelectorAll('[aria-label], button')]
  .find((e) => (e.getAttribute('aria-label') || e.textContent.trim()) === name && e.getClientRects().length), name);
async function showPageCaptioned(caption) {
  const tab = await page.evaluateHandle((c) => [...document.querySelectorAll('[role=tab]')].find((t) => t.textContent.trim() === c), caption);
  await tab.click();
}
async function showPageOf(name) {
  const id = await page.evaluate((n) => document.querySelector(`[aria-label="${n}"]`).closest('.page').id, name);
  await page.click(`[role=tab][aria-controls="${id}"]`);
}
async function selectSpeciesNumbered(number) {
  const row = await page.evaluate((prefix) => [...document.querySelectorAll('#speciesList [role=option]')]
    .findIndex((o) => o.textContent.startsWith(prefix)), number.padStart(3, '0') + ' ');
  assert.ok(row >= 0, 'species ' + number);
  await selectSpecies(row);
}
async function warningAfter(action) {
  await action();
  await page.waitForFunction(() => document.getElementById('errorBox').open, { timeout: 1000 }).catch(() => {});
  const shown = await errorShown();
  if (shown !== null) await closeError();
  return shown ?? '';
}

// Runs the steps on a page of its own, opened fresh with the built-in species file.
async function onFreshPage(steps) {
  const main = page;
  page = await openPage(browser, { downloads });
  try {
    await steps();
  } finally {
    await page.close();
    page = main;
  }
}

// The same on a fresh page that has read the cases' species file, tests/fixtures/korvale.dat.
const onFixturePage = (steps) => onFreshPage(async () => {
  await page.click('details.menu:nth-of-type(1) summary');
  await chooseFile('#openSpeciesFileMenu', path.join(root, 'tests/fixtures/korvale.dat'));
  await page.waitForFunction(() => document.querySelectorAll('#speciesList [role=option]').length === 5);
  await steps();
});

test('behaviour cases: the page passes the rows the logic and the window pass', () => onFixturePage(async () => {
    for (const [name, typed, warning] of readCases('fields.tsv')) {
      await showPageOf(name);
      const before = await value(byName(name));
      assert.equal(await warningAfter(async () => { await typeInto(byName(name), typed); await page.keyboard.press('Tab'); }),
                   warning, `${name} ${JSON.stringify(typed)}`);
      if (warning) await warningAfter(async () => { await typeInto(byName(name), before); await page.keyboard.press('Tab'); });
    }

    // The first line names the columns: the fields typed, then the labels shown.
    const [columns, ...calc] = readCases('calc.tsv');
    for (const [species, ...cells] of calc) {
      await selectSpeciesNumbered(species);
      await showTab('calc');
      const want = {};
      for (const [i, name] of columns.slice(1).entries()) {
        if (await page.$eval('#' + name, (e) => e.tagName === 'INPUT')) {
          await typeInto('#' + name, cells[i]);
          await page.keyboard.press('Tab');
        } else {
          want[name] = cells[i];
        }
      }
      await calcShows(want, species);
    }

    await selectSpeciesNumbered('1');
    for (const [caption, name, typed, pressed, warning] of readCases('stops.tsv')) {
      await showPageCaptioned(caption);
      const before = await pageState();
      const file = path.join(downloads, 'KORVOUT.TXT');
      fs.rmSync(file, { force: true });
      const restore = await value(byName(name));
      await typeInto(byName(name), typed);
      assert.equal(await warningAfter(async () => (await namedHandle(pressed)).click()), warning, pressed);
      await new Promise((r) => setTimeout(r, 200));
      assert.equal(fs.existsSync(file), false, pressed + ': nothing written');
      assert.equal(await pageState(), before, pressed + ': nothing acted');
      assert.deepEqual(await focusedField(), [name, true]);
      await warningAfter(async () => { await typeInto(byName(name), restore); await page.keyboard.press('Tab'); });
    }

    await showTab('planner');
    for (const [species, plain, doped] of readCases('planner.tsv')) {
      await selectSpeciesNumbered(species);
      const stats = ['ＨＰ', 'こうげき', 'ぼうぎょ', 'とくしゅ', 'すばやさ'];
      assert.deepEqual(await Promise.all(stats.map((s) => text(byName(s + ' 回数')))), words(plain));
      assert.deepEqual(await Promise.all(stats.map((s) => text(byName(s + ' フルドーピング後の回数')))), words(doped));
    }

    for (const [caption, valueMenu, exportStatTable] of readCases('commands.tsv')) {
      await showPageCaptioned(caption);
      assert.equal(await page.$eval('#valueMenu summary', (s) => s.getAttribute('aria-disabled')), valueMenu === '1' ? 'false' : 'true', caption);
      assert.equal(await page.$eval('#exportMenu', (b) => b.disabled), exportStatTable !== '1', caption);
    }
}));

// --- the page at the window's level --------------------------------------------------------
test('a program check is explained from the observation at the highest level, whatever the row order', () => onFreshPage(async () => {
  await selectSpecies(3);
  await showTab('program');
  await page.click('#clearObservationsButton');
  const names = ['観察レベル', 'ＨＰ 観察パラメータ', 'こうげき 観察パラメータ', 'ぼうぎょ 観察パラメータ', 'とくこう 観察パラメータ',
                 'とくぼう 観察パラメータ', 'すばやさ 観察パラメータ', 'ＨＰ ドーピング回数', 'こうげき ドーピング回数',
                 'ぼうぎょ ドーピング回数', 'とくしゅ ドーピング回数', 'すばやさ ドーピング回数'];
  for (const o of [['45', '117', '69', '60', '41', '44', '66', '2', '0', '1', '0', '3'], ['20', '54', '33', '27', '21', '22', '27', '0', '0', '0', '0', '0']]) {
    for (let i = 0; i < 12; ++i) await typeInto(byName(names[i]), o[i]);
    await page.click('#addObservationButton');
  }
  await page.click('#startProgramCheckButton');
  await page.click('#programCandidatesButton');
  assert.match(await text('#candidatesSourceLabel'), /、Lv 45$/);
  await page.keyboard.press('Escape');
  const tip = await page.$eval('#programResultList-0', (e) => e.title).catch(() => '');
  if (tip) {
    assert.match(tip, / Lv 45 のパラメータ: /);
    assert.match(tip, /\nドーピング回数: ＨＰ 2、こうげき 0、ぼうぎょ 1、とくしゅ 0、すばやさ 3$/);
  }
}));

// A creature levelled by battle: 012 データ, word B5C6, read at Lv 12 and at Lv 13 after one defeat of 012.
test('battle: the base points of a defeat, put into the row through its menu, find the creature', () => onFreshPage(async () => {
  await selectSpeciesNumbered('12');
  await showTab('planner');
  await page.click('#addDefeatButton');
  await showTab('program');
  await page.click('#clearObservationsButton');
  const names = ['観察レベル', 'ＨＰ 観察パラメータ', 'こうげき 観察パラメータ', 'ぼうぎょ 観察パラメータ', 'とくこう 観察パラメータ',
                 'とくぼう 観察パラメータ', 'すばやさ 観察パラメータ', 'ＨＰ ドーピング回数', 'こうげき ドーピング回数',
                 'ぼうぎょ ドーピング回数', 'とくしゅ ドーピング回数', 'すばやさ ドーピング回数'];
  for (const o of [['12', '37', '16', '17', '25', '23', '24'], ['13', '40', '17', '18', '27', '25', '26']]) {
    for (let i = 0; i < 12; ++i) await typeInto(byName(names[i]), o[i] ?? '0');
    await page.click('#addObservationButton');
  }
  await page.click('#startProgramCheckButton');
  assert.equal(await copiedWords('#programCopyButton'), 'D5C7 D5E7 D7C7 D7E7');
  await page.click('#programCandidatesButton');
  assert.match(await text('#defeatsCautionLabel'), /この結果は正しくありません/);
  await page.keyboard.press('Escape');

  await page.click('#observationList-1', { button: 'right' });
  await chooseMenuItem('倒したケルナドの基礎ポイント…');
  await page.waitForFunction(() => document.getElementById('gainedKisoDialog').open);
  assert.equal(await value('#gainedSPEdit'), '0');
  await page.click('#gainedFromDefeatListButton');
  assert.equal(await value('#gainedSPEdit'), '78');
  await page.click('#gainedKisoOk');
  await page.waitForFunction(() => !document.getElementById('gainedKisoDialog').open);
  assert.equal(await text('#observationList-1'), ' 13  40  17  18  27  25  26  0  0  0  0  0    53    35    45    78    69');
  assert.match(await page.$eval('#observationList-1', (e) => e.title),
               /\n倒したケルナドの基礎ポイント: ＨＰ 53、こうげき 35、ぼうぎょ 45、とくしゅ 78、すばやさ 69$/);
  await page.click('#startProgramCheckButton');
  assert.ok((await copiedWords('#programCopyButton')).split(' ').includes('B5C6'));
  await page.click('#programCandidatesButton');
  assert.equal(await page.$eval('#defeatsCautionLabel', (e) => e.hidden), true);
  await page.keyboard.press('Escape');
}));

// (What a read asks, each answer, and the species a read selects: the list loads' behaviour cases.)
test('the observation list file names its species; Escape answers the question with its cancel button', () => onFreshPage(async () => {
  await selectSpecies(11);
  const species11 = await text('#speciesList-11');
  await showTab('program');
  await page.click('#clearObservationsButton');
  await typeInto(byName('観察レベル'), '10');
  await page.click('#addObservationButton');
  const saved = await downloaded('PROGRAM.TXT', () => page.click('#saveObservationsButton'));
  assert.equal(hex(saved), await ask('listbytes', 'observation', 0, 11, ...(await page.$$eval('#observationList [role=option]', (os) => os.map((o) => o.textContent)))));
  assert.ok(saved.toString('latin1').startsWith(species11.slice(0, 4)), 'the species line first');

  // Another creature, of species 4, with a row of its own: Escape leaves its rows and species as they are.
  await selectSpecies(4);
  await newCreature();
  await page.click('#addObservationButton');
  await page.waitForFunction(() => document.querySelectorAll('#observationList [role=option]').length === 1, { timeout: 2000 });
  const rows = await observationRows();
  await chooseFile('#loadObservationsButton', tmpFile('PROGRAM.TXT', saved));
  await page.waitForFunction(() => document.getElementById('questionBox').open);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('questionBox').open);
  await new Promise((r) => setTimeout(r, 100)); // the answer is carried out once the box has closed
  assert.equal(await page.evaluate(() => korvale.selectedRow()), 4);
  assert.deepEqual(await observationRows(), rows);
}));

test('after another species file: defeat totals say which rows it lacks, and the results stay explained', () => onFreshPage(async () => {
    await selectSpecies(200);
    await showTab('check');
    await typeInto(byName('捕まえたレベル'), '5');
    await page.click('#startCheckButton');
    const found = await page.$$eval('#checkResultList [role=option]', (os) => os.length);
    await showTab('planner');
    await page.click('#addDefeatButton');
    // 001 ペツメ: the new file's 001 is another species, which no total may count for it.
    await selectSpecies(0);
    await page.click('#addDefeatButton');
    await page.click('details.menu:nth-of-type(1) summary');
    await chooseFile('#openSpeciesFileMenu', path.join(root, 'tests/fixtures/korvale.dat'));
    await page.waitForFunction(() => document.querySelectorAll('#speciesList [role=option]').length === 5);
    // The rows the new table lacks are shown greyed, their title saying why.
    const hint = (await ask('texts', '')).unknownDefeatRowHint;
    for (const row of ['#defeatList-0', '#defeatList-1'])
      assert.deepEqual(await page.$eval(row, (e) => [e.className, e.title]), ['marked', hint], row);
    const leftOut = '基礎ポイント計算リストの 2 行は、読みこんでいるケルナドデータにないケルナドのため合計に入っていません';
    await page.click('#sumDefeatsButton');
    await page.waitForFunction(() => document.getElementById('errorBox').open);
    assert.equal(await errorShown(), leftOut);
    await closeError();
    assert.equal(await text(byName('ＨＰ 合計')), '0');
    // Taken into an observation's gained base points: the same word, and nothing of another species.
    await selectSpecies(0);
    await showTab('program');
    await page.click('#addObservationButton');
    await page.click('#observationList-0', { button: 'right' });
    await chooseMenuItem('倒したケルナドの基礎ポイント…');
    await page.waitForFunction(() => document.getElementById('gainedKisoDialog').open);
    await page.click('#gainedFromDefeatListButton');
    await page.waitForFunction(() => document.getElementById('errorBox').open);
    assert.equal(await errorShown(), leftOut);
    await closeError();
    assert.equal(await value('#gainedHPEdit'), '0');
    await page.click('#gainedKisoCancel');
    await showTab('check');
    await page.click('#checkCandidatesButton');
    assert.match(await text('#candidatesSourceLabel'), /^パラメータチェックの結果: \d{3} .+、Lv 5$/);
    assert.notEqual(await text('#candidateCountLabel'), 'まだチェックしていません');
    assert.equal(await page.$$eval('#checkResultList [role=option]', (os) => os.length), found);
    await page.keyboard.press('Escape');
}));

test('候補の内訳 plans the next observation as the window does: the worked example', () => onFreshPage(async () => {
  const row = await page.evaluate(() => [...document.querySelectorAll('#speciesList [role=option]')].findIndex((o) => o.textContent === '012 データ'));
  await selectSpecies(row);
  await showTab('check');
  const fields = ['捕まえたレベル', 'ＨＰ パラメータ', 'こうげき パラメータ', 'ぼうぎょ パラメータ', 'とくこう パラメータ', 'とくぼう パラメータ', 'すばやさ パラメータ'];
  const values = ['12', '37', '16', '17', '25', '23', '24'];
  for (let i = 0; i < fields.length; ++i) await typeInto(byName(fields[i]), values[i]);
  await page.click('#startCheckButton');
  await page.waitForFunction(() => document.querySelectorAll('#checkResultList [role=option]').length > 0);
  await page.click('#checkCandidatesButton');
  assert.equal(await text('#observationPlanLabel'), 'Lv 26 で 1 回観察すれば必ず 1 つに決まります。最初に絞りこめるのは Lv 13 の観察です（最大 6 個、平均 3.6 個）');
  const levelRows = await page.$$eval('#levelOutlookTable tbody tr', (rows) => rows.map((r) => [...r.cells].map((c) => c.textContent).join('|')));
  assert.equal(levelRows.length, 11);
  assert.equal(levelRows[0], '13|14 通り|6 個|3.6 個');
  assert.equal(levelRows[10], '26|40 通り|1 個|1.0 個');
  assert.equal(await page.$eval('#levelOutlookTable tbody tr:last-child', (r) => r.title), 'このレベルで 1 回観察すれば、どう見えても必ず 1 つに決まります');
  assert.equal(await text('#readingsLabel'), 'Lv 13 で見えるパラメータ: 14 通り（残る候補は最大 6 個）');
  assert.equal(await page.$$eval('#readingsRows [role=row]', (rows) => rows.length), 14);
  // Another level, chosen with a click.
  await page.click('#levelOutlookTable tbody tr:nth-child(2)');
  assert.equal(await text('#readingsLabel'), 'Lv 14 で見えるパラメータ: 20 通り（残る候補は最大 4 個）');
  // Any level up to 100, typed into the level box: Lv 27 is past the table's rows.
  assert.equal(await value('#readingsLevelSpin'), '14');
  await typeInto('#readingsLevelSpin', '27');
  await page.keyboard.press('Enter');
  await page.$eval('#readingsLevelSpin', (e) => e.dispatchEvent(new Event('change')));
  assert.equal(await text('#readingsLabel'), 'Lv 27 で見えるパラメータ: 20 通り（残る候補は最大 2 個）');
  // The defeats before the next look: counted in only when asked; the warning until then.
  assert.match(await text('#defeatsWarningLabel'), /^観察までに倒すケルナドを入れないと、この見通しは当たりません。/);
  await page.keyboard.press('Escape');
  await showTab('planner');
  await page.click('#addDefeatButton');
  await showTab('check');
  await page.click('#checkCandidatesButton');
  assert.equal(await text('#defeatsGainLabel'), 'リストの 1 匹で ＨＰ +53、こうげき +35、ぼうぎょ +45、とくしゅ +78、すばやさ +69');
  const without = await text('#observationPlanLabel');
  await page.click('#countDefeatsCheck');
  assert.notEqual(await text('#observationPlanLabel'), without);
  assert.match(await text('#defeatsWarningLabel'), /^リストのケルナドをすべて倒してから観察するものとして/);
  assert.equal(await text('#splitAssumptionLabel'), '次の観察もドーピングなし、基礎ポイントは倒すケルナドの分を加えて計算しています');
  await page.keyboard.press('Escape');
}));

// 候補の内訳 in words: the rows the logic and the window pass, read off the page.
const ObservationNames = ['観察レベル', 'ＨＰ 観察パラメータ', 'こうげき 観察パラメータ', 'ぼうぎょ 観察パラメータ', 'とくこう 観察パラメータ',
                          'とくぼう 観察パラメータ', 'すばやさ 観察パラメータ', 'ＨＰ ドーピング回数', 'こうげき ドーピング回数',
                          'ぼうぎょ ドーピング回数', 'とくしゅ ドーピング回数', 'すばやさ ドーピング回数'];
const CheckNames = ['捕まえたレベル', 'ＨＰ パラメータ', 'こうげき パラメータ', 'ぼうぎょ パラメータ', 'とくこう パラメータ', 'とくぼう パラメータ', 'すばやさ パラメータ'];
const GainedIds = ['#gainedHPEdit', '#gainedATEdit', '#gainedDFEdit', '#gainedSPEdit', '#gainedAGEdit'];
test('候補の内訳 in words: the candidates\' text cases', () => onFreshPage(async () => {
  for (const [check, species, rows, defeats, what, expected] of readCases('candidates.tsv')) {
    const where = `${what}: ${rows}`;
    const program = check === 'プログラムチェック';
    // Each case a creature of its own: its species, its defeats, its rows.
    await selectSpeciesNumbered(species);
    await newCreature();
    await showTab('planner');
    for (const number of defeats === '-' ? [] : words(defeats)) {
      await selectSpeciesNumbered(number);
      await page.click('#addDefeatButton');
    }
    await selectSpeciesNumbered(species);
    let slip = '';
    if (program) {
      await showTab('program');
      const all = rows.split(' / ').map(words);
      for (const [r, numbers] of all.entries()) {
        for (let i = 0; i < 12; ++i) await typeInto(byName(ObservationNames[i]), numbers[i]);
        await page.click('#addObservationButton');
        if (numbers.length > 12) {
          await page.click(`#observationList-${r}`, { button: 'right' });
          await chooseMenuItem('倒したケルナドの基礎ポイント…');
          await page.waitForFunction(() => document.getElementById('gainedKisoDialog').open);
          for (let i = 0; i < 5; ++i) await typeInto(GainedIds[i], numbers[12 + i]);
          await page.click('#gainedKisoOk');
          await page.waitForFunction(() => !document.getElementById('gainedKisoDialog').open);
        }
      }
      slip = await warningAfter(() => page.click('#startProgramCheckButton'));
    } else {
      await showTab('check');
      const numbers = words(rows);
      for (let i = 0; i < 7; ++i) await typeInto(byName(CheckNames[i]), numbers[i]);
      await page.click('#startCheckButton');
    }
    await page.click(program ? '#programCandidatesButton' : '#checkCandidatesButton');
    if (defeats !== '-') await page.click('#countDefeatsCheck');
    const [kind, arg] = words(what);
    const shown = (sel) => page.$eval(sel, (e) => (e.hidden ? '' : e.textContent));
    const texts = {
      caution: () => shown('#defeatsCautionLabel'),
      causes: () => shown('#noCandidateCausesLabel'),
      assumption: () => shown('#splitAssumptionLabel'),
      plan: () => shown('#observationPlanLabel'),
      everyLevel: () => shown('#everyLevelPlanLabel'),
      defeatsNote: () => shown('#defeatsWarningLabel'),
      slip: async () => slip,
      split: () => page.$$eval('#splitLevels li', (lis, stat) => lis.map((li) => li.textContent).find((t) => t.startsWith(stat + ':')) ?? '', arg),
      levelTip: () => page.$eval(`#levelOutlookTable tr[data-level="${arg}"]`, (tr) => tr.title),
      tip: () => page.$$eval(program ? '#programResultList [role=option]' : '#checkResultList [role=option]',
                             (rows, word) => rows.find((r) => r.textContent === word)?.title ?? '', arg),
    };
    assert.ok(texts[kind], 'no text ' + what);
    assert.equal(await texts[kind](), expected.replaceAll('\\n', '\n'), where);
    if (defeats !== '-') await page.click('#countDefeatsCheck');
    await page.keyboard.press('Escape');
  }
}));

// Once the work a key or a click left queued is done: a field left is
// checked a task later, and its warning shown then.
const settled = async () => { for (let i = 0; i < 2; ++i) await page.evaluate(() => new Promise((r) => setTimeout(r, 0))); };
// Types into the field and leaves it with Tab: the warning it gives ('' for none), closed again.
async function typeAndLeave(sel, text) {
  await typeInto(sel, text);
  await page.keyboard.press('Tab');
  await settled();
  const shown = await errorShown();
  if (shown !== null) await closeError();
  return shown ?? '';
}
// The caption of a list's command, as the core names it.
async function commandCaption(menu, name) {
  await withTestCore(page);
  return page.evaluate((menu, name) => testCore.menuCommands(testCore.Menu[menu]).find((c) => c.name === name).caption, menu, name);
}
const speciesShown = (number) => page.evaluate((prefix) => [...document.querySelectorAll('#speciesList [role=option]')]
  .map((o) => o.textContent).find((t) => t.startsWith(prefix)) ?? '', number.padStart(3, '0') + ' ');

// Each field typed and left as a player does; the first that fails warns there
// and stops the typing. Then the gained base points, typed into the row's own
// dialog and taken with OK.
test('behaviour cases: observations typed and added, and the base points they gained', () => onFixturePage(async () => {
  await showTab('program');
  const gainedCommand = await commandCaption('ObservationList', 'gainedKiso');
  for (const [level, params, doping, gained, row, tip, warning] of readCases('observations.tsv')) {
    const where = [level, params, doping, gained].join(' | ');
    await page.click('#clearObservationsButton');
    const typed = [level, ...words(params), ...words(doping)];
    let warned = '', left = 0, before;
    for (; left < typed.length && !warned; ++left) {
      before = await value(byName(ObservationNames[left]));
      warned = await typeAndLeave(byName(ObservationNames[left]), typed[left]);
    }
    if (warned) {
      // The focus is back in the field that failed; 追加 > pressed anyway says the same.
      assert.deepEqual(await focusedField(), [ObservationNames[left - 1], true], where);
      assert.equal(await warningAfter(() => page.click('#addObservationButton')), warned, where);
      assert.equal(await typeAndLeave(byName(ObservationNames[left - 1]), before), '', where);
    } else {
      await page.click('#addObservationButton');
      await page.waitForFunction(() => document.getElementById('errorBox').open ||
                                 document.querySelectorAll('#observationList [role=option]').length > 0, { timeout: 2000 });
      warned = (await errorShown()) ?? '';
      if (warned) await closeError();
    }
    if (!warned && gained !== '-') {
      await page.click('#observationList-0', { button: 'right' });
      await chooseMenuItem(gainedCommand);
      await page.waitForFunction(() => document.getElementById('gainedKisoDialog').open);
      for (const [i, v] of words(gained).entries()) await typeInto(GainedIds[i], v);
      await page.click('#gainedKisoOk');
      await page.waitForFunction(() => document.getElementById('errorBox').open || !document.getElementById('gainedKisoDialog').open, { timeout: 2000 });
      warned = (await errorShown()) ?? '';
      if (warned) {
        await closeError();
        // A value out of range keeps the dialog open: the player gives up.
        assert.equal(await page.evaluate(() => document.getElementById('gainedKisoDialog').open), true, where);
        await page.click('#gainedKisoCancel');
      }
    }
    await eventually(() => page.$$eval('#observationList [role=option]', (os) => os.map((o) => [o.textContent, o.title])),
                     row ? [[row, tip.replaceAll('\\n', '\n')]] : [], where);
    assert.equal(warned, warning, where);
  }
}));

// A new creature's list of `rows` ('-': none) with `species` selected, made as
// a player makes them: observations typed and added with 追加 >, defeats added
// with the planner's 追加 with each species selected.
async function makeCaseRows(observations, species, rows) {
  await selectSpeciesNumbered(species);
  await newCreature();
  for (const piece of rows === '-' ? [] : rows.split(' / ')) {
    if (observations) {
      await showTab('program');
      const numbers = words(piece);
      for (let i = 0; i < numbers.length; ++i) await typeInto(byName(ObservationNames[i]), numbers[i]);
      const n = (await observationRows()).length;
      await page.click('#addObservationButton');
      await page.waitForFunction((n) => document.querySelectorAll('#observationList [role=option]').length === n + 1, { timeout: 2000 }, n);
    } else {
      await selectSpeciesNumbered(piece);
      await showTab('planner');
      await page.click('#addDefeatButton');
    }
  }
  if (!observations) await selectSpeciesNumbered(species);
}
// A list's rows as a case writes them: observations by their numbers (the row
// the core makes of them), defeats by species number.
async function caseRows(observations, rows) {
  if (rows === '-') return [];
  await withTestCore(page);
  const out = [];
  for (const piece of rows.split(' / '))
    out.push(observations ? await page.evaluate((t) => testCore.observationRow(t).row, words(piece)) : await speciesShown(piece));
  return out;
}

// The file is the list's own save, downloaded through its context menu; then
// read back through the same menu and the file chooser into a list that holds
// the case's rows, the question answered with the named button.
test('behaviour cases: a list file read into a list that holds rows asks first, as in the logic and the window', () => onFixturePage(async () => {
  for (const [list, species, rows, file, fileSpecies, fileRows, question, buttons, pressed, rowsAfter, speciesAfter] of readCases('list_loads.tsv')) {
    const where = `${list} ${rows} ← ${file} ${fileRows}: ${pressed}`;
    const id = await page.$eval(byName(list), (e) => e.id);
    const observations = id === 'observationList';
    const menu = observations ? 'ObservationList' : 'DefeatList';
    await withTestCore(page);
    const saveName = await page.evaluate((o) => testCore.listDefaultFileName(o ? testCore.ListKind.Observation : testCore.ListKind.Defeat), observations);

    await makeCaseRows(observations, fileSpecies, fileRows);
    await showPageOf(list);
    await page.click('#' + id, { button: 'right' });
    const saved = await downloaded(saveName, async () => chooseMenuItem(await commandCaption(menu, 'save')));
    const chosen = tmpFile(file, saved);

    await makeCaseRows(observations, species, rows);
    await showPageOf(list);
    await page.click('#' + id, { button: 'right' });
    const loadCommand = await commandCaption(menu, 'load');
    const [chooser] = await Promise.all([page.waitForFileChooser(), chooseMenuItem(loadCommand)]);
    await chooser.accept([chosen]);
    if (question === '-') {
      await eventually(() => page.$$eval(`#${id} [role=option]`, (os) => os.map((o) => o.textContent)), await caseRows(observations, rowsAfter), where);
      assert.equal(await page.evaluate(() => document.getElementById('questionBox').open), false, where);
    } else {
      await page.waitForFunction(() => document.getElementById('questionBox').open, { timeout: 2000 });
      assert.equal(await text('#questionText'), question.replaceAll('\\n', '\n'), where);
      const offered = await page.$$eval('#questionButtons button', (bs) => bs.map((b) => b.textContent));
      assert.equal(offered.join(' '), buttons, where);
      const button = await page.evaluateHandle((a) => [...document.querySelectorAll('#questionButtons button')].find((b) => b.textContent === a), pressed);
      await button.click();
      await page.waitForFunction(() => !document.getElementById('questionBox').open);
      // The answer is carried out once the box has closed.
      await settled();
    }
    await eventually(() => page.$$eval(`#${id} [role=option]`, (os) => os.map((o) => o.textContent)), await caseRows(observations, rowsAfter), where);
    assert.equal(await page.evaluate(() => document.querySelector(`#speciesList-${korvale.selectedRow()}`)?.textContent ?? ''),
                 await speciesShown(speciesAfter), where);
  }
}));

test('an observation list of a species named in digits saves and reads back whole', () => onFreshPage(async () => {
  const own = tmpFile('digits.dat', Buffer.from('1 5 50 60 70 80 90 100 450 123\r\n2 3 120 45 65 30 110 85 455 X\r\n', 'latin1'));
  await page.click('details.menu:nth-of-type(1) summary');
  await chooseFile('#openSpeciesFileMenu', own);
  await page.waitForFunction(() => document.querySelectorAll('#speciesList [role=option]').length === 2);
  await selectSpecies(0);
  await showTab('program');
  await typeInto(byName('観察レベル'), '10');
  await page.click('#addObservationButton');
  const saved = await downloaded('PROGRAM.TXT', () => page.click('#saveObservationsButton'));
  assert.ok(saved.toString('latin1').startsWith('001 123\r\n'));
  await page.click('#clearObservationsButton');
  await chooseFile('#loadObservationsButton', tmpFile('PROGRAM.TXT', saved));
  await page.waitForFunction(() => document.querySelectorAll('#observationList [role=option]').length === 1, { timeout: 2000 });
  assert.equal(await errorShown(), null);
}));

// --- the player's creatures, kept in the browser -------------------------------------------
const observationRows = (p = page) => p.$$eval('#observationList [role=option]', (os) => os.map((o) => o.textContent));
const defeatRows = (p = page) => p.$$eval('#defeatList [role=option]', (os) => os.map((o) => o.textContent));
// The roster window's rows, as {cells, open, chosen}.
const rosterRows = (p = page) => p.$$eval('#rosterTable tbody tr[data-id]', (trs) => trs.map((tr) => ({
  cells: [...tr.cells].map((c) => c.textContent), open: tr.getAttribute('aria-current') === 'true', chosen: tr.getAttribute('aria-selected') === 'true',
})));
async function showRosterWindow(p = page) {
  await p.bringToFront();
  await p.keyboard.down('Control'); await p.keyboard.press('k'); await p.keyboard.up('Control');
  await p.waitForFunction(() => document.getElementById('rosterWindow').open);
}
async function ready(p) {
  await p.waitForSelector('body[data-ready="1"]', { timeout: 20000 });
}
// Reloaded once the page's changes are written.
async function reloadPage(p) {
  await p.evaluate(() => korvale.creaturesWritten());
  await p.reload();
  await ready(p);
}
// An observation row added on the program check page with the fields as they stand.
async function addObservation(p = page) {
  await p.bringToFront();
  const before = (await observationRows(p)).length;
  await p.click('[role=tab][aria-controls="page-program"]');
  await p.click('#addObservationButton');
  await p.waitForFunction((n) => document.querySelectorAll('#observationList [role=option]').length === n, { timeout: 2000 }, before + 1);
}
// What a tab was told, its box closed; null when nothing. (A tab in the
// background paints no frame: it is brought to the front first.)
async function toldIn(p, wait = 2000) {
  await p.bringToFront();
  await p.waitForFunction(() => document.getElementById('errorBox').open, { timeout: wait }).catch(() => {});
  return p.evaluate(() => {
    const box = document.getElementById('errorBox');
    const text = box.open ? document.getElementById('errorText').textContent : null;
    box.close();
    return text;
  });
}

test('the store: the kept creatures\' cases, against the page\'s IndexedDB store', () => onFreshPage(async () => {
  const unescape = (t) => t.replace(/\\(.)/g, (m, c) => ({ t: '\t', n: '\n', '\\': '\\' }[c] ?? m));
  let name = '', steps = 0;
  for (const [verb, ...cells] of readCases('store.tsv')) {
    const args = cells.map(unescape);
    if (verb === 'case') { name = cells[0]; steps = 0; }
    const where = `${name}, step ${++steps}: ${verb} ${cells.join(' ')}`;
    const answer = await page.evaluate(async (verb, args, database) => {
      if (verb === 'case') {
        for (const conn of [window.storeCase?.first, window.storeCase?.second]) if (conn) conn.close();
        window.storeCase = { current: 'first' };
      }
      const c = window.storeCase;
      const connection = async (which) => (c[which] ||= await korvale.openCreatureStore(database));
      if (verb === 'case') { await connection('first'); return null; }
      if (verb === 'first' || verb === 'second') { c.current = verb; await connection(verb); return null; }
      const store = await connection(c.current);
      const split = (cell) => { const at = cell.indexOf('='); return { id: cell.slice(0, at), text: cell.slice(at + 1) }; };
      switch (verb) {
        case 'put': return store.put({ id: args[0], text: args[1] });
        case 'putAll': return store.putAll(args.map(split));
        case 'remove': return store.remove(args[0]);
        case 'open': return store.setOpenCreature(args[0] ?? '');
        case 'reopen': store.close(); c[c.current] = null; await connection(c.current); return null;
        case 'expect': return (await store.records()).map((r) => r.id + '=' + r.text);
        case 'expectOpen': return store.openCreature();
        case 'changed': return (await store.changedElsewhere()) ? '1' : '0';
      }
      throw new Error('no step ' + verb);
    }, verb, args, 'korvale-case-' + name);
    if (verb === 'expect') assert.deepEqual(answer, args, where);
    else if (verb === 'expectOpen') assert.equal(answer, args[0] ?? '', where);
    else if (verb === 'changed') assert.equal(answer, args[0], where);
  }
  assert.ok(name);
}));

test('kept creatures: a typed observation is there again after a reload and in a second tab, its species selected', async () => {
  // The browser's own profile: nothing else in these tests uses it.
  const context = browser.defaultBrowserContext();
  const first = await openPage(browser, { context });
  assert.deepEqual([await observationRows(first), await first.evaluate(() => korvale.selectedRow())], [[], -1]);
  await first.click('#speciesList-11');
  await first.click('[role=tab][aria-controls="page-program"]');
  await first.$eval('#observationLevelEdit', (e) => { e.value = '42'; });
  await first.click('#addObservationButton');
  await first.waitForFunction(() => document.querySelectorAll('#observationList [role=option]').length === 1);
  const rows = await observationRows(first);
  await first.click('#speciesList-2');
  await reloadPage(first);
  assert.deepEqual([await observationRows(first), await first.evaluate(() => korvale.selectedRow())], [rows, 11]);
  assert.equal(await first.$eval('#startProgramCheckButton', (b) => b.disabled), false);
  const second = await openPage(browser, { context });
  assert.deepEqual([await observationRows(second), await second.evaluate(() => korvale.selectedRow())], [rows, 11]);
  assert.deepEqual([first.errors, second.errors, first.requests, second.requests], [[], [], [], []]);
  await second.close();
  await first.close();
});

test('kept creatures: two tabs keep both\'s changes; the same creature changed in both keeps the later and the other tab says so', async () => {
  const context = await browser.createBrowserContext();
  try {
    const a = await openPage(browser, { context });
    const b = await openPage(browser, { context });
    // Different creatures: an observation of 003 in one tab, a new 005 with a defeat in the other.
    await a.bringToFront();
    await a.click('#speciesList-3');
    await addObservation(a);
    await b.bringToFront();
    await b.click('#speciesList-5');
    await newCreature(b);
    await b.click('[role=tab][aria-controls="page-planner"]');
    await b.click('#addDefeatButton');
    await b.waitForFunction(() => document.querySelectorAll('#defeatList [role=option]').length === 1);
    assert.equal(await toldIn(a, 300), null, 'another creature changed: nothing to say');
    await b.evaluate(() => korvale.creaturesWritten());
    const c = await openPage(browser, { context });
    await showRosterWindow(c);
    const rows = await rosterRows(c);
    assert.equal(rows.length, 2);
    assert.deepEqual(rows.map((r) => r.open), [true, false], 'the one opened last, changed last, first');

    // The same creature: b opens a's, a adds a row; b shows it and says so.
    await showRosterWindow(b);
    const named = await b.$$eval('#rosterTable tbody tr', (trs) => trs.map((tr) => tr.cells[0].textContent));
    await b.click('#rosterTable tbody tr:nth-child(2)');
    await b.keyboard.press('Enter');
    await b.keyboard.press('Escape');
    assert.deepEqual(await observationRows(b), await observationRows(a));
    await a.bringToFront();
    await a.$eval('#observationLevelEdit', (e) => { e.value = '55'; });
    await addObservation(a);
    assert.equal(await toldIn(b), (await ask('texts', named[1])).changedElsewhere);
    assert.deepEqual(await observationRows(b), await observationRows(a));
    // b's change is later: a takes it, and says so.
    await b.bringToFront();
    await b.click('[role=tab][aria-controls="page-program"]');
    await b.click('#observationList-0');
    await b.click('#deleteObservationButton');
    assert.equal(await toldIn(a), (await ask('texts', named[1])).changedElsewhere);
    assert.equal((await observationRows(a)).length, 1);
    await c.bringToFront();
    await reloadPage(c);
    await showRosterWindow(c);
    assert.equal((await rosterRows(c)).length, 2);
    assert.deepEqual([a.errors, b.errors, c.errors], [[], [], []]);
  } finally {
    await context.close();
  }
});

// IndexedDB's puts fail while the page's `failPuts` is set, as a full quota makes them.
const quotaStub = (p) => p.evaluateOnNewDocument(() => {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.failPuts) throw new DOMException('full', 'QuotaExceededError');
    return put.apply(this, args);
  };
});
test('kept creatures: a change the store refuses is taken back with the message', async () => {
  const texts = await ask('texts', '');
  const context = await browser.createBrowserContext();
  try {
    const p = await openPage(browser, { context, prepare: quotaStub });
    await p.click('#speciesList-3');
    await addObservation(p);
    const kept = await observationRows(p);
    await p.evaluate(() => { window.failPuts = true; });
    await p.click('#addObservationButton');
    assert.equal(await toldIn(p), texts.writeFailedQuota);
    await p.waitForFunction(() => document.querySelectorAll('#observationList [role=option]').length === 1, { timeout: 2000 });
    assert.deepEqual(await observationRows(p), kept);
    // A new creature refused: none is made.
    await showRosterWindow(p);
    await p.click('#newCreatureButton');
    assert.equal(await toldIn(p), texts.writeFailedQuota);
    await p.waitForFunction(() => document.querySelectorAll('#rosterTable tbody tr').length === 1, { timeout: 2000 });
    await p.keyboard.press('Escape');
    await p.evaluate(() => { window.failPuts = false; });
    await reloadPage(p);
    assert.deepEqual(await observationRows(p), kept);
    // The database deleted under the page: the next change is refused, said, and the page keeps on.
    await p.evaluate(() => new Promise((resolve) => { const r = indexedDB.deleteDatabase('korvale'); r.onsuccess = r.onerror = r.onblocked = resolve; }));
    await p.click('[role=tab][aria-controls="page-program"]');
    await p.click('#addObservationButton');
    assert.equal(await toldIn(p), texts.writeFailedClosed);
    // What the store keeps now is nothing: the roster is that, and goes on from there.
    await p.waitForFunction(() => document.querySelectorAll('#observationList [role=option]').length === 0, { timeout: 2000 });
    await addObservation(p);
    await reloadPage(p);
    assert.equal((await observationRows(p)).length, 1);
    assert.deepEqual(p.errors, []);
  } finally {
    await context.close();
  }
});

test('the roster window: new, rename, memo, open, delete and 元に戻す, by its buttons and keys', () => onFreshPage(async () => {
  const texts = await ask('texts', '');
  // From the file menu; empty, it says so.
  await page.click('details.menu:nth-of-type(1) summary');
  assert.equal(await text('#rosterMenu'), texts.rosterMenu);
  await page.click('#rosterMenu');
  await page.waitForFunction(() => document.getElementById('rosterWindow').open);
  assert.deepEqual([await rosterRows(), await page.$eval('#rosterEmpty', (e) => e.hidden)], [[], false]);
  await page.keyboard.press('Escape');
  await selectSpeciesNumbered('12');
  await showRosterWindow();
  await page.click('#newCreatureButton');
  let rows = await rosterRows();
  assert.equal(rows.length, 1);
  assert.deepEqual([rows[0].cells[1], rows[0].open, rows[0].chosen], ['012 データ', true, true]);
  // F2 renames the chosen one in a box of the page's own; Enter takes the name.
  await page.focus('#rosterTable');
  await page.keyboard.press('F2');
  await page.waitForFunction(() => document.getElementById('creatureTextDialog').open);
  assert.equal(await value('#creatureTextInput'), rows[0].cells[0]);
  await page.keyboard.type('タマ');
  await page.keyboard.press('Enter');
  // Taken once the box has closed.
  await page.waitForFunction(() => document.querySelector('#rosterTable tbody td').textContent === 'タマ', { timeout: 2000 });
  // メモ…: several lines, Ctrl+Enter takes them; the chosen creature's memo shows below the table.
  await page.click('#memoCreatureButton');
  await page.waitForFunction(() => document.getElementById('creatureTextDialog').open);
  await page.keyboard.type('森で捕まえた');
  await page.keyboard.press('Enter');
  await page.keyboard.type('二匹目');
  await page.keyboard.down('Control'); await page.keyboard.press('Enter'); await page.keyboard.up('Control');
  await page.waitForFunction(() => document.getElementById('rosterMemo').textContent === '森で捕まえた\n二匹目', { timeout: 2000 });
  // Ctrl+N: a second creature, opened; the chosen one stays chosen.
  await page.keyboard.down('Control'); await page.keyboard.press('n'); await page.keyboard.up('Control');
  rows = await rosterRows();
  assert.deepEqual(rows.map((r) => [r.cells[0] === 'タマ', r.open, r.chosen]), [[false, true, false], [true, false, true]]);
  await page.keyboard.press('Escape');
  await addObservation();
  // From the observation list's menu: タマ chosen with the arrow keys and opened with Enter.
  await page.click('#observationList-0', { button: 'right' });
  await chooseMenuItem(texts.rosterMenu);
  await page.waitForFunction(() => document.getElementById('rosterWindow').open);
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  assert.deepEqual((await rosterRows()).map((r) => r.open), [false, true]);
  assert.deepEqual(await observationRows(), []);
  // Delete takes it away, 元に戻す (Ctrl+Z) brings it back, open again.
  assert.equal(await page.$eval('#undoDeleteButton', (b) => b.disabled), true);
  await page.keyboard.press('Delete');
  assert.deepEqual((await rosterRows()).map((r) => r.cells[0] === 'タマ'), [false]);
  assert.equal(await page.$eval('#undoDeleteButton', (b) => b.disabled), false);
  await page.keyboard.down('Control'); await page.keyboard.press('z'); await page.keyboard.up('Control');
  rows = await rosterRows();
  assert.deepEqual(rows.map((r) => [r.cells[0] === 'タマ', r.open]), [[false, false], [true, true]]);
  // 複製: a third, not opened.
  await page.click('#duplicateCreatureButton');
  assert.equal((await rosterRows()).length, 3);
  await page.keyboard.press('Escape');
  const shown = await rosterRows();
  assert.equal(shown.length, 3);
  // Kept: a reload shows the same roster, タマ open with its species selected.
  await reloadPage(page);
  await showRosterWindow();
  assert.deepEqual((await rosterRows()).map((r) => [r.cells, r.open]), shown.map((r) => [r.cells, r.open]));
  assert.equal(await page.evaluate(() => korvale.selectedRow()), await page.evaluate(() =>
    [...document.querySelectorAll('#speciesList [role=option]')].findIndex((o) => o.textContent === '012 データ')));
  await page.keyboard.press('Escape');
  assert.deepEqual(page.errors, []);
}));

test('the roster window saves every creature as the core writes them, and reads the desktop\'s file with a bad record, naming it', () => onFreshPage(async () => {
  const fixture = path.join(root, 'tests/fixtures/creatures_with_bad_record.txt');
  await showRosterWindow();
  const readFile = async () => {
    await chooseFile('#loadCreaturesButton', fixture);
    await page.waitForFunction(() => document.getElementById('questionBox').open);
    const report = await text('#questionText');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('questionBox').open);
    return report;
  };
  assert.equal(await readFile(), await ask('import', fixture));
  assert.deepEqual((await rosterRows()).map((r) => r.cells[0]).sort(), ['タマ', 'ポチ']);
  // Read again: merged, never doubled.
  assert.notEqual(await readFile(), await ask('import', fixture));
  assert.equal((await rosterRows()).length, 2);
  // The download is the core's transfer file of exactly the creatures the store keeps.
  const saved = await downloaded('KORVALE-CREATURES.TXT', () => page.click('#saveCreaturesButton'));
  const file = tmpFile('saved-creatures.txt', saved);
  const written = await ask('transfer', file);
  assert.equal(hex(saved), written.rewritten);
  const stored = await page.evaluate(async () => {
    const store = await korvale.openCreatureStore();
    const records = await store.records();
    store.close();
    return records.map((r) => r.text);
  });
  assert.deepEqual([...written.records].sort(), [...stored].sort());
  assert.deepEqual([...stored].sort(), [...(await ask('transfer', fixture)).records].sort());
  await page.keyboard.press('Escape');
}));

test('a creature as text and as a link: pasted in another browser, and a link that opens it, once', async () => {
  const fixture = path.join(root, 'tests/fixtures/creatures_with_bad_record.txt');
  const from = await openPage(browser);
  await showRosterWindow(from);
  await Promise.all([from.waitForFileChooser().then((c) => c.accept([fixture])), from.click('#loadCreaturesButton')]);
  await from.waitForFunction(() => document.getElementById('questionBox').open);
  await from.keyboard.press('Enter');
  const tama = await from.evaluateHandle(() => [...document.querySelectorAll('#rosterTable tbody tr')].find((tr) => tr.cells[0].textContent === 'タマ'));
  await tama.click();
  await from.click('#copyCreatureButton');
  const shared = await from.evaluate(() => korvale.lastCopied());
  await from.click('#copyCreatureLinkButton');
  const link = await from.evaluate(() => korvale.lastCopied());
  assert.ok(link.startsWith('file://' + pageFile + '#creature='), link.slice(0, 80));
  await from.close();

  // テキストを貼りつけ: the text into the box (the clipboard is not for the page to read here).
  const to = await openPage(browser);
  await showRosterWindow(to);
  await to.click('#pasteCreaturesButton');
  await to.waitForFunction(() => document.getElementById('creatureTextDialog').open);
  await to.$eval('#creatureTextArea', (e, t) => { e.value = t; e.dispatchEvent(new Event('input')); }, shared);
  await to.click('#creatureTextOk');
  await to.waitForFunction(() => document.getElementById('questionBox').open);
  await to.keyboard.press('Enter');
  assert.deepEqual((await rosterRows(to)).map((r) => r.cells[0]), ['タマ']);
  await to.close();

  // The link: the creature taken in and opened, its species selected, the address without it.
  const context = await browser.createBrowserContext();
  try {
    const opened = await openPage(browser, { context, file: link.slice('file://'.length) });
    const row = await opened.evaluate(() => [...document.querySelectorAll('#speciesList [role=option]')].findIndex((o) => o.textContent === '012 データ'));
    assert.deepEqual([await opened.evaluate(() => [korvale.selectedRow(), location.hash])], [[row, '']]);
    assert.deepEqual(await observationRows(opened), [' 12  37  16  17  25  23  24  0  0  0  0  0']);
    // Opened again, in the same browser: merged, still one.
    await opened.evaluate(() => korvale.creaturesWritten());
    const again = await openPage(browser, { context, file: link.slice('file://'.length) });
    await showRosterWindow(again);
    assert.deepEqual((await rosterRows(again)).map((r) => [r.cells[0], r.open]), [['タマ', true]]);
    assert.deepEqual([opened.errors, again.errors, opened.requests, again.requests], [[], [], [], []]);
  } finally {
    await context.close();
  }
});

test('a parameter check kept as a creature; its rows are checked under its own species, said first', () => onFreshPage(async () => {
  await selectSpeciesNumbered('12');
  await showTab('check');
  const values = ['12', '37', '16', '17', '25', '23', '24'];
  for (let i = 0; i < values.length; ++i) await typeInto(byName(CheckNames[i]), values[i]);
  await page.click('#startCheckButton');
  await page.waitForFunction(() => document.querySelectorAll('#checkResultList [role=option]').length > 0);
  await page.click('#checkResultList-0', { button: 'right' });
  await chooseMenuItem((await ask('texts', '')).keepCheck);
  await page.waitForFunction(() => document.getElementById('rosterWindow').open);
  const rows = await rosterRows();
  assert.deepEqual([rows.length, rows[0].cells[1], rows[0].open], [1, '012 データ', true]);
  await page.keyboard.press('Escape');
  await withTestCore(page);
  const row = await page.evaluate((t) => testCore.observationRow(t).row, [...values, '0', '0', '0', '0', '0']);
  assert.deepEqual(await observationRows(), [row]);
  // Another species selected: the check says so, then runs as 012's.
  const species12 = await page.evaluate(() => korvale.selectedRow());
  await selectSpecies(0);
  await showTab('program');
  await page.click('#startProgramCheckButton');
  assert.match(await toldIn(page) ?? '', /012 データ/);
  assert.equal(await copiedWords('#programCopyButton'), await ask('program', 0, species12, row));
}));

// A large roster lays out the rows in view only, and still reaches every creature by key.
test('a roster of 150 creatures: the rows in view laid out, End and Home reach the last and the first', () => onFreshPage(async () => {
  const fixture = fs.readFileSync(path.join(root, 'tests/fixtures/creatures_with_bad_record.txt'), 'utf8');
  const record = fixture.split('\n\n').find((r) => r.startsWith('KORVALE-CREATURE\t1\n') && r.includes('\nname\tタマ\n'));
  const id = /\nid\t([^\n]*)/.exec(record)[1];
  let text = 'KORVALE-CREATURES\t1\n';
  for (let i = 0; i < 150; ++i) text += '\n' + record.replace('id\t' + id, 'id\tmany-' + i).replace('\nname\tタマ\n', `\nname\tタマ ${i}\n`) + '\n';
  await showRosterWindow();
  await page.click('#pasteCreaturesButton');
  await page.waitForFunction(() => document.getElementById('creatureTextDialog').open);
  await page.$eval('#creatureTextArea', (e, t) => { e.value = t; }, text);
  await page.click('#creatureTextOk');
  await page.waitForFunction(() => document.getElementById('questionBox').open);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => Number(document.getElementById('rosterTable').getAttribute('aria-rowcount')) === 151);
  assert.ok((await rosterRows()).length < 150, 'only the rows in view and some around are laid out');
  await page.focus('#rosterTable');
  await page.keyboard.press('End');
  const last = await page.$eval('#rosterTable', (t) => document.getElementById(t.getAttribute('aria-activedescendant')).getAttribute('aria-rowindex'));
  assert.equal(last, '151');
  await page.keyboard.press('Home');
  const first = await page.$eval('#rosterTable', (t) => document.getElementById(t.getAttribute('aria-activedescendant')).getAttribute('aria-rowindex'));
  assert.equal(first, '2');
  await page.keyboard.press('Escape');
}));

test('the roster\'s bindings: an index outside a list throws, an unknown creature does nothing', () => onFreshPage(async () => {
  await loadTestCore(page);
  const answers = await page.evaluate(() => {
    const core = testCore, kind = core.ListKind;
    const thrown = (f) => { try { f(); return 'none'; } catch (e) { return e.name; } };
    core.selectSpecies(3);
    core.addObservation(core.observationRow(['30', '60', '40', '40', '40', '40', '40', '0', '0', '0', '0', '0']).row);
    return [
      thrown(() => core.listRow(kind.Observation, 1)), thrown(() => core.listRow(kind.Defeat, 0)),
      thrown(() => core.selectListRow(kind.Observation, 7)), thrown(() => core.selectListRow(kind.Observation, -2)),
      thrown(() => core.observationFields(-1)), thrown(() => core.gainedValues(1)),
      thrown(() => core.setObservationRow(4, 'x')), thrown(() => core.programCheck(100000)), thrown(() => core.programConditions(-1)),
      thrown(() => core.selectListRow(kind.Observation, -1)), thrown(() => core.listRow(kind.Observation, 0)),
      thrown(() => { core.openCreature('no such id'); core.removeCreature(''); core.renameCreature('x', 'y'); core.duplicateCreature('z'); }),
      core.creatureShareText('no such id'), core.creatureLinkFragment(''), core.rosterRows().length,
      core.openCreatureLink('creature=%%%').link, core.openCreatureLink('help=3').link,
    ];
  });
  assert.deepEqual(answers, ['RangeError', 'RangeError', 'RangeError', 'RangeError', 'RangeError', 'RangeError', 'RangeError',
                             'RangeError', 'RangeError', 'none', 'none', 'none', '', '', 1, true, false]);
  assert.deepEqual(page.errors, []);
}));
