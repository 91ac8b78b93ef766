// What a key does in the Studio: a plain answer for a key event, so the table can be tested.
// `layerSelected` decides what the arrow keys move.

const NUDGE = 0.004;
const NUDGE_BIG = 0.02;
const SEEK = 1;
const SEEK_BIG = 5;

const ARROWS = { ArrowUp: [0, -1], ArrowDown: [0, 1], ArrowLeft: [-1, 0], ArrowRight: [1, 0] };

function ctrlKey(key, shift) {
  switch (key.toLowerCase()) {
    case 'z': return { act: shift ? 'redo' : 'undo' };
    case 'y': return { act: 'redo' };
    case 'd': return { act: 'duplicate' };
    default: return null;
  }
}

function arrowKey(key, { shiftKey, altKey }, layerSelected) {
  const [dx, dy] = ARROWS[key];
  if (layerSelected && (dy !== 0 || !altKey)) {
    const step = shiftKey ? NUDGE_BIG : NUDGE;
    return { act: 'nudge', dx: dx * step, dy: dy * step };
  }
  if (dx !== 0) return { act: 'seek', by: dx * (shiftKey ? SEEK_BIG : SEEK) };
  return { act: 'none' };
}

// { act, …, prevent } or null for a key the Studio leaves alone. "Ctrl" includes the Command key.
export function keyAction(e, layerSelected) {
  const ctrl = e.ctrlKey || e.metaKey;
  let action = null;
  let prevent = true;
  if (ctrl) action = ctrlKey(e.key, e.shiftKey);
  else if (e.key === ' ') action = { act: 'play' };
  else if (e.key === 'Delete' || e.key === 'Backspace') action = { act: 'delete' };
  else if (e.key === 's' || e.key === 'S') action = { act: 'split' };
  else if (e.key in ARROWS) action = arrowKey(e.key, e, layerSelected);
  else {
    prevent = false;
    if (e.key === 'Escape') action = { act: 'deselect' };
    else if (e.key === 'Home') action = { act: 'seekTo', at: 'start' };
    else if (e.key === 'End') action = { act: 'seekTo', at: 'end' };
  }
  return action && { ...action, prevent };
}

// Typing goes to fields, text boxes, lists and editable elements, never to the Studio's keys.
export function isTypingTarget(el) {
  if (!el) return false;
  const tag = el.tagName;
  if (tag === 'TEXTAREA' || tag === 'SELECT' || el.isContentEditable) return true;
  if (tag !== 'INPUT') return false;
  return !['button', 'checkbox', 'radio', 'range', 'color', 'file', 'submit', 'reset'].includes(el.type);
}
