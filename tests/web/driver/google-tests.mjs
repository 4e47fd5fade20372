// Runs one GoogleTest program of the web build in headless Chromium, and reads its results.
// Usage: node google-tests.mjs TEST_FOLDER PROGRAM [FILTER]
import { startServer, testPagePolicy } from '../../../scripts/web-serve.mjs';
import { launchChromium, waitForValue } from './Chromium.js';

// Resolves to [{name, ok, detail}], one per test that ran.
export async function runGoogleTests(folder, program, filter = '') {
  const { server, url } = await startServer({ '/': folder }, 0, { policy: testPagePolicy });
  const chromium = await launchChromium({ width: 480, height: 430 });
  try {
    const { Page, Runtime } = chromium.client;
    await Promise.all([Page.enable(), Runtime.enable()]);
    // The walk's seed and steps, where given, as on the desktop.
    const walk = Object.fromEntries(Object.entries(process.env).filter(([name]) => name.startsWith('MERNIKS_WALK_')));
    const query = new URLSearchParams({ program, ...(filter ? { filter } : {}), ...walk });
    await Page.navigate({ url: `${url}google-test.html?${query}` });
    await waitForValue(chromium.client, 'window.testsDone', 600000);
    const output = await waitForValue(chromium.client, 'window.testOutput', 1000);
    if (process.env.MERNIKS_TEST_OUTPUT) console.log(output.join('\n'));
    const results = [];
    let detail = [];
    for (const line of output) {
      const run = /^\[ RUN {6}\] (\S+)/.exec(line);
      // A parameterised test's line names its parameter after a comma: "X/1, where GetParam() = …
      // (3 ms)". The summary at the end repeats the failures without a time.
      const end = /^\[ {7}OK \] ([^\s,]+)|^\[  FAILED  \] ([^\s,]+)(?:, where .*)? \(\d+ ms\)$/.exec(line);
      if (run) detail = [];
      else if (end) results.push({ name: end[1] ?? end[2], ok: Boolean(end[1]), detail: end[1] ? '' : detail.join('\n') });
      else detail.push(line);
    }
    if (results.length === 0) throw new Error(`no test ran:\n${output.slice(-20).join('\n')}`);
    return results;
  } finally {
    await chromium.close();
    server.close();
  }
}

if (process.argv[1].endsWith('google-tests.mjs')) {
  const [folder, program, filter] = process.argv.slice(2);
  const results = await runGoogleTests(folder, program, filter);
  for (const r of results) console.log(`${r.ok ? 'ok' : 'FAILED'} ${r.name}${r.detail ? `\n${r.detail}` : ''}`);
  process.exitCode = results.every((r) => r.ok) ? 0 : 1;
}
