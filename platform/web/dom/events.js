// What the user does, queued for the program's message loop, which waits on it.
'use strict';

MerniksWeb.events = (() => {
  const queue = [];
  let wake = null;
  let idle = []; // who waits for the program to wait for an event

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
    while (queue.length === 0) {
      // The benchmark's mark: the program first waits for the user, so takes keys from here.
      if (performance.getEntriesByName('merniks-ready').length === 0) performance.mark('merniks-ready');
      const waiting = idle;
      idle = [];
      waiting.forEach((resolve) => resolve());
      await new Promise((resolve) => { wake = resolve; });
    }
    return takeEvent();
  }

  // A program starts: nothing queued for one before it is for this one.
  function startProgram() {
    queue.length = 0;
  }

  // Resolves once the program has taken every event queued and waits for the next.
  const whenIdle = () => new Promise((resolve) => idle.push(resolve));

  return { queue, post, takeEvent, nextEvent, startProgram, whenIdle };
})();
