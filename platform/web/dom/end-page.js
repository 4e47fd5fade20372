// What the page shows once the program has ended, with a way to start it again.
'use strict';

MerniksWeb.endPage = (() => {
  // The message loop has ended: the program is over as far as a page can end it.
  function programEnded(status, ended, runAgain) {
    const host = MerniksWeb.pageHost();
    const note = document.createElement('div');
    note.className = 'ended';
    note.setAttribute('role', 'status');
    const text = document.createElement('p');
    text.textContent = ended;
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = runAgain;
    again.addEventListener('click', () => location.reload());
    note.append(text, again);
    host.append(note);
    again.focus();
    document.documentElement.dataset.exitStatus = String(status);
  }

  return { programEnded };
})();
