// Another page takes the focus and gives it back: the control that had it has it again, a field
// with its caret and selection, and the way back focuses it once and nothing else.
import assert from 'node:assert/strict';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';

const control = (id) => `#merniks .frame .client [data-id="${id}"]`;

export async function runFocusReturn(folder) {
  const { server, url } = await startServer({ '/': folder });
  const chromium = await launchChromium({ width: 480, height: 430 });
  const { client } = chromium;
  const { evaluate, waitFor, press, type, click } = pageInput(client);
  // The id of the control with the focus, and a field's selection.
  const focused = () => evaluate(`(() => { const e = document.activeElement;
    const c = e && e.closest('[data-id]');
    return { id: c ? Number(c.dataset.id) : -1,
             selection: e instanceof HTMLInputElement && e.type === 'text'
               ? [e.selectionStart, e.selectionEnd] : null,
             checked: Array.from(document.querySelectorAll('#merniks input[type=checkbox], #merniks input[type=radio]'),
                                 (i) => i.checked) }; })()`);
  const switchAwayAndBack = async () => {
    await evaluate(`window.merniksFocusIns = []`);
    const { targetId } = await client.Target.createTarget({ url: 'about:blank' });
    await waitFor('!document.hasFocus()', 'the other page to take the focus');
    await client.Target.closeTarget({ targetId });
    await client.Page.bringToFront();
    await waitFor('document.hasFocus()', 'the page to have the focus again');
    // The program answers on its next turn.
    await evaluate('new Promise((done) => setTimeout(done, 100))');
    return evaluate('window.merniksFocusIns');
  };
  try {
    await Promise.all([client.Page.enable(), client.Runtime.enable()]);
    await client.Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden])')", 'the form');
    await evaluate(`document.addEventListener('focusin', (event) => {
      const c = event.target.closest && event.target.closest('[data-id]');
      (window.merniksFocusIns ??= []).push(c ? Number(c.dataset.id) : -1); }, true)`);

    const cases = [
      ['the amount field, typed into', 106, async () => { await click(control(106)); await type('12'); }],
      ['a rate field, tabbed to: its text selected', 129, async () => {
        await click(`${control(127)} input`);
        await click(`${control(127)} input`);
        await press('Tab');
      }],
      ['a rate field, its caret at the start', 130, async () => {
        await click(control(130));
        await press('Home');
      }],
      ['a check box, tabbed to', 126, async () => { await click(control(106)); await press('Tab'); }],
      ['a radio button, clicked', 104, async () => { await click(`${control(104)} input`); }],
    ];
    for (const [name, id, reach] of cases) {
      await reach();
      const before = await focused();
      assert.equal(before.id, id, `${name}: reached`);
      assert.deepEqual(await switchAwayAndBack(), [id], `${name}: the focus goes straight back, once`);
      assert.deepEqual(await focused(), before, `${name}: as it was`);
    }
    await click(control(106));
    await press('End');
    await switchAwayAndBack();
    await type('3');
    assert.equal(await evaluate(`document.querySelector('${control(106)}').value`), '123',
      'typing goes on where it was');
  } finally {
    await chromium.close();
    server.close();
  }
}

if (process.argv[1].endsWith('focus-return.mjs')) {
  await runFocusReturn(process.argv[2]);
  console.log('focus return: ok');
}
