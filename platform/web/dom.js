// The page half of the web backend: builds the frame, the dialogs and their controls in the DOM,
// applies the edit fields' rules as the user types, and queues what the user does for the
// program's message loop. The program's half calls in through MerniksDom.
'use strict';

const MerniksDom = (() => {
  const ControlKind = { PushButton: 0, StaticText: 1, Edit: 2, GroupBox: 3, CheckBox: 4, Radio: 5 };
  const Style = {
    TabStop: 1 << 0, GroupStart: 1 << 1, Border: 1 << 2, DigitsOnly: 1 << 3,
    NoAutoHScroll: 1 << 4, TextCentered: 1 << 5, Flat: 1 << 6, ClientEdge: 1 << 7,
  };
  // Event types, as the loop reads them.
  const EventType = { Command: 1, Close: 2, BoxEnded: 3, Abort: 4 };
  // The dialog manager's keys, in its own order.
  const DialogKeys = { Tab: 0, BackTab: 1, ArrowLeft: 2, ArrowRight: 3, ArrowUp: 4, ArrowDown: 5,
    Enter: 6, Escape: 7 };
  const ActionKind = { None: 0, MoveFocus: 1, PressButton: 2, Command: 3 };
  // The layer's accessible roles, in its own order.
  const AccessibleRole = { PushButton: 0, Label: 1, Text: 2, Value: 3, Edit: 4, CheckBox: 5,
    RadioButton: 6, GroupBox: 7 };
  const FontFamily = '"Liberation Sans", Arimo, Arial, sans-serif';

  const queue = [];
  let wake = null;
  const dialogs = new Map(); // handle -> dialog record
  let frame = null;

  function post(type, handle, value = 0) {
    queue.push({ type, handle, value });
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }

  // The next event, or null when there is none.
  function takeEvent() {
    if (queue.length === 0) return null;
    return queue.shift();
  }

  async function nextEvent() {
    while (queue.length === 0) await new Promise((resolve) => { wake = resolve; });
    return takeEvent();
  }

  // Base units of the dialog font as the page really draws it, measured as the desktop measures
  // them: the average width of the 52 letters, and the line's height. A text in the page, not a
  // canvas, so that the user's minimum font size, zoom and text spacing count.
  function baseUnits(points) {
    const probe = document.createElement('span');
    probe.style.cssText = `position: absolute; left: 0; top: 0; visibility: hidden; white-space: pre;
      font: ${points}pt ${FontFamily}`;
    probe.textContent = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
    pageHost().append(probe);
    const box = probe.getBoundingClientRect();
    const lineHeight = parseFloat(getComputedStyle(probe).lineHeight); // NaN when "normal"
    probe.remove();
    const x = Math.floor((Math.floor(box.width) / 26 + 1) / 2);
    const y = Math.round(Number.isNaN(lineHeight) ? box.height : Math.max(box.height, lineHeight));
    return { x, y };
  }

  // Text the user's settings make wider or taller than its box: letter and word spacing grow a
  // label more than the letters' average does.
  // A static text is measured on its own lines, unwrapped: a wrapped line is a line too wide.
  // The dialog is measured unwrapped as a whole, in one layout.
  function textOverflows(c) {
    if (c.kind === ControlKind.Edit) return { wide: false, tall: false };
    const box = c.kind === ControlKind.GroupBox ? c.element.querySelector('legend') : c.element;
    const room = c.kind === ControlKind.GroupBox ? c.element.clientWidth : box.clientWidth;
    return { wide: box.scrollWidth > room, tall: box.scrollHeight > box.clientHeight };
  }

  function placeControls(dialog) {
    for (const c of dialog.controls) {
      for (const e of [c.element, c.hit]) if (e) place(e, dialog.units, c.x, c.y, c.cx, c.cy);
    }
    sizeDialog(dialog);
  }

  // Once shown, the dialog's units grow until every text shows whole in its box.
  function fitUnits(dialog) {
    for (let round = 0; round < 16; ++round) {
      dialog.root.classList.add('unwrapped');
      const over = dialog.controls.map(textOverflows);
      dialog.root.classList.remove('unwrapped');
      const wide = over.some((o) => o.wide);
      const tall = over.some((o) => o.tall);
      if (!wide && !tall) return;
      if (wide) dialog.units.x += 1;
      if (tall) dialog.units.y += 1;
      placeControls(dialog);
    }
  }

  // On a page narrower than the frame, the client's font is made smaller until the form, its
  // texts fitted, is no wider than the page: small text draws wider than its size says.
  function fitToRoom(dialog) {
    fitUnits(dialog);
    if (frame.scale >= 1) return;
    const room = pageHost().clientWidth - (frame.root.offsetWidth - frame.client.clientWidth);
    for (let round = 0; round < 6; ++round) {
      const needed = mulDiv(dialog.cx, dialog.units.x, 4);
      if (needed <= room) return;
      dialog.size *= room / needed;
      dialog.root.style.fontSize = `${dialog.size}pt`;
      dialog.units = baseUnits(dialog.size);
      placeControls(dialog);
      fitUnits(dialog);
    }
  }

  // A modal dialog has its template's size; the frame's client fills the frame.
  function sizeDialog(dialog) {
    if (dialog.kind !== 1) return;
    dialog.root.style.width = `${mulDiv(dialog.cx, dialog.units.x, 4)}px`;
    dialog.root.style.height = `${mulDiv(dialog.cy, dialog.units.y, 8)}px`;
  }

  const mulDiv = (value, numerator, denominator) =>
    Math.floor((value * numerator + Math.floor(denominator / 2)) / denominator);

  function place(element, units, x, y, cx, cy) {
    Object.assign(element.style, {
      left: `${mulDiv(x, units.x, 4)}px`, top: `${mulDiv(y, units.y, 8)}px`,
      width: `${mulDiv(cx, units.x, 4)}px`, height: `${mulDiv(cy, units.y, 8)}px`,
    });
  }

  // Text with "&" before its mnemonic: the letter underlined, "&&" a plain "&".
  function mnemonicText(element, text) {
    let letter = '';
    const parts = text.split('&&').map((part) => part.split('&'));
    parts.forEach((pieces, i) => {
      if (i > 0) element.append('&');
      pieces.forEach((piece, j) => {
        if (j === 0) {
          element.append(piece);
          return;
        }
        if (!letter && piece) letter = piece[0].toLowerCase();
        const u = document.createElement('u');
        u.textContent = piece.slice(0, 1);
        element.append(u, piece.slice(1));
      });
    });
    return letter;
  }

  const plain = (text) => text.replace(/&(&?)/g, '$1');

  // The page is Russian; the few English words ("Error", "OK") are marked as English, so that a
  // screen reader says them in English.
  function markLanguage(element, text) {
    if (/[A-Za-z]/.test(text) && !/[\u0400-\u04ff]/.test(text)) element.lang = 'en';
  }

  function createControl(dialog, c) {
    let element;
    let focus;
    switch (c.kind) {
      case ControlKind.PushButton:
        element = focus = document.createElement('button');
        element.type = 'button';
        c.mnemonic = mnemonicText(element, c.text);
        markLanguage(element, plain(c.text));
        if (c.style & Style.Flat) element.classList.add('flat');
        element.addEventListener('click', () => post(EventType.Command, dialog.handle, c.id));
        break;
      case ControlKind.StaticText:
        element = document.createElement('div');
        element.className = 'static';
        element.textContent = plain(c.text);
        // A text of one line that does not fit ends in "…", the whole of it in its tooltip.
        if (!c.text.includes('\n')) element.classList.add('line');
        if (c.style & Style.TextCentered) element.classList.add('centred');
        break;
      case ControlKind.Edit:
        element = focus = document.createElement('input');
        element.type = 'text';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.value = c.text;
        if (c.style & (Style.Border | Style.ClientEdge)) element.classList.add('bordered');
        // A phone shows a keyboard of digits: with the decimal point for an amount.
        element.inputMode = c.style & Style.DigitsOnly ? 'numeric' : 'decimal';
        MerniksEditRules.attach(element, c.style);
        // Behind it, a touch target larger than the field itself, for a finger.
        c.hit = document.createElement('div');
        c.hit.className = 'control hit';
        c.hit.dataset.hitFor = c.id;
        c.hit.setAttribute('aria-hidden', 'true');
        c.hit.addEventListener('click', () => element.focus());
        break;
      case ControlKind.GroupBox: {
        element = document.createElement('fieldset');
        const legend = document.createElement('legend');
        legend.textContent = plain(c.text);
        element.append(legend);
        break;
      }
      case ControlKind.CheckBox:
      case ControlKind.Radio: {
        element = document.createElement('label');
        element.className = 'choice';
        focus = document.createElement('input');
        focus.type = c.kind === ControlKind.CheckBox ? 'checkbox' : 'radio';
        if (c.kind === ControlKind.Radio) {
          focus.name = `g${dialog.handle}-${c.group}`;
          focus.addEventListener('change', () => radioChecked(dialog, c));
        }
        const text = document.createElement('span');
        c.mnemonic = mnemonicText(text, c.text);
        element.append(focus, text);
        break;
      }
      default:
        element = document.createElement('div');
    }
    element.classList.add('control');
    element.dataset.id = c.id;
    element.id = elementId(dialog, c.index);
    if (focus) {
      focus.dataset.index = c.index;
      // The dialog manager moves the focus; the browser's own Tab order is not used.
      focus.tabIndex = -1;
    }
    place(element, dialog.units, c.x, c.y, c.cx, c.cy);
    c.element = element;
    c.focus = focus;
    if (c.hit) {
      place(c.hit, dialog.units, c.x, c.y, c.cx, c.cy);
      dialog.root.append(c.hit);
    }
    dialog.root.append(element);
  }

  // The dialog manager moves the focus inside the form; to the browser the form is one stop, the
  // control that has (or last had) the focus, so that Tab from the address bar lands there.
  function rove(dialog, element) {
    if (!dialog || !dialog.controls.some((c) => c.focus === element)) return;
    for (const c of dialog.controls) if (c.focus) c.focus.tabIndex = c.focus === element ? 0 : -1;
  }

  // The program keeps the group's tab stop on the button the user checked.
  function radioChecked(dialog, c) {
    if (dialogs.get(dialog.handle) === dialog) Module._merniks_web_radio_checked(dialog.peer, c.index);
  }

  const elementId = (dialog, index) => `merniks-${dialog.handle}-${index}`;

  // A press on what takes no focus (a text, a group box, the background, the caption) leaves the
  // focus where it was, as the dialog manager says; the browser would send it to the page.
  function keepFocus(dialog, event) {
    if (dialogs.get(dialog.handle) !== dialog) return;
    const c = dialog.controls.find((k) => k.element.contains(event.target) ||
      (k.hit && k.hit.contains(event.target)));
    const index = c ? c.index : -1;
    const focus = Module._merniks_web_click_focus(dialog.peer, index, focusedIndex(dialog));
    if (index < 0 || focus !== index) event.preventDefault();
  }

  function focusedIndex(dialog) {
    const index = dialog.controls.findIndex((c) => c.focus && c.focus === document.activeElement);
    return index;
  }

  // Ctrl+C where no text is selected: the dialog's own text, as the program words it.
  function copyKey(dialog, event) {
    if (!event.ctrlKey || event.altKey || event.metaKey || event.code !== 'KeyC') return false;
    const field = document.activeElement;
    const selected = !!field && field.tagName === 'INPUT' && field.type === 'text' &&
      field.selectionStart !== field.selectionEnd;
    if (!Module._merniks_web_copy(dialog.peer, focusedIndex(dialog), selected ? 1 : 0)) return false;
    event.preventDefault();
    event.stopPropagation();
    return true;
  }

  function onKey(dialog, event) {
    if (copyKey(dialog, event)) return;
    // An Alt chord is a command, never text: a mnemonic, or nothing.
    if (event.altKey && !event.ctrlKey && event.key.length === 1) {
      event.preventDefault();
      if (pressMnemonic(dialog, event.key.toLowerCase())) event.stopPropagation();
      return;
    }
    let name = event.key;
    if (name === 'Tab' && event.shiftKey) name = 'BackTab';
    else if (event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) return;
    const key = DialogKeys[name];
    if (key === undefined) return;
    // The dialog manager decides, synchronously, so that a key it leaves alone keeps its default.
    const action = Module._merniks_web_dialog_key(dialog.peer, key, focusedIndex(dialog));
    const kind = action & 3;
    if (kind === ActionKind.None) return;
    event.preventDefault();
    event.stopPropagation();
    const control = dialog.controls[(action >> 3) & 0xfff];
    if (kind === ActionKind.MoveFocus) {
      control.focus.focus({ preventScroll: true });
      if (action & 4) {
        control.focus.checked = true;
        radioChecked(dialog, control);
      }
    } else if (kind === ActionKind.PressButton) {
      post(EventType.Command, dialog.handle, control.id);
    } else {
      post(EventType.Command, dialog.handle, action >> 16);
    }
  }

  // Alt and a letter: the menu item or the control whose mnemonic it is.
  function pressMnemonic(dialog, letter) {
    if (frame && !openModal()) {
      const item = frame.menu.find((m) => m.mnemonic === letter);
      if (item) {
        post(EventType.Command, frame.handle, item.id);
        return true;
      }
    }
    const control = dialog && dialog.controls.find((c) => c.mnemonic === letter && c.focus);
    if (!control) return false;
    control.focus.focus({ preventScroll: true });
    control.focus.click();
    return true;
  }

  // The look of the dialogs, the same on every page that runs the program.
  function addStyle() {
    if (document.getElementById('merniks-style')) return;
    const style = document.createElement('style');
    style.id = 'merniks-style';
    style.textContent = MerniksStyle(FontFamily);
    document.head.append(style);
  }

  // A modal dialog's client area goes at its template position from the frame's client area,
  // as on the desktop, not centred on the page. The host is placed so that the box's client
  // (below its caption and border) lands there.
  function placeModal(dialog) {
    if (!frame || !frame.root.isConnected) return;
    const origin = frame.client.getBoundingClientRect();
    Object.assign(dialog.host.style, { margin: '0', inset: 'auto', left: '0px', top: '0px' });
    const host = dialog.host.getBoundingClientRect();
    const client = dialog.root.getBoundingClientRect();
    const left = origin.left + mulDiv(dialog.x, dialog.units.x, 4) - (client.left - host.left);
    const top = origin.top + mulDiv(dialog.y, dialog.units.y, 8) - (client.top - host.top);
    Object.assign(dialog.host.style, { left: `${left}px`, top: `${top}px` });
  }

  // A message box is centred over the frame, as the desktop centres it over its owner, and
  // kept inside the viewport.
  function placeOverFrame(box) {
    if (!frame || !frame.root.isConnected || frame.root.hidden) return;
    const over = frame.root.getBoundingClientRect();
    Object.assign(box.style, { margin: '0', inset: 'auto', left: '0px', top: '0px' });
    const size = box.getBoundingClientRect();
    const clamp = (value, room) => Math.max(0, Math.min(value, room));
    const left = clamp(over.left + (over.width - size.width) / 2, innerWidth - size.width);
    const top = clamp(over.top + (over.height - size.height) / 2, innerHeight - size.height);
    Object.assign(box.style, { left: `${Math.round(left)}px`, top: `${Math.round(top)}px` });
  }

  const pageHost = () => document.getElementById('merniks') || document.body;

  function control(handle, index) {
    const dialog = dialogs.get(handle);
    return dialog ? dialog.controls[index] : undefined;
  }

  const isChoice = (c) => c.focus && (c.focus.type === 'checkbox' || c.focus.type === 'radio');

  // The menu bar by keyboard: F10, or Alt pressed and released alone, enters it; the arrows move
  // along it, Enter or Space chooses, Escape leaves it and the focus goes back where it was.
  let altAlone = false;
  let menuReturn = null;

  const menuIndex = () => frame.menu.findIndex((m) => m.button === document.activeElement);

  function enterMenu() {
    if (frame.menu.length === 0) return;
    menuReturn = document.activeElement;
    frame.menu[0].button.focus({ preventScroll: true });
  }

  function leaveMenu() {
    const back = menuReturn;
    menuReturn = null;
    if (back && back.isConnected) back.focus({ preventScroll: true });
    else {
      const first = formTabStop();
      if (first) first.focus.focus({ preventScroll: true });
    }
  }

  function menuKey(event) {
    if (event.defaultPrevented || openModal() || !frame) return;
    const index = menuIndex();
    const inMenu = index >= 0;
    if (inMenu && !event.altKey) {
      const count = frame.menu.length;
      if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        const next = (index + (event.key === 'ArrowRight' ? 1 : count - 1)) % count;
        frame.menu[next].button.focus({ preventScroll: true });
      } else if (event.key === 'Enter' || event.key === ' ') {
        const id = frame.menu[index].id;
        leaveMenu();
        post(EventType.Command, frame.handle, id);
      } else if (event.key === 'Escape' || event.key === 'F10' || event.key === 'Tab') {
        leaveMenu();
      } else {
        return;
      }
      event.preventDefault();
      return;
    }
    if (event.altKey && !event.ctrlKey && event.key.length === 1) {
      if (inMenu) leaveMenu();
      if (pressMnemonic(null, event.key.toLowerCase())) event.preventDefault();
    } else if (event.key === 'F10' && !event.altKey && !event.ctrlKey && !event.shiftKey) {
      event.preventDefault();
      enterMenu();
    } else if (event.key === 'Tab' && !frame.client.contains(document.activeElement)) {
      // Tab from elsewhere on the page comes back to the form, not out to the browser.
      const first = formTabStop();
      if (first) {
        event.preventDefault();
        first.focus.focus({ preventScroll: true });
      }
    }
  }

  function menuKeyUp(event) {
    if (event.key !== 'Alt' || !altAlone || openModal() || !frame) return;
    altAlone = false;
    event.preventDefault();
    if (menuIndex() >= 0) leaveMenu();
    else enterMenu();
  }

  function formTabStop() {
    for (const dialog of dialogs.values()) {
      if (dialog.root && frame && frame.client.contains(dialog.root))
        return dialog.controls.find((c) => c.focus && (c.style & Style.TabStop));
    }
    return undefined;
  }

  const openModal = () => document.querySelector('dialog[open]');

  return {
    // A program starts: nothing queued for one before it is for this one.
    startProgram() {
      queue.length = 0;
    },
    nextEvent,
    takeEvent,

    createFrame(handle, title, width, height, maximizeBox) {
      addStyle();
      document.title = title;
      const root = document.createElement('main');
      root.className = 'frame';
      root.hidden = true;
      // What the frame's title bar would offer; the browser's window has its own.
      root.dataset.buttons = maximizeBox ? 'minimize maximize' : 'minimize';
      root.setAttribute('aria-label', title);
      // Where the page is narrower than the frame (a phone), the whole form is drawn smaller,
      // fonts and base units together, so that its dialog-unit geometry still fits the width.
      const room = pageHost().clientWidth || innerWidth;
      const scale = width > 0 && room < width ? room / width : 1;
      if (scale < 1) root.style.fontSize = `${9 * scale}pt`;
      if (width > 0 && height > 0) {
        Object.assign(root.style, { width: `${Math.floor(width * scale)}px`, height: `${Math.floor(height * scale)}px` });
      }
      const bar = document.createElement('nav');
      bar.className = 'menubar';
      // The menu bar only borrows the focus: a click on it leaves the focus in the form.
      bar.addEventListener('mousedown', (event) => event.preventDefault());
      bar.setAttribute('role', 'menubar');
      bar.hidden = true;
      const client = document.createElement('div');
      client.className = 'client';
      root.append(bar, client);
      const host = pageHost();
      const ended = host.querySelector('.ended');
      if (ended) ended.remove();
      host.append(root);
      frame = { handle, root, bar, client, menu: [], scale };
      // Whether Alt goes up alone is seen before any control takes the keys.
      document.addEventListener('keydown', frame.onAltWatch = (event) => {
        altAlone = event.key === 'Alt' && !event.ctrlKey && !event.shiftKey && !event.metaKey;
      }, true);
      document.addEventListener('keydown', frame.onKey = (event) => menuKey(event));
      document.addEventListener('keyup', frame.onKeyUp = (event) => menuKeyUp(event));
    },

    // The frame's icon as the page's icon, from its pixels (0xAARRGGBB).
    setIcon(handle, width, height, pixels) {
      if (!frame || frame.handle !== handle) return;
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext('2d');
      const image = context.createImageData(width, height);
      pixels.forEach((argb, i) => {
        image.data.set([(argb >>> 16) & 255, (argb >>> 8) & 255, argb & 255, argb >>> 24], i * 4);
      });
      context.putImageData(image, 0, 0);
      let link = document.querySelector('link[rel="icon"][data-frame]');
      if (!link) {
        document.querySelectorAll('link[rel="icon"]').forEach((old) => old.remove());
        link = document.createElement('link');
        link.rel = 'icon';
        link.dataset.frame = '';
        document.head.append(link);
      }
      link.href = canvas.toDataURL('image/png');
    },

    addMenuItem(handle, id, text) {
      if (!frame || frame.handle !== handle) return;
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', 'menuitem');
      button.tabIndex = -1;
      const mnemonic = mnemonicText(button, text);
      button.addEventListener('click', () => post(EventType.Command, handle, id));
      frame.bar.append(button);
      frame.bar.hidden = false;
      frame.menu.push({ id, mnemonic, button, text });
    },

    destroyFrame(handle) {
      if (!frame || frame.handle !== handle) return;
      document.removeEventListener('keydown', frame.onKey);
      document.removeEventListener('keyup', frame.onKeyUp);
      document.removeEventListener('keydown', frame.onAltWatch, true);
      frame.root.remove();
      frame = null;
    },

    showFrame(handle) {
      if (!frame || frame.handle !== handle) return;
      frame.root.hidden = false;
      for (const dialog of dialogs.values()) if (dialog.kind !== 1) fitToRoom(dialog);
      // The benchmark's mark: the form is in the page; its first paint comes after this.
      performance.mark('merniks-form-shown');
    },

    clientArea(handle) {
      if (!frame || frame.handle !== handle) return null;
      return [frame.client.clientWidth, frame.client.clientHeight];
    },

    growFrame(handle, wider, taller) {
      if (!frame || frame.handle !== handle) return;
      const box = frame.root.getBoundingClientRect();
      Object.assign(frame.root.style, { width: `${box.width + wider}px`, height: `${box.height + taller}px` });
    },

    dialogUnits(handle) {
      const dialog = dialogs.get(handle);
      return dialog ? { x: dialog.units.x, y: dialog.units.y } : null;
    },

    // kind: 0 the frame's client, 1 a modal dialog.
    // x, y: where a modal dialog's client area goes, from the frame's client area.
    createDialog(handle, peer, kind, caption, points, x, y, cx, cy) {
      const size = points * (frame ? frame.scale : 1);
      const units = baseUnits(size);
      const root = document.createElement('div');
      root.className = 'dialog';
      root.style.font = `${size}pt ${FontFamily}`;
      if (kind !== 1) root.classList.add('fill');
      const live = document.createElement('div');
      live.className = 'live';
      live.setAttribute('aria-live', 'polite');
      const dialog = { handle, peer, kind, root, size, units, x, y, cx, cy, controls: [], live, flip: false };
      sizeDialog(dialog);
      let host = root;
      if (kind === 1) {
        host = document.createElement('dialog');
        host.setAttribute('aria-label', caption);
        const title = document.createElement('div');
        title.className = 'caption';
        title.textContent = caption;
        host.append(title, root);
        host.addEventListener('cancel', (event) => {
          event.preventDefault();
          post(EventType.Close, handle);
        });
        (frame ? frame.root : document.body).append(host);
      } else {
        if (frame) frame.client.append(root);
      }
      root.append(live);
      dialog.host = host;
      root.addEventListener('keydown', (event) => onKey(dialog, event));
      host.addEventListener('mousedown', (event) => keepFocus(dialog, event));
      root.addEventListener('focusin', (event) => rove(dialog, event.target));
      dialogs.set(handle, dialog);
    },

    addControl(handle, c) {
      const dialog = dialogs.get(handle);
      c.index = dialog.controls.length;
      dialog.controls.push(c);
      createControl(dialog, c);
    },

    // What the layer's model tells readers of a control. role: the model's AccessibleRole.
    describeControl(handle, index, { role, name, labelledBy, describedBy }) {
      const dialog = dialogs.get(handle);
      const c = dialog && dialog.controls[index];
      if (!c) return;
      const target = c.focus || c.element;
      if (role === AccessibleRole.Value) {
        // Named by column and row, not by the row's text alone.
        target.setAttribute('role', 'definition');
        target.setAttribute('aria-label', name);
      } else if (labelledBy >= 0) {
        target.setAttribute('aria-labelledby', elementId(dialog, labelledBy));
      } else if (name) {
        target.setAttribute('aria-label', name);
      }
      if (describedBy >= 0) target.setAttribute('aria-describedby', elementId(dialog, describedBy));
    },

    // A group for readers: a group box, or an element of its own for radio buttons a text names.
    // Its members stay where the layout puts them; the group owns them for readers.
    addReaderGroup(handle, box, labelledBy, members) {
      const dialog = dialogs.get(handle);
      if (!dialog) return;
      let group = box >= 0 && dialog.controls[box] ? dialog.controls[box].element : null;
      if (!group) {
        group = document.createElement('div');
        group.className = 'reader-group';
        if (labelledBy >= 0) group.setAttribute('aria-labelledby', elementId(dialog, labelledBy));
        dialog.root.append(group);
      }
      group.setAttribute('role', 'group');
      group.setAttribute('aria-owns', members.map((m) => elementId(dialog, m)).join(' '));
    },

    // A modal dialog is named by its caption and described by its text; a client by neither.
    describeDialog(handle, name, describedBy) {
      const dialog = dialogs.get(handle);
      if (!dialog || dialog.kind !== 1) return;
      dialog.host.setAttribute('aria-label', name);
      if (describedBy.length > 0) {
        dialog.host.setAttribute('aria-describedby',
          describedBy.map((i) => elementId(dialog, i)).join(' '));
      }
    },

    focusControl(handle, index) {
      const c = control(handle, index);
      if (!c || !c.focus) return;
      rove(dialogs.get(handle), c.focus);
      c.focus.focus({ preventScroll: true });
    },

    destroyDialog(handle) {
      const dialog = dialogs.get(handle);
      if (!dialog) return;
      dialogs.delete(handle);
      if (dialog.host.open) dialog.host.close();
      dialog.host.remove();
    },

    showModal(handle) {
      const dialog = dialogs.get(handle);
      dialog.returnFocus = document.activeElement;
      dialog.host.showModal();
      fitUnits(dialog);
      placeModal(dialog);
      const first = dialog.controls.find((c) => c.focus && (c.style & Style.TabStop));
      if (first) first.focus.focus({ preventScroll: true });
    },

    closeModal(handle) {
      const dialog = dialogs.get(handle);
      if (!dialog) return;
      if (dialog.host.open) dialog.host.close();
      if (dialog.returnFocus && dialog.returnFocus.focus) dialog.returnFocus.focus();
    },

    showMessageBox(handle, text, caption, icon) {
      const box = document.createElement('dialog');
      box.className = 'message';
      box.setAttribute('role', 'alertdialog');
      const title = document.createElement('div');
      title.className = 'caption';
      title.textContent = caption;
      title.id = `caption-${handle}`;
      markLanguage(title, caption);
      box.setAttribute('aria-labelledby', title.id);
      const body = document.createElement('div');
      body.className = 'body';
      if (icon > 0) {
        const sign = document.createElement('span');
        sign.className = `icon icon-${icon}`;
        sign.setAttribute('aria-hidden', 'true');
        sign.textContent = ['', 'i', '!', '×'][icon];
        body.append(sign);
      }
      const message = document.createElement('p');
      message.textContent = text;
      message.id = `message-${handle}`;
      box.setAttribute('aria-describedby', message.id);
      body.append(message);
      const ok = document.createElement('button');
      ok.type = 'button';
      ok.textContent = 'OK';
      ok.lang = 'en';
      const end = () => post(EventType.BoxEnded, handle);
      ok.addEventListener('click', end);
      // OK is the box's one control: a press anywhere else in the box leaves the focus on it.
      box.addEventListener('mousedown', (event) => {
        if (event.target !== ok) event.preventDefault();
      });
      box.addEventListener('cancel', (event) => { event.preventDefault(); end(); });
      box.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' || event.key === 'Escape') {
          event.preventDefault();
          end();
        }
      });
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      buttons.append(ok);
      box.append(title, body, buttons);
      const returnFocus = document.activeElement;
      (frame ? frame.root : document.body).append(box);
      box.showModal();
      placeOverFrame(box);
      ok.focus();
      dialogs.set(handle, { handle, host: box, controls: [], returnFocus, message: true });
    },

    closeMessageBox(handle) {
      const box = dialogs.get(handle);
      if (!box) return;
      dialogs.delete(handle);
      box.host.close();
      box.host.remove();
      if (box.returnFocus && box.returnFocus.focus) box.returnFocus.focus();
    },

    setText(handle, index, text) {
      const dialog = dialogs.get(handle);
      const c = dialog && dialog.controls[index];
      if (!c) return;
      switch (c.kind) {
        case ControlKind.Edit: c.element.value = text; break;
        case ControlKind.StaticText:
          c.element.textContent = text;
          if (c.element.classList.contains('line'))
            c.element.title = c.element.scrollWidth > c.element.clientWidth ? text : '';
          break;
        case ControlKind.GroupBox: c.element.firstChild.textContent = plain(text); break;
        case ControlKind.PushButton: c.element.replaceChildren(); c.mnemonic = mnemonicText(c.element, text); break;
        default: {
          const span = c.element.lastChild;
          span.replaceChildren();
          c.mnemonic = mnemonicText(span, text);
        }
      }
      c.text = text;
    },

    text(handle, index) {
      const c = control(handle, index);
      if (!c) return '';
      if (c.kind === ControlKind.Edit) return c.element.value;
      return c.text;
    },

    isChecked(handle, index) {
      const c = control(handle, index);
      return Boolean(c && isChoice(c) && c.focus.checked);
    },

    setChecked(handle, index, checked) {
      const c = control(handle, index);
      if (c && isChoice(c)) c.focus.checked = checked;
    },

    setReadOnly(handle, index, readOnly) {
      const c = control(handle, index);
      if (c && c.kind === ControlKind.Edit) c.element.readOnly = readOnly;
    },

    // Read out once, through the dialog's live region, without moving the focus.
    announce(handle, text) {
      const dialog = dialogs.get(handle);
      if (!dialog || !dialog.live || !text) return;
      // The same words again are a new announcement too.
      dialog.flip = !dialog.flip;
      dialog.live.textContent = text + (dialog.flip ? '\u00a0' : '');
    },

    copyToClipboard(text) {
      // Where the Clipboard API is refused (no permission, no secure context), the copy command,
      // still inside the key's user activation.
      const byCommand = () => {
        const put = (event) => {
          event.clipboardData.setData('text/plain', text);
          event.preventDefault();
        };
        document.addEventListener('copy', put, true);
        try {
          document.execCommand('copy');
        } finally {
          document.removeEventListener('copy', put, true);
        }
      };
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(byCommand);
      } else {
        byCommand();
      }
    },

    // The message loop has ended: the program is over as far as a page can end it.
    programEnded(status) {
      const host = pageHost();
      const note = document.createElement('div');
      note.className = 'ended';
      note.setAttribute('role', 'status');
      const text = document.createElement('p');
      text.textContent = 'Программа «Мерникс 2.0» завершила работу.';
      const again = document.createElement('button');
      again.type = 'button';
      again.textContent = 'Запустить снова';
      again.addEventListener('click', () => location.reload());
      note.append(text, again);
      host.append(note);
      again.focus();
      document.documentElement.dataset.exitStatus = String(status);
    },

    // For the robot and the tests: the records behind the page.
    inspect: () => ({ frame, dialogs, queue, post, EventType, ControlKind, openModal }),
  };
})();
