// The page half of the web backend, as the program's half calls into it (WebDom.cpp): the
// modules in dom/ build the frame, the dialogs and their controls in the DOM and queue what the
// user does for the program's message loop; this is their one interface.
'use strict';

const MerniksDom = (() => {
  const web = MerniksWeb;
  const events = web.events;
  const frames = web.frames;
  const menu = web.menu;
  const dialogBoxes = web.dialogBoxes;
  const controls = web.controls;
  const aria = web.aria;
  const messageBox = web.messageBox;
  const clipboard = web.clipboard;

  return {
    startProgram: events.startProgram,
    nextEvent: events.nextEvent,
    takeEvent: events.takeEvent,

    createFrame: frames.createFrame,
    setIcon: frames.setIcon,
    addMenuItem: menu.addMenuItem,
    setMenuKeys: menu.setMenuKeys,
    destroyFrame: frames.destroyFrame,
    showFrame: frames.showFrame,
    clientArea: frames.clientArea,
    growFrame: frames.growFrame,

    dialogUnits: dialogBoxes.dialogUnits,
    createDialog: dialogBoxes.createDialog,
    addControl: dialogBoxes.addControl,
    describeControl: aria.describeControl,
    addReaderGroup: aria.addReaderGroup,
    describeDialog: aria.describeDialog,
    focusControl: dialogBoxes.focusControl,
    focusSpot: dialogBoxes.focusSpot,
    giveFocusBack: dialogBoxes.giveFocusBack,
    takesFocus: dialogBoxes.takesFocus,
    focusedDialog: dialogBoxes.focusedDialog,
    dialogPeer: dialogBoxes.dialogPeer,
    destroyDialog: dialogBoxes.destroyDialog,
    showModal: dialogBoxes.showModal,
    closeModal: dialogBoxes.closeModal,

    showMessageBox: messageBox.showMessageBox,
    closeMessageBox: messageBox.closeMessageBox,

    setText: controls.setText,
    text: controls.text,
    isChecked: controls.isChecked,
    setChecked: controls.setChecked,
    setReadOnly: controls.setReadOnly,

    announce: aria.announce,
    copyToClipboard: clipboard.copyToClipboard,
    programEnded: web.endPage.programEnded,

    // For the robot and the tests: the records behind the page.
    inspect: () => ({
      frame: web.frame, dialogs: web.dialogs, queue: events.queue, post: events.post,
      EventType: MerniksEnums.DomEventType, ControlKind: MerniksEnums.ControlKind,
      openModal: web.openModal,
    }),
  };
})();
