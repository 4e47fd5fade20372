// The site's start-up benchmark: bytes transferred (gzip, as the server sends them) and the time
// from navigation to the form painted, in headless Chromium, interleaved round by round with the
// desktop program's start-up to its first frame (merniks-watch on a private Xvfb).
// Usage: node bench/web-startup.mjs SITE_FOLDER ROUNDS WATCH DESKTOP_PROGRAM
// Prints a Markdown table; the browser stays open across rounds, its cache is off.
import { spawnSync } from 'node:child_process';
import { startServer } from '../scripts/web-serve.mjs';
import { launchChromium, waitForValue } from '../tests/web/driver/Chromium.js';

const [site, roundsText, watch, desktop] = process.argv.slice(2);
const rounds = Number(roundsText);
const warmups = 2;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const { server, url } = await startServer({ '/': site });
const chromium = await launchChromium({ width: 480, height: 430 });
const { Network, Page, Runtime } = chromium.client;
await Promise.all([Network.enable(), Page.enable(), Runtime.enable()]);
await Network.setCacheDisabled({ cacheDisabled: true });
// A first visit each round: the service worker's offline copy would answer without the network.
await Network.setBypassServiceWorker({ bypass: true });

let transferred = new Map();
Network.loadingFinished(({ requestId, encodedDataLength }) => transferred.set(requestId, encodedDataLength));

async function pageRound() {
  await Page.navigate({ url: 'about:blank' });
  await waitForValue(chromium.client, "location.href === 'about:blank' || undefined", 5000);
  transferred = new Map();
  await Page.navigate({ url });
  // The page shows nothing before the form, so its first contentful paint is the form's.
  const [shown, painted] = await waitForValue(chromium.client, `(() => {
    const shown = performance.getEntriesByName('merniks-form-shown')[0];
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    return shown && paint ? [shown.startTime, paint.startTime] : undefined; })()`, 20000);
  if (painted < shown) throw new Error('a paint before the form was shown');
  // Everything the page asked for has arrived by now; give the last event a moment.
  await waitForValue(chromium.client,
    "performance.getEntriesByType('resource').every((r) => r.responseEnd > 0) || undefined", 5000);
  await new Promise((done) => setTimeout(done, 50));
  const bytes = [...transferred.values()].reduce((a, b) => a + b, 0);
  return { shown, painted, bytes };
}

function desktopRound() {
  const run = spawnSync(watch, [desktop], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`merniks-watch failed: ${run.stderr}`);
  const [, firstFrame] = run.stdout.trim().split(/\s+/).map(Number);
  return firstFrame;
}

const web = [];
const shownTimes = [];
const native = [];
const bytes = [];
try {
  for (let round = 1 - warmups; round <= rounds; ++round) {
    const page = await pageRound();
    const frame = desktopRound();
    if (round < 1) continue;
    web.push(page.painted);
    shownTimes.push(page.shown);
    bytes.push(page.bytes);
    native.push(frame);
  }
} finally {
  await chromium.close();
  server.close();
}

const ratios = web.map((w, i) => w / native[i]);
const loadAverage = (await import('node:fs')).readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
const version = spawnSync(chromium.version, ['--version'], { encoding: 'utf8' }).stdout.trim();
console.log(`Site start-up: ${rounds} rounds after ${warmups} warm-up rounds, the page and the desktop program`);
console.log(`interleaved; ${(await import('node:os')).cpus().length} CPUs, load average ${loadAverage} at the end, ${version} headless.`);
console.log('page = navigation to the first contentful paint, which is the form\'s; browser already running,');
console.log('cache off, served gzip from 127.0.0.1; desktop = build/bin/merniks from spawn to its first frame');
console.log('on a private Xvfb (merniks-watch).');
console.log();
console.log('| figure (median) | page | desktop | page / desktop, median of rounds | range of rounds |');
console.log('|---|---:|---:|---:|---:|');
console.log(`| start-up, ms | ${median(web).toFixed(1)} | ${median(native).toFixed(1)} | ${median(ratios).toFixed(3)} | ` +
  `${Math.min(...ratios).toFixed(3)} – ${Math.max(...ratios).toFixed(3)} |`);
console.log(`| page: form built and shown, ms | ${median(shownTimes).toFixed(1)} | | | ` +
  `${Math.min(...shownTimes).toFixed(1)} – ${Math.max(...shownTimes).toFixed(1)} |`);
console.log(`| transferred, KB (gzip) | ${(median(bytes) / 1000).toFixed(1)} | | | ` +
  `${(Math.min(...bytes) / 1000).toFixed(1)} – ${(Math.max(...bytes) / 1000).toFixed(1)} |`);
