// A new build of the site shows after one reload: build A is served and taken by its service
// worker, the server's files become build B's, and after one reload the page is B's, with only
// B's cache left. B is A with a mark in its page and its worker written again over its files.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';

const writeWorker = fileURLToPath(new URL('../../../platform/web/WriteServiceWorker.cmake', import.meta.url));
const template = fileURLToPath(new URL('../../../platform/web/service-worker.js.in', import.meta.url));

// The worker's list of files, as the build gave it.
function workerFiles(site) {
  const list = readFileSync(join(site, 'sw.js'), 'utf8').match(/const files = \[(.*)\];/)[1];
  return [...list.matchAll(/'([^']+)'/g)].map((m) => m[1]).filter((f) => f !== './');
}

function buildB(site, into) {
  cpSync(site, into, { recursive: true });
  const page = join(into, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<head>', '<head>\n<meta name="build" content="B">'));
  const run = spawnSync('cmake', [`-DSITE=${into}`, `-DTEMPLATE=${template}`,
    `-DFILES=${workerFiles(site).join(',')}`, '-P', writeWorker], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`the worker for build B: ${run.stderr}`);
}

export async function runUpdate(site) {
  const scratch = mkdtempSync(join(tmpdir(), 'merniks-update-'));
  const served = join(scratch, 'served');
  buildB(site, join(scratch, 'b'));
  cpSync(site, served, { recursive: true });
  const { server, url } = await startServer({ '/': served });
  const chromium = await launchChromium({ width: 800, height: 600 });
  const { client } = chromium;
  const { evaluate, waitFor } = pageInput(client);
  const build = "document.querySelector('meta[name=build]') ? 'B' : 'A'";
  const program = ".frame:not([hidden]):not([data-prerendered])";
  try {
    await Promise.all([client.Page.enable(), client.Runtime.enable()]);
    await client.Page.navigate({ url });
    await waitFor(`document.querySelector('${program}')`, 'build A\'s form');
    await waitFor('navigator.serviceWorker.controller', 'the service worker to take the page', 30000);
    const cachesA = await evaluate('caches.keys()');
    assert.equal(cachesA.length, 1, `one cache for build A: ${cachesA}`);

    rmSync(served, { recursive: true });
    cpSync(join(scratch, 'b'), served, { recursive: true });
    await client.Page.reload({ ignoreCache: false });
    await waitFor(`${build} === 'B' && document.querySelector('${program}')`, 'build B after one reload', 30000);
    const cachesB = await evaluate('caches.keys()');
    assert.equal(cachesB.length, 1, `only build B's cache left: ${cachesB}`);
    assert.notEqual(cachesB[0], cachesA[0], 'build B has a cache of its own');
    return `${cachesA[0]} → ${cachesB[0]}`;
  } finally {
    await chromium.close();
    server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}
