// Dialog units on the page: the base units measured from the font as the page draws it, the
// controls placed by them, and the units grown until every text fits its box.
'use strict';

MerniksWeb.units = (() => {
  const ControlKind = MerniksEnums.ControlKind;
  const DomDialogKind = MerniksEnums.DomDialogKind;
  const FontFamily = MerniksWeb.FontFamily;
  const pageHost = MerniksWeb.pageHost;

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
    const x = Module._merniks_web_base_unit_x(box.width);
    const y = Math.round(Number.isNaN(lineHeight) ? box.height : Math.max(box.height, lineHeight));
    return { x, y };
  }

  const mulDiv = (value, numerator, denominator) =>
    Math.floor((value * numerator + Math.floor(denominator / 2)) / denominator);

  function place(element, units, x, y, cx, cy) {
    Object.assign(element.style, {
      left: `${mulDiv(x, units.x, 4)}px`, top: `${mulDiv(y, units.y, 8)}px`,
      width: `${mulDiv(cx, units.x, 4)}px`, height: `${mulDiv(cy, units.y, 8)}px`,
    });
  }

  // A modal dialog has its template's size; the frame's client fills the frame.
  function sizeDialog(dialog) {
    if (dialog.kind !== DomDialogKind.Modal) return;
    dialog.root.style.width = `${mulDiv(dialog.cx, dialog.units.x, 4)}px`;
    dialog.root.style.height = `${mulDiv(dialog.cy, dialog.units.y, 8)}px`;
  }

  function placeControls(dialog) {
    for (const c of dialog.controls) {
      for (const e of [c.element, c.hit]) if (e) place(e, dialog.units, c.x, c.y, c.cx, c.cy);
    }
    sizeDialog(dialog);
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

  return { baseUnits, mulDiv, place, sizeDialog, fitUnits };
})();
