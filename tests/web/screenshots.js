// Screenshots of the page for the README: each page at desktop width, and on
// a phone's touch screen in light and dark colours and at a text size of
// 200 %, with a species chosen and a check run; 候補の内訳 of the help's
// worked example.
'use strict';
const path = require('path');
const { launch, openPage, loadTestCore, root } = require('./browser.js');

const docs = (name) => path.join(root, 'docs', name);
// Pressed through the page's own handlers: a finger's tap and a click do the same here.
const press = (p, sel) => p.$eval(sel, (e) => e.click());
const CheckFields = ['checkLevelEdit', 'checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit',
                     'checkSpecialDefenseEdit', 'checkSpeedEdit'];

// The text size stands for the browser's setting (its default font, 16 px usually).
const withFontSize = (standard) => async (p) => {
  const cdp = await p.createCDPSession();
  await cdp.send('Page.setFontSizes', { fontSizes: { standard, fixed: Math.round(standard * 13 / 16) } });
};
const withScheme = (scheme) => (p) => p.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);

async function shoot(browser, { width, height, touch, suffix, scheme = 'light', fontSize = 16 }) {
  const p = await openPage(browser, {
    width, height, hasTouch: touch, isMobile: touch,
    prepare: async (p) => { await withScheme(scheme)(p); await withFontSize(fontSize)(p); },
  });
  const phone = await p.$eval('#speciesChooser', (e) => e.checkVisibility());
  await press(p, '#speciesList-3');
  await loadTestCore(p);
  const params = await p.evaluate(() => {
    testCore.selectSpecies(3);
    const calc = new testCore.CalcPage();
    ['30', '9', '4', '13', '7', '0', '0', '0', '0', '0'].forEach((t, i) => calc.setText(i, t));
    const r = calc.results();
    return [r.hpParameter, r.atParameter, r.dfParameter, r.saParameter, r.sdParameter, r.agParameter];
  });
  await p.evaluate((ids, values) => ids.forEach((id, i) => { document.getElementById(id).value = values[i]; }), CheckFields, ['30', ...params]);
  for (const name of ['calc', 'check', 'program', 'planner']) {
    await press(p, `[role=tab][aria-controls="page-${name}"]`);
    if (name === 'check') { await press(p, '#startCheckButton'); await press(p, '#checkResultList-0'); }
    if (name === 'program') {
      await press(p, '#addObservationButton');
      // On a phone the row carries gained base points, shown as labelled cells.
      if (phone) {
        await press(p, '#observationList-0');
        await press(p, '#observationListMenuButton');
        await p.evaluate(() => [...document.querySelectorAll('#contextMenu button')].find((b) => b.textContent.startsWith('倒した')).click());
        await p.evaluate(() => ['gainedHPEdit', 'gainedATEdit', 'gainedDFEdit', 'gainedSPEdit', 'gainedAGEdit']
          .forEach((id, i) => { document.getElementById(id).value = ['1200', '650', '0', '0', '65535'][i]; }));
        await press(p, '#gainedKisoOk');
      }
    }
    if (name === 'planner') await press(p, '#addDefeatButton');
    // On a phone the list and what stands below it, where the page goes on below the screen.
    if (phone && name === 'check') await p.$eval('#checkResultList', (e) => e.scrollIntoView({ block: 'center' }));
    if (phone && name === 'program') await p.$eval('#observationList', (e) => e.scrollIntoView({ block: 'center' }));
    await p.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50))));
    await p.screenshot({ path: docs(`web-${name}-${suffix}.png`) });
    await p.evaluate(() => window.scrollTo(0, 0));
  }
  if (phone && fontSize === 16 && scheme === 'light') {
    // The species sheet, narrowed by what was typed.
    await press(p, '#speciesChooser');
    await p.keyboard.type('12');
    await p.screenshot({ path: docs('web-species-sheet-phone.png') });
  }
  await p.close();
}

// 候補の内訳 of the help topic's worked example (012 データ caught at Lv 12),
// and the same with the defeats of the planner's list counted in.
async function shootCandidates(browser) {
  const p = await openPage(browser, { width: 1000, height: 900 });
  await p.evaluate(() => [...document.querySelectorAll('#speciesList [role=option]')].find((o) => o.textContent === '012 データ').click());
  await p.click('[role=tab][aria-controls="page-planner"]');
  await p.click('#addDefeatButton');
  await p.click('[role=tab][aria-controls="page-check"]');
  await p.evaluate((ids) => ids.forEach((id, i) => { document.getElementById(id).value = ['12', '37', '16', '17', '25', '23', '24'][i]; }), CheckFields);
  await p.click('#startCheckButton');
  await p.click('#checkCandidatesButton');
  await p.screenshot({ path: docs('web-candidates.png') });
  await p.click('#countDefeatsCheck');
  await p.$eval('#countDefeatsCheck', (e) => e.closest('fieldset').scrollIntoView());
  await p.screenshot({ path: docs('web-candidates-defeats.png') });
  await p.close();
}

(async () => {
  const browser = await launch();
  await shootCandidates(browser);
  await shoot(browser, { width: 1280, height: 800, touch: false, suffix: 'desktop' });
  await shoot(browser, { width: 390, height: 844, touch: true, suffix: 'phone' });
  await shoot(browser, { width: 390, height: 844, touch: true, suffix: 'phone-dark', scheme: 'dark' });
  await shoot(browser, { width: 390, height: 844, touch: true, suffix: 'phone-text200', fontSize: 32 });
  await browser.close();
})().catch((e) => { console.error(e); process.exit(1); });
