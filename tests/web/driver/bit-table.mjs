// Runs the bit table (or another table-writing PROGRAM of the wasm build) in headless Chromium
// and compares it with the native table.
// Usage: node bit-table.mjs WASM_FOLDER NATIVE_TABLE [PROGRAM]
import { basename, dirname } from 'node:path';
import { startServer, testPagePolicy } from '../../../scripts/web-serve.mjs';
import { launchChromium, waitForValue } from './Chromium.js';

// Resolves to {rows, nativeRows, count (rows that differ), mismatches, summary}.
export async function runBitTable(folder, nativeTable, program = 'merniks_bit_table') {
  const { server, url } = await startServer({ '/': folder, '/native/': dirname(nativeTable) }, 0,
    { policy: testPagePolicy });
  const chromium = await launchChromium();
  try {
    const { Page, Runtime } = chromium.client;
    await Promise.all([Page.enable(), Runtime.enable()]);
    const query = new URLSearchParams({ program, table: basename(nativeTable) });
    await Page.navigate({ url: `${url}bit-table.html?${query}` });
    const result = await waitForValue(chromium.client, 'window.bitTable', 180000);
    if (result.error) throw new Error(result.error);
    result.summary = `${result.rows} rows in Chromium, ${result.nativeRows} native, ` +
      `${result.count} different` +
      result.mismatches.map((m) => `\n  row ${m.row}\n    wasm   ${m.wasm}\n    native ${m.native}`).join('');
    return result;
  } finally {
    await chromium.close();
    server.close();
  }
}

if (process.argv[1].endsWith('bit-table.mjs')) {
  const result = await runBitTable(...process.argv.slice(2));
  console.log(`bit table: ${result.summary}`);
  // The bit table is long; another program's table need only match.
  const least = process.argv[4] ? 1 : 100000;
  process.exitCode = result.count === 0 && result.rows >= least ? 0 : 1;
}
