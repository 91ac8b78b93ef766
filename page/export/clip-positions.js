// Where an exported clip should be, and when getting there needs a seek instead of playing on.
import { clipPosition } from '../render/geometry.js';

// Seconds: the last stretch of a clip, which the browser may not show as a frame of its own.
const END_MARGIN = 0.05;
// Seconds: further ahead than this, playing at double speed would take too long.
const JUMP_AHEAD = 0.6;
const BACK_SLACK = 0.001;

// The play position a clip of length d (0 when unknown) should show at t, looping short clips.
export function exportClipPosition(offset, sceneStart, t, d) {
  const exp = clipPosition(offset, sceneStart, t, d);
  return d > 0 ? Math.min(exp, Math.max(0, d - END_MARGIN)) : exp;
}

// A position asked for the first time, going back (a loop) or far ahead is reached by seeking.
export function isJump(exp, last) {
  return last === null || last === undefined || exp < last - BACK_SLACK || exp - last > JUMP_AHEAD;
}
