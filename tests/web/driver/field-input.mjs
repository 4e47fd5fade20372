// What reaches an edit field by real input other than keys, through the DevTools protocol: an
// input method's composition and commit, locked and unlocked, a paste wider than the field and
// its one level of undo, and a byte-order mark pasted or dropped.
import assert from 'node:assert/strict';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';

export async function runFieldInput(folder) {
  const { server, url } = await startServer({ '/': folder });
  const chromium = await launchChromium({ width: 480, height: 430 });
  const { client } = chromium;
  const { Page, Runtime, Input } = client;
  const { evaluate, waitFor, press, type, click } = pageInput(client);
  const control = (id) => `#merniks .frame .client [data-id="${id}"]`;
  const value = (id) => evaluate(`document.querySelector('${control(id)}').value`);
  const showsAll = (id) => evaluate(`(() => { const e = document.querySelector('${control(id)}');
    return e.scrollWidth <= e.clientWidth; })()`);
  const compose = async (text) => {
    await Input.imeSetComposition({ text, selectionStart: text.length, selectionEnd: text.length });
    await Input.insertText({ text });
  };
  const empty = async (id) => {
    await click(control(id));
    await press('End');
    for (let n = (await value(id)).length; n > 0; --n) await press('Backspace');
  };
  const chord = (key, code, keyCode, command) => [
    { type: 'rawKeyDown', key, code, windowsVirtualKeyCode: keyCode, modifiers: 2, commands: [command] },
    { type: 'keyUp', key, code, windowsVirtualKeyCode: keyCode, modifiers: 2 },
  ];
  const send = async (events) => { for (const e of events) await Input.dispatchKeyEvent(e); };
  // Puts text on the clipboard as the page's own copy does, the focus kept in its field.
  const copy = (text) => evaluate(`(() => {
    const field = document.activeElement;
    const source = document.createElement('textarea');
    source.value = ${JSON.stringify(text)};
    document.body.append(source);
    source.select();
    document.execCommand('copy');
    source.remove();
    field.focus();
  })()`);

  try {
    await Promise.all([Page.enable(), Runtime.enable()]);
    await Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden])')", 'the form');

    // A locked rate field takes no committed text.
    await click(control(129));
    await compose('5');
    assert.equal(await value(129), '20', 'a locked field took a committed digit');

    await click(control(131));
    await waitFor(`!document.querySelector('${control(129)}').readOnly`, 'the rate fields to open');
    await empty(129);
    for (const text of ['é', '²', '-', 'A', '٠', '😀']) {
      await click(control(129));
      await compose(text);
      assert.equal(await value(129), '', `the open field took «${text}»`);
    }
    await compose('5');
    assert.equal(await value(129), '5');
    await compose('12345678');
    assert.match(await value(129), /^5\d{1,2}$/, 'a long commit is cut to what shows');
    assert.ok(await showsAll(129), 'the field shows all of its text');

    // A paste wider than the field is cut, shows whole, and is one undo step.
    await click(control(106));
    await type('12');
    await copy('9'.repeat(40));
    await send(chord('v', 'KeyV', 86, 'paste'));
    const pasted = await value(106);
    assert.match(pasted, /^129+$/, 'the paste went in');
    assert.ok(pasted.length < 42, `the paste was not cut: ${pasted.length} characters`);
    assert.ok(await showsAll(106), 'the field shows all of its text');
    await send(chord('z', 'KeyZ', 90, 'undo'));
    assert.equal(await value(106), '12', 'Ctrl+Z after the cut paste');
    await send(chord('z', 'KeyZ', 90, 'undo'));
    assert.equal(await value(106), pasted, 'a second Ctrl+Z takes the first back');
    await send(chord('z', 'KeyZ', 90, 'undo'));
    assert.equal(await value(106), '12', 'a third gives the text before the paste again');

    // A drop wider than the field is cut the same way.
    await empty(106);
    const box = await evaluate(`(() => { const r = document.querySelector('${control(106)}')
      .getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
    const data = { items: [{ mimeType: 'text/plain', data: '8'.repeat(40) }], dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop'])
      await Input.dispatchDragEvent({ type, x: box.x, y: box.y, data });
    const dropped = await value(106);
    assert.match(dropped, /^8+$/, 'the drop went in');
    assert.equal(dropped.length, pasted.length, 'a drop fills the field as a paste does');

    // A leading byte-order mark stays as a character, dropped or pasted. The browser hands the
    // page whatever form another program offered (UTF8_STRING, text/plain;charset=utf-8) as
    // text/plain, the one form a page is given.
    const mark = '\uFEFF42';
    await empty(106);
    const marked = { items: [{ mimeType: 'text/plain', data: mark }], dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop'])
      await Input.dispatchDragEvent({ type, x: box.x, y: box.y, data: marked });
    assert.equal(await value(106), mark, 'a drop');
    await empty(106);
    await copy(mark);
    await send(chord('v', 'KeyV', 86, 'paste'));
    assert.equal(await value(106), mark, 'a paste');
    return `paste of 40 kept ${pasted.length - 2}, a drop ${dropped.length}`;
  } finally {
    await chromium.close();
    server.close();
  }
}
