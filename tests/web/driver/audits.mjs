// The outside audits of the built site, with the system Chromium: Lighthouse with its mobile and
// desktop presets, every category 100 but performance, whose score is a measure of time on this
// machine and is printed with what keeps it short, as a benchmark's figure; axe-core on the form, the About box and the refusal, at a
// desktop and a phone width, with no violation of WCAG 2.2 A/AA nor of best practice.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { control, refusedRate } from './form-steps.mjs';
import { pageInput } from './page-input.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa', 'best-practice'];

// Each category's score, and what keeps a category short of 100.
async function lighthouseRun(url, preset) {
  const chromium = await launchChromium({ width: 1350, height: 940 });
  try {
    const { lhr } = await lighthouse(url, { port: chromium.port, output: 'json', logLevel: 'error' },
      preset === 'desktop' ? desktopConfig : undefined);
    const scores = {};
    const short = [];
    const slow = [];
    for (const [id, category] of Object.entries(lhr.categories)) {
      scores[id] = category.score === null ? null : Math.round(category.score * 100);
      if (category.score === 1) continue;
      const timed = id === 'performance';
      const failing = category.auditRefs.filter((ref) => ref.weight > 0)
        .map((ref) => lhr.audits[ref.id])
        .filter((audit) => audit.score !== null && audit.score < 1)
        .map((audit) => `${audit.id} ${audit.displayValue ?? audit.score}`);
      const why = `${preset} ${id} ${scores[id]}: ${failing.join(', ') || (lhr.runtimeError?.message ?? 'no audit named')}`;
      (timed ? slow : short).push(why);
    }
    return { scores, short, slow, warnings: lhr.runWarnings };
  } finally {
    await chromium.close();
  }
}

const violationsNow = `axe.run(document, { runOnly: { type: 'tag', values: ${JSON.stringify(axeTags)} } })
  .then((r) => r.violations.map((v) => v.id + ' (' + v.impact + '): ' + v.nodes.map((n) => n.target.join(' ')).join('; ')))`;

// axe on each state of the page a user reaches: the form, About, the rate refusal.
async function axeRun(url, width, height, mobile) {
  const chromium = await launchChromium({ width, height });
  const { client } = chromium;
  const input = pageInput(client);
  const { evaluate, waitFor } = input;
  try {
    await Promise.all([client.Page.enable(), client.Runtime.enable()]);
    if (mobile) {
      await client.Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 3, mobile: true });
      await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
    }
    await client.Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden])')", 'the form');
    await evaluate(axeSource);
    const where = `axe at ${width} px`;
    const found = [];
    found.push(...(await evaluate(violationsNow)).map((v) => `${where}, the form: ${v}`));
    await evaluate(`document.querySelector('#merniks .menubar button').click()`);
    await waitFor("document.querySelector('dialog[open]')", 'About');
    found.push(...(await evaluate(violationsNow)).map((v) => `${where}, About: ${v}`));
    await evaluate(`document.querySelector('dialog[open] button').click()`);
    await waitFor("!document.querySelector('dialog[open]')", 'About to close');
    await refusedRate(input);
    found.push(...(await evaluate(violationsNow)).map((v) => `${where}, the refusal: ${v}`));
    return found;
  } finally {
    await chromium.close();
  }
}

export async function runAudits(folder) {
  const { server, url } = await startServer({ '/': folder });
  try {
    const lines = [];
    const short = [];
    for (const preset of ['mobile', 'desktop']) {
      const run = await lighthouseRun(url, preset);
      lines.push(`lighthouse ${preset}: ${Object.entries(run.scores).map(([k, v]) => `${k} ${v}`).join(', ')}`);
      for (const warning of run.warnings) lines.push(`lighthouse ${preset} warns: ${warning}`);
      for (const why of run.slow) lines.push(`lighthouse ${why}`);
      short.push(...run.short);
    }
    const violations = [...await axeRun(url, 1280, 800, false), ...await axeRun(url, 360, 780, true)];
    lines.push(`axe-core: ${violations.length} violations`);
    console.log(lines.join('\n'));
    assert.deepEqual([...short, ...violations], [], 'the audits');
    return lines.join('; ');
  } finally {
    server.close();
  }
}

if (process.argv[1].endsWith('audits.mjs')) {
  await runAudits(process.argv[2]);
  console.log('audits: ok');
}
