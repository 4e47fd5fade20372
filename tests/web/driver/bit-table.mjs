// Runs the bit table in headless Chromium and compares it with the native table.
// Usage: node bit-table.mjs WASM_FOLDER NATIVE_TABLE
import { dirname } from 'node:path';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium, waitForValue } from './Chromium.js';

const [folder, nativeTable] = process.argv.slice(2);
const { server, url } = await startServer({ '/': folder, '/native/': dirname(nativeTable) });
const chromium = await launchChromium();
try {
  const { Page, Runtime } = chromium.client;
  await Promise.all([Page.enable(), Runtime.enable()]);
  await Page.navigate({ url: `${url}bit-table.html` });
  const result = await waitForValue(chromium.client, 'window.bitTable', 180000);
  if (result.error) throw new Error(result.error);
  console.log(`bit table: ${result.rows} rows in Chromium, ${result.nativeRows} native, ` +
    `${result.count} different`);
  for (const m of result.mismatches) console.log(`  row ${m.row}\n    wasm   ${m.wasm}\n    native ${m.native}`);
  process.exitCode = result.count === 0 && result.rows >= 100000 ? 0 : 1;
} finally {
  await chromium.close();
  server.close();
}
