// The frame's menu bar: its items, and the bar by keyboard as the program's menu-bar machine
// decides it (F10 or a lone Alt, Escape, the arrows, Enter, an item's letter, a click); the page
// tells it each key and carries out its answer: the item's focus, the focus back, the command.
'use strict';

MerniksWeb.menu = (() => {
  const DomEventType = MerniksEnums.DomEventType;
  const MenuKey = MerniksEnums.MenuKey;
  const MenuAction = MerniksEnums.MenuAction;
  const Packing = MerniksEnums.MenuStepPacking;
  const dialogs = MerniksWeb.dialogs;
  const openModal = MerniksWeb.openModal;
  const post = MerniksWeb.events.post;
  const mnemonicText = MerniksWeb.mnemonics.mnemonicText;
  const pressMnemonic = MerniksWeb.mnemonics.pressMnemonic;

  let altAlone = false;
  let menuReturn = null;

  // The form's first tab stop, where the focus goes when it has nowhere else to go.
  function formTabStop() {
    const frame = MerniksWeb.frame;
    for (const dialog of dialogs.values()) {
      if (dialog.root && frame && frame.client.contains(dialog.root))
        return MerniksWeb.firstTabStop(dialog);
    }
    return undefined;
  }

  function focusBack() {
    const back = menuReturn;
    menuReturn = null;
    if (back && back.isConnected) back.focus({ preventScroll: true });
    else {
      const first = formTabStop();
      if (first) first.focus.focus({ preventScroll: true });
    }
  }

  const onBar = () => MerniksWeb.frame.menu.some((m) => m.button === document.activeElement);

  // Tells the machine of a key; true where the bar took it.
  function press(key, letter = 0) {
    const frame = MerniksWeb.frame;
    if (!frame || !frame.keys) return false;
    const packed = Module._merniks_web_menu_key(frame.keys, key, letter);
    const action = packed & Packing.ActionMask;
    const item = frame.menu[(packed >> Packing.ItemShift) - 1];
    switch (action) {
      case MenuAction.Enter:
        menuReturn = document.activeElement;
        if (item) item.button.focus({ preventScroll: true });
        return true;
      case MenuAction.Move:
        if (item) item.button.focus({ preventScroll: true });
        return true;
      case MenuAction.Leave:
        focusBack();
        return true;
      case MenuAction.Dismiss:
        // The click put the focus where it goes; a click that put it nowhere gives it back.
        if (onBar()) focusBack();
        menuReturn = null;
        return false;
      case MenuAction.Choose:
        focusBack();
        if (item) post(DomEventType.Command, frame.handle, item.id);
        return true;
      case MenuAction.Swallow:
        return true;
      default:
        return false;
    }
  }

  function keyOf(event) {
    switch (event.key) {
      case 'F10':
        return event.altKey || event.ctrlKey || event.shiftKey || event.metaKey
          ? MenuKey.Other : MenuKey.F10;
      case 'Escape': return MenuKey.Escape;
      case 'ArrowLeft': return MenuKey.Left;
      case 'ArrowRight': return MenuKey.Right;
      case 'Enter': return MenuKey.Enter;
      default:
        return [...event.key].length === 1 && !event.ctrlKey ? MenuKey.Letter : MenuKey.Other;
    }
  }

  function menuKey(event) {
    const frame = MerniksWeb.frame;
    if (event.defaultPrevented || openModal() || !frame || event.key === 'Alt') return;
    if (press(keyOf(event), event.key.codePointAt(0))) {
      event.preventDefault();
      return;
    }
    if (event.altKey && !event.ctrlKey && event.key.length === 1) {
      if (pressMnemonic(null, event.key.toLowerCase())) event.preventDefault();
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
    if (event.key !== 'Alt' || !altAlone || openModal() || !MerniksWeb.frame) return;
    altAlone = false;
    if (press(MenuKey.LoneAlt)) event.preventDefault();
  }

  // A click anywhere but on an item ends the bar's keyboard mode.
  function menuClick(event) {
    altAlone = false;
    const frame = MerniksWeb.frame;
    if (!frame || frame.menu.some((m) => m.button.contains(event.target))) return;
    press(MenuKey.Click);
  }

  // The page's keys go to the frame's menu bar while the frame exists.
  function listen(frame) {
    // Whether Alt goes up alone is seen before any control takes the keys.
    document.addEventListener('keydown', frame.onAltWatch = (event) => {
      altAlone = event.key === 'Alt' && !event.ctrlKey && !event.shiftKey && !event.metaKey;
    }, true);
    document.addEventListener('keydown', frame.onKey = (event) => menuKey(event));
    document.addEventListener('keyup', frame.onKeyUp = (event) => menuKeyUp(event));
    document.addEventListener('mousedown', frame.onClick = (event) => menuClick(event), true);
  }

  function stopListening(frame) {
    document.removeEventListener('keydown', frame.onKey);
    document.removeEventListener('keyup', frame.onKeyUp);
    document.removeEventListener('keydown', frame.onAltWatch, true);
    document.removeEventListener('mousedown', frame.onClick, true);
  }

  function setMenuKeys(handle, keys) {
    const frame = MerniksWeb.frame;
    if (frame && frame.handle === handle) frame.keys = keys;
  }

  function addMenuItem(handle, id, text) {
    const frame = MerniksWeb.frame;
    if (!frame || frame.handle !== handle) return;
    const button = document.createElement('button');
    button.type = 'button';
    button.setAttribute('role', 'menuitem');
    button.tabIndex = -1;
    const mnemonic = mnemonicText(button, text);
    button.addEventListener('click', () => {
      // Chosen with the mouse: the keyboard mode, if on, ends with it.
      if (onBar()) press(MenuKey.Escape);
      post(DomEventType.Command, handle, id);
    });
    frame.bar.append(button);
    frame.bar.hidden = false;
    frame.menu.push({ id, mnemonic, button, text });
  }

  return { listen, stopListening, addMenuItem, setMenuKeys, formTabStop };
})();
