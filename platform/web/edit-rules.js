// The edit fields' rules as the user types: digits-only refuses typed non-digits (a paste still
// goes in); without auto-scroll a field takes text only as far as its width shows.
'use strict';

const MerniksEditRules = (() => {
  const measure = document.createElement('canvas').getContext('2d');

  function textWidth(input, text) {
    measure.font = getComputedStyle(input).font;
    return measure.measureText(text).width;
  }

  function fits(input, text) {
    const style = getComputedStyle(input);
    const room = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return textWidth(input, text) <= room;
  }

  function attach(input, digitsOnly, noAutoScroll) {
    input.addEventListener('beforeinput', (event) => {
      if (!event.inputType.startsWith('insert')) return;
      const pasted = event.inputType === 'insertFromPaste' || event.inputType === 'insertFromDrop';
      const data = (pasted ? event.dataTransfer && event.dataTransfer.getData('text/plain')
        : event.data) || '';
      if (digitsOnly && !pasted && /[^0-9]/.test(data)) {
        event.preventDefault();
        return;
      }
      if (!noAutoScroll) return;
      const start = input.selectionStart === null ? input.value.length : input.selectionStart;
      const end = input.selectionEnd === null ? start : input.selectionEnd;
      const before = input.value.slice(0, start);
      const after = input.value.slice(end);
      if (fits(input, before + data + after)) return;
      event.preventDefault();
      if (!pasted) return;
      // The start of a paste goes in, as much as fits.
      const chars = Array.from(data);
      let low = 0;
      let high = chars.length;
      while (low < high) {
        const mid = Math.ceil((low + high) / 2);
        if (fits(input, before + chars.slice(0, mid).join('') + after)) low = mid;
        else high = mid - 1;
      }
      if (low > 0) {
        input.setRangeText(chars.slice(0, low).join(''), start, end, 'end');
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }
    });
  }

  return { attach };
})();
