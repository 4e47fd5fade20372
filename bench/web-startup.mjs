// The site's start-up benchmark: bytes transferred (gzip, as the server sends them), the time
// from navigation to the page's first contentful paint (the form the build wrote into it) and to
// the moment its program takes keys, in headless Chromium, interleaved round by round with the
// first paint of a static page of one paragraph served the same way (the browser's own floor)
// and with the desktop program's start-up to its first frame (merniks-watch on a private Xvfb).
// Usage: node bench/web-startup.mjs SITE_FOLDER ROUNDS WATCH DESKTOP_PROGRAM
// Prints a Markdown table; the browser stays open across rounds, its cache is off.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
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

const plain = mkdtempSync(join(tmpdir(), 'merniks-static-'));
writeFileSync(join(plain, 'index.html'), `<!DOCTYPE html>
<html lang="ru"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Мерникс 2.0</title></head><body><p>Калькулятор НДС и налога с продаж.</p></body></html>
`);
const { server, url } = await startServer({ '/': site, '/static/': plain });
const chromium = await launchChromium({ width: 480, height: 430 });
const { Network, Page, Runtime } = chromium.client;
await Promise.all([Network.enable(), Page.enable(), Runtime.enable()]);
await Network.setCacheDisabled({ cacheDisabled: true });
// A first visit each round: the service worker's offline copy would answer without the network.
await Network.setBypassServiceWorker({ bypass: true });

let transferred = new Map();
Network.loadingFinished(({ requestId, encodedDataLength }) => transferred.set(requestId, encodedDataLength));

const firstPaint = "performance.getEntriesByName('first-contentful-paint')[0]";

async function load(address) {
  await Page.navigate({ url: 'about:blank' });
  await waitForValue(chromium.client, "location.href === 'about:blank' || undefined", 5000);
  transferred = new Map();
  await Page.navigate({ url: address });
}

async function pageRound() {
  await load(url);
  const [painted, ready] = await waitForValue(chromium.client, `(() => {
    const ready = performance.getEntriesByName('merniks-ready')[0];
    const paint = ${firstPaint};
    return ready && paint ? [paint.startTime, ready.startTime] : undefined; })()`, 20000);
  // Everything the page asked for has arrived by now; give the last event a moment.
  await waitForValue(chromium.client,
    "performance.getEntriesByType('resource').every((r) => r.responseEnd > 0) || undefined", 5000);
  await new Promise((done) => setTimeout(done, 50));
  const bytes = [...transferred.values()].reduce((a, b) => a + b, 0);
  return { painted, ready, bytes };
}

async function staticRound() {
  await load(`${url}static/`);
  return waitForValue(chromium.client, `(${firstPaint} || {}).startTime`, 5000);
}

function desktopRound() {
  const run = spawnSync(watch, [desktop], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`merniks-watch failed: ${run.stderr}`);
  const [, firstFrame] = run.stdout.trim().split(/\s+/).map(Number);
  return firstFrame;
}

const painted = [];
const ready = [];
const floor = [];
const native = [];
const bytes = [];
try {
  for (let round = 1 - warmups; round <= rounds; ++round) {
    const page = await pageRound();
    const plainPaint = await staticRound();
    const frame = desktopRound();
    if (round < 1) continue;
    painted.push(page.painted);
    ready.push(page.ready);
    bytes.push(page.bytes);
    floor.push(plainPaint);
    native.push(frame);
  }
} finally {
  await chromium.close();
  server.close();
  rmSync(plain, { recursive: true, force: true });
}

const range = (values, digits) => `${Math.min(...values).toFixed(digits)} – ${Math.max(...values).toFixed(digits)}`;
const ratio = (values, over) => values.map((v, i) => v / over[i]);
const loadAverage = (await import('node:fs')).readFileSync('/proc/loadavg', 'utf8').split(' ')[0];
const version = spawnSync(chromium.version, ['--version'], { encoding: 'utf8' }).stdout.trim();
console.log(`Site start-up: ${rounds} rounds after ${warmups} warm-up rounds, the page, a static page and the desktop`);
console.log(`program interleaved; ${(await import('node:os')).cpus().length} CPUs, load average ${loadAverage} at the end, ${version} headless.`);
console.log('page = navigation to its first contentful paint (the form written into it at build time) and to the');
console.log('moment its program first waits for input (takes keys); static = first contentful paint of a page of one');
console.log('paragraph; browser already running, cache off, service worker bypassed, served gzip from 127.0.0.1;');
console.log('desktop = build/bin/merniks from spawn to its first frame on a private Xvfb (merniks-watch).');
console.log();
console.log('| figure | median | range of rounds |');
console.log('|---|---:|---:|');
const row = (name, values, digits = 1) => console.log(`| ${name} | ${median(values).toFixed(digits)} | ${range(values, digits)} |`);
row('page: first paint, ms', painted);
row('page: program takes keys, ms', ready);
row('static page: first paint, ms', floor);
row('desktop: first frame, ms', native);
row('page first paint / desktop first frame', ratio(painted, native), 3);
row('page first paint / static page first paint', ratio(painted, floor), 3);
row('page takes keys / desktop first frame', ratio(ready, native), 3);
console.log(`| transferred, KB (gzip) | ${(median(bytes) / 1000).toFixed(1)} | ${range(bytes.map((b) => b / 1000), 1)} |`);
