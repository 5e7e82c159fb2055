// Lighthouse (pinned in package.json) over the hosted folder, served compressed
// on 127.0.0.1 as a host would, at phone and desktop settings, in Debian's
// chromium: the four category scores and the speed figures behind them.
'use strict';
const { launch, serveSite } = require('./browser.js');

async function audit() {
  const { default: lighthouse } = await import('lighthouse');
  const { default: desktop } = await import('lighthouse/core/config/desktop-config.js');
  const site = await serveSite({ gzip: true });
  const browser = await launch();
  const port = Number(new URL(browser.wsEndpoint()).port);
  const rows = [];
  try {
    for (const [form, config] of [['mobile', undefined], ['desktop', desktop]]) {
      const result = await lighthouse(site.origin + '/', {
        port, output: 'json', logLevel: 'error',
        onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
      }, config);
      const lhr = result.lhr;
      const score = (c) => Math.round(lhr.categories[c].score * 100);
      const ms = (a) => Math.round(lhr.audits[a].numericValue);
      const failed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary').map((a) => a.id + (a.explanation ? ' (' + a.explanation + ')' : ''));
      rows.push({ form, performance: score('performance'), accessibility: score('accessibility'), bestPractices: score('best-practices'),
                  seo: score('seo'), fcp: ms('first-contentful-paint'), lcp: ms('largest-contentful-paint'), tbt: ms('total-blocking-time'),
                  cls: lhr.audits['cumulative-layout-shift'].numericValue.toFixed(3), si: ms('speed-index'), failed,
                  version: lhr.lighthouseVersion });
    }
  } finally {
    await browser.close();
    await site.close();
  }
  return rows;
}

function print(rows) {
  console.log(`Lighthouse ${rows[0].version} over build-web/site/ (served compressed on 127.0.0.1)`);
  console.log('');
  console.log('| settings | performance (goal ≥ 95) | accessibility (100) | best practices (100) | SEO (100) | FCP | LCP | TBT | CLS | Speed Index |');
  console.log('|---|---|---|---|---|---|---|---|---|---|');
  for (const r of rows)
    console.log(`| ${r.form} | ${r.performance} | ${r.accessibility} | ${r.bestPractices} | ${r.seo} | ${r.fcp} ms | ${r.lcp} ms | ${r.tbt} ms | ${r.cls} | ${r.si} ms |`);
  for (const r of rows) if (r.failed.length) console.log(`${r.form}: audits not passed: ${r.failed.join(', ')}`);
}

module.exports = { audit, print };
if (require.main === module) audit().then(print).catch((e) => { console.error(e); process.exit(1); });
