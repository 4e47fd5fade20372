// The page under the settings that make its text larger or wider than the dialog font: a minimum
// font size, WCAG's text spacing, and a machine with none of the dialog font's faces. In each the
// amount typed is kept whole, it computes, and no text or control leaves its box or the frame.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';

// WCAG 1.4.12's own figures, as a user's style sheet applies them.
const textSpacing = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important;
  word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }`;

// A fontconfig that knows DejaVu Sans alone (Debian's fonts-dejavu-core), as on a machine without
// the dialog font and its metric twins.
function dejaVuOnly(scratch) {
  const fonts = join(scratch, 'fonts');
  mkdirSync(fonts);
  for (const face of ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf']) {
    const file = `/usr/share/fonts/truetype/dejavu/${face}`;
    if (!existsSync(file)) throw new Error(`${file} is missing (Debian's fonts-dejavu-core)`);
    symlinkSync(file, join(fonts, face));
  }
  const file = join(scratch, 'fonts.conf');
  writeFileSync(file, `<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>
<dir>${fonts}</dir><cachedir>${scratch}/cache</cachedir></fontconfig>`);
  return { FONTCONFIG_FILE: file };
}

const minimumFont = (px) => ({ webkit: { webprefs: { minimum_font_size: px, minimum_logical_font_size: px } } });

// What leaves its box: texts cut or wrapped out of sight, controls past the frame's client area,
// the frame past the page's width.
const overflowReport = `(() => {
  const frame = document.querySelector('#merniks .frame');
  const client = frame.querySelector('.client').getBoundingClientRect();
  const faults = [];
  for (const e of frame.querySelectorAll('.client .control')) {
    const name = e.dataset.id + ' ' + JSON.stringify(e.textContent.trim() || e.value || '');
    const text = e.matches('fieldset') ? e.querySelector('legend') : e;
    const room = e.matches('fieldset') ? e.clientWidth : text.clientWidth;
    if (text.scrollWidth > room) faults.push(name + ' is ' + text.scrollWidth + ' px wide in ' + room);
    if (!e.matches('fieldset') && text.scrollHeight > text.clientHeight)
      faults.push(name + ' is ' + text.scrollHeight + ' px tall in ' + text.clientHeight);
    const r = e.getBoundingClientRect();
    if (r.right > client.right + 0.5 || r.bottom > client.bottom + 0.5)
      faults.push(name + ' reaches past the frame (' + Math.round(r.right) + ', ' + Math.round(r.bottom) + ')');
  }
  return faults;
})()`;

// shots: a folder for a screenshot of each setting, after the Calculate.
export async function runFontSettings(folder, shots) {
  const scratch = mkdtempSync(join(tmpdir(), 'merniks-fonts-'));
  const settings = [
    ['minimum font size 16', { preferences: minimumFont(16) }],
    ['minimum font size 24', { preferences: minimumFont(24) }],
    ['text spacing', { style: textSpacing }],
    ['DejaVu Sans only', { env: dejaVuOnly(scratch) }],
  ];
  const { server, url } = await startServer({ '/': folder });
  const results = [];
  try {
    for (const [name, { preferences, env, style }] of settings) {
      const chromium = await launchChromium({ width: 900, height: 800, preferences, env });
      try {
        const { client } = chromium;
        const { evaluate, waitFor, press, type, click } = pageInput(client);
        await Promise.all([client.Page.enable(), client.Runtime.enable()]);
        if (style)
          // In the page before any of its own scripts run, as a user's style sheet is.
          await client.Page.addScriptToEvaluateOnNewDocument({ source: `new MutationObserver((_, watch) => {
            if (!document.head) return;
            watch.disconnect();
            const s = document.createElement('style');
            s.textContent = ${JSON.stringify(style)};
            document.head.append(s);
          }).observe(document, { childList: true, subtree: true });` });
        await client.Page.navigate({ url });
        await waitFor("document.querySelector('.frame:not([hidden]):not([data-prerendered])')", 'the form');
        const amount = '#merniks .frame .client [data-id="106"]';
        await click(amount);
        await type('1234567.89');
        const kept = await evaluate(`document.querySelector('${amount}').value`);
        assert.equal(kept, '1234567.89', `${name}: the amount typed is kept whole`);
        await press('Enter');
        await waitFor(`document.querySelector('#merniks .frame .client [data-id="120"]').textContent === '1555555.54'`,
          `${name}: the direct total`);
        if (shots) {
          const { data } = await client.Page.captureScreenshot({ format: 'png' });
          writeFileSync(join(shots, `${name.replace(/\W+/g, '-')}.png`), Buffer.from(data, 'base64'));
        }
        assert.deepEqual(await evaluate(overflowReport), [], `${name}: every text and control inside its box`);
        const units = await evaluate(`MerniksDom.dialogUnits(1) || MerniksDom.dialogUnits(2)`);
        results.push(`${name}: units ${units ? `${units.x} x ${units.y}` : '?'}`);
      } finally {
        await chromium.close();
      }
    }
  } finally {
    server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
  return results.join('; ');
}

if (process.argv[1].endsWith('font-settings.mjs')) {
  console.log(`font settings: ${await runFontSettings(process.argv[2], process.argv[3])}`);
}
