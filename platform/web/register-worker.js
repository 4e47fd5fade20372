// Kept for offline use once the page has loaded; nothing waits for it.
'use strict';

if ('serviceWorker' in navigator)
  addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
