// The user's caption overrides on top of a template. Zero size or position means "the template's".
import { clamp } from '../core/numbers.js';

// Colour pickers take only "#rrggbb"; anything else shows as white.
export function toHex(colour) {
  return /^#[0-9a-f]{6}$/i.test(colour) ? colour : '#ffffff';
}

// `fill` and `active` are the picked colours, or null while the user has not changed them. The
// underline bar follows a picked active colour.
export function applyOverrides(tpl, { size = 0, pos = 0, shift = 0, fill = null, active = null }) {
  return {
    ...tpl,
    size: size > 0 ? size / 100 : tpl.size,
    pos: pos > 0 ? pos / 100 : tpl.pos,
    shiftX: clamp(shift, -45, 45) / 100,
    fill: fill ?? tpl.fill,
    active: active ?? tpl.active,
    bar: tpl.bar && active ? { ...tpl.bar, c: active } : tpl.bar,
  };
}
