// The form laid out again, never shrunk: page zoom from 100 to 500 % on a 1280 x 800 window (the
// zoom as the browser applies it: fewer CSS px across, more device px to each) makes the text on
// screen grow with it, and where the zoomed width is narrow the narrow arrangement takes over with
// no sideways scroll; WCAG's text spacing injected into the open page lays it out again with every
// label whole and the amount typed still there.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';
import { control } from './form-steps.mjs';
import { phoneFaults } from './phone.mjs';

const nextFrames = 'new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))';
const textSpacing = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
  word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }`;

// Texts cut or out of their boxes, and the page's scrolling.
const layoutReport = `(() => {
  const faults = [];
  for (const e of document.querySelectorAll('#merniks .static, #merniks label.choice, #merniks legend')) {
    if (!e.getClientRects().length || !e.textContent.trim()) continue;
    const name = JSON.stringify(e.textContent.trim());
    if (e.matches('.static') && e.scrollWidth > e.clientWidth) faults.push(name + ' cut: ' + e.scrollWidth + ' px in ' + e.clientWidth);
    if (e.matches('.static') && e.scrollHeight > e.clientHeight) faults.push(name + ' cut: ' + e.scrollHeight + ' px tall in ' + e.clientHeight);
    if (e.matches('label.choice') && e.scrollWidth > e.clientWidth + 1) faults.push(name + ' cut: ' + e.scrollWidth + ' px in ' + e.clientWidth);
  }
  const html = document.documentElement;
  return { faults, sideways: html.scrollWidth > html.clientWidth, down: html.scrollHeight > html.clientHeight,
    label: parseFloat(getComputedStyle(document.querySelector('${control(-1)}.static') ?? document.querySelector('#merniks .static')).fontSize),
    narrow: !!document.querySelector('#merniks .dialog.narrow') };
})()`;

async function open(url, width, height) {
  const chromium = await launchChromium({ width, height });
  const { client } = chromium;
  const input = pageInput(client);
  await Promise.all([client.Page.enable(), client.Runtime.enable()]);
  await client.Page.navigate({ url });
  await input.waitFor("document.querySelector('.frame:not([hidden])')", 'the form');
  return { chromium, client, ...input };
}

async function zoom(url, shots) {
  const page = await open(url, 1280, 800);
  const { client, evaluate, click, type } = page;
  try {
    await click(control(106));
    await type('1234.5');
    const seen = [];
    for (const percent of [100, 200, 300, 400, 500]) {
      const z = percent / 100;
      await client.Emulation.setDeviceMetricsOverride({ width: Math.round(1280 / z), height: Math.round(800 / z),
        deviceScaleFactor: z, mobile: false });
      await evaluate(nextFrames);
      const now = await evaluate(layoutReport);
      const onScreen = now.label * z;
      seen.push(`${percent} %: ${onScreen.toFixed(1)} px${now.narrow ? ' narrow' : ''}`);
      assert.deepEqual(now.faults, [], `${percent} %: every text whole`);
      assert.ok(!now.sideways, `${percent} %: no sideways scroll`);
      if (percent === 400) assert.ok(!(now.sideways && now.down), '400 %: no scroll in two dimensions');
      assert.equal(await evaluate(`document.querySelector('${control(106)}').value`), '1234.5', `${percent} %: the amount`);
      if (shots && percent === 400) writeFileSync(`${shots}/zoom-400.png`, Buffer.from((await client.Page.captureScreenshot({ format: 'png' })).data, 'base64'));
    }
    const sizes = seen.map((s) => parseFloat(s.split(': ')[1]));
    for (let i = 1; i < sizes.length; ++i) assert.ok(sizes[i] > sizes[i - 1], `text on screen grows with the zoom: ${seen.join(', ')}`);
    return seen.join(', ');
  } finally {
    await page.chromium.close();
  }
}

// The spacing arrives after the form is shown, as a user's style sheet or a bookmarklet adds it.
async function spacingAfterLoad(url, width, height, mobile) {
  const page = await open(url, width, height);
  const { client, evaluate, click, type } = page;
  try {
    if (mobile) {
      await client.Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 3, mobile: true });
      await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
      await evaluate(nextFrames);
    }
    await click(control(106));
    await type('77');
    await evaluate(`(() => { const s = document.createElement('style'); s.textContent = ${JSON.stringify(textSpacing)};
      document.head.append(s); })()`);
    await evaluate(nextFrames);
    const now = await evaluate(layoutReport);
    assert.deepEqual(now.faults, [], `${width} px: every label whole after the spacing`);
    assert.ok(!now.sideways, `${width} px: no sideways scroll after the spacing`);
    if (mobile) assert.deepEqual(await evaluate(phoneFaults), [], `${width} px: the phone's measures after the spacing`);
    assert.equal(await evaluate(`document.querySelector('${control(106)}').value`), '77', 'the amount typed');
  } finally {
    await page.chromium.close();
  }
}

export async function runReflow(folder, shots) {
  const { server, url } = await startServer({ '/': folder });
  try {
    const zoomed = await zoom(url, shots);
    await spacingAfterLoad(url, 1000, 800, false);
    await spacingAfterLoad(url, 360, 780, true);
    return `zoom ${zoomed}`;
  } finally {
    server.close();
  }
}

if (process.argv[1].endsWith('reflow.mjs')) {
  console.log(await runReflow(process.argv[2], process.argv[3]));
}
