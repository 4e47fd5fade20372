// Texts with "&" before a mnemonic letter, drawn with the letter underlined, and Alt with a
// letter pressing what it names.
'use strict';

MerniksWeb.mnemonics = (() => {
  const DomEventType = MerniksEnums.DomEventType;
  const post = MerniksWeb.events.post;

  // Text with "&" before its mnemonic: the letter underlined, "&&" a plain "&".
  function mnemonicText(element, text) {
    let letter = '';
    const parts = text.split('&&').map((part) => part.split('&'));
    parts.forEach((pieces, i) => {
      if (i > 0) element.append('&');
      pieces.forEach((piece, j) => {
        if (j === 0) {
          element.append(piece);
          return;
        }
        if (!letter && piece) letter = piece[0].toLowerCase();
        const u = document.createElement('u');
        u.textContent = piece.slice(0, 1);
        element.append(u, piece.slice(1));
      });
    });
    return letter;
  }

  const plain = (text) => text.replace(/&(&?)/g, '$1');

  // Alt and a letter: the menu item or the control whose mnemonic it is.
  function pressMnemonic(dialog, letter) {
    const frame = MerniksWeb.frame;
    const openModal = MerniksWeb.openModal;
    if (frame && !openModal()) {
      const item = frame.menu.find((m) => m.mnemonic === letter);
      if (item) {
        post(DomEventType.Command, frame.handle, item.id);
        return true;
      }
    }
    const control = dialog && dialog.controls.find((c) => c.mnemonic === letter && c.focus);
    if (!control) return false;
    control.focus.focus({ preventScroll: true });
    control.focus.click();
    return true;
  }

  return { mnemonicText, plain, pressMnemonic };
})();
