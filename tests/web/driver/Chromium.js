// Starts headless Chromium on a fresh profile and connects to its page over the DevTools protocol.
import CDP from 'chrome-remote-interface';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// MERNIKS_CHROMIUM, or the first browser of these on PATH.
export function findChromium() {
  if (process.env.MERNIKS_CHROMIUM) return process.env.MERNIKS_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0) return found.stdout.trim();
  }
  return undefined;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// preferences: the profile's settings as a user would set them (e.g. the minimum font size);
// env: more of the browser's environment (e.g. a FONTCONFIG_FILE with fewer fonts).
export async function launchChromium({ width = 800, height = 600, preferences, env } = {}) {
  const executable = findChromium();
  if (!executable) throw new Error('no Chromium found (set MERNIKS_CHROMIUM)');
  const profile = mkdtempSync(join(tmpdir(), 'merniks-chromium-'));
  if (preferences) {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
  }
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--remote-debugging-port=0', `--window-size=${width},${height}`, 'about:blank',
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  // In a process group of its own, so that its helper processes end with it.
  const browser = spawn(executable, args, {
    stdio: ['ignore', 'ignore', 'pipe'], detached: true, env: { ...process.env, ...env },
  });
  const stop = () => {
    try {
      process.kill(-browser.pid, 'SIGTERM');
    } catch {
      // already gone
    }
  };
  let log = '';
  browser.stderr.on('data', (chunk) => { log += chunk; });
  const portFile = join(profile, 'DevToolsActivePort');
  const deadline = Date.now() + 30000;
  while (!existsSync(portFile) || readFileSync(portFile, 'utf8').split('\n').length < 2) {
    if (browser.exitCode !== null || Date.now() > deadline) {
      stop();
      rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
      throw new Error(`Chromium did not start: ${log.trim().split('\n').slice(-3).join(' | ')}`);
    }
    await sleep(20);
  }
  const port = Number(readFileSync(portFile, 'utf8').split('\n')[0]);
  const client = await CDP({ port });
  await client.Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 1, mobile: false });
  const close = async () => {
    await client.close().catch(() => {});
    const exited = new Promise((done) => (browser.exitCode !== null ? done() : browser.once('exit', done)));
    stop();
    await exited;
    await rm(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  };
  return { client, close, port, version: executable };
}

// The value of `expression` in the page once it is not undefined, within `limitMs`.
export async function waitForValue(client, expression, limitMs) {
  const deadline = Date.now() + limitMs;
  for (;;) {
    const { result, exceptionDetails } = await client.Runtime.evaluate({
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    if (result.value !== undefined) return result.value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${expression}`);
    await sleep(50);
  }
}
