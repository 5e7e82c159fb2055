// Screenshots of the page for the README: desktop width and phone width.
'use strict';
const path = require('path');
const { launch, openPage, loadTestCore, root } = require('./browser.js');

(async () => {
  const browser = await launch();
  const desk = await openPage(browser, { width: 1000, height: 640 });
  await desk.click('#speciesList-3');
  await desk.click('[role=tab][aria-controls="page-check"]');
  await loadTestCore(desk);
  const params = await desk.evaluate(() => {
    testCore.selectSpecies(3);
    const calc = new testCore.CalcPage();
    ['30', '9', '4', '13', '7', '0', '0', '0', '0', '0'].forEach((t, i) => calc.setText(i, t));
    const r = calc.results();
    return [r.hpSum, r.atSum, r.dfSum, r.saSum, r.sdSum, r.agSum];
  });
  await desk.evaluate((params) => {
    document.getElementById('checkLevelEdit').value = '30';
    ['checkHpEdit', 'checkAttackEdit', 'checkDefenseEdit', 'checkSpecialAttackEdit', 'checkSpecialDefenseEdit', 'checkSpeedEdit']
      .forEach((id, i) => { document.getElementById(id).value = params[i]; });
  }, params);
  await desk.click('#startCheckButton');
  await desk.screenshot({ path: path.join(root, 'docs/web-desktop.png') });
  await desk.click('[role=tab][aria-controls="page-calc"]');
  await desk.screenshot({ path: path.join(root, 'docs/web-calc.png') });

  const phone = await openPage(browser, { width: 390, height: 844 });
  await phone.click('#speciesList-3');
  await phone.screenshot({ path: path.join(root, 'docs/web-phone.png'), fullPage: true });
  await browser.close();
})().catch((e) => { console.error(e); process.exit(1); });
