// Where a dialog's controls go on the page: the template's arrangement where the width holds it
// at a legible size, else the layer's narrow arrangement. A change of the width (a rotation, the
// zoom, the window) or of the text's metrics (a style sheet or a minimum font size after load)
// lays the dialog out again at once; what the fields hold is not touched.
'use strict';

MerniksWeb.layout = (() => {
  // Plain property reads: the build's dead-code pass drops destructured declarations.
  const ControlKind = MerniksEnums.ControlKind;
  const DomDialogKind = MerniksEnums.DomDialogKind;
  const pageHost = MerniksWeb.pageHost;
  const units = MerniksWeb.units;
  const baseUnits = units.baseUnits;
  const mulDiv = units.mulDiv;
  const place = units.place;
  const fitUnits = units.fitUnits;

  const TargetSide = 44; // CSS px: a finger's target, on a touch screen
  const TouchTextPx = 16; // CSS px: a field's text at which a phone does not zoom in on focus
  const coarse = matchMedia('(pointer: coarse)');

  // The dialog's font in points: its template's, and on a touch screen no less than TouchTextPx.
  const fontPoints = (dialog) =>
    (coarse.matches ? Math.max(dialog.points, TouchTextPx * 0.75) : dialog.points);

  function placeAll(dialog, rectOf) {
    dialog.controls.forEach((c, i) => {
      const [x, y, cx, cy] = rectOf(c, i);
      for (const e of [c.element, c.hit]) if (e) place(e, dialog.units, x, y, cx, cy);
    });
  }

  // What each control's content takes on one line, nothing cut or wrapped, in dialog units.
  function textSizes(dialog) {
    const du = dialog.units;
    dialog.root.classList.add('measuring');
    const sizes = dialog.controls.map((c) => {
      if (c.kind === ControlKind.Edit) return [0, 0];
      const box = c.kind === ControlKind.GroupBox ? c.element.querySelector('legend') : c.element;
      const r = box.getBoundingClientRect();
      // A legend sits inset from its box's edge by its margin.
      const inset = c.kind === ControlKind.GroupBox ? 2 * (r.left - c.element.getBoundingClientRect().left) : 0;
      // At least a unit: an empty text is measured, not left to its template box.
      return [Math.max(1, Math.ceil(((r.width + inset) * 4) / du.x)), Math.ceil((r.height * 8) / du.y)];
    });
    dialog.root.classList.remove('measuring');
    return sizes;
  }

  // The layer's answer for a room `width` px wide: { narrow, cx, cy, rects } in dialog units.
  // narrow: the narrow arrangement whatever the width.
  function arrange(dialog, width, texts, narrow) {
    const du = dialog.units;
    const count = dialog.controls.length;
    const block = Module._merniks_web_field_alloc(Math.max(1, count) * 8);
    HEAP32.fill(0, block >> 2, (block >> 2) + 2 * count);
    texts.forEach(([cx, cy], i) => HEAP32.set([cx, cy], (block >> 2) + 2 * i));
    const answer = Module._merniks_web_narrow(dialog.peer, Math.floor((width * 4) / du.x),
      coarse.matches ? Math.ceil((TargetSide * 8) / du.y) : 0, block, count, narrow ? 1 : 0);
    Module._merniks_web_field_free(block);
    if (!answer) return null;
    const at = answer >> 2;
    const plan = { narrow: HEAP32[at] === 1, cx: HEAP32[at + 1], cy: HEAP32[at + 2], rects: [] };
    if (plan.narrow)
      for (let i = 0; i < count; ++i) plan.rects.push(Array.from(HEAP32.subarray(at + 3 + 4 * i, at + 7 + 4 * i)));
    Module._merniks_web_field_free(answer);
    return plan;
  }

  // What the frame or the box draws around a dialog's client area, in CSS px.
  function chrome(dialog) {
    const frame = MerniksWeb.frame;
    if (dialog.kind === DomDialogKind.Modal)
      return { width: dialog.host.offsetWidth - dialog.host.clientWidth, height: 0 };
    if (!frame) return { width: 0, height: 0 };
    return { width: frame.root.offsetWidth - frame.client.clientWidth,
      height: frame.root.offsetHeight - frame.client.clientHeight };
  }

  // The width a dialog's client area may take: the page's for the frame's, the viewport's (less
  // the margin a modal box keeps) for a box.
  function roomFor(dialog) {
    const page = dialog.kind === DomDialogKind.Modal ? document.documentElement.clientWidth - 16
      : pageHost().clientWidth;
    return page - chrome(dialog).width;
  }

  function sizeTo(dialog, plan) {
    const frame = MerniksWeb.frame;
    const width = mulDiv(plan.cx, dialog.units.x, 4);
    const height = mulDiv(plan.cy, dialog.units.y, 8);
    if (dialog.kind === DomDialogKind.Modal) {
      Object.assign(dialog.root.style, { width: `${width}px`, height: `${height}px` });
      return;
    }
    if (!frame) return;
    const around = chrome(dialog);
    // The template's frame keeps its own size where that holds the form; a narrow one is as wide
    // as the page and as tall as its lines.
    const fits = (own, needed) => (plan.narrow || !own ? needed : Math.max(own, needed));
    frame.narrow = plan.narrow;
    Object.assign(frame.root.style, { width: `${fits(frame.width, width + around.width)}px`,
      height: `${fits(frame.height, height + around.height)}px` });
  }

  function layOut(dialog) {
    if (!dialog.root.isConnected || !dialog.peer) return;
    dialog.size = fontPoints(dialog);
    dialog.root.style.fontSize = `${dialog.size}pt`;
    dialog.units = baseUnits(dialog.size);
    dialog.root.classList.remove('narrow');
    for (const c of dialog.controls) c.element.classList.remove('wrapped');
    placeAll(dialog, (c) => [c.x, c.y, c.cx, c.cy]);
    fitUnits(dialog);
    const room = roomFor(dialog);
    // The template's arrangement holds where it fits at the units its texts need.
    let plan = arrange(dialog, room, [], false);
    if (!plan) return;
    if (plan.narrow) {
      dialog.units = baseUnits(dialog.size);
      dialog.root.classList.add('narrow');
      const texts = textSizes(dialog);
      plan = arrange(dialog, room, texts, true);
      placeAll(dialog, (c, i) => plan.rects[i]);
      // A text wider than the page goes on as many lines as the layer gave it.
      dialog.controls.forEach((c, i) => {
        if (c.kind === ControlKind.StaticText && texts[i][0] > plan.rects[i][2]) c.element.classList.add('wrapped');
      });
    }
    sizeTo(dialog, plan);
    if (dialog.kind === DomDialogKind.Modal && dialog.host.open) MerniksWeb.placement.placeModal(dialog);
  }

  // Lays the dialog out now and again whenever the page's width or the text's metrics change: a
  // hidden line of the dialog's font is watched, as a style sheet or a minimum font size changes
  // it without resizing the window.
  function watch(dialog) {
    if (dialog.unwatch) return;
    // In a box of no size, so that it widens nothing that scrolls.
    const box = document.createElement('span');
    box.className = 'metrics';
    box.setAttribute('aria-hidden', 'true');
    const probe = document.createElement('span');
    probe.textContent = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz';
    box.append(probe);
    dialog.root.append(box);
    const again = () => {
      if (MerniksWeb.isCurrent(dialog)) layOut(dialog);
    };
    let metrics = null;
    const observer = new ResizeObserver(() => {
      const r = probe.getBoundingClientRect();
      const now = `${r.width} ${r.height}`;
      const seen = metrics;
      metrics = now;
      if (seen !== null && seen !== now) again();
    });
    observer.observe(probe);
    let width = pageHost().clientWidth;
    const resized = () => {
      const now = pageHost().clientWidth;
      if (now === width) return;
      width = now;
      again();
    };
    addEventListener('resize', resized);
    coarse.addEventListener('change', again);
    dialog.unwatch = () => {
      observer.disconnect();
      removeEventListener('resize', resized);
      coarse.removeEventListener('change', again);
      box.remove();
      dialog.unwatch = null;
    };
    layOut(dialog);
  }

  return { layOut, watch };
})();
