// The page's half of the web backend is a set of modules in one namespace, each adding itself
// here in a fixed order; this first one holds the records they share: the frame, the dialogs
// by handle, and the lookups every module makes on them.
//
// Modules take what they use one name at a time (`const post = MerniksWeb.events.post`), never
// by destructuring: the link's JavaScript optimiser does not know patterns, and drops a
// destructuring declaration whose value has no side effects.
'use strict';

const MerniksWeb = {
  FontFamily: '"Liberation Sans", Arimo, Arial, sans-serif',
  frame: null,
  dialogs: new Map(), // handle -> dialog record

  pageHost: () => document.getElementById('merniks') || document.body,
  openModal: () => document.querySelector('dialog[open]'),
  elementId: (dialog, index) => `merniks-${dialog.handle}-${index}`,

  // Whether the record is still the page's dialog of its handle (not destroyed, not replaced).
  isCurrent: (dialog) => MerniksWeb.dialogs.get(dialog.handle) === dialog,

  control(handle, index) {
    const dialog = MerniksWeb.dialogs.get(handle);
    return dialog ? dialog.controls[index] : undefined;
  },

  // What the layer's key rules make of a key event: KeyChordMeaning bits.
  chordMeaning(event) {
    const ChordKey = MerniksEnums.ChordKey;
    const key = event.code === 'KeyC' ? ChordKey.C : event.key === 'Insert' ? ChordKey.Insert
      : ChordKey.Other;
    return Module._merniks_web_chord(key, event.ctrlKey ? 1 : 0, event.shiftKey ? 1 : 0,
      event.altKey ? 1 : 0, event.metaKey ? 1 : 0);
  },

  // The dialog's first tab stop, as the dialog manager names it, or undefined.
  firstTabStop: (dialog) => dialog.controls[Module._merniks_web_first_tab_stop(dialog.peer)],

  // The index of the dialog's control that has the focus, or -1.
  focusedIndex: (dialog) =>
    dialog.controls.findIndex((c) => c.focus && c.focus === document.activeElement),
};
