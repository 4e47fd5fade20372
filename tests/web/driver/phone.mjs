// The page on a phone, by touch (DPR 3): at 320, 360, 390 and 430 CSS px, portrait and landscape,
// measured from the DOM: no sideways scroll and nothing past the viewport, fields' text at least
// 16 px and every other text at least 14 px, every button, field, check box and radio button a
// target of at least 44 x 44 px. A user taps a variant, types, taps «Посчитать», reads the
// results, opens About, goes through the rate editor and its refusal, whose box fits the screen;
// the phone turns and the form is measured again, what was typed still there. The comma keypad
// of a comma-decimal locale enters 12,50 and the form computes on 12.50. On a wide window the
// refusal sits over the form.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { control, refusedRate } from './form-steps.mjs';
import { pageInput } from './page-input.mjs';


// What a phone user could not read or reach: text under its size, a target a finger 22 px off its
// centre misses (landing on neither it nor its own touch area), anything past the viewport's
// sides, a text cut in its box, and the page scrolling sideways.
export const phoneFaults = `(() => {
  const faults = [];
  const width = document.documentElement.clientWidth;
  if (document.documentElement.scrollWidth > width)
    faults.push('the page is ' + document.documentElement.scrollWidth + ' px wide in ' + width);
  const name = (e) => (e.dataset.id ?? e.tagName) + ' ' + JSON.stringify((e.textContent || e.value || '').trim());
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const root = document.getElementById('merniks');
  const texts = [...root.querySelectorAll('.static, label.choice span, button, legend, p, .caption')]
    .filter((e) => shown(e) && e.textContent.trim() && !e.closest('.live, .metrics'));
  for (const e of texts) {
    const size = parseFloat(getComputedStyle(e).fontSize);
    if (size < 14) faults.push(name(e) + ' has ' + size + ' px text');
  }
  for (const e of root.querySelectorAll('input[type=text]')) {
    const size = parseFloat(getComputedStyle(e).fontSize);
    if (size < 16) faults.push('field ' + e.dataset.id + ' has ' + size + ' px text');
  }
  // Under an open box, only the box's own targets can be reached.
  const modal = document.querySelector('dialog[open]');
  const targets = [...(modal ?? root).querySelectorAll('button, label.choice, input[type=text]')].filter(shown)
    .filter((e) => !e.closest('dialog') || e.closest('dialog').open);
  for (const target of targets) {
    const r = target.getBoundingClientRect();
    if (r.left < -0.5 || r.right > width + 0.5) faults.push(name(target) + ' reaches ' + Math.round(r.left) + '..' + Math.round(r.right));
    const x = r.left + r.width / 2, y = r.top + r.height / 2;
    for (const [dx, dy] of [[-21.5, 0], [21.5, 0], [0, -21.5], [0, 21.5]]) {
      const hit = document.elementFromPoint(x + dx, y + dy);
      if (!hit && (y + dy < 0 || y + dy > innerHeight)) continue; // off screen: scrolled to, not missed
      const own = hit && (target.contains(hit) || (hit.classList.contains('hit') && hit.dataset.hitFor === target.dataset.id));
      if (!own) faults.push(name(target) + ' misses at ' + dx + ', ' + dy + ': ' + (hit ? hit.tagName + '.' + hit.className : 'nothing'));
    }
  }
  for (const e of root.querySelectorAll('.static, legend, dialog[open]')) {
    if (!shown(e) || e.closest('dialog:not([open])')) continue;
    const r = e.getBoundingClientRect();
    if (r.left < -0.5 || r.right > width + 0.5) faults.push(name(e) + ' reaches ' + Math.round(r.left) + '..' + Math.round(r.right));
    if (e.matches('dialog')) continue;
    if (e.scrollWidth > e.clientWidth + 0.5 && !e.matches('legend')) faults.push(name(e) + ' is cut: ' + e.scrollWidth + ' px in ' + e.clientWidth);
    if (e.scrollHeight > e.clientHeight + 0.5 && !e.matches('legend')) faults.push(name(e) + ' is cut: ' + e.scrollHeight + ' px tall in ' + e.clientHeight);
  }
  return faults;
})()`;

