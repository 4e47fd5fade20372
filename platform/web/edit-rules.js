// The edit fields carry out the program's field rule: every change of a field's text, whatever
// its inputType, is decided by the rule in the wasm, called synchronously from the handler; the
// page only measures (in the input's computed font) and applies what it decided.
'use strict';

const MerniksEditRules = (() => {
  const Source = MerniksEnums.FieldSource;
  // Made when the rule first asks, not while the page starts: each costs the start milliseconds.
  let measure = null;
  let segmenter;
  let measured = null; // the input the rule is deciding for, while it decides

  // What the rule asks of the page while it decides.
  function textWidth(text) {
    if (!measure) measure = document.createElement('canvas').getContext('2d');
    measure.font = getComputedStyle(measured).font;
    return measure.measureText(text).width;
  }
  const outerWidth = () => measured.offsetWidth;
  function boundaries(text) {
    if (segmenter === undefined) {
      segmenter = typeof Intl.Segmenter === 'function'
        ? new Intl.Segmenter(undefined, { granularity: 'grapheme' }) : null;
    }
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
  // { refused, text, caret, cut }.
  function decide(input, style, source, state, from, to, inserted) {
    measured = input;
    const text = copyIn(state.text);
    const added = copyIn(inserted);
    try {
      const block = Module._merniks_web_field_change(style, input.readOnly ? 1 : 0, source, text,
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

  const changers = new WeakMap(); // input -> its change through the rule, from outside its events

  // Replaces [from, to) of the field's text (its selection by default) with inserted, as the
  // rule decides for a change from source; false for a field without the rule.
  function change(input, source, inserted, from = input.selectionStart, to = input.selectionEnd) {
    const changer = changers.get(input);
    if (!changer) return false;
    changer(source, inserted, from, to);
    return true;
  }

  function attach(input, style) {
    let pending = null; // the state before a change the browser carries out itself
    let composing = null; // the state when a composition began
    let applying = false;

    // The part of a decided insertion that goes in, replacing [from, to): as an edit of the
    // browser's own, so that its undo takes the whole of it back in one step.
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

    changers.set(input, (source, inserted, from, to) => {
      const state = stateOf(input);
      const result = decide(input, style, source, state, from, to, inserted);
      if (!result.refused) apply(state, from, to, result);
    });

    input.addEventListener('beforeinput', (event) => {
      if (applying || event.isComposing || event.inputType === 'insertCompositionText') return;
      const state = stateOf(input);
      pending = { state, source: sourceOf(event.inputType) };
      if (!event.inputType.startsWith('insert')) return; // undo, redo, deletion: checked after
      // Chromium's paste into an input carries its text in data, with no dataTransfer.
      const inserted = event.data ??
        (event.dataTransfer ? event.dataTransfer.getData('text/plain') : '') ?? '';
      const result = decide(input, style, pending.source, state, state.start, state.end, inserted);
      const whole = state.text.slice(0, state.start) + inserted + state.text.slice(state.end);
      if (!result.refused && result.text === whole) {
        pending.expected = result; // the browser inserts it as it is
        return;
      }
      event.preventDefault();
      pending = null;
      if (!result.refused) apply(state, state.start, state.end, result);
    });

    // Whatever the browser did by itself (undo, redo, deletion) is checked against the rule and
  // put right.
    input.addEventListener('input', (event) => {
      if (applying || composing || event.isComposing) return;
      const check = pending;
      pending = null;
      if (!check) return;
      // An insertion the rule decided on must come out as decided, whatever the browser put in.
      if (check.expected) {
        if (input.value !== check.expected.text) show(input, check.expected.text, check.expected.caret);
        return;
      }
      if (input.value === check.state.text) return;
      const change = difference(check.state.text, input.value);
      const result = decide(input, style, check.source, check.state, change.from, change.to,
        change.inserted);
      if (result.refused) show(input, check.state.text, check.state.end);
      else if (result.text !== input.value) show(input, result.text, result.caret);
    });

    // A composition's beforeinput cannot be refused: its text is let in, checked as it grows,
    // and replaced by what the rule decides once it is committed.
    input.addEventListener('compositionstart', () => {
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
      if (result.refused) show(input, state.text, state.end);
      else if (input.value !== result.text) show(input, result.text, result.caret);
    });
  }

  return { attach, change, textWidth, outerWidth, boundaries, read };
})();
