// Dialogs: the frame's client and modal <dialog> boxes, built from a template's caption and
// controls, shown and closed; where the focus goes back to, the program says.
'use strict';

MerniksWeb.dialogBoxes = (() => {
  const DomDialogKind = MerniksEnums.DomDialogKind;
  const DomEventType = MerniksEnums.DomEventType;
  const FontFamily = MerniksWeb.FontFamily;
  const dialogs = MerniksWeb.dialogs;
  const post = MerniksWeb.events.post;
  const baseUnits = MerniksWeb.units.baseUnits;
  const sizeDialog = MerniksWeb.units.sizeDialog;
  const layout = MerniksWeb.layout;
  const liveRegion = MerniksWeb.aria.liveRegion;
  const createControl = MerniksWeb.controls.createControl;
  const rove = MerniksWeb.dialogKeys.rove;
  const listen = MerniksWeb.dialogKeys.listen;
  const placeModal = MerniksWeb.placement.placeModal;
  const modalParent = MerniksWeb.placement.modalParent;

  // kind: a DomDialogKind.
  // x, y: where a modal dialog's client area goes, from the frame's client area.
  function createDialog(handle, peer, kind, caption, points, x, y, cx, cy) {
    const frame = MerniksWeb.frame;
    // The template's size; the layout makes it larger on a touch screen.
    const size = points;
    const units = baseUnits(size);
    const root = document.createElement('div');
    root.className = 'dialog';
    root.style.font = `${size}pt ${FontFamily}`;
    if (kind !== DomDialogKind.Modal) root.classList.add('fill');
    const live = liveRegion();
    const dialog = { handle, peer, kind, root, points, size, units, x, y, cx, cy, controls: [], live, flip: false };
    sizeDialog(dialog);
    let host = root;
    if (kind === DomDialogKind.Modal) {
      host = document.createElement('dialog');
      host.setAttribute('aria-label', caption);
      const title = document.createElement('div');
      title.className = 'caption';
      title.textContent = caption;
      host.append(title, root);
      host.addEventListener('cancel', (event) => {
        event.preventDefault();
        post(DomEventType.Close, handle);
      });
      modalParent().append(host);
    } else {
      if (frame) frame.client.append(root);
    }
    root.append(live);
    dialog.host = host;
    listen(dialog);
    dialogs.set(handle, dialog);
  }

  function addControl(handle, c) {
    const dialog = dialogs.get(handle);
    c.index = dialog.controls.length;
    dialog.controls.push(c);
    createControl(dialog, c);
  }

  function focusControl(handle, index) {
    const c = MerniksWeb.control(handle, index);
    if (!c || !c.focus) return;
    rove(dialogs.get(handle), c.focus);
    c.focus.focus({ preventScroll: true });
  }

  // [index, selection start, end] of the dialog's control with the focus; start -1 for no text
  // field, index -1 for none of its controls.
  function focusSpot(handle) {
    const dialog = dialogs.get(handle);
    const index = dialog ? MerniksWeb.focusedIndex(dialog) : -1;
    const field = index >= 0 ? dialog.controls[index].focus : null;
    if (!(field instanceof HTMLInputElement) || field.type !== 'text') return [index, -1, -1];
    return [index, field.selectionStart, field.selectionEnd];
  }

  function giveFocusBack(handle, index, start, end) {
    const c = MerniksWeb.control(handle, index);
    if (!c || !c.focus) return;
    if (document.activeElement !== c.focus) {
      rove(dialogs.get(handle), c.focus);
      c.focus.focus({ preventScroll: true });
    }
    if (start >= 0) c.focus.setSelectionRange(start, end);
  }

  function takesFocus(handle, index) {
    const c = MerniksWeb.control(handle, index);
    return Boolean(c && c.focus && !c.focus.disabled && c.element.getClientRects().length > 0);
  }

  function focusedDialog() {
    for (const dialog of dialogs.values()) {
      if (dialog.root && dialog.root.contains(document.activeElement)) return dialog.handle;
    }
    return 0;
  }

  function dialogPeer(handle) {
    const dialog = dialogs.get(handle);
    return dialog && dialog.peer ? dialog.peer : 0;
  }

  // Another window takes the focus and gives it back: the dialog that had it is told both.
  let left = 0;
  window.addEventListener('blur', () => {
    left = focusedDialog();
    const peer = dialogPeer(left);
    if (peer) Module._merniks_web_left(peer);
  });
  window.addEventListener('focus', () => {
    const peer = dialogPeer(left);
    if (peer) Module._merniks_web_back(peer);
  });

  function destroyDialog(handle) {
    const dialog = dialogs.get(handle);
    if (!dialog) return;
    dialogs.delete(handle);
    if (dialog.unwatch) dialog.unwatch();
    if (dialog.host.open) dialog.host.close();
    dialog.host.remove();
  }

  function showModal(handle) {
    const dialog = dialogs.get(handle);
    dialog.host.showModal();
    layout.watch(dialog);
    placeModal(dialog);
    const first = MerniksWeb.firstTabStop(dialog);
    if (first) first.focus.focus({ preventScroll: true });
  }

  function closeModal(handle) {
    const dialog = dialogs.get(handle);
    if (!dialog) return;
    if (dialog.unwatch) dialog.unwatch();
    if (dialog.host.open) dialog.host.close();
  }

  function dialogUnits(handle) {
    const dialog = dialogs.get(handle);
    return dialog ? { x: dialog.units.x, y: dialog.units.y } : null;
  }

  return { createDialog, addControl, focusControl, focusSpot, giveFocusBack, takesFocus,
    focusedDialog, dialogPeer, destroyDialog, showModal, closeModal, dialogUnits };
})();
