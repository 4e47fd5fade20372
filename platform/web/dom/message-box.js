// The message box: a caption, an icon, a text and its one OK button, ended by the button,
// Enter or Escape.
'use strict';

MerniksWeb.messageBox = (() => {
  const DomEventType = MerniksEnums.DomEventType;
  const MessageBoxIcon = MerniksEnums.MessageBoxIcon;
  const dialogs = MerniksWeb.dialogs;
  const post = MerniksWeb.events.post;
  const markLanguage = MerniksWeb.aria.markLanguage;
  const placeOverFrame = MerniksWeb.placement.placeOverFrame;
  const modalParent = MerniksWeb.placement.modalParent;

  // The sign each icon draws, and its class in the style sheet.
  const signs = new Map([
    [MessageBoxIcon.Information, { text: 'i', look: 'information' }],
    [MessageBoxIcon.Warning, { text: '!', look: 'warning' }],
    [MessageBoxIcon.Error, { text: '×', look: 'error' }],
  ]);

  function showMessageBox(handle, text, caption, icon, okText) {
    const box = document.createElement('dialog');
    box.className = 'message';
    box.setAttribute('role', 'alertdialog');
    const title = document.createElement('div');
    title.className = 'caption';
    title.textContent = caption;
    title.id = `caption-${handle}`;
    markLanguage(title, caption);
    box.setAttribute('aria-labelledby', title.id);
    const body = document.createElement('div');
    body.className = 'body';
    if (signs.has(icon)) {
      const sign = document.createElement('span');
      sign.className = `icon icon-${signs.get(icon).look}`;
      sign.setAttribute('aria-hidden', 'true');
      sign.textContent = signs.get(icon).text;
      body.append(sign);
    }
    const message = document.createElement('p');
    message.textContent = text;
    message.id = `message-${handle}`;
    box.setAttribute('aria-describedby', message.id);
    body.append(message);
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = okText;
    markLanguage(ok, okText);
    const end = () => post(DomEventType.BoxEnded, handle);
    ok.addEventListener('click', end);
    // OK is the box's one control: a press anywhere else in the box leaves the focus on it.
    box.addEventListener('mousedown', (event) => {
      if (event.target !== ok) event.preventDefault();
    });
    box.addEventListener('cancel', (event) => { event.preventDefault(); end(); });
    box.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === 'Escape') {
        event.preventDefault();
        end();
      }
    });
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    buttons.append(ok);
    box.append(title, body, buttons);
    modalParent().append(box);
    box.showModal();
    placeOverFrame(box);
    ok.focus();
    dialogs.set(handle, { handle, host: box, controls: [], message: true });
  }

  function closeMessageBox(handle) {
    const box = dialogs.get(handle);
    if (!box) return;
    dialogs.delete(handle);
    box.host.close();
    box.host.remove();
  }

  return { showMessageBox, closeMessageBox };
})();
