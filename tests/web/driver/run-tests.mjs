// Runs the logic tests under node and every browser test of the site; prints one line each, then "N passed, M failed".
// Usage: node run-tests.mjs TEST_FOLDER SITE_FOLDER NATIVE_TABLE [SANITIZER_TEST_FOLDER]
import { fileURLToPath } from 'node:url';
import { launchChromium } from './Chromium.js';
import { runBitTable } from './bit-table.mjs';
import { runCopyResults } from './copy-results.mjs';
import { runEndToEnd } from './end-to-end.mjs';
import { runFieldInput } from './field-input.mjs';
import { runFocusReturn } from './focus-return.mjs';
import { runFirstPaint } from './first-paint.mjs';
import { runFontSettings } from './font-settings.mjs';
import { runGoogleTests } from './google-tests.mjs';
import { runNodeTests } from './node-tests.mjs';
import { runOffline } from './offline.mjs';
import { runPhone } from './phone.mjs';
import { runReflow } from './reflow.mjs';
import { runAudits } from './audits.mjs';
import { runServerCheck } from './server-check.mjs';
import { runUpdate } from './update.mjs';
import { runServerRequests } from './server-requests.mjs';

const [tests, site, table, sanitized] = process.argv.slice(2);

let passed = 0;
let failed = 0;
const record = (name, ok, detail = '') => {
  console.log(`${ok ? 'ok' : 'FAILED'} ${name}${detail ? `: ${detail}` : ''}`);
  if (ok) ++passed;
  else ++failed;
};
const finish = () => {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
};

// The logic tests need no browser.
for (const test of runNodeTests(tests)) record(`node ${test.name}`, test.ok, test.detail);

try {
  const probe = await launchChromium();
  await probe.close();
} catch (error) {
  console.log(`SKIPPED: the browser tests, as Chromium cannot start here (${error.message})`);
  finish();
}
const attempt = async (name, run) => {
  try {
    const detail = await run();
    record(name, true, detail);
  } catch (error) {
    record(name, false, error.stack ?? String(error));
  }
};

await attempt('bit table', async () => {
  const result = await runBitTable(tests, table);
  if (result.count !== 0 || result.rows < 100000) throw new Error(result.summary);
  return result.summary;
});
// The published table of cases, written by the page's core exactly as by the native one.
await attempt('cases table', async () => {
  const cases = fileURLToPath(new URL('../../../docs/cases.csv', import.meta.url));
  const result = await runBitTable(tests, cases, 'merniks_cases_table');
  if (result.count !== 0 || result.rows < 10000) throw new Error(result.summary);
  return result.summary;
});
const runs = [['', tests], ...(sanitized ? [['sanitized ', sanitized]] : [])];
for (const [label, folder] of runs) {
  for (const program of ['shell_test', 'form_test', 'walk_test']) {
    try {
      for (const test of await runGoogleTests(folder, program))
        record(`${label}${program} ${test.name}`, test.ok, test.detail);
    } catch (error) {
      record(`${label}${program}`, false, error.stack ?? String(error));
    }
  }
}
await attempt('end-to-end', () => runEndToEnd(site));
await attempt('field input', () => runFieldInput(site));
await attempt('first paint', () => runFirstPaint(site));
await attempt('static server', () => runServerCheck(site));
await runServerRequests(site, attempt).catch((error) => record('server', false, error.stack ?? String(error)));
await attempt('offline', () => runOffline(site));
await attempt('update in one reload', () => runUpdate(site));
await attempt('font settings', () => runFontSettings(site));
await attempt('phone', () => runPhone(site));
await attempt('zoom and text spacing', () => runReflow(site));
await attempt('copy results', () => runCopyResults(site));
await attempt('audits', () => runAudits(site));
await attempt('focus return', () => runFocusReturn(site));

finish();
