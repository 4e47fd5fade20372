// The robot's page half: acts on the page as a user would, through DOM events that reach the
// backend's own listeners, and does what the browser does by default for keys the page leaves
// alone (a script's events get no default action). Reads what the page shows.
'use strict';

const MerniksRobot = (() => {
  const page = () => MerniksDom.inspect();
  const NoControlId = -1;

  function activeDialog() {
    const { frame, dialogs, openModal } = page();
    const modal = openModal();
    for (const dialog of dialogs.values()) {
      if (modal ? dialog.host === modal : frame && frame.client.contains(dialog.root)) return dialog;
    }
    return undefined;
  }

  function findControl(id) {
    const dialog = activeDialog();
    return dialog && dialog.controls ? dialog.controls.find((c) => c.id === id) : undefined;
  }

  const target = () => document.activeElement || document.body;

  function key(type, name, { alt = false, shift = false, meta = false, ctrl = false } = {}) {
    const event = new KeyboardEvent(type, { key: name, altKey: alt, shiftKey: shift, metaKey: meta,
      ctrlKey: ctrl, bubbles: true, cancelable: true });
    return target().dispatchEvent(event);
  }

  const isTextField = (element) => element instanceof HTMLInputElement && element.type === 'text';

  // What the browser does for an insertion: beforeinput first, which the page may refuse.
  function insert(input, text, inputType) {
    if (input.readOnly) return;
    const init = { inputType, bubbles: true, cancelable: true };
    // As Chromium pastes into an input: the text in data, no dataTransfer.
    init.data = text;
    if (!input.dispatchEvent(new InputEvent('beforeinput', init))) return;
    input.setRangeText(text, input.selectionStart, input.selectionEnd, 'end');
    input.dispatchEvent(new InputEvent('input', { inputType, data: init.data, bubbles: true }));
  }

  function deleteBackward(input) {
    if (input.readOnly) return;
    let start = input.selectionStart;
    const end = input.selectionEnd;
    if (start === end) {
      if (start === 0) return;
      // One character back, a surrogate pair whole.
      start = Array.from(input.value.slice(0, start)).slice(0, -1).join('').length;
    }
    const init = { inputType: 'deleteContentBackward', bubbles: true, cancelable: true };
    if (!input.dispatchEvent(new InputEvent('beforeinput', init))) return;
    input.setRangeText('', start, end, 'end');
    input.dispatchEvent(new InputEvent('input', init));
  }

  function defaultAction(name) {
    const element = target();
    if (isTextField(element)) {
      const length = element.value.length;
      if (name === 'Backspace') deleteBackward(element);
      else if (name === 'Home') element.setSelectionRange(0, 0);
      else if (name === 'End') element.setSelectionRange(length, length);
      else if (name === 'ArrowLeft' && element.selectionStart > 0) {
        element.setSelectionRange(element.selectionStart - 1, element.selectionStart - 1);
      } else if (name === 'ArrowRight' && element.selectionEnd < length) {
        element.setSelectionRange(element.selectionEnd + 1, element.selectionEnd + 1);
      }
      return;
    }
    if (name === ' ' && (element instanceof HTMLButtonElement || element.type === 'checkbox' ||
        element.type === 'radio')) element.click();
  }

  // The page's name of each of the robot's keys.
  const Key = MerniksRobotEnums.Key;
  const keyNames = new Map([
    [Key.Tab, 'Tab'], [Key.BackTab, 'Tab'], [Key.Left, 'ArrowLeft'], [Key.Right, 'ArrowRight'],
    [Key.Up, 'ArrowUp'], [Key.Down, 'ArrowDown'], [Key.Enter, 'Enter'], [Key.Escape, 'Escape'],
    [Key.Space, ' '], [Key.Backspace, 'Backspace'], [Key.Home, 'Home'], [Key.End, 'End'],
    [Key.F10, 'F10'], [Key.Alt, 'Alt'],
  ]);

  // The robot's ReaderRole, by the element's ARIA role as the browser works it out.
  const ReaderRole = { PushButton: 0, CheckBox: 1, RadioButton: 2, Edit: 3, StaticText: 4,
    GroupBox: 5, Other: 6 };

  function readerRole(element) {
    const explicit = element.getAttribute('role');
    if (explicit === 'group') return ReaderRole.GroupBox;
    if (explicit === 'definition' || explicit === 'note') return ReaderRole.StaticText;
    if (explicit) return ReaderRole.Other;
    if (element instanceof HTMLButtonElement) return ReaderRole.PushButton;
    if (element instanceof HTMLFieldSetElement) return ReaderRole.GroupBox;
    if (element instanceof HTMLInputElement) {
      if (element.type === 'checkbox') return ReaderRole.CheckBox;
      if (element.type === 'radio') return ReaderRole.RadioButton;
      if (element.type === 'text') return ReaderRole.Edit;
    }
    if (element instanceof HTMLDivElement && element.classList.contains('static')) {
      return ReaderRole.StaticText;
    }
    return ReaderRole.Other;
  }

  const spaced = (text) => text.replace(/\s+/g, ' ').trim();

  // The accessible name, in the order the browser's computation takes its sources: the
  // elements it is labelled by, its own label, a <label> around or for it, a fieldset's legend,
  // and the content of an element named by it.
  function readerName(element) {
    const ids = element.getAttribute('aria-labelledby');
    if (ids) {
      return spaced(ids.split(/\s+/).map((id) => document.getElementById(id))
        .filter(Boolean).map((e) => e.getAttribute('aria-label') || e.textContent).join(' '));
    }
    const label = element.getAttribute('aria-label');
    if (label) return spaced(label);
    if (element.labels && element.labels.length > 0) {
      return spaced([...element.labels].map((l) => l.textContent).join(' '));
    }
    if (element instanceof HTMLFieldSetElement) {
      const legend = element.querySelector(':scope > legend');
      return legend ? spaced(legend.textContent) : '';
    }
    if (element instanceof HTMLInputElement) return '';
    return spaced(element.textContent);
  }

  function findByName(role, name) {
    const dialog = activeDialog();
    if (!dialog || !dialog.controls) return NoControlId;
    for (const c of dialog.controls) {
      const target = c.focus || c.element;
      if (target && readerRole(target) === role && readerName(target) === name) return c.id;
    }
    return NoControlId;
  }

  function boxOf(modal) {
    const { dialogs } = page();
    for (const dialog of dialogs.values()) if (dialog.host === modal) return dialog;
    return undefined;
  }

  return {
    findByName,
    isRunning: () => Boolean(page().frame),
    title: () => document.title,
    menuItems: () => (page().frame ? page().frame.menu.map((m) => m.text) : []),
    outerSize: () => {
      const { frame } = page();
      return frame ? [frame.root.offsetWidth, frame.root.offsetHeight] : [0, 0];
    },
    frameButtons: () => (page().frame ? page().frame.root.dataset.buttons : ''),
    hasIcon: () => Boolean(document.querySelector('link[rel="icon"][href]')),
    resize: (width, height) => {
      const { frame } = page();
      if (frame) Object.assign(frame.root.style, { width: `${width}px`, height: `${height}px` });
    },
    formHasCaption: () => {
      const { frame } = page();
      const form = frame && frame.client.querySelector('.dialog');
      return Boolean(form && form.parentElement.querySelector(':scope > .caption'));
    },
    frameClientSize: () => {
      const { frame } = page();
      return frame ? [frame.client.offsetWidth, frame.client.offsetHeight] : [0, 0];
    },
    formClientArea: () => {
      const { frame } = page();
      const form = frame && frame.client.querySelector('.dialog');
      if (!form) return [0, 0, 0, 0];
      const r = form.getBoundingClientRect();
      const origin = frame.client.getBoundingClientRect();
      return [r.left - origin.left, r.top - origin.top, r.width, r.height].map(Math.round);
    },
    formSize: () => {
      const { frame } = page();
      const form = frame && frame.client.querySelector('.dialog');
      return form ? [form.offsetWidth, form.offsetHeight] : [0, 0];
    },
    clickMenuItem: (index) => {
      const { frame } = page();
      if (frame && frame.menu[index]) frame.menu[index].button.click();
    },
    closeMainWindow: () => {
      const { frame, post, EventType } = page();
      if (frame) post(EventType.Close, frame.handle);
    },
    hasControl: (id) => Boolean(findControl(id)),
    click: (id) => {
      const c = findControl(id);
      if (!c) return;
      const element = c.focus || c.element;
      element.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, cancelable: true }));
      if (c.focus) c.focus.focus();
      element.dispatchEvent(new MouseEvent('mouseup', { bubbles: true, cancelable: true }));
      if (c.focus && !isTextField(c.focus)) c.focus.click();
    },
    typeKeys: (text) => {
      for (const ch of Array.from(text)) {
        if (!key('keydown', ch)) continue;
        const element = target();
        if (isTextField(element)) insert(element, ch, 'insertText');
        else if (ch === ' ') defaultAction(' ');
        key('keyup', ch);
      }
    },
    paste: (text) => {
      const element = target();
      if (isTextField(element)) insert(element, text, 'insertFromPaste');
    },
    // As Chromium composes: the text goes in while composing, then the composition ends.
    commit: (text) => {
      const element = target();
      if (!isTextField(element) || element.readOnly) return;
      element.dispatchEvent(new CompositionEvent('compositionstart', { data: '', bubbles: true }));
      element.setRangeText(text, element.selectionStart, element.selectionEnd, 'end');
      element.dispatchEvent(new InputEvent('input', {
        inputType: 'insertCompositionText', data: text, isComposing: true, bubbles: true }));
      element.dispatchEvent(new CompositionEvent('compositionend', { data: text, bubbles: true }));
    },
    // As an accessibility client sets a field's value: the whole text replaced.
    writeAccessibly: (text) => {
      const element = target();
      if (!isTextField(element)) return;
      element.setSelectionRange(0, element.value.length);
      insert(element, text, 'insertReplacementText');
    },
    pressKey: (code, alt) => {
      const name = keyNames.get(code);
      if (name === 'Alt') {
        key('keydown', 'Alt', { alt: true });
        key('keyup', 'Alt');
        return;
      }
      const shift = code === Key.BackTab;
      if (key('keydown', name, { alt, shift })) defaultAction(name);
      key('keyup', name, { alt, shift });
    },
    // A character with modifiers held: with Alt or Ctrl it is a shortcut (whose browser command
    // a synthetic key cannot run; the page's own handlers see it), else it types as a key does.
    pressChord: (shift, alt, meta, ctrl, ch) => {
      if (key('keydown', ch, { alt, shift, meta, ctrl }) && !alt && !ctrl) {
        const element = target();
        if (isTextField(element)) insert(element, ch, 'insertText');
      }
      key('keyup', ch, { alt, shift, meta, ctrl });
    },
    pressAltLetter: (letter) => {
      key('keydown', letter, { alt: true });
      key('keyup', letter, { alt: true });
    },
    text: (id) => {
      const c = findControl(id);
      if (!c) return '';
      return c.kind === page().ControlKind.Edit ? c.element.value : c.text;
    },
    isChecked: (id) => {
      const c = findControl(id);
      return Boolean(c && c.focus && c.focus.checked);
    },
    // The field's text needs no scrolling to be seen whole.
    showsAllText: (id) => {
      const c = findControl(id);
      return Boolean(c && c.element.scrollWidth <= c.element.clientWidth);
    },
    isReadOnly: (id) => {
      const c = findControl(id);
      return Boolean(c && c.focus && c.focus.readOnly);
    },
    controlRect: (id) => {
      const c = findControl(id);
      const dialog = activeDialog();
      if (!c || !dialog) return [0, 0, 0, 0];
      const r = c.element.getBoundingClientRect();
      const origin = dialog.root.getBoundingClientRect();
      return [r.left - origin.left, r.top - origin.top, r.width, r.height].map(Math.round);
    },
    focusedId: () => {
      const dialog = activeDialog();
      const c = dialog && dialog.controls &&
        dialog.controls.find((k) => k.focus && k.focus === document.activeElement);
      return c ? c.id : NoControlId;
    },
    selection: (id) => {
      const c = findControl(id);
      return c && isTextField(c.focus) ? [c.focus.selectionStart, c.focus.selectionEnd] : [0, 0];
    },
    // [caption, text, buttons joined by "\u001f", has icon], or null.
    modalBox: () => {
      const modal = page().openModal();
      if (!modal) return null;
      const caption = modal.querySelector('.caption').textContent;
      const box = boxOf(modal);
      if (modal.classList.contains('message')) {
        return [caption, modal.querySelector('p').textContent,
          Array.from(modal.querySelectorAll('button'), (b) => b.textContent).join('\u001f'),
          Boolean(modal.querySelector('.icon'))];
      }
      const kind = page().ControlKind;
      const texts = box.controls.filter((c) => c.kind === kind.StaticText).map((c) => c.element.textContent);
      const buttons = box.controls.filter((c) => c.kind === kind.PushButton).map((c) => c.element.textContent);
      return [caption, texts.join('\n'), buttons.join('\u001f'), false];
    },
    answerModalBox: (text) => {
      const modal = page().openModal();
      const button = modal && Array.from(modal.querySelectorAll('button')).find((b) => b.textContent === text);
      if (!button) return false;
      button.focus();
      button.click();
      return true;
    },
    closeModalBox: () => {
      const modal = page().openModal();
      const box = modal && boxOf(modal);
      const { post, EventType } = page();
      if (box) post(box.message ? EventType.BoxEnded : EventType.Close, box.handle);
    },
    forceQuit: () => {
      const { post, EventType } = page();
      post(EventType.Abort, 0);
    },
  };
})();
