// Real input and reading for a page under the DevTools protocol: keys and characters as a
// keyboard sends them, mouse clicks in the middle of an element, expressions evaluated in the
// page, and waiting for one to hold.
import { waitForValue } from './Chromium.js';

const keys = {
  Enter: { code: 'Enter', keyCode: 13, text: '\r' },
  Escape: { code: 'Escape', keyCode: 27 },
  Backspace: { code: 'Backspace', keyCode: 8 },
  End: { code: 'End', keyCode: 35 },
  Home: { code: 'Home', keyCode: 36 },
  Tab: { code: 'Tab', keyCode: 9 },
  ' ': { code: 'Space', keyCode: 32, text: ' ' },
};

export function pageInput(client) {
  const { Input, Runtime } = client;
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await Runtime.evaluate({ expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  };
  const waitFor = (expression, what, ms = 10000) =>
    waitForValue(client, `(${expression}) ? true : undefined`, ms).catch(() => {
      throw new Error(`timed out waiting for ${what}`);
    });
  const press = async (key, { alt = false, ctrl = false, text } = {}) => {
    const info = keys[key] ?? (/^[a-z]$/.test(key) ? { code: `Key${key.toUpperCase()}`, keyCode: key.toUpperCase().charCodeAt(0) } : {});
    const base = { key, code: info.code, windowsVirtualKeyCode: info.keyCode, modifiers: (alt ? 1 : 0) | (ctrl ? 2 : 0) };
    if (ctrl) text = '';
    await Input.dispatchKeyEvent({ type: info.text || text ? 'keyDown' : 'rawKeyDown', ...base, text: text ?? info.text });
    await Input.dispatchKeyEvent({ type: 'keyUp', ...base });
  };
  const type = async (text) => {
    for (const ch of text) await Input.dispatchKeyEvent({ type: 'char', text: ch, key: ch });
  };
  const click = async (selector) => {
    const box = await evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)})
      .getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; })()`);
    for (const type of ['mousePressed', 'mouseReleased'])
      await Input.dispatchMouseEvent({ type, x: box.x, y: box.y, button: 'left', clickCount: 1 });
  };
  return { evaluate, waitFor, press, type, click };
}
