// Results a user can take away: Ctrl+C copies the columns computed last (or, in a field with
// selected text, the selection), through the Clipboard API or, where it is refused, the copy
// command; About's Ctrl+C copies its text; a result wider than its box ends in "…" with the whole
// of it in its tooltip and in what a reader and the clipboard get.
import assert from 'node:assert/strict';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';

const control = (id) => `#merniks .frame .client [data-id="${id}"]`;

export async function runCopyResults(folder) {
  const { server, url } = await startServer({ '/': folder });
  const chromium = await launchChromium({ width: 480, height: 430 });
  const { client } = chromium;
  const { evaluate, waitFor, press, type, click } = pageInput(client);
  const clipboard = () => evaluate('navigator.clipboard.readText()');
  const setClipboard = (text) => evaluate(`navigator.clipboard.writeText(${JSON.stringify(text)})`);
  const calculate = async (amount, total) => {
    await click(control(106));
    await evaluate(`document.querySelector('${control(106)}').select()`);
    await type(amount);
    await press('Enter');
    await waitFor(`document.querySelector('${control(120)}').textContent === '${total}'`, `the total of ${amount}`);
  };
  try {
    await Promise.all([client.Page.enable(), client.Runtime.enable()]);
    await client.Emulation.setFocusEmulationEnabled({ enabled: true });
    await client.Browser.grantPermissions({ origin: new URL(url).origin,
      permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
    await client.Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden]):not([data-prerendered])')", 'the form');

    // Before any Calculate there is nothing to copy: the clipboard keeps what it had.
    await setClipboard('before');
    await click(control(106));
    await press('c', { ctrl: true });
    assert.equal(await clipboard(), 'before');

    await calculate('100', '126.00');
    assert.equal(await evaluate(`document.querySelector('${control(120)}').title`), '',
      'a value that fits has no tooltip');
    await press('c', { ctrl: true });
    assert.equal(await clipboard(),
      'Обычный\tСумма\t100.00\nОбычный\tНДС\t20.00\nОбычный\tНП\t6.00\nОбычный\tИТОГО\t126.00\n' +
      'Обратный\tИтого\t100.00\nОбратный\tНДС\t15.87\nОбратный\tНП\t4.76\nОбратный\tСУММА\t79.37\n');

    // Only the column computed last.
    await click(`${control(102)} input`);
    await press('Enter');
    await waitFor(`document.querySelector('${control(124)}').textContent === '---.---'`, 'the reverse column blanked');
    await press('c', { ctrl: true });
    assert.equal(await clipboard(), 'Обычный\tСумма\t100.00\nОбычный\tНДС\t20.00\nОбычный\tНП\t6.00\nОбычный\tИТОГО\t126.00\n');

    // A field with selected text keeps its own Ctrl+C.
    await click(control(106));
    await evaluate(`document.querySelector('${control(106)}').select()`);
    await press('c', { ctrl: true });
    assert.equal(await clipboard(), '100');

    // Where the Clipboard API is refused, the copy command puts the same text there.
    await evaluate("navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'))");
    await click(control(1));
    await press('c', { ctrl: true });
    await waitFor(`navigator.clipboard.readText().then((t) => t.startsWith('Обычный\\tСумма\\t100.00') || undefined)`,
      'the copy command to fill the clipboard');
    await evaluate('delete navigator.clipboard.writeText');

    // Cut numbers never pass for whole ones.
    await click(`${control(104)} input`);
    for (const [amount, total] of [['99999999999', '125999999998.74'], ['1e20', '126000000000000000000.00']]) {
      await calculate(amount, total);
      const shown = await evaluate(`(() => { const e = document.querySelector('${control(120)}');
        return { overflowing: e.scrollWidth > e.clientWidth, ellipsis: getComputedStyle(e).textOverflow,
                 title: e.title, text: e.textContent }; })()`);
      assert.deepEqual(shown, { overflowing: true, ellipsis: 'ellipsis', title: total, text: total },
        `${amount}: the total is cut with "…", whole in its tooltip`);
      await press('c', { ctrl: true });
      assert.match(await clipboard(), new RegExp(`Обычный\\tИТОГО\\t${total.replace('.', '\\.')}\\n`));
    }

    // About's Ctrl+C copies its text.
    await press('о', { alt: true });
    await waitFor("document.querySelector('dialog[open]')", 'the About box');
    await press('c', { ctrl: true });
    assert.match(await clipboard(), /Программа для расчета сумм с учетом НДС и НП/);
    await press('Escape');
    await waitFor("!document.querySelector('dialog[open]')", 'the About box to close');
  } finally {
    await chromium.close();
    server.close();
  }
}

if (process.argv[1].endsWith('copy-results.mjs')) {
  await runCopyResults(process.argv[2]);
  console.log('copy results: ok');
}
