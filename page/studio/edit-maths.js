// Split, delete and duplicate as changes to plain lists, without the page.
import { clamp } from '../core/numbers.js';
import { layerData } from './layer-place.js';

// Closer than this to a layer's ends or a scene's cuts, a split is refused.
export const LAYER_SPLIT_ROOM = 0.1;
export const SCENE_SPLIT_ROOM = 0.3;
const COPY_SHIFT = 0.03;

const renumber = (scenes) => scenes.forEach((s, i) => { s.i = i; });

export function layerSplitFits(layer, t) {
  return t > layer.start + LAYER_SPLIT_ROOM && t < layer.end - LAYER_SPLIT_ROOM;
}

// `layer` ends at t; returns its right part, a new layer with the given id.
export function splitLayer(layer, t, id) {
  const right = { ...layerData(layer), id, start: t, anIn: 'none' };
  layer.end = t;
  layer.anOut = 'none';
  return right;
}

export function sceneSplitFits(scene, t) {
  return t > scene.start + SCENE_SPLIT_ROOM && t < scene.end - SCENE_SPLIT_ROOM;
}

// Scene i cut at t: the second part has the same footage (locked), no words of its own and the
// transition out; the first part ends at t with none. Returns the new scene's index.
export function splitScene(scenes, i, t) {
  const scene = scenes[i];
  const second = {
    ...scene,
    start: t,
    text: '',
    locked: true,
  };
  scene.end = t;
  scene.tr = 'none';
  scenes.splice(i + 1, 0, second);
  renumber(scenes);
  return i + 1;
}

// Scene i removed, its time given to the scene before it (or after it, for the first). Returns
// whether the scene before took it, or null when nothing changed (the last scene stays).
export function removeScene(scenes, i) {
  if (scenes.length < 2 || !scenes[i]) return null;
  const gone = scenes[i];
  const before = i > 0;
  if (before) {
    scenes[i - 1].end = gone.end;
    scenes[i - 1].tr = gone.tr;
  } else {
    scenes[1].start = gone.start;
  }
  scenes.splice(i, 1);
  renumber(scenes);
  return before;
}

// Where a copy of `layer` goes: right after it when it fits before the end, else at the same time a
// little to the right and lower. `rowFor(start, end)` gives the row.
export function duplicatePlace(layer, length, rowFor) {
  const span = layer.end - layer.start;
  if (layer.end + span <= length) {
    const start = layer.end;
    return { start, end: start + span, row: rowFor(start, start + span) };
  }
  return {
    start: layer.start,
    end: layer.end,
    row: rowFor(layer.start, layer.end),
    x: clamp((layer.x ?? 0.5) + COPY_SHIFT, 0, 1),
    y: clamp((layer.y ?? 0.5) + COPY_SHIFT, 0, 1),
  };
}
