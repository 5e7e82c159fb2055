// Screenshots of the page for the README: each page at desktop width and at
// phone width (a touch screen), with a species chosen and a check run.
'use strict';
const path = require('path');
const { launch, openPage, loadTestCore, root } = require('./browser.js');

async function shoot(browser, width, height, touch, suffix) {
  const p = await openPage(browser, { width, height, hasTouch: touch, isMobile: touch });
  await p.click('#speciesList-3');
  await loadTestCore(p);
  const params = await p.evaluate(() => {
    testCore.selectSpecies(3);
    const calc = new testCore.CalcPage();
    ['30', '9', '4', '13', '7', '0', '0', '0', '0', '0'].forEach((t, i) => calc.setText(i, t));
    const r = calc.results();
    return [r.hpParameter, r.atParameter, r.dfParameter, r.saParameter, r.sdParameter, r.agParameter];
  });
  await p.evaluate((params) => {
    document.getElementById('checkLevelEdit').value = '30';
    ['checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit', 'checkSpecialDefenseEdit', 'checkSpeedEdit']
      .forEach((id, i) => { document.getElementById(id).value = params[i]; });
  }, params);
  for (const name of ['calc', 'check', 'program', 'planner']) {
    await p.click(`[role=tab][aria-controls="page-${name}"]`);
    if (name === 'check') { await p.click('#startCheckButton'); await p.click('#checkResultList-0'); }
    if (name === 'program') await p.click('#addObservationButton');
    if (name === 'planner') await p.click('#addDefeatButton');
    // On a phone the page in use is below the species list: the shot starts at its tabs.
    if (touch) await p.$eval('.tabs', (e) => e.scrollIntoView());
    await p.screenshot({ path: path.join(root, `docs/web-${name}-${suffix}.png`) });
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
  await p.evaluate(() => {
    ['checkLevelEdit', 'checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit', 'checkSpecialDefenseEdit', 'checkSpeedEdit']
      .forEach((id, i) => { document.getElementById(id).value = ['12', '37', '16', '17', '25', '23', '24'][i]; });
  });
  await p.click('#startCheckButton');
  await p.click('#checkCandidatesButton');
  await p.screenshot({ path: path.join(root, 'docs/web-candidates.png') });
  await p.click('#countDefeatsCheck');
  await p.$eval('#countDefeatsCheck', (e) => e.closest('fieldset').scrollIntoView());
  await p.screenshot({ path: path.join(root, 'docs/web-candidates-defeats.png') });
  await p.close();
}

(async () => {
  const browser = await launch();
  await shootCandidates(browser);
  await shoot(browser, 1000, 640, false, 'desktop');
  await shoot(browser, 390, 844, true, 'phone');
  await browser.close();
})().catch((e) => { console.error(e); process.exit(1); });
