// Dialogs: the frame's client and modal <dialog> boxes, built from a template's caption and
// controls, shown and closed with the focus taken back where it was.
'use strict';

MerniksWeb.dialogBoxes = (() => {
  const ControlStyle = MerniksEnums.ControlStyle;
  const DomDialogKind = MerniksEnums.DomDialogKind;
  const DomEventType = MerniksEnums.DomEventType;
  const FontFamily = MerniksWeb.FontFamily;
  const dialogs = MerniksWeb.dialogs;
  const post = MerniksWeb.events.post;
  const baseUnits = MerniksWeb.units.baseUnits;
  const sizeDialog = MerniksWeb.units.sizeDialog;
  const fitUnits = MerniksWeb.units.fitUnits;
  const liveRegion = MerniksWeb.aria.liveRegion;
  const createControl = MerniksWeb.controls.createControl;
  const rove = MerniksWeb.dialogKeys.rove;
  const listen = MerniksWeb.dialogKeys.listen;
  const placeModal = MerniksWeb.placement.placeModal;
  const modalParent = MerniksWeb.placement.modalParent;
  const takeOver = MerniksWeb.takeOver;

  // kind: a DomDialogKind.
  // x, y: where a modal dialog's client area goes, from the frame's client area.
  function createDialog(handle, peer, kind, caption, points, x, y, cx, cy) {
    const frame = MerniksWeb.frame;
    const size = points * (frame ? frame.scale : 1);
    const units = baseUnits(size);
    // The frame's client, as the build wrote it into the page, is taken over with its controls.
    const taken = kind !== DomDialogKind.Modal && frame && frame.taken
      ? takeOver(frame.client, ':scope > .dialog[data-pre]', 'div') : null;
    const root = taken || document.createElement('div');
    root.className = 'dialog';
    root.style.font = `${size}pt ${FontFamily}`;
    if (kind !== DomDialogKind.Modal) root.classList.add('fill');
    const live = (taken && takeOver(root, ':scope > .live[data-pre]', 'div')) || liveRegion();
    const dialog = { handle, peer, kind, root, size, units, x, y, cx, cy, controls: [], live, flip: false,
      taken: Boolean(taken) };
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
    } else if (frame && !taken) {
      frame.client.append(root);
    }
    if (live.parentNode !== root) root.append(live);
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

  function destroyDialog(handle) {
    const dialog = dialogs.get(handle);
    if (!dialog) return;
    dialogs.delete(handle);
    if (dialog.host.open) dialog.host.close();
    dialog.host.remove();
  }

  function showModal(handle) {
    const dialog = dialogs.get(handle);
    dialog.returnFocus = document.activeElement;
    dialog.host.showModal();
    fitUnits(dialog);
    placeModal(dialog);
    const first = dialog.controls.find((c) => c.focus && (c.style & ControlStyle.TabStop));
    if (first) first.focus.focus({ preventScroll: true });
  }

  function closeModal(handle) {
    const dialog = dialogs.get(handle);
    if (!dialog) return;
    if (dialog.host.open) dialog.host.close();
    if (dialog.returnFocus && dialog.returnFocus.focus) dialog.returnFocus.focus();
  }

  function dialogUnits(handle) {
    const dialog = dialogs.get(handle);
    return dialog ? { x: dialog.units.x, y: dialog.units.y } : null;
  }

  return { createDialog, addControl, focusControl, destroyDialog, showModal, closeModal, dialogUnits };
})();
