// Where the timeline's drags put things. `snap(t)` is the drag's snapping of a time; each rule
// takes what was saved at the press.
export const MIN_LAYER_LENGTH = 0.2;
export const CUT_HOLD = 0.3;
// A pressed scene becomes a drag once the pointer has gone further than this.
export const SCENE_DRAG_PX = 6;
const SCENE_SHOW_AFTER_START = 0.02;
const SCENE_SHOW_BEFORE_END = 0.05;
// The cut is shown by scene a's last frame.
export const CUT_SHOW_BEFORE = 0.02;

const hold = (v, lo, hi) => Math.max(lo, Math.min(hi, v));

// "lmove": the start snaps first, else the end; a layer longer than the project stays at 0.
export function moveSpan({ start, end }, dt, D, snap) {
  const len = end - start;
  const last = Math.max(0, D - len);
  let s = hold(start + dt, 0, last);
  const snappedStart = snap(s);
  if (snappedStart !== s) s = snappedStart;
  else {
    const snappedEnd = snap(s + len);
    if (snappedEnd !== s + len) s = snappedEnd - len;
  }
  s = hold(s, 0, last);
  return { start: s, end: s + len };
}

export function trimStart({ start }, end, dt, snap) {
  return hold(snap(start + dt), 0, end - MIN_LAYER_LENGTH);
}

export function trimEnd({ end }, start, dt, D, snap) {
  return hold(snap(end + dt), start + MIN_LAYER_LENGTH, D);
}

// "edge": the cut between scenes a and b, at least CUT_HOLD inside both.
export function cutTime(t, a, b, snap) {
  return hold(snap(t), a.start + CUT_HOLD, b.end - CUT_HOLD);
}

// A scene pressed without moving shows the pressed time, inside the scene.
export function scenePressTime(t, scene) {
  return hold(t, scene.start + SCENE_SHOW_AFTER_START, scene.end - SCENE_SHOW_BEFORE_END);
}
