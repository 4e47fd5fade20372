// Where a modal dialog and a message box go on the page: over the frame, as on the desktop.
'use strict';

MerniksWeb.placement = (() => {
  const mulDiv = MerniksWeb.units.mulDiv;

  // A modal dialog's client area goes at its template position from the frame's client area,
  // as on the desktop, not centred on the page. The host is placed so that the box's client
  // (below its caption and border) lands there.
  function placeModal(dialog) {
    const frame = MerniksWeb.frame;
    if (!frame || !frame.root.isConnected) return;
    const origin = frame.client.getBoundingClientRect();
    Object.assign(dialog.host.style, { margin: '0', inset: 'auto', left: '0px', top: '0px' });
    const host = dialog.host.getBoundingClientRect();
    const client = dialog.root.getBoundingClientRect();
    const left = origin.left + mulDiv(dialog.x, dialog.units.x, 4) - (client.left - host.left);
    const top = origin.top + mulDiv(dialog.y, dialog.units.y, 8) - (client.top - host.top);
    // Kept inside the viewport's width, as the desktop keeps a box on its screen.
    const inside = Math.max(0, Math.min(left, document.documentElement.clientWidth - host.width));
    Object.assign(dialog.host.style, { left: `${inside}px`, top: `${Math.max(0, top)}px` });
  }

  // A message box is centred over the frame, as the desktop centres it over its owner, and
  // kept inside the viewport.
  function placeOverFrame(box) {
    const frame = MerniksWeb.frame;
    if (!frame || !frame.root.isConnected || frame.root.hidden) return;
    const over = frame.root.getBoundingClientRect();
    Object.assign(box.style, { margin: '0', inset: 'auto', left: '0px', top: '0px' });
    const size = box.getBoundingClientRect();
    const clamp = (value, room) => Math.max(0, Math.min(value, room));
    const left = clamp(over.left + (over.width - size.width) / 2, innerWidth - size.width);
    const top = clamp(over.top + (over.height - size.height) / 2, innerHeight - size.height);
    Object.assign(box.style, { left: `${Math.round(left)}px`, top: `${Math.round(top)}px` });
  }

  // Where a box is put in the page: in the frame, for its styles, or in the body without one.
  const modalParent = () => (MerniksWeb.frame ? MerniksWeb.frame.root : document.body);

  return { placeModal, placeOverFrame, modalParent };
})();
