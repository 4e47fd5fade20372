// A new build of the site: its service worker takes over at once (it skips waiting) while the
// page still runs the old one. The page then loads again by itself, unless the user has already
// begun, whose work a reload would take away: then it says that a new version is waiting.
'use strict';

MerniksWeb.updates = (() => {
  const workers = navigator.serviceWorker;
  // On a first visit the worker takes an uncontrolled page: that is no new version.
  if (!workers || !workers.controller) return {};
  let begun = false;
  const begin = () => { begun = true; };
  for (const kind of ['keydown', 'pointerdown', 'paste']) document.addEventListener(kind, begin, true);

  function offer() {
    if (document.querySelector('.update')) return;
    const note = document.createElement('div');
    note.className = 'update';
    note.setAttribute('role', 'status');
    const reload = document.createElement('button');
    reload.type = 'button';
    reload.textContent = 'Обновить';
    reload.addEventListener('click', () => location.reload());
    note.append('Доступна новая версия', reload);
    document.body.append(note);
  }

  workers.addEventListener('controllerchange', () => {
    if (begun) offer();
    else location.reload();
  });
  return { offer };
})();
