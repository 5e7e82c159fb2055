// The lighthouse command itself (the version package.json pins), run as a
// person would run it against the hosted folder served compressed on
// 127.0.0.1, `rounds` times at its phone settings: each round's scores and the
// median, to set beside what tests/web/lighthouse.js measures through the API.
'use strict';
const { execFile } = require('child_process');
const path = require('path');
const { promisify } = require('util');
const { serveSite } = require('./browser.js');

const rounds = Number(process.argv[2] || 5);
const cli = path.join(__dirname, 'node_modules/.bin/lighthouse');
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

async function main() {
  const site = await serveSite({ gzip: true });
  const runs = [];
  try {
    for (let r = 0; r < rounds; ++r) {
      const { stdout } = await promisify(execFile)(cli, [
        site.origin + '/', '--quiet', '--output=json', '--only-categories=performance,accessibility,best-practices,seo',
        '--chrome-path=' + (process.env.CHROMIUM || '/usr/bin/chromium'),
        // As root chromium starts only without its sandbox, as in the tests.
        '--chrome-flags=--headless=new --disable-gpu' + (process.getuid?.() === 0 ? ' --no-sandbox' : ''),
      ], { maxBuffer: 1 << 28 });
      const lhr = JSON.parse(stdout);
      const score = (c) => Math.round(lhr.categories[c].score * 100);
      runs.push({ performance: score('performance'), accessibility: score('accessibility'), bestPractices: score('best-practices'),
                  seo: score('seo'), tbt: Math.round(lhr.audits['total-blocking-time'].numericValue),
                  longest: Math.max(0, ...(lhr.audits['long-tasks'].details?.items || []).map((t) => Math.round(t.duration))),
                  version: lhr.lighthouseVersion });
    }
  } finally {
    await site.close();
  }
  console.log(`the lighthouse command ${runs[0].version}, phone settings, ${rounds} round(s) over build-web/site/`);
  console.log('');
  console.log('| round | performance | accessibility | best practices | SEO | TBT | longest task (simulated) |');
  console.log('|---|---|---|---|---|---|---|');
  runs.forEach((r, i) => console.log(`| ${i + 1} | ${r.performance} | ${r.accessibility} | ${r.bestPractices} | ${r.seo} | ${r.tbt} ms | ${r.longest} ms |`));
  const m = (k) => median(runs.map((r) => r[k]));
  console.log(`| median | ${m('performance')} | ${m('accessibility')} | ${m('bestPractices')} | ${m('seo')} | ${m('tbt')} ms | ${m('longest')} ms |`);
}
main().catch((e) => { console.error(e); process.exit(1); });
