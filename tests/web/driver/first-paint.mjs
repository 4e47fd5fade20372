// The form the build wrote into the page: painted before the program runs, the same pixels once
// the program has taken it over, and what is typed before that kept. The program's wasm is held
// back at the network until the test lets it go, so that the time before the program is certain.
import assert from 'node:assert/strict';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';

const control = (id) => `#merniks .frame .client [data-id="${id}"]`;
const taken = ".frame:not([hidden]):not([data-prerendered])";
// The build's form as the page has it; an element the program built anew carries no mark.
const marked = "[document.querySelector('.frame'), ...document.querySelectorAll('.frame .control, .frame .reader-group, .menubar button')]";
const markPage = `${marked}.forEach((e) => { e.fromPage = true; })`;
const builtAnew = `${marked}.filter((e) => !e.fromPage).map((e) => e.outerHTML.slice(0, 80))`;

// A page loaded with its wasm held: release() lets every request for it go on.
async function loadHeld(client, url) {
  const held = [];
  let release = null;
  client.Fetch.requestPaused(({ requestId }) => {
    if (release) client.Fetch.continueRequest({ requestId });
    else held.push(requestId);
  });
  await client.Fetch.enable({ patterns: [{ urlPattern: '*merniks.wasm*' }] });
  await client.Page.navigate({ url });
  return async () => {
    release = true;
    await Promise.all(held.map((requestId) => client.Fetch.continueRequest({ requestId })));
  };
}

export async function runFirstPaint(folder) {
  const { server, url } = await startServer({ '/': folder });
  const results = [];
  try {
    // Same pixels: the caret blinks, so it is drawn in neither picture.
    {
      const chromium = await launchChromium({ width: 800, height: 600 });
      try {
        const { client } = chromium;
        const { evaluate, waitFor } = pageInput(client);
        await Promise.all([client.Page.enable(), client.Runtime.enable()]);
        await client.Page.addScriptToEvaluateOnNewDocument({ source: `new MutationObserver((_, watch) => {
          if (!document.head) return;
          watch.disconnect();
          const s = document.createElement('style');
          s.textContent = '* { caret-color: transparent !important; }';
          document.head.append(s);
        }).observe(document, { childList: true, subtree: true });` });
        const release = await loadHeld(client, url);
        await waitFor("document.querySelector('.frame[data-prerendered]') && document.fonts.status === 'loaded'",
          'the build\'s form');
        assert.equal(await evaluate("typeof Module === 'undefined' || !Module.calledRun"), true,
          'the program has not run');
        const before = (await client.Page.captureScreenshot({ format: 'png' })).data;
        await evaluate(markPage);
        await release();
        await waitFor(`document.querySelector('${taken}')`, 'the program\'s form');
        assert.equal(await evaluate("document.querySelectorAll('.frame').length"), 1, 'one frame');
        assert.deepEqual(await evaluate(builtAnew), [], 'every element taken over, none built anew');
        const after = (await client.Page.captureScreenshot({ format: 'png' })).data;
        assert.ok(before === after, 'the first paint and the program\'s form are the same pixels');
        const shift = await evaluate(`new Promise((done) => {
          let sum = 0;
          new PerformanceObserver((list) => { for (const e of list.getEntries()) sum += e.value; })
            .observe({ type: 'layout-shift', buffered: true });
          setTimeout(() => done(sum), 200);
        })`);
        assert.equal(shift, 0, 'no layout shift');
        results.push('same pixels, layout shift 0');
      } finally {
        await chromium.close();
      }
    }
    // Where the layout draws the form otherwise (a narrow window, a touch screen), the build's
    // form is not shown until the program has laid out the elements it took over.
    for (const [label, width, touch, arrangement] of [
      ['a window 400 px wide', 400, false, 'narrow'], ['a touch screen 800 px wide', 800, true, 'template']]) {
      const chromium = await launchChromium({ width, height: 700 });
      try {
        const { client } = chromium;
        const { evaluate, waitFor } = pageInput(client);
        await Promise.all([client.Page.enable(), client.Runtime.enable()]);
        if (touch) {
          await client.Emulation.setDeviceMetricsOverride({ width, height: 700, deviceScaleFactor: 1, mobile: true });
          await client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
        }
        const release = await loadHeld(client, url);
        await waitFor("document.querySelector('.frame[data-prerendered]') && document.readyState === 'complete'",
          'the build\'s form');
        assert.equal(await evaluate("getComputedStyle(document.querySelector('.frame')).display"), 'none',
          `${label}: the build's form is not shown`);
        await evaluate(markPage);
        await release();
        await waitFor(`document.querySelector('${taken}')`, 'the program\'s form');
        assert.deepEqual(await evaluate(builtAnew), [], `${label}: every element taken over`);
        assert.equal(await evaluate("document.querySelector('.frame .dialog').classList.contains('narrow')"),
          arrangement === 'narrow', `${label}: the ${arrangement} arrangement`);
        if (touch) {
          assert.equal(await evaluate(`getComputedStyle(document.querySelector('${control(106)}')).fontSize`), '16px',
            `${label}: the field's text for a finger`);
        }
        results.push(`${label}: hidden until laid out, ${arrangement}`);
      } finally {
        await chromium.close();
      }
    }
    // Before the program runs: a click on the amount field, the amount typed, Enter; all held
    // and given to the program's form in order, so the amount is computed.
    {
      const chromium = await launchChromium({ width: 800, height: 600 });
      try {
        const { client } = chromium;
        const { evaluate, waitFor, press, type, click } = pageInput(client);
        await Promise.all([client.Page.enable(), client.Runtime.enable()]);
        const release = await loadHeld(client, url);
        await waitFor("typeof MerniksDom !== 'undefined'", 'the page\'s script');
        await click(control(106));
        await type('100');
        await press('Enter');
        await release();
        await waitFor(`document.querySelector('${control(120)}').textContent === '126.00'`, 'the direct total');
        assert.equal(await evaluate(`document.querySelector('${control(106)}').value`), '100');
        results.push('keys before the program kept');
      } finally {
        await chromium.close();
      }
    }
  } finally {
    server.close();
  }
  return results.join('; ');
}
