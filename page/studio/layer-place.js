// Where a new layer goes: its time span, its timeline row and its place in the drawing order.
import { clamp } from '../core/numbers.js';

export const ROWS = 40;
export const MIN_SPAN = 0.2;
const DEFAULT_SPAN = 4;
// Spans that only touch, within this, do not overlap.
const TOUCH = 0.01;

const overlaps = (a0, a1, b0, b1) => a0 < b1 - TOUCH && b0 < a1 - TOUCH;

// The lowest row on which no layer but `skip` overlaps start…end; row 0 when every row is taken.
export function lowestFreeRow(layers, start, end, skip) {
  const taken = new Set();
  for (const L of layers) {
    if (L !== skip && overlaps(start, end, L.start, L.end)) taken.add(L.row);
  }
  for (let row = 0; row < ROWS; row++) if (!taken.has(row)) return row;
  return 0;
}

// A new layer's span: from the given start (or the playhead) for 4 seconds, at least 0.2 seconds
// long and inside the project.
export function layerSpan(start, end, playhead, length) {
  const s = clamp(start ?? playhead, 0, length - MIN_SPAN);
  return { start: s, end: clamp(end ?? s + DEFAULT_SPAN, s + MIN_SPAN, length) };
}

// Presenters lie at the bottom, waves drawn under the presenter just above them, anything else on top.
export function insertIndex(layers, layer) {
  if (layer.type === 'presenter') return 0;
  if (layer.type === 'wave' && layer.under) {
    const presenter = layers.findIndex((L) => L.type === 'presenter');
    return presenter < 0 ? 0 : presenter;
  }
  return layers.length;
}

// A copy without the drawing caches, whose names begin with "_".
export function layerData(layer) {
  const copy = {};
  for (const key of Object.keys(layer)) if (!key.startsWith('_')) copy[key] = layer[key];
  return copy;
}
