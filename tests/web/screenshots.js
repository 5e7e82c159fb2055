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
    return [r.hpSum, r.atSum, r.dfSum, r.saSum, r.sdSum, r.agSum];
  });
  await p.evaluate((params) => {
    document.getElementById('checkLevelEdit').value = '30';
    ['checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit', 'checkSpecialDefenseEdit', 'checkSpeedEdit']
      .forEach((id, i) => { document.getElementById(id).value = params[i]; });
  }, params);
  for (const name of ['calc', 'check', 'program', 'kiso']) {
    await p.click(`[role=tab][aria-controls="page-${name}"]`);
    if (name === 'check') { await p.click('#startCheckButton'); await p.click('#checkResultList-0'); }
    if (name === 'program') await p.click('#addObservationButton');
    if (name === 'kiso') await p.click('#addDefeatButton');
    // On a phone the page in use is below the species list: the shot starts at its tabs.
    if (touch) await p.$eval('.tabs', (e) => e.scrollIntoView());
    await p.screenshot({ path: path.join(root, `docs/web-${name}-${suffix}.png`) });
  }
  await p.close();
}

(async () => {
  const browser = await launch();
  await shoot(browser, 1000, 640, false, 'desktop');
  await shoot(browser, 390, 844, true, 'phone');
  await browser.close();
})().catch((e) => { console.error(e); process.exit(1); });
