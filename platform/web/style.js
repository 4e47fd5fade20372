// The page's style sheet for the frame, the dialogs and their controls.
'use strict';

const MerniksStyle = (FontFamily) => `
.frame { position: relative; box-sizing: border-box; border: 1px solid #7a7a7a; background: #f0f0f0;
  font: 9pt ${FontFamily}; color: #000; display: flex; flex-direction: column; overflow: hidden; }
.menubar { display: flex; background: #fff; border-bottom: 1px solid #d8d8d8; }
.menubar button { font: inherit; background: none; border: 0; padding: 3px 8px; }
.menubar button:hover, .menubar button:focus { background: #cce4f7; }
.client { position: relative; flex: 1; }
.dialog { position: relative; }
.dialog.fill { position: absolute; inset: 0; }
.control { position: absolute; box-sizing: border-box; margin: 0; font: inherit; }
.static { white-space: pre-wrap; overflow: hidden; }
.static.line { white-space: pre; text-overflow: ellipsis; }
.unwrapped .static { white-space: pre; }
.centred { text-align: center; }
button.control { padding: 0; border: 1px solid #adadad; background: #e1e1e1; }
button.control:focus { outline: 1px dotted #000; outline-offset: -4px; border-color: #0078d7; }
button.control.flat { background: #f0f0f0; border-color: #000; }
button.control.flat:active { background: #a0a0a0; }
button.control.flat:focus { border-color: #000; outline-offset: -3px; }
input.control { padding: 0 1px; border: 1px solid transparent; background: #fff; }
input.control.bordered { border-color: #7a7a7a; }
input.control:read-only { background: #f0f0f0; }
fieldset.control { border: 1px solid #dcdcdc; padding: 0; }
fieldset.control legend { padding: 0 2px; margin-left: 6px; }
label.choice { display: flex; align-items: center; gap: 3px; white-space: nowrap; }
label.choice input { margin: 0; }
.live { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); }
dialog { padding: 0; border: 1px solid #7a7a7a; background: #f0f0f0; font: inherit; }
/* A modal dialog is as large as its client area, which its layout fits to the viewport. */
dialog:not(.message) { max-width: none; max-height: none; }
dialog::backdrop { background: rgba(0, 0, 0, 0.1); }
dialog .caption { background: #fff; padding: 4px 8px; border-bottom: 1px solid #d8d8d8; }
dialog.message .body { display: flex; gap: 10px; align-items: center; padding: 14px 16px; }
dialog.message p { margin: 0; white-space: pre-wrap; }
dialog.message .icon { display: inline-flex; width: 28px; height: 28px; border-radius: 50%;
  align-items: center; justify-content: center; font-weight: bold; color: #fff; background: #e0a800; }
dialog.message .icon-error { background: #c42b1c; }
dialog.message .icon-information { background: #0067c0; }
dialog.message .buttons { display: flex; justify-content: flex-end; padding: 8px 12px;
  background: #f0f0f0; border-top: 1px solid #dfdfdf; }
dialog.message button { min-width: 75px; font: inherit; }
.ended { font: 10pt ${FontFamily}; }
.hit { pointer-events: none; }
dialog.message { max-width: calc(100vw - 16px); }
.metrics { position: absolute; left: 0; top: 0; width: 0; height: 0; overflow: hidden;
  visibility: hidden; white-space: pre; pointer-events: none; }
.metrics > span { position: absolute; }
.measuring .control { width: max-content !important; height: max-content !important; }
.measuring .static { white-space: pre !important; }
.narrow .static.wrapped { white-space: pre-wrap; }
/* On a touch screen: text a phone need not zoom into, and a finger's targets at least 44 CSS px
   square, reaching past small controls unseen. */
@media (pointer: coarse) {
  .frame, .ended { font-size: 16px; }
  .hit { pointer-events: auto; }
  .client button.control::after, .client label.choice::after, .hit::after, dialog button.control::after {
    content: ''; position: absolute; left: 50%; top: 50%; transform: translate(-50%, -50%);
    width: max(100%, 44px); height: max(100%, 44px); }
  /* Not part of a text's size when the text is measured. */
  .unwrapped .control::after, .measuring .control::after { content: none !important; }
  .menubar button, dialog.message button, .ended button { min-height: 44px; }
  .menubar button { min-width: 44px; }
}
`;
