// Steps through the form that more than one test takes, with the mouse and the keyboard.
export const control = (id) => `#merniks .frame .client [data-id="${id}"]`;

// Opens the rate editor, types 99 as the VAT rate and asks for it: the refusal is then open.
export async function refusedRate({ evaluate, waitFor, click, type }) {
  await click(control(131));
  await waitFor(`!document.querySelector('${control(129)}').readOnly`, 'the rate fields to open');
  await evaluate(`document.querySelector('${control(129)}').select()`);
  await click(control(129));
  await evaluate(`document.querySelector('${control(129)}').select()`);
  await type('99');
  await click(control(131));
  await waitFor("document.querySelector('dialog.message[open]')", 'the refusal');
}
