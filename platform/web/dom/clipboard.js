// Copying: a copy chord asks the program for the dialog's own text, which goes on the clipboard.
'use strict';

MerniksWeb.clipboard = (() => {
  const focusedIndex = MerniksWeb.focusedIndex;
  const chordMeaning = MerniksWeb.chordMeaning;
  const Copies = MerniksEnums.KeyChordMeaning.ChordCopies;

  // A copy chord where no text is selected: the dialog's own text, as the program words it.
  function copyKey(dialog, event) {
    if (!(chordMeaning(event) & Copies)) return false;
    const field = document.activeElement;
    const selected = !!field && field.tagName === 'INPUT' && field.type === 'text' &&
      field.selectionStart !== field.selectionEnd;
    if (!Module._merniks_web_copy(dialog.peer, focusedIndex(dialog), selected ? 1 : 0)) return false;
    event.preventDefault();
    event.stopPropagation();
    return true;
  }

  function copyToClipboard(text) {
    // Where the Clipboard API is refused (no permission, no secure context), the copy command,
    // still inside the key's user activation.
    const byCommand = () => {
      const put = (event) => {
        event.clipboardData.setData('text/plain', text);
        event.preventDefault();
      };
      document.addEventListener('copy', put, true);
      try {
        document.execCommand('copy');
      } finally {
        document.removeEventListener('copy', put, true);
      }
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(byCommand);
    } else {
      byCommand();
    }
  }

  return { copyKey, copyToClipboard };
})();
