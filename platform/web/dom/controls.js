// A template's controls as elements: created at their dialog-unit rectangles, their texts and
// checks read and set by the program.
'use strict';

MerniksWeb.controls = (() => {
  const ControlKind = MerniksEnums.ControlKind;
  const ControlStyle = MerniksEnums.ControlStyle;
  const DomEventType = MerniksEnums.DomEventType;
  const dialogs = MerniksWeb.dialogs;
  const elementId = MerniksWeb.elementId;
  const isCurrent = MerniksWeb.isCurrent;
  const post = MerniksWeb.events.post;
  const place = MerniksWeb.units.place;
  const mnemonicText = MerniksWeb.mnemonics.mnemonicText;
  const plain = MerniksWeb.mnemonics.plain;
  const markLanguage = MerniksWeb.aria.markLanguage;

  // The program keeps the group's tab stop on the button the user checked.
  function radioChecked(dialog, c) {
    if (isCurrent(dialog)) Module._merniks_web_radio_checked(dialog.peer, c.index);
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
        if (c.style & ControlStyle.Flat) element.classList.add('flat');
        element.addEventListener('click', () => post(DomEventType.Command, dialog.handle, c.id));
        break;
      case ControlKind.StaticText:
        element = document.createElement('div');
        element.className = 'static';
        element.textContent = plain(c.text);
        // A text of one line that does not fit ends in "…", the whole of it in its tooltip.
        if (c.elides) element.classList.add('line');
        if (c.style & ControlStyle.TextCentered) element.classList.add('centred');
        break;
      case ControlKind.Edit:
        element = focus = document.createElement('input');
        element.type = 'text';
        element.autocomplete = 'off';
        element.spellcheck = false;
        element.value = c.text;
        if (c.style & (ControlStyle.Border | ControlStyle.ClientEdge)) element.classList.add('bordered');
        // A phone shows a keyboard of digits: with the decimal point for an amount.
        element.inputMode = c.style & ControlStyle.DigitsOnly ? 'numeric' : 'decimal';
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
      case ControlKind.AutoCheckBox:
      case ControlKind.AutoRadioButton: {
        element = document.createElement('label');
        element.className = 'choice';
        focus = document.createElement('input');
        focus.type = c.kind === ControlKind.AutoCheckBox ? 'checkbox' : 'radio';
        if (c.kind === ControlKind.AutoRadioButton) {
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

  function setText(handle, index, text) {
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
  }

  function text(handle, index) {
    const c = MerniksWeb.control(handle, index);
    if (!c) return '';
    if (c.kind === ControlKind.Edit) return c.element.value;
    return c.text;
  }

  const isChoice = (c) => c.focus && (c.focus.type === 'checkbox' || c.focus.type === 'radio');

  function isChecked(handle, index) {
    const c = MerniksWeb.control(handle, index);
    return Boolean(c && isChoice(c) && c.focus.checked);
  }

  function setChecked(handle, index, checked) {
    const c = MerniksWeb.control(handle, index);
    if (c && isChoice(c)) c.focus.checked = checked;
  }

  function setReadOnly(handle, index, readOnly) {
    const c = MerniksWeb.control(handle, index);
    if (c && c.kind === ControlKind.Edit) c.element.readOnly = readOnly;
  }

  return { createControl, radioChecked, setText, text, isChecked, setChecked, setReadOnly };
})();
