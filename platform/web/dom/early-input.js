// Keys, taps and pastes that come while the page shows the form the build wrote into it and the
// program has not yet started: held in order, and given to the program's form once it waits for
// input, each as the user's own, through the field rule and the dialog's keys.
'use strict';

MerniksWeb.earlyInput = (() => {
  const Source = MerniksEnums.FieldSource;
  const events = MerniksWeb.events;
  const held = [];
  const kinds = ['keydown', 'keypress', 'keyup', 'paste', 'mousedown', 'click', 'beforeinput'];

  // Where a tap went: a control by its element id, a menu item by its place in the bar.
  function tapped(target) {
    const item = target.closest('.menubar button');
    if (item) return { item: [...item.parentNode.children].indexOf(item) };
    const control = target.closest('.control');
    return control ? { control: control.id || control.dataset.hitFor } : null;
  }

  function hold(event) {
    // The browser's own shortcuts (reload, the address bar, copy) stay the browser's.
    if ((event.type === 'keydown' || event.type === 'keyup') &&
        (event.ctrlKey || event.metaKey || /^F([1-9]|1[1-2])$/.test(event.key))) return;
    const printable = event.key && event.key.length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey;
    // A printable key's text comes with its keypress.
    if (event.type === 'keydown' && printable) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.type === 'keypress' && printable) held.push({ text: event.key });
    else if (event.type === 'keydown') {
      held.push({ key: { key: event.key, code: event.code, shiftKey: event.shiftKey, ctrlKey: event.ctrlKey,
        altKey: event.altKey, metaKey: event.metaKey } });
    } else if (event.type === 'paste') {
      held.push({ paste: event.clipboardData ? event.clipboardData.getData('text/plain') : '' });
    } else if (event.type === 'click') {
      const tap = tapped(event.target);
      if (tap) held.push({ tap });
    }
  }

  const field = () => {
    const active = document.activeElement;
    return active && active.matches('input[type="text"]') ? active : null;
  };

  function tap(where) {
    const frame = MerniksWeb.frame;
    if ('item' in where) {
      const item = frame.menu[where.item];
      if (item) item.button.click();
      return;
    }
    const element = document.getElementById(where.control) ||
      frame.root.querySelector(`.control[data-id="${where.control}"]`);
    if (!element) return;
    if (element.matches('input')) element.focus({ preventScroll: true });
    else element.click();
  }

  // A key the dialog does not take edits the field, as the browser would.
  function key(init) {
    const target = document.activeElement || document.body;
    const event = new KeyboardEvent('keydown', Object.assign({ bubbles: true, cancelable: true }, init));
    if (!target.dispatchEvent(event)) return;
    const input = field();
    if (!input || (init.key !== 'Backspace' && init.key !== 'Delete')) return;
    let from = input.selectionStart;
    let to = input.selectionEnd;
    if (from === to) {
      if (init.key === 'Backspace') from = Math.max(0, from - 1);
      else to = Math.min(input.value.length, to + 1);
    }
    if (from !== to) MerniksEditRules.change(input, Source.Typed, '', from, to);
  }

  async function replay() {
    await events.whenIdle();
    kinds.forEach((kind) => document.removeEventListener(kind, hold, true));
    while (held.length > 0) {
      const next = held.shift();
      const input = field();
      if ('typedInto' in next) {
        const into = document.getElementById(next.typedInto);
        if (into) {
          into.focus({ preventScroll: true });
          MerniksEditRules.change(into, Source.Typed, next.text);
        }
      } else if ('text' in next) {
        if (input) MerniksEditRules.change(input, Source.Typed, next.text);
      } else if ('paste' in next) {
        if (input) MerniksEditRules.change(input, Source.Pasted, next.paste);
      } else if ('key' in next) {
        key(next.key);
      } else {
        tap(next.tap);
      }
      // What the program was told it carries out before the next.
      if (events.queue.length > 0) await events.whenIdle();
    }
  }

  // From the moment this script runs, if the page holds the build's form.
  const form = document.querySelector('main.frame[data-prerendered]');
  if (form) {
    // What was typed before this script ran went into the field with the focus by itself.
    for (const input of form.querySelectorAll('input[type="text"]')) {
      if (input.value === input.defaultValue) continue;
      held.push({ typedInto: input.id, text: input.value });
      input.value = input.defaultValue;
    }
    kinds.forEach((kind) => document.addEventListener(kind, hold, true));
    replay();
  }

  return { held };
})();
