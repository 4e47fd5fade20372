// The edit fields carry out the program's field rule: every change of a field's text, whatever
// its inputType, is decided by the rule in the wasm, called synchronously from the handler; the
// page only measures (in the input's computed font) and applies what it decided.
'use strict';

const MerniksEditRules = (() => {
  const Source = MerniksEnums.FieldSource;
  const measure = document.createElement('canvas').getContext('2d');
  const segmenter = typeof Intl.Segmenter === 'function'
    ? new Intl.Segmenter(undefined, { granularity: 'grapheme' }) : null;
  let measured = null; // the input the rule is deciding for, while it decides
  // The last press on the page: a finger's brings up the screen's own keypad.
  let lastPointer = '';
  document.addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; }, true);

  // What the rule asks of the page while it decides.
  function textWidth(text) {
    measure.font = getComputedStyle(measured).font;
    return measure.measureText(text).width;
  }
  const outerWidth = () => measured.offsetWidth;
  function boundaries(text) {
    if (!segmenter) {
      const found = [0];
      let at = 0;
      for (const ch of text) found.push(at += ch.length);
      return found;
    }
    const found = [];
    for (const segment of segmenter.segment(text)) found.push(segment.index);
    found.push(text.length);
    return found;
  }

  // Texts cross into the wasm's memory as UTF-16, in blocks the program allocates.
  function copyIn(text) {
    const block = Module._merniks_web_field_alloc(text.length * 2 + 2);
    const heap = HEAPU16; // after the allocation, which may have grown the memory
    const base = block >> 1;
    for (let i = 0; i < text.length; i++) heap[base + i] = text.charCodeAt(i);
    return block;
  }
  function read(pointer, length) {
    let text = '';
    for (let at = 0; at < length; at += 8192) {
      const units = HEAPU16.subarray((pointer >> 1) + at, (pointer >> 1) + Math.min(length, at + 8192));
      text += String.fromCharCode.apply(null, units);
    }
    return text;
  }

  // The rule's decision on replacing [from, to) of the state's text with inserted:
  // { refused, text, caret, cut }. keypad: typed on a touch screen's own keypad.
  function decide(input, style, source, state, from, to, inserted, keypad = false) {
    measured = input;
    const text = copyIn(state.text);
    const added = copyIn(inserted);
    try {
      const block = Module._merniks_web_field_change(style, input.readOnly ? 1 : 0, source,
        keypad ? 1 : 0, text,
        state.text.length, state.start, state.end, from, to, added, inserted.length);
      if (!block) return { refused: true, text: state.text, caret: state.end, cut: false };
      const words = block >> 2;
      const result = { refused: HEAPU32[words] !== 0, caret: HEAPU32[words + 1],
        cut: HEAPU32[words + 2] !== 0, text: read(block + 16, HEAPU32[words + 3]) };
      Module._merniks_web_field_free(block);
      return result;
    } finally {
      Module._merniks_web_field_free(text);
      Module._merniks_web_field_free(added);
      measured = null;
    }
  }

  // The layer's one level of undo of a field: what changed, and what an undo gives.
  function remember(undo, source, before, from, to, input) {
    const b = copyIn(before);
    const a = copyIn(input.value);
    try {
      Module._merniks_web_field_undo_changed(undo, source, b, before.length, from, to, a,
        input.value.length, input.selectionEnd ?? input.value.length);
    } finally {
      Module._merniks_web_field_free(b);
      Module._merniks_web_field_free(a);
    }
  }
  function undone(undo, redo, text, caret) {
    const now = copyIn(text);
    try {
      const block = Module._merniks_web_field_undo_step(undo, redo ? 1 : 0, now, text.length, caret);
      if (!block) return null;
      const words = block >> 2;
      const given = { caret: HEAPU32[words], text: read(block + 8, HEAPU32[words + 1]) };
      Module._merniks_web_field_free(block);
      return given;
    } finally {
      Module._merniks_web_field_free(now);
    }
  }

  const stateOf = (input) => ({ text: input.value, start: input.selectionStart ?? input.value.length,
    end: input.selectionEnd ?? input.value.length });

  function sourceOf(inputType) {
    if (inputType === 'insertFromDrop') return Source.Dropped;
    if (inputType.startsWith('insertFromPaste') || inputType === 'insertFromYank') return Source.Pasted;
    if (inputType === 'insertCompositionText') return Source.Preedit;
    if (inputType === 'historyUndo' || inputType === 'historyRedo') return Source.History;
    if (inputType === 'insertReplacementText') return Source.Accessibility;
    return Source.Typed;
  }

  // The one replacement that turns before into after.
  function difference(before, after) {
    let head = 0;
    const shorter = Math.min(before.length, after.length);
    while (head < shorter && before[head] === after[head]) head++;
    let tail = 0;
    while (tail < shorter - head && before[before.length - 1 - tail] === after[after.length - 1 - tail]) tail++;
    return { from: head, to: before.length - tail, inserted: after.slice(head, after.length - tail) };
  }

  function show(input, text, caret) {
    input.value = text;
    input.setSelectionRange(caret, caret);
  }

  function attach(input, style) {
    let pending = null; // the state before a change the browser carries out itself
    let composing = null; // the state when a composition began
    let applying = false;
    const undo = Module._merniks_web_field_undo_new();
    let known = input.value; // the text after the last change the undo heard of

    // The program sets a field's value directly: a text the undo has not heard of is the
    // program's, which leaves nothing to undo.
    function sync() {
      if (input.value === known) return;
      remember(undo, Source.Program, known, 0, known.length, input);
      known = input.value;
    }
    function changed(source, before, from, to) {
      remember(undo, source, before, from, to, input);
      known = input.value;
    }
    // An undo, or a redo, of the layer's one level; the browser's own history is never used.
    function stepHistory(redo) {
      sync();
      if (input.readOnly) return;
      const state = stateOf(input);
      const given = undone(undo, redo, state.text, state.end);
      if (!given) return;
      const result = decide(input, style, Source.History, state, 0, state.text.length, given.text);
      if (result.refused) return;
      show(input, result.text, given.caret);
      known = input.value;
    }
    let keyStep = false; // an undo key was just handled: the browser's own undo is not run
    input.addEventListener('keydown', (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
      const letter = event.code === 'KeyZ' || event.key.toLowerCase() === 'z' ? 'z'
        : event.code === 'KeyY' || event.key.toLowerCase() === 'y' ? 'y' : '';
      if (!letter) return;
      event.preventDefault();
      keyStep = true;
      setTimeout(() => { keyStep = false; });
      stepHistory(letter === 'y' || event.shiftKey);
    });

    let keyboardKey = false; // a real keyboard's key is down: its text is not the keypad's

    // A keypad on the screen sends its text with no key of a keyboard before it (a virtual
    // key has no code); after a finger's press, or in a decimal field on a touch screen.
    input.addEventListener('keydown', (event) => { keyboardKey = event.code !== ''; });
    input.addEventListener('keyup', () => { keyboardKey = false; });
    const fromKeypad = (inputType) => inputType === 'insertText' && !keyboardKey &&
      (lastPointer === 'touch' || lastPointer === 'pen' ||
       (input.inputMode === 'decimal' && matchMedia('(pointer: coarse)').matches));

    // The part of a decided insertion that goes in, replacing [from, to): as an edit of the
    // browser's own, so that the page's input events stay those of an edit.
    function apply(state, from, to, result) {
      const kept = result.text.slice(from, result.text.length - (state.text.length - to));
      input.setSelectionRange(from, to);
      applying = true;
      let done = false;
      try {
        done = document.activeElement === input && document.execCommand('insertText', false, kept);
      } finally {
        applying = false;
      }
      if (!done || input.value !== result.text) show(input, result.text, result.caret);
    }

    input.addEventListener('beforeinput', (event) => {
      if (applying || event.isComposing || event.inputType === 'insertCompositionText') return;
      if (event.inputType === 'historyUndo' || event.inputType === 'historyRedo') {
        event.preventDefault();
        if (!keyStep) stepHistory(event.inputType === 'historyRedo');
        return;
      }
      sync();
      const state = stateOf(input);
      pending = { state, source: sourceOf(event.inputType) };
      if (!event.inputType.startsWith('insert')) return; // undo, redo, deletion: checked after
      // Chromium's paste into an input carries its text in data, with no dataTransfer.
      const inserted = event.data ??
        (event.dataTransfer ? event.dataTransfer.getData('text/plain') : '') ?? '';
      const result = decide(input, style, pending.source, state, state.start, state.end, inserted,
        fromKeypad(event.inputType));
      const whole = state.text.slice(0, state.start) + inserted + state.text.slice(state.end);
      if (!result.refused && result.text === whole) {
        pending.expected = result; // the browser inserts it as it is
        return;
      }
      event.preventDefault();
      const source = pending.source;
      pending = null;
      if (result.refused) return;
      apply(state, state.start, state.end, result);
      changed(source, state.text, state.start, state.end);
    });

    // Whatever the browser did by itself (a deletion, a cut) is checked against the rule and
    // put right.
    input.addEventListener('input', (event) => {
      if (applying || composing || event.isComposing) return;
      const check = pending;
      pending = null;
      if (!check) return;
      // An insertion the rule decided on must come out as decided, whatever the browser put in.
      if (check.expected) {
        if (input.value !== check.expected.text) show(input, check.expected.text, check.expected.caret);
        changed(check.source, check.state.text, check.state.start, check.state.end);
        return;
      }
      if (input.value === check.state.text) return;
      const change = difference(check.state.text, input.value);
      const result = decide(input, style, check.source, check.state, change.from, change.to,
        change.inserted);
      if (result.refused) {
        show(input, check.state.text, check.state.end);
        return;
      }
      if (result.text !== input.value) show(input, result.text, result.caret);
      changed(check.source, check.state.text, change.from, change.to);
    });

    // A composition's beforeinput cannot be refused: its text is let in, checked as it grows,
    // and replaced by what the rule decides once it is committed.
    input.addEventListener('compositionstart', () => {
      sync();
      composing = stateOf(input);
    });
    const composed = (source, data) => {
      const state = composing;
      return decide(input, style, source, state, state.start, state.end, data ?? '');
    };
    input.addEventListener('input', (event) => {
      if (!composing || !event.isComposing) return;
      const result = composed(Source.Preedit, event.data);
      if (result.refused) show(input, composing.text, composing.end);
    });
    input.addEventListener('compositionend', (event) => {
      if (!composing) return;
      const result = composed(Source.Composed, event.data);
      const state = composing;
      composing = null;
      pending = null;
      if (result.refused) {
        show(input, state.text, state.end);
        return;
      }
      if (input.value !== result.text) show(input, result.text, result.caret);
      changed(Source.Composed, state.text, state.start, state.end);
    });
  }

  return { attach, textWidth, outerWidth, boundaries, read };
})();
