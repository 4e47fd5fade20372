// What the user does, queued for the program's message loop, which waits on it.
'use strict';

MerniksWeb.events = (() => {
  const queue = [];
  let wake = null;

  function post(type, handle, value = 0) {
    queue.push({ type, handle, value });
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }

  // The next event, or null when there is none.
  function takeEvent() {
    if (queue.length === 0) return null;
    return queue.shift();
  }

  async function nextEvent() {
    while (queue.length === 0) await new Promise((resolve) => { wake = resolve; });
    return takeEvent();
  }

  // A program starts: nothing queued for one before it is for this one.
  function startProgram() {
    queue.length = 0;
  }

  return { queue, post, takeEvent, nextEvent, startProgram };
})();
