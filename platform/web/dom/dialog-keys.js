// The keyboard and the focus inside a dialog: the dialog manager decides each key and each
// click, the page carries out what it says.
'use strict';

MerniksWeb.dialogKeys = (() => {
  const DialogActionKind = MerniksEnums.DialogActionKind;
  const DialogKey = MerniksEnums.DialogKey;
  const DomEventType = MerniksEnums.DomEventType;
  const Packing = MerniksEnums.KeyActionPacking;
  const focusedIndex = MerniksWeb.focusedIndex;
  const isCurrent = MerniksWeb.isCurrent;
  const post = MerniksWeb.events.post;
  const pressMnemonic = MerniksWeb.mnemonics.pressMnemonic;
  const radioChecked = MerniksWeb.controls.radioChecked;
  const copyKey = MerniksWeb.clipboard.copyKey;
  const chordMeaning = MerniksWeb.chordMeaning;
  const IsCommand = MerniksEnums.KeyChordMeaning.ChordIsCommand;

  // The keys the dialog manager is asked about, by the page's names for them.
  const dialogKeyOf = new Map([
    ['Tab', DialogKey.Tab], ['BackTab', DialogKey.BackTab], ['ArrowLeft', DialogKey.Left],
    ['ArrowRight', DialogKey.Right], ['ArrowUp', DialogKey.Up], ['ArrowDown', DialogKey.Down],
    ['Enter', DialogKey.Enter], ['Escape', DialogKey.Escape],
  ]);

  // The dialog manager moves the focus inside the form; to the browser the form is one stop, the
  // control that has (or last had) the focus, so that Tab from the address bar lands there.
  function rove(dialog, element) {
    if (!dialog || !dialog.controls.some((c) => c.focus === element)) return;
    for (const c of dialog.controls) if (c.focus) c.focus.tabIndex = c.focus === element ? 0 : -1;
  }

  // A press on what takes no focus (a text, a group box, the background, the caption) leaves the
  // focus where it was, as the dialog manager says; the browser would send it to the page.
  function keepFocus(dialog, event) {
    if (!isCurrent(dialog)) return;
    const c = dialog.controls.find((k) => k.element.contains(event.target) ||
      (k.hit && k.hit.contains(event.target)));
    const index = c ? c.index : -1;
    const focus = Module._merniks_web_click_focus(dialog.peer, index, focusedIndex(dialog));
    if (index < 0 || focus !== index) event.preventDefault();
  }

  function onKey(dialog, event) {
    if (copyKey(dialog, event)) return;
    // An Alt chord is a command, never text: a mnemonic, or nothing.
    if ((chordMeaning(event) & IsCommand) && event.key.length === 1) {
      event.preventDefault();
      if (pressMnemonic(dialog, event.key.toLowerCase())) event.stopPropagation();
      return;
    }
    let name = event.key;
    if (name === 'Tab' && event.shiftKey) name = 'BackTab';
    else if (event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) return;
    const key = dialogKeyOf.get(name);
    if (key === undefined) return;
    // The dialog manager decides, synchronously, so that a key it leaves alone keeps its default.
    const action = Module._merniks_web_dialog_key(dialog.peer, key, focusedIndex(dialog));
    const kind = action & Packing.KindMask;
    if (kind === DialogActionKind.None) return;
    event.preventDefault();
    event.stopPropagation();
    const control = dialog.controls[(action >> Packing.ControlShift) & Packing.ControlMask];
    if (kind === DialogActionKind.MoveFocus) {
      control.focus.focus({ preventScroll: true });
      if (action & Packing.CheckRadio) {
        control.focus.checked = true;
        radioChecked(dialog, control);
      }
    } else if (kind === DialogActionKind.PressButton) {
      post(DomEventType.Command, dialog.handle, control.id);
    } else {
      post(DomEventType.Command, dialog.handle, action >> Packing.CommandShift);
    }
  }

  // A dialog's root and host take its keys, presses and focus changes.
  function listen(dialog) {
    dialog.root.addEventListener('keydown', (event) => onKey(dialog, event));
    dialog.host.addEventListener('mousedown', (event) => keepFocus(dialog, event));
    dialog.root.addEventListener('focusin', (event) => rove(dialog, event.target));
  }

  return { rove, listen };
})();
