// The page on a phone, by touch: at 390 x 844 and 320 x 640 the form fits the width with no
// scrolling sideways, every target is at least 24 CSS px square for a finger, and a user taps a
// variant, types, taps «Посчитать», reads the results, and goes through the rate editor and its
// refusal, whose box fits the screen. Also: on a wide window the refusal sits over the form.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';

const control = (id) => `#merniks .frame .client [data-id="${id}"]`;

// Where a finger 12 px off the target's centre lands, in each direction: on the target, or on
// the invisible touch area of its own.
const touchTargetFaults = `(() => {
  const faults = [];
  const targets = [...document.querySelectorAll('#merniks .frame .client .control')]
    .filter((e) => e.matches('button, label.choice, input'));
  for (const target of targets) {
    const r = target.getBoundingClientRect();
    const x = r.left + r.width / 2, y = r.top + r.height / 2;
    for (const [dx, dy] of [[-11.5, 0], [11.5, 0], [0, -11.5], [0, 11.5]]) {
      const hit = document.elementFromPoint(x + dx, y + dy);
      const own = hit && (target.contains(hit) || (hit.classList.contains('hit') &&
        hit.dataset.hitFor === target.dataset.id));
      if (!own) faults.push(target.dataset.id + ' ' + JSON.stringify(target.textContent.trim()) +
        ' at ' + dx + ', ' + dy + ': ' + (hit ? hit.tagName + '.' + hit.className : 'nothing'));
    }
  }
  return faults;
})()`;

async function onPhone(url, width, height, shot) {
  const chromium = await launchChromium({ width, height });
  const { client } = chromium;
  const { evaluate, waitFor } = pageInput(client);
  const { Emulation, Input, Page, Runtime } = client;
  try {
    await Promise.all([Page.enable(), Runtime.enable()]);
    await Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 2, mobile: true });
    await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
    await Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden]):not([data-prerendered])')", 'the form');
    const tap = async (selector) => {
      const p = await evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)})
        .getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
      await Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [p] });
      await Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
    };
    const where = `${width} x ${height}`;
    assert.ok(await evaluate('matchMedia("(pointer: coarse)").matches'), `${where}: a touch screen`);
    const [scrollWidth, frameRight] = await evaluate(`[document.documentElement.scrollWidth,
      document.querySelector('#merniks .frame').getBoundingClientRect().right]`);
    assert.ok(scrollWidth <= width && frameRight <= width, `${where}: the page is ${scrollWidth} px wide, the frame ends at ${frameRight}`);
    assert.deepEqual(await evaluate(touchTargetFaults), [], `${where}: every target takes a finger`);

    await tap(`${control(102)} input`);
    assert.ok(await evaluate(`document.querySelector('${control(102)} input').checked`), `${where}: «Обычный» tapped`);
    await tap(control(106));
    await Input.insertText({ text: '100' });
    await tap(control(1));
    await waitFor(`document.querySelector('${control(120)}').textContent === '126.00'`, `${where}: the direct total`);
    assert.equal(await evaluate(`document.querySelector('${control(124)}').textContent`), '---.---');
    if (shot) writeFileSync(shot, Buffer.from((await Page.captureScreenshot({ format: 'png' })).data, 'base64'));

    await tap(control(131));
    await waitFor(`!document.querySelector('${control(129)}').readOnly`, `${where}: the rate fields to open`);
    await tap(control(129));
    await evaluate(`document.querySelector('${control(129)}').select()`);
    await Input.insertText({ text: '60' });
    await tap(control(130));
    await evaluate(`document.querySelector('${control(130)}').select()`);
    await Input.insertText({ text: '40' });
    await tap(control(131));
    await waitFor("document.querySelector('dialog.message[open]')", `${where}: the refusal`);
    const box = await evaluate(`(() => { const r = document.querySelector('dialog.message[open]').getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom]; })()`);
    assert.ok(box[0] >= 0 && box[1] >= 0 && box[2] <= width && box[3] <= height, `${where}: the refusal fits (${box.map(Math.round)})`);
    await tap('dialog.message[open] button');
    await waitFor("!document.querySelector('dialog[open]')", `${where}: the refusal to close`);
    assert.deepEqual(await evaluate(`[129, 130].map((id) => document.querySelector('#merniks .frame .client [data-id="' + id + '"]').value)`),
      ['20', '5'], `${where}: the rates in force come back`);
  } finally {
    await chromium.close();
  }
}

// On a wide window the refusal is centred over the form, not over the page.
async function refusalOverTheForm(url) {
  const chromium = await launchChromium({ width: 1400, height: 900 });
  const { client } = chromium;
  const { evaluate, waitFor, type, click } = pageInput(client);
  try {
    await Promise.all([client.Page.enable(), client.Runtime.enable()]);
    await client.Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden]):not([data-prerendered])')", 'the form');
    await click(control(131));
    await waitFor(`!document.querySelector('${control(129)}').readOnly`, 'the rate fields to open');
    await evaluate(`document.querySelector('${control(129)}').select()`);
    await click(control(129));
    await evaluate(`document.querySelector('${control(129)}').select()`);
    await type('99');
    await click(control(131));
    await waitFor("document.querySelector('dialog.message[open]')", 'the refusal');
    const [form, box] = await evaluate(`['#merniks .frame', 'dialog.message[open]'].map((s) => {
      const r = document.querySelector(s).getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })`);
    assert.ok(Math.abs(form[0] - box[0]) <= 1 && Math.abs(form[1] - box[1]) <= 1,
      `the refusal's centre ${box.map(Math.round)} is the form's ${form.map(Math.round)}`);
  } finally {
    await chromium.close();
  }
}

export async function runPhone(folder, shots) {
  const { server, url } = await startServer({ '/': folder });
  try {
    await onPhone(url, 390, 844, shots && `${shots}/phone-390.png`);
    await onPhone(url, 320, 640, shots && `${shots}/phone-320.png`);
    await refusalOverTheForm(url);
  } finally {
    server.close();
  }
}

if (process.argv[1].endsWith('phone.mjs')) {
  await runPhone(process.argv[2], process.argv[3]);
  console.log('phone: ok');
}
