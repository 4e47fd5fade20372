// What screen readers are told: the layer's model of names, labels, descriptions and groups as
// ARIA, the language of English words, and announcements through a dialog's live region.
'use strict';

MerniksWeb.aria = (() => {
  const AccessibleRole = MerniksEnums.AccessibleRole;
  const DomDialogKind = MerniksEnums.DomDialogKind;
  const dialogs = MerniksWeb.dialogs;
  const elementId = MerniksWeb.elementId;

  // The page is Russian; the few English words ("Error", "OK") are marked as English, so that a
  // screen reader says them in English.
  function markLanguage(element, text) {
    if (/[A-Za-z]/.test(text) && !/[\u0400-\u04ff]/.test(text)) element.lang = 'en';
  }

  // The region a dialog's announcements are read from.
  function liveRegion() {
    const live = document.createElement('div');
    live.className = 'live';
    live.setAttribute('aria-live', 'polite');
    return live;
  }

  // What the layer's model tells readers of a control. role: the model's AccessibleRole.
  function describeControl(handle, index, { role, name, labelledBy, describedBy }) {
    const dialog = dialogs.get(handle);
    const c = dialog && dialog.controls[index];
    if (!c) return;
    const target = c.focus || c.element;
    if (role === AccessibleRole.Value) {
      // Named by column and row, not by the row's text alone.
      target.setAttribute('role', 'definition');
      target.setAttribute('aria-label', name);
    } else if (labelledBy >= 0) {
      target.setAttribute('aria-labelledby', elementId(dialog, labelledBy));
    } else if (name) {
      target.setAttribute('aria-label', name);
    }
    if (describedBy >= 0) target.setAttribute('aria-describedby', elementId(dialog, describedBy));
  }

  // A group for readers: a group box, or an element of its own for radio buttons a text names.
  // Its members stay where the layout puts them; the group owns them for readers.
  function addReaderGroup(handle, box, labelledBy, members) {
    const dialog = dialogs.get(handle);
    if (!dialog) return;
    let group = box >= 0 && dialog.controls[box] ? dialog.controls[box].element : null;
    if (!group) {
      group = document.createElement('div');
      group.className = 'reader-group';
      if (labelledBy >= 0) group.setAttribute('aria-labelledby', elementId(dialog, labelledBy));
      dialog.root.append(group);
    }
    group.setAttribute('role', 'group');
    group.setAttribute('aria-owns', members.map((m) => elementId(dialog, m)).join(' '));
  }

  // A modal dialog is named by its caption and described by its text; a client by neither.
  function describeDialog(handle, name, describedBy) {
    const dialog = dialogs.get(handle);
    if (!dialog || dialog.kind !== DomDialogKind.Modal) return;
    dialog.host.setAttribute('aria-label', name);
    if (describedBy.length > 0) {
      dialog.host.setAttribute('aria-describedby',
        describedBy.map((i) => elementId(dialog, i)).join(' '));
    }
  }

  // Read out once, through the dialog's live region, without moving the focus.
  function announce(handle, text) {
    const dialog = dialogs.get(handle);
    if (!dialog || !dialog.live || !text) return;
    // The same words again are a new announcement too.
    dialog.flip = !dialog.flip;
    dialog.live.textContent = text + (dialog.flip ? '\u00a0' : '');
  }

  return { markLanguage, liveRegion, describeControl, addReaderGroup, describeDialog, announce };
})();
