// What a typed or slid value of the properties panel makes of a layer's field.
import { clamp } from '../core/numbers.js';

const SHORTEST = 0.1;

const RULES = {
  w: (v) => clamp(Number(v) / 100, 0.02, 3),
  op: (v) => clamp(Number(v) / 100, 0, 1),
  rot: (v) => Number(v),
  start: (v, L) => clamp(Number(v) || 0, 0, L.end - SHORTEST),
  end: (v, L, length) => clamp(Number(v) || 0, L.start + SHORTEST, length),
};

// `raw` is the field's value (on/off for a check box); `length` the project's length.
export function layerValue(field, raw, L, length) {
  return Object.hasOwn(RULES, field) ? RULES[field](raw, L, length) : raw;
}

// The slider's shown value for a stored one.
export function shownValue(field, value) {
  return field === 'rot' ? `${value}°` : `${Math.round(value * 100)}%`;
}
