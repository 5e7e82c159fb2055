// Lighthouse (pinned in package.json) over the hosted folder, served compressed
// on 127.0.0.1 as a host would, at phone and desktop settings, in Debian's
// chromium: the four category scores and the speed figures behind them, each
// round on its own and the median of the rounds. A phone's score moves with
// the machine's load, so one round says little.
'use strict';
const { launch, serveSite } = require('./browser.js');

async function auditOnce(lighthouse, desktop, origin, port) {
  const rows = [];
  for (const [form, config] of [['mobile', undefined], ['desktop', desktop]]) {
    const result = await lighthouse(origin + '/', {
      port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
    }, config);
    const lhr = result.lhr;
    const score = (c) => Math.round(lhr.categories[c].score * 100);
    const ms = (a) => Math.round(lhr.audits[a].numericValue);
    const failed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary').map((a) => a.id + (a.explanation ? ' (' + a.explanation + ')' : ''));
    const longTasks = (lhr.audits['long-tasks'].details?.items || []).map((t) => Math.round(t.duration));
    rows.push({ form, performance: score('performance'), accessibility: score('accessibility'), bestPractices: score('best-practices'),
                seo: score('seo'), fcp: ms('first-contentful-paint'), lcp: ms('largest-contentful-paint'), tbt: ms('total-blocking-time'),
                cls: lhr.audits['cumulative-layout-shift'].numericValue.toFixed(3), si: ms('speed-index'),
                longest: Math.max(0, ...longTasks), failed, version: lhr.lighthouseVersion });
  }
  return rows;
}

// `rounds` audits of each setting, one after the other.
async function audit(rounds = 1) {
  const { default: lighthouse } = await import('lighthouse');
  const { default: desktop } = await import('lighthouse/core/config/desktop-config.js');
  const site = await serveSite({ gzip: true });
  const browser = await launch();
  const port = Number(new URL(browser.wsEndpoint()).port);
  const runs = [];
  try {
    for (let r = 0; r < rounds; ++r) runs.push(...await auditOnce(lighthouse, desktop, site.origin, port));
  } finally {
    await browser.close();
    await site.close();
  }
  return runs;
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

function print(runs) {
  console.log(`Lighthouse ${runs[0].version} over build-web/site/ (served compressed on 127.0.0.1), ${runs.length / 2} round(s)`);
  console.log('');
  console.log('| settings | performance (goal ≥ 95, every round ≥ 90) | accessibility (100) | best practices (100) | SEO (100) | FCP | LCP | TBT | longest task (simulated) | CLS | Speed Index |');
  console.log('|---|---|---|---|---|---|---|---|---|---|---|');
  for (const form of ['mobile', 'desktop']) {
    const rows = runs.filter((r) => r.form === form);
    const m = (k) => median(rows.map((r) => Number(r[k])));
    const each = rows.length > 1 ? ` (${rows.map((r) => r.performance).join(', ')})` : '';
    console.log(`| ${form}${rows.length > 1 ? ', median' : ''} | ${m('performance')}${each} | ${m('accessibility')} | ${m('bestPractices')} | ${m('seo')} | ` +
                `${m('fcp')} ms | ${m('lcp')} ms | ${m('tbt')} ms | ${m('longest')} ms | ${m('cls').toFixed(3)} | ${m('si')} ms |`);
  }
  const failed = new Set(runs.flatMap((r) => r.failed.map((f) => r.form + ': ' + f)));
  if (failed.size) console.log('audits not passed: ' + [...failed].join(', '));
}

module.exports = { audit, print };
if (require.main === module)
  audit(Number(process.argv[2] || 5)).then(print).catch((e) => { console.error(e); process.exit(1); });
