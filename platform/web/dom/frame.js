// The frame: the program's main window as an element of the page, with its style sheet, its
// menu bar, its client area and its icon as the page's icon.
'use strict';

MerniksWeb.frames = (() => {
  const DomDialogKind = MerniksEnums.DomDialogKind;
  const FontFamily = MerniksWeb.FontFamily;
  const dialogs = MerniksWeb.dialogs;
  const pageHost = MerniksWeb.pageHost;
  const layout = MerniksWeb.layout;
  const menu = MerniksWeb.menu;

  // The look of the dialogs, the same on every page that runs the program.
  function addStyle() {
    if (document.getElementById('merniks-style')) return;
    const style = document.createElement('style');
    style.id = 'merniks-style';
    style.textContent = MerniksStyle(FontFamily);
    document.head.append(style);
  }

  // The frame of this handle, or null.
  function frameOf(handle) {
    const frame = MerniksWeb.frame;
    return frame && frame.handle === handle ? frame : null;
  }

  function createFrame(handle, title, width, height, maximizeBox) {
    addStyle();
    document.title = title;
    const root = document.createElement('main');
    root.className = 'frame';
    root.hidden = true;
    // What the frame's title bar would offer; the browser's window has its own.
    root.dataset.buttons = maximizeBox ? 'minimize maximize' : 'minimize';
    root.setAttribute('aria-label', title);
    // The program's size for its frame; the layout grows it to hold the form, or makes it the
    // page's width where the form is arranged for a narrow screen.
    if (width > 0 && height > 0) Object.assign(root.style, { width: `${width}px`, height: `${height}px` });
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
    const frame = { handle, root, bar, client, menu: [], width, height, narrow: false };
    MerniksWeb.frame = frame;
    menu.listen(frame);
  }

  // The frame's icon as the page's icon, from its pixels (0xAARRGGBB).
  function setIcon(handle, width, height, pixels) {
    if (!frameOf(handle)) return;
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
  }

  function destroyFrame(handle) {
    const frame = frameOf(handle);
    if (!frame) return;
    menu.stopListening(frame);
    frame.root.remove();
    MerniksWeb.frame = null;
  }

  function showFrame(handle) {
    const frame = frameOf(handle);
    if (!frame) return;
    frame.root.hidden = false;
    for (const dialog of dialogs.values()) if (dialog.kind !== DomDialogKind.Modal) layout.watch(dialog);
    // The benchmark's mark: the form is in the page; its first paint comes after this.
    performance.mark('merniks-form-shown');
  }

  function clientArea(handle) {
    const frame = frameOf(handle);
    if (!frame) return null;
    return [frame.client.clientWidth, frame.client.clientHeight];
  }

  // Growth toward the template's size; a form arranged for a narrow screen is sized by its own
  // lines, and the template's width would undo it.
  function growFrame(handle, wider, taller) {
    const frame = frameOf(handle);
    if (!frame || frame.narrow) return;
    const box = frame.root.getBoundingClientRect();
    Object.assign(frame.root.style, { width: `${box.width + wider}px`, height: `${box.height + taller}px` });
  }

  return { createFrame, setIcon, destroyFrame, showFrame, clientArea, growFrame };
})();
