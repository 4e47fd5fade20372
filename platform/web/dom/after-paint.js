// Where the page holds the form the build wrote into it, the program starts once the browser has
// painted that form, not before: its start would otherwise hold the first frame back.
'use strict';

if (document.querySelector('main.frame[data-prerendered]')) {
  Module.preRun = [].concat(Module.preRun || [], () => {
    addRunDependency('merniks-first-paint');
    let started = false;
    const start = () => {
      if (started) return;
      started = true;
      removeRunDependency('merniks-first-paint');
    };
    // The frame after the next is painted by then; a hidden page paints none.
    if (document.visibilityState === 'hidden') start();
    else requestAnimationFrame(() => setTimeout(start));
    document.addEventListener('visibilitychange', start, { once: true });
  });
}
