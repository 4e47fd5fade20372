// Saves a picture of the page in headless Chromium once the form is shown; with AMOUNT, after
// typing it into the amount field and pressing Enter, as a user would.
// Usage: node screenshot.mjs SITE_FOLDER OUT.png [AMOUNT]
import { writeFileSync } from 'node:fs';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium, waitForValue } from './Chromium.js';

const [folder, out, amount] = process.argv.slice(2);
const { server, url } = await startServer({ '/': folder });
const chromium = await launchChromium({ width: 480, height: 430 });
try {
  const { Input, Page, Runtime } = chromium.client;
  await Promise.all([Page.enable(), Runtime.enable()]);
  await Page.navigate({ url });
  await waitForValue(chromium.client, "document.querySelector('.frame:not([hidden]):not([data-prerendered])') ? true : undefined", 20000);
  if (amount) {
    const { result } = await Runtime.evaluate({ returnByValue: true, expression:
      "(() => { const r = document.querySelector('.client input[type=text]').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()" });
    const [x, y] = result.value;
    for (const type of ['mousePressed', 'mouseReleased'])
      await Input.dispatchMouseEvent({ type, x, y, button: 'left', clickCount: 1 });
    for (const ch of amount) await Input.dispatchKeyEvent({ type: 'char', text: ch, key: ch });
    const enter = { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13 };
    await Input.dispatchKeyEvent({ type: 'keyDown', ...enter, text: '\r' });
    await Input.dispatchKeyEvent({ type: 'keyUp', ...enter });
    await waitForValue(chromium.client, "document.querySelector('.client [aria-live]').textContent || undefined", 5000);
  }
  const { data } = await Page.captureScreenshot({ format: 'png' });
  writeFileSync(out, Buffer.from(data, 'base64'));
  console.log(`wrote ${out}`);
} finally {
  await chromium.close();
  server.close();
}
