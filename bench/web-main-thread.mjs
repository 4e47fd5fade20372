// Where the page's main thread spends its start-up: a trace of loads of the site in headless
// Chromium, from navigation to the moment its program takes keys, summed by kind of work, with
// the layouts the page's script forced (those with a script's stack, not the frame's own).
// Usage: node bench/web-main-thread.mjs SITE_FOLDER [LOADS]
// Prints a Markdown table of medians over the loads.
import { startServer } from '../scripts/web-serve.mjs';
import { launchChromium, waitForValue } from '../tests/web/driver/Chromium.js';

const [site, loadsText = '9'] = process.argv.slice(2);
const loads = Number(loadsText);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const { server, url } = await startServer({ '/': site });
const chromium = await launchChromium({ width: 480, height: 430 });
const { Network, Page, Runtime, Tracing } = chromium.client;
await Promise.all([Network.enable(), Page.enable(), Runtime.enable()]);
await Network.setCacheDisabled({ cacheDisabled: true });
await Network.setBypassServiceWorker({ bypass: true });

// One load's trace: the renderer's main-thread events up to the program's first wait.
async function traceLoad() {
  await Page.navigate({ url: 'about:blank' });
  await waitForValue(chromium.client, "location.href === 'about:blank' || undefined", 5000);
  const events = [];
  const collected = (params) => events.push(...params.value);
  const unsubscribe = Tracing.dataCollected(collected);
  await Tracing.start({ traceConfig: { includedCategories: ['devtools.timeline', 'disabled-by-default-devtools.timeline.stack', 'blink.user_timing', 'toplevel'] } });
  await Page.navigate({ url });
  await waitForValue(chromium.client, "performance.getEntriesByName('merniks-ready').length > 0 || undefined", 20000);
  const done = new Promise((resolve) => {
    const off = Tracing.tracingComplete(() => {
      off();
      resolve();
    });
  });
  await Tracing.end();
  await done;
  unsubscribe();
  const ready = events.find((e) => e.name === 'merniks-ready');
  const main = events.filter((e) => e.pid === ready.pid && e.tid === ready.tid && e.ts <= ready.ts);
  const complete = main.filter((e) => e.ph === 'X' && e.dur !== undefined);
  const sum = (name) => complete.filter((e) => e.name === name).reduce((a, e) => a + e.dur, 0) / 1000;
  const layouts = main.filter((e) => e.name === 'Layout' && (e.ph === 'X' || e.ph === 'B'));
  const forced = (e) => Boolean(e.args && e.args.beginData && e.args.beginData.stackTrace);
  return {
    busy: sum('ThreadControllerImpl::RunTask'),
    script: sum('EvaluateScript') + sum('FunctionCall') + sum('RunMicrotasks'),
    style: sum('UpdateLayoutTree'),
    layout: sum('Layout'),
    layouts: layouts.length,
    forced: layouts.filter(forced).length,
    paint: sum('Paint'),
  };
}

const results = [];
try {
  await traceLoad(); // warm-up
  for (let i = 0; i < loads; ++i) results.push(await traceLoad());
} finally {
  await chromium.close();
  server.close();
}
console.log(`Main thread from navigation to the program taking keys, median of ${loads} loads:`);
console.log();
console.log('| work | median |');
console.log('|---|---:|');
for (const [name, key, digits] of [['main thread busy, ms', 'busy', 1], ['script, ms', 'script', 1], ['style, ms', 'style', 1],
  ['layout, ms', 'layout', 1], ['layouts', 'layouts', 0], ['layouts forced by script', 'forced', 0],
  ['paint, ms', 'paint', 1]])
  console.log(`| ${name} | ${median(results.map((r) => r[key])).toFixed(digits)} |`);
