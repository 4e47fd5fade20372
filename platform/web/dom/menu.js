// The frame's menu bar: its items, and the bar by keyboard. F10, or Alt pressed and released
// alone, enters it; the arrows move along it, Enter or Space chooses, Escape leaves it and the
// focus goes back where it was.
'use strict';

MerniksWeb.menu = (() => {
  const ControlStyle = MerniksEnums.ControlStyle;
  const DomEventType = MerniksEnums.DomEventType;
  const dialogs = MerniksWeb.dialogs;
  const openModal = MerniksWeb.openModal;
  const post = MerniksWeb.events.post;
  const mnemonicText = MerniksWeb.mnemonics.mnemonicText;
  const pressMnemonic = MerniksWeb.mnemonics.pressMnemonic;
  const takeOver = MerniksWeb.takeOver;

  let altAlone = false;
  let menuReturn = null;

  const menuIndex = () => MerniksWeb.frame.menu.findIndex((m) => m.button === document.activeElement);

  // The form's first tab stop, where the focus goes when it has nowhere else to go.
  function formTabStop() {
    const frame = MerniksWeb.frame;
    for (const dialog of dialogs.values()) {
      if (dialog.root && frame && frame.client.contains(dialog.root))
        return dialog.controls.find((c) => c.focus && (c.style & ControlStyle.TabStop));
    }
    return undefined;
  }

  function enterMenu() {
    const frame = MerniksWeb.frame;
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
    const frame = MerniksWeb.frame;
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
        post(DomEventType.Command, frame.handle, id);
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
    if (event.key !== 'Alt' || !altAlone || openModal() || !MerniksWeb.frame) return;
    altAlone = false;
    event.preventDefault();
    if (menuIndex() >= 0) leaveMenu();
    else enterMenu();
  }

  // The page's keys go to the frame's menu bar while the frame exists.
  function listen(frame) {
    // Whether Alt goes up alone is seen before any control takes the keys.
    document.addEventListener('keydown', frame.onAltWatch = (event) => {
      altAlone = event.key === 'Alt' && !event.ctrlKey && !event.shiftKey && !event.metaKey;
    }, true);
    document.addEventListener('keydown', frame.onKey = (event) => menuKey(event));
    document.addEventListener('keyup', frame.onKeyUp = (event) => menuKeyUp(event));
  }

  function stopListening(frame) {
    document.removeEventListener('keydown', frame.onKey);
    document.removeEventListener('keyup', frame.onKeyUp);
    document.removeEventListener('keydown', frame.onAltWatch, true);
  }

  function addMenuItem(handle, id, text) {
    const frame = MerniksWeb.frame;
    if (!frame || frame.handle !== handle) return;
    const taken = frame.taken && takeOver(frame.bar, ':scope > button[data-pre]', 'button');
    const button = taken || document.createElement('button');
    button.type = 'button';
    button.setAttribute('role', 'menuitem');
    button.tabIndex = -1;
    button.replaceChildren();
    const mnemonic = mnemonicText(button, text);
    button.addEventListener('click', () => post(DomEventType.Command, handle, id));
    if (!taken) frame.bar.append(button);
    frame.bar.hidden = false;
    frame.menu.push({ id, mnemonic, button, text });
  }

  return { listen, stopListening, addMenuItem, formTabStop };
})();
