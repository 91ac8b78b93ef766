// The transitions between scenes: id, name and length in seconds. The first row stands in for an
// id not in the table.
import { clamp01 } from '../render/geometry.js';

export const TRANSITIONS = [
  { id: 'fade', name: 'Dissolve', d: 0.6 },
  { id: 'zoom', name: 'Zoom in', d: 0.5 },
  { id: 'slideL', name: 'Slide left', d: 0.5 },
  { id: 'slideU', name: 'Push up', d: 0.5 },
  { id: 'whip', name: 'Whip pan', d: 0.4 },
  { id: 'flash', name: 'Flash white', d: 0.5 },
  { id: 'dipBlack', name: 'Dip to black', d: 0.7 },
  { id: 'glitch', name: 'Glitch', d: 0.4 },
  { id: 'wipe', name: 'Wipe', d: 0.5 },
  { id: 'circle', name: 'Circle open', d: 0.6 },
  { id: 'blur', name: 'Blur', d: 0.6 },
  { id: 'spin', name: 'Spin', d: 0.5 },
  { id: 'none', name: 'None (cut)', d: 0 },
];

// Seconds: the longest transition, so clips are made ready before any transition shows them.
export const LONGEST_TRANSITION = Math.max(...TRANSITIONS.map((row) => row.d));

const byId = (id) => TRANSITIONS.find((row) => row.id === id);

// The transition into the next scene: the scene's own, else a dissolve when "Crossfade between
// scenes" is ticked, else a cut.
export function transOf(scene, crossfade) {
  if (scene.tr) return byId(scene.tr) ?? TRANSITIONS[0];
  return byId(crossfade ? 'fade' : 'none');
}

// The transition drawn at t while scene si is on: { row, p } with progress p in 0…1, or null.
// Two scenes of the same footage join with a cut unless the boundary has a transition of its own.
export function transitionAt(scenes, si, t, crossfade) {
  const sc = scenes[si];
  const next = scenes[si + 1];
  if (!sc || !next) return null;
  const row = transOf(sc, crossfade);
  if (row.id === 'none' || !(row.d > 0) || !(t > next.start - row.d)) return null;
  if (!sc.tr && sc.itemId === next.itemId) return null;
  return { row, p: clamp01((t - (next.start - row.d)) / row.d) };
}
