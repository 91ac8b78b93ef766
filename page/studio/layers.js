// Creating and finding layers; the project length and playhead.
import { clamp } from '../core/numbers.js';
import { ED, S } from '../core/state.js';
import { edPush } from './history.js';
import { insertIndex, layerData, layerSpan, lowestFreeRow } from './layer-place.js';
import { edSelect } from './selection.js';
import { edRefresh } from './window.js';

const NO_VOICE_LENGTH = 10;
const LAYER_DEFAULTS = { x: 0.5, y: 0.5, w: 0.3, rot: 0, op: 1, anIn: 'pop', anOut: 'fade' };

export function edId() {
  return `L${ED.nextId++}`;
}

export function edDur() {
  return Math.max(1, S.duration || NO_VOICE_LENGTH);
}

export function edT() {
  return clamp(S.scrubT || 0, 0, edDur());
}

export function freeRow(start, end, skip) {
  return lowestFreeRow(ED.layers, start, end, skip);
}

export function edLayer(id) {
  return ED.layers.find((L) => L.id === id);
}

export function edSelLayer() {
  return ED.sel?.kind === 'layer' ? edLayer(ED.sel.id) : undefined;
}

export const edLayerData = layerData;

// `quiet`: no undo step and no selection, for layers made by a whole-project step.
export function edAddLayer(fields = {}, quiet = false) {
  if (!quiet) edPush();
  const layer = { id: edId(), ...LAYER_DEFAULTS, ...fields };
  Object.assign(layer, layerSpan(fields.start, fields.end, edT(), edDur()));
  layer.row = fields.row ?? freeRow(layer.start, layer.end);
  ED.layers.splice(insertIndex(ED.layers, layer), 0, layer);
  if (!quiet) {
    edSelect({ kind: 'layer', id: layer.id });
    edRefresh(true);
  }
  return layer;
}
