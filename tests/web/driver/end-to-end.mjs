// One run of the page with real input through the DevTools protocol: reads the accessibility
// tree, types 100, clicks what takes no focus, presses Enter and reads both columns, opens About
// and clicks its text, is refused 60 + 40 and closes the box with Escape, hears the rate editor,
// and presses Escape.
// Usage: node end-to-end.mjs SITE_FOLDER   (exits non-zero on the first failed check)
import assert from 'node:assert/strict';
import { startServer } from '../../../scripts/web-serve.mjs';
import { launchChromium } from './Chromium.js';
import { pageInput } from './page-input.mjs';

export async function runEndToEnd(folder) {
  const { server, url } = await startServer({ '/': folder });
  const chromium = await launchChromium({ width: 480, height: 430 });
  const { client } = chromium;
  const { Page, Runtime } = client;
  const { evaluate, waitFor, press, type, click } = pageInput(client);
  // A real click in the middle of the element an expression gives; where it lands, and what the
  // page has at that point.
  const clickAt = async (expression) => {
    const box = await evaluate(`(() => { const r = (${expression}).getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
    for (const type of ['mousePressed', 'mouseReleased'])
      await client.Input.dispatchMouseEvent({ type, x: box.x, y: box.y, button: 'left', clickCount: 1 });
  };
  const formText = (text) => `[...document.querySelectorAll('#merniks .frame .client .static')]
    .find((e) => e.textContent === ${JSON.stringify(text)})`;
  const focusedId = () => evaluate('document.activeElement.closest("[data-id]")?.dataset.id ?? "none"');
  const control = (id) => `#merniks .frame .client [data-id="${id}"]`;
  const column = (ids) => evaluate(`[${ids.join(',')}].map((id) => document.querySelector(
    '#merniks .frame .client [data-id="' + id + '"]').textContent)`);
  const value = (id) => evaluate(`document.querySelector('${control(id)}').value`);
  // What a screen reader is told about an element: its role and name.
  const accessible = async (selector) => {
    const { root } = await client.DOM.getDocument({ depth: 0 });
    const { nodeId } = await client.DOM.querySelector({ nodeId: root.nodeId, selector });
    const { nodes } = await client.Accessibility.getPartialAXTree({ nodeId, fetchRelatives: false });
    return `${nodes[0].role.value}: ${nodes[0].name.value}`;
  };

  try {
    await Promise.all([Page.enable(), Runtime.enable()]);
    const errors = [];
    Runtime.exceptionThrown(({ exceptionDetails }) => errors.push(exceptionDetails.text));
    await Page.navigate({ url });
    await waitFor("document.querySelector('.frame:not([hidden]):not([data-prerendered])')", 'the form');
    assert.equal(await evaluate('document.title'), 'Мерникс 2.0');
    await Promise.all([client.DOM.enable(), client.Accessibility.enable()]);
    assert.equal(await accessible(`${control(106)}`), 'textbox: Введите сумму');
    assert.equal(await accessible(`${control(129)}`), 'textbox: Ставка НДС, %');
    assert.equal(await accessible(`${control(103)} input`), 'radio: Обратный');
    assert.equal(await accessible(`${control(126)} input`), 'checkbox: НДС');
    assert.equal(await accessible(`${control(1)}`), 'button: Посчитать');

    // The whole tree as readers get it: names, descriptions and groups from the layer's model.
    const { nodes } = await client.Accessibility.getFullAXTree();
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const node = (role, name) =>
      nodes.find((n) => !n.ignored && n.role?.value === role && n.name?.value === name);
    const within = (inner, group) => {
      for (let up = byId.get(inner.parentId); up; up = byId.get(up.parentId)) if (up === group) return true;
      return false;
    };
    const results = (column, rows) => rows.map((row) => ['definition', `${column}, ${row}`]);
    const groups = [
      ['Вариант расчета:', [['radio', 'Обычный'], ['radio', 'Обратный'], ['radio', 'Смешанный']]],
      ['Обычный', results('Обычный', ['Сумма', 'НДС', 'НП', 'ИТОГО'])],
      ['Обратный', results('Обратный', ['Итого', 'НДС', 'НП', 'СУММА'])],
    ];
    for (const [name, members] of groups) {
      const group = node('group', name);
      assert.ok(group, `group «${name}» is in the tree`);
      for (const [role, member] of members) {
        const found = node(role, member);
        assert.ok(found && within(found, group), `${role} «${member}» is inside group «${name}»`);
      }
    }
    const described = [['textbox', 'Введите сумму', ''], ['textbox', 'Ставка НДС, %', ''],
      ['textbox', 'Ставка НП, %', ''], ['checkbox', 'НДС', 'С учетом'], ['checkbox', 'НП', 'С учетом']];
    for (const [role, name, description] of described) {
      const found = node(role, name);
      assert.ok(found, `${role} «${name}» is in the tree`);
      assert.equal(found.description?.value ?? '', description, `${role} «${name}»'s description`);
    }
    // A phone's keyboard: digits and the point for the amount, digits for a rate.
    assert.deepEqual(await evaluate(`[106, 129].map((id) => document.querySelector(
      '#merniks .frame .client [data-id="' + id + '"]').inputMode)`), ['decimal', 'numeric']);

    // To the browser the form is one tab stop, the control with the focus: Tab from the address
    // bar lands there, not on the page's body.
    const tabbable = `[...document.querySelectorAll('#merniks button, #merniks input')]
      .filter((e) => e.tabIndex >= 0).map((e) => e.closest('[data-id]').dataset.id)`;
    assert.deepEqual(await evaluate(tabbable), ['1'], 'the first Tab into the page reaches «Посчитать»');

    // 100, Enter: both columns. A press on a label, a result or the form's background leaves
    // the focus in the field, so Enter still calculates.
    await click(control(106));
    await type('100');
    assert.equal(await value(106), '100');
    assert.deepEqual(await evaluate(tabbable), ['106'], 'the page\'s one tab stop follows the focus');
    const background = await evaluate(`(() => { const r = document.querySelector(
      '#merniks .frame .client > .dialog').getBoundingClientRect(); const x = r.x + 3;
      const y = r.y + r.height / 2; return document.elementFromPoint(x, y).matches('.dialog') && [x, y]; })()`);
    assert.ok(background, 'a point of the form\'s background');
    for (const [what, expression] of [['the label «Введите сумму»', formText('Введите сумму')],
      ['the result «Обычный, НДС»', `document.querySelector('${control(118)}')`],
      ['the group box «Обычный»', `document.querySelector('${control(107)} legend')`]]) {
      await clickAt(expression);
      assert.equal(await focusedId(), '106', `after a click on ${what} the focus stays in the field`);
    }
    for (const type of ['mousePressed', 'mouseReleased']) {
      await client.Input.dispatchMouseEvent({ type, x: background[0], y: background[1], button: 'left', clickCount: 1 });
    }
    assert.equal(await focusedId(), '106', 'after a click on the background the focus stays in the field');
    await press('Enter');
    await waitFor(`document.querySelector('${control(120)}').textContent === '126.00'`, 'the direct total');
    assert.deepEqual(await column([117, 118, 119, 120]), ['100.00', '20.00', '6.00', '126.00']);
    assert.deepEqual(await column([121, 122, 123, 124]), ['100.00', '15.87', '4.76', '79.37']);
    const heard = await evaluate("document.querySelector('.client [aria-live]').textContent");
    assert.match(heard, /Обычный: Сумма 100\.00, НДС 20\.00, НП 6\.00, ИТОГО 126\.00\./);
    assert.match(heard, /Обратный: Итого 100\.00, НДС 15\.87, НП 4\.76, СУММА 79\.37\./);

    // About by its mnemonic, closed with Enter on its OK.
    await press('о', { alt: true });
    await waitFor("document.querySelector('dialog[open]')", 'the About box');
    assert.equal(await evaluate("document.querySelector('dialog[open] .caption').textContent"), 'О программе');
    assert.match(await evaluate("document.querySelector('dialog[open]').textContent"), /Программа для расчета сумм с учетом НДС и НП/);
    // Its client area sits at (98, 27) of its 150 x 82 units from the form's client area: the
    // offset over the size it is shown at, to within a pixel of rounding.
    const [box, form] = await evaluate(`['dialog[open] > .dialog', '#merniks .frame .client > .dialog']
      .map((s) => { const r = document.querySelector(s).getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })`);
    const offset = [box[0] - form[0], box[1] - form[1]];
    const expected = [(box[2] * 98) / 150, (box[3] * 27) / 82];
    assert.ok(Math.abs(offset[0] - expected[0]) <= 1 && Math.abs(offset[1] - expected[1]) <= 1,
      `About's client area at ${offset} from the form's, expected ${expected.map(Math.round)}`);
    assert.equal(await evaluate("document.activeElement.textContent"), 'OK', 'the focus is on OK');
    const about = node('dialog', 'О программе') ?? (await client.Accessibility.getFullAXTree()).nodes
      .find((n) => n.role?.value === 'dialog' && n.name?.value === 'О программе');
    assert.match(about?.description?.value ?? '', /Автор: Иван Кузнецов/, 'About is described by its text');
    await clickAt("document.querySelector('dialog[open] .static')");
    assert.equal(await evaluate("document.activeElement.textContent"), 'OK',
      'after a click on its text the focus is still on OK');
    await press('Enter');
    await waitFor("!document.querySelector('dialog[open]')", 'the About box to close');
    assert.equal(await evaluate('document.activeElement.dataset.index !== undefined && document.activeElement.closest("[data-id]").dataset.id'), '106',
      'the focus is back in the amount field');

    // 60 + 40 is refused and the rates in force come back; readers hear each step.
    const live = "document.querySelector('.client [aria-live]').textContent.trim()";
    const rates = 'Ставка НДС, % 20, Ставка НП, % 5.';
    await click(control(131));
    await waitFor(`!document.querySelector('${control(129)}').readOnly`, 'the rate fields to open');
    assert.equal(await evaluate(live), `Можно изменить: ${rates}`);
    await click(control(129));
    await type('x,');
    assert.equal(await value(129), '20', 'a rate field takes digits only');
    await press('End');
    await press('Backspace');
    await press('Backspace');
    await type('60');
    await click(control(130));
    await press('End');
    await press('Backspace');
    await type('40');
    assert.deepEqual([await value(129), await value(130)], ['60', '40']);
    await click(control(131));
    await waitFor("document.querySelector('dialog.message[open]')", 'the refusal');
    assert.equal(await evaluate("document.querySelector('dialog.message[open] p').textContent"),
      'Сумма процентных ставок не может превышать 100%\nДаже в нашей стране... :)');
    // Named by its caption, which with its button is the page's English.
    assert.equal(await accessible('dialog.message[open]'), 'alertdialog: Error');
    assert.deepEqual(await evaluate("['.caption', 'button'].map((s) => document.querySelector('dialog.message[open] ' + s).lang)"),
      ['en', 'en']);
    await clickAt("document.querySelector('dialog.message[open] p')");
    assert.equal(await evaluate('document.activeElement.textContent'), 'OK',
      'after a click on the refusal\'s text the focus is still on OK');
    await press('Escape');
    await waitFor("!document.querySelector('dialog[open]')", 'Escape to close the refusal');
    assert.deepEqual([await value(129), await value(130)], ['20', '5']);
    assert.equal(await evaluate(live), `Возвращены прежние значения: ${rates}`);
    assert.equal(await focusedId(), '131', 'the focus is back on «Изменить», in the running form');
    await click(control(131));
    await waitFor(`document.querySelector('${control(129)}').readOnly`, 'the rates to be applied');
    assert.equal(await evaluate(live), `Приняты новые значения: ${rates}`);

    // Escape ends the program; the page says so and offers to start it again.
    await press('Escape');
    await waitFor("document.querySelector('.ended')", 'the end of the program');
    assert.equal(await evaluate("document.querySelector('.frame')"), null, 'the form is gone');
    assert.equal(await evaluate('document.documentElement.dataset.exitStatus'), '0');
    assert.deepEqual(errors, [], 'no script errors');
  } finally {
    await chromium.close();
    server.close();
  }
}

if (process.argv[1].endsWith('end-to-end.mjs')) {
  await runEndToEnd(process.argv[2]);
  console.log('end-to-end: ok');
}
