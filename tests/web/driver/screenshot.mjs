// Saves a picture of the page in headless Chromium once the form is shown.
// Usage: node screenshot.mjs SITE_FOLDER OUT.png
import { writeFileSync } from 'node:fs';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium, waitForValue } from './Chromium.js';

const [folder, out] = process.argv.slice(2);
const { server, url } = await startServer({ '/': folder });
const chromium = await launchChromium({ width: 480, height: 430 });
try {
  const { Page, Runtime } = chromium.client;
  await Promise.all([Page.enable(), Runtime.enable()]);
  Runtime.consoleAPICalled(({ type, args }) => console.log(`console.${type}:`, args.map((a) => a.value ?? a.description).join(' ')));
  Runtime.exceptionThrown(({ exceptionDetails }) => console.log('exception:', exceptionDetails.exception?.description ?? exceptionDetails.text));
  await Page.navigate({ url });
  await waitForValue(chromium.client, "document.querySelector('.frame:not([hidden])') ? true : undefined", 20000);
  const { data } = await Page.captureScreenshot({ format: 'png' });
  writeFileSync(out, Buffer.from(data, 'base64'));
  console.log(`wrote ${out}`);
} finally {
  await chromium.close();
  server.close();
}