const nextFrames = 'new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))';

async function phone(url, width, height) {
  const chromium = await launchChromium({ width, height });
  const { client } = chromium;
  const input = pageInput(client);
  const { Emulation, Input, Page, Runtime } = client;
  await Promise.all([Page.enable(), Runtime.enable()]);
  const turn = async (w, h) => {
    await Emulation.setDeviceMetricsOverride({ width: w, height: h, deviceScaleFactor: 3, mobile: true,
      screenOrientation: w > h ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 } });
    await input.evaluate(nextFrames);
  };
  await turn(width, height);
  await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  await Page.navigate({ url });
  await input.waitFor("document.querySelector('.frame:not([hidden])')", 'the form');
  const tap = async (selector) => {
    const p = await input.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
      e.scrollIntoView({ block: 'center' }); const r = e.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
    await Input.dispatchTouchEvent({ type: 'touchStart', touchPoints: [p] });
    await Input.dispatchTouchEvent({ type: 'touchEnd', touchPoints: [] });
  };
  const shot = async (file) => writeFileSync(file, Buffer.from((await Page.captureScreenshot({ format: 'png', captureBeyondViewport: true })).data, 'base64'));
  return { ...input, chromium, tap, turn, shot, Input };
}

const textOf = (id) => `document.querySelector('${control(id)}').${id === 106 || id === 129 || id === 130 ? 'value' : 'textContent'}`;

async function onPhone(url, width, height, shots) {
  const p = await phone(url, width, height);
  const { evaluate, waitFor, tap, turn, Input } = p;
  const where = (w, h) => `${w} x ${h}`;
  try {
    assert.ok(await evaluate('matchMedia("(pointer: coarse)").matches'), `${where(width, height)}: a touch screen`);
    assert.deepEqual(await evaluate(phoneFaults), [], `${where(width, height)}: the form`);

    await tap(`${control(102)} input`);
    assert.ok(await evaluate(`document.querySelector('${control(102)} input').checked`), '«Обычный» tapped');
    await tap(control(106));
    await Input.insertText({ text: '100' });
    await tap(control(1));
    await waitFor(`${textOf(120)} === '126.00'`, `${where(width, height)}: the direct total`);
    assert.equal(await evaluate(textOf(124)), '---.---');
    if (shots) await p.shot(`${shots}/phone-${width}.png`);

    // Turned, and back: laid out again at once, nothing lost.
    for (const [w, h] of [[height, width], [width, height]]) {
      await turn(w, h);
      assert.deepEqual(await evaluate(phoneFaults), [], `${where(w, h)}: the form after turning`);
      assert.deepEqual(await evaluate(`[${textOf(106)}, ${textOf(120)}]`), ['100', '126.00'], `${where(w, h)}: what was typed`);
      if (shots && w > h) await p.shot(`${shots}/phone-${width}-landscape.png`);
    }

    await tap('#merniks .menubar button');
    await waitFor("document.querySelector('dialog[open]')", 'About');
    assert.deepEqual(await evaluate(phoneFaults), [], `${where(width, height)}: About`);
    if (shots) await p.shot(`${shots}/phone-${width}-about.png`);
    await tap('dialog[open] button');
    await waitFor("!document.querySelector('dialog[open]')", 'About to close');

    await tap(control(131));
    await waitFor(`!document.querySelector('${control(129)}').readOnly`, 'the rate fields to open');
    await tap(control(129));
    await evaluate(`document.querySelector('${control(129)}').select()`);
    await Input.insertText({ text: '60' });
    await tap(control(130));
    await evaluate(`document.querySelector('${control(130)}').select()`);
    await Input.insertText({ text: '40' });
    await tap(control(131));
    await waitFor("document.querySelector('dialog.message[open]')", `${where(width, height)}: the refusal`);
    assert.deepEqual(await evaluate(phoneFaults), [], `${where(width, height)}: the refusal`);
    const box = await evaluate(`(() => { const r = document.querySelector('dialog.message[open]').getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom]; })()`);
    assert.ok(box[0] >= 0 && box[1] >= 0 && box[2] <= width && box[3] <= height, `${where(width, height)}: the refusal fits (${box.map(Math.round)})`);
    await tap('dialog.message[open] button');
    await waitFor("!document.querySelector('dialog[open]')", 'the refusal to close');
    assert.deepEqual(await evaluate(`[${textOf(129)}, ${textOf(130)}]`), ['20', '5'], 'the rates in force come back');
  } finally {
    await p.chromium.close();
  }
}

