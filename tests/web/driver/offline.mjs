// The page as an installable app that works offline: its manifest, and after the server stops,
// a reload and «Запустить снова» both bring the calculator back, which still computes.
import assert from 'node:assert/strict';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';

export async function runOffline(folder) {
  const { server, url } = await startServer({ '/': folder });
  const chromium = await launchChromium({ width: 480, height: 430 });
  const { client } = chromium;
  const { Page, Runtime } = client;
  const { evaluate, waitFor, press, type, click } = pageInput(client);
  const control = (id) => `#merniks .frame .client [data-id="${id}"]`;
  const calculates = async () => {
    await waitFor("document.querySelector('.frame:not([hidden])')", 'the form');
    await click(control(106));
    await type('100');
    await press('Enter');
    await waitFor(`document.querySelector('${control(120)}').textContent === '126.00'`, 'the direct total');
  };
  let serving = true;
  try {
    await Promise.all([Page.enable(), Runtime.enable()]);
    await Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden])')", 'the form');

    const { errors, data } = await Page.getAppManifest();
    assert.deepEqual(errors, [], 'the manifest reads without errors');
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Мерникс 2.0');
    assert.equal(manifest.lang, 'ru');
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort(),
      ['192x192 any', '512x512 any', '512x512 maskable']);
    for (const icon of manifest.icons) {
      const side = await evaluate(`new Promise((done) => { const image = new Image();
        image.onload = () => done(image.naturalWidth + 'x' + image.naturalHeight);
        image.onerror = () => done('unreadable'); image.src = ${JSON.stringify(icon.src)}; })`);
      assert.equal(side, icon.sizes, `${icon.src} is drawn at its size`);
    }

    await waitFor('navigator.serviceWorker.controller', 'the service worker to take the page', 30000);
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
    serving = false;
    assert.equal(await evaluate(`fetch('${url}nothing-here').then(() => 'served', () => 'offline')`),
      'offline', 'nothing answers at the address any more');

    await Page.reload({ ignoreCache: false });
    await calculates();

    await press('Escape');
    await waitFor("document.querySelector('.ended')", 'the end of the program');
    await click('.ended button');
    await calculates();
  } finally {
    await chromium.close();
    if (serving) server.close();
  }
}

if (process.argv[1].endsWith('offline.mjs')) {
  await runOffline(process.argv[2]);
  console.log('offline: ok');
}
