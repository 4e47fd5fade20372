// The page's beep: a short quiet tone through Web Audio. Its context is made on the first beep,
// which comes from a key or a paste, so the browser lets it sound.
'use strict';

const MerniksBeep = (() => {
  const Hertz = 880;
  const Seconds = 0.08;
  const Loudness = 0.05;
  let context = null;

  function beep() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!context) context = new Context();
    if (context.state === 'suspended') context.resume();
    const tone = context.createOscillator();
    const gain = context.createGain();
    tone.frequency.value = Hertz;
    // Rising and falling, not stepping, so that it does not click.
    const now = context.currentTime;
    gain.gain.setValueAtTime(0, now);
    gain.gain.linearRampToValueAtTime(Loudness, now + 0.01);
    gain.gain.linearRampToValueAtTime(0, now + Seconds);
    tone.connect(gain).connect(context.destination);
    tone.start(now);
    tone.stop(now + Seconds);
  }

  return { beep };
})();