// A Russian phone's decimal pad has «,» and no «.»: its keys type 12,50 into the amount, which
// reads 12.50. A keyboard's comma stays a comma, and 1,5 reads as 1.
async function commaKeypad(url) {
  const p = await phone(url, 390, 844);
  try {
    await p.tap(control(106));
    for (const key of ['1', '2', ',', '5', '0']) await p.Input.insertText({ text: key });
    assert.equal(await p.evaluate(textOf(106)), '12.50', 'the keypad\'s decimal key');
    await p.tap(control(1));
    await p.waitFor(`${textOf(117)} === '12.50'`, 'the direct column on 12.50');
    assert.deepEqual(await p.evaluate(`[117, 118, 119, 120].map((id) => document.querySelector('#merniks .frame .client [data-id="' + id + '"]').textContent)`),
      ['12.50', '2.50', '0.75', '15.75']);
  } finally {
    await p.chromium.close();
  }
  const chromium = await launchChromium({ width: 1000, height: 700 });
  const { client } = chromium;
  const { evaluate, waitFor, click } = pageInput(client);
  try {
    await Promise.all([client.Page.enable(), client.Runtime.enable()]);
    await client.Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden])')", 'the form');
    await click(control(106));
    for (const [key, code] of [['1', 'Digit1'], [',', 'Comma'], ['5', 'Digit5']]) {
      await client.Input.dispatchKeyEvent({ type: 'keyDown', key, code, text: key });
      await client.Input.dispatchKeyEvent({ type: 'keyUp', key, code });
    }
    assert.equal(await evaluate(textOf(106)), '1,5', 'a keyboard\'s comma');
    await click(control(1));
    await waitFor(`${textOf(117)} === '1.00'`, 'the direct column on 1');
  } finally {
    await chromium.close();
  }
}

// On a wide window the refusal is centred over the form, not over the page.
async function refusalOverTheForm(url) {
  const chromium = await launchChromium({ width: 1400, height: 900 });
  const { client } = chromium;
  const input = pageInput(client);
  const { evaluate, waitFor } = input;
  try {
    await Promise.all([client.Page.enable(), client.Runtime.enable()]);
    await client.Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden])')", 'the form');
    await refusedRate(input);
    const [form, box] = await evaluate(`['#merniks .frame', 'dialog.message[open]'].map((s) => {
      const r = document.querySelector(s).getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })`);
    assert.ok(Math.abs(form[0] - box[0]) <= 1 && Math.abs(form[1] - box[1]) <= 1,
      `the refusal's centre ${box.map(Math.round)} is the form's ${form.map(Math.round)}`);
  } finally {
    await chromium.close();
  }
}

// The phones: the common widths from the smallest, with a height each.
const phones = [[320, 640], [360, 780], [390, 844], [430, 932]];

export async function runPhone(folder, shots) {
  const { server, url } = await startServer({ '/': folder });
  try {
    for (const [width, height] of phones) await onPhone(url, width, height, shots);
    await commaKeypad(url);
    await refusalOverTheForm(url);
  } finally {
    server.close();
  }
}

if (process.argv[1].endsWith('phone.mjs')) {
  await runPhone(process.argv[2], process.argv[3]);
  console.log('phone: ok');
}
