// Split, delete and duplicate, shared by the tool bar, the panel and the keys.
import { ED, S } from '../core/state.js';
import { sceneAt } from '../scenes/scene-at.js';
import { renderShotList } from '../shots/shot-list.js';
import { renderCapList } from '../voice/caption-list.js';
import { duplicatePlace, layerSplitFits, removeScene, sceneSplitFits, splitLayer, splitScene } from './edit-maths.js';
import { edPush } from './history.js';
import { edDur, edId, edLayerData, edSelLayer, edT, freeRow } from './layers.js';
import { edToast } from './notes.js';
import { edSelect } from './selection.js';
import { edRefresh } from './window.js';

const OUTSIDE_LAYER = 'Move the playhead inside the selected item first';
const NOTHING_HERE = 'Nothing to split here';
const OUTSIDE_SCENE = 'Move the playhead inside the scene first';
const SCENE_SPLIT = 'Scene split — pick new footage for the second part';
const SCENE_REMOVED = 'Scene removed — the one before it now runs longer';

function splitSelectedLayer(layer, t) {
  if (!layerSplitFits(layer, t)) {
    edToast(OUTSIDE_LAYER);
    return;
  }
  edPush();
  const right = splitLayer(layer, t, edId());
  ED.layers.splice(ED.layers.indexOf(layer) + 1, 0, right);
  edSelect({ kind: 'layer', id: right.id });
  edRefresh(true);
  edToast('Split');
}

function splitSceneAt(t) {
  const i = ED.sel?.kind === 'scene' ? ED.sel.i : sceneAt(t);
  const scene = S.scenes[i];
  if (!scene) {
    edToast(NOTHING_HERE);
    return;
  }
  if (!sceneSplitFits(scene, t)) {
    edToast(OUTSIDE_SCENE);
    return;
  }
  edPush();
  const made = splitScene(S.scenes, i, t);
  edSelect({ kind: 'scene', i: made });
  renderShotList();
  edRefresh(true);
  edToast(SCENE_SPLIT);
}

export function edSplit() {
  const layer = edSelLayer();
  if (layer) splitSelectedLayer(layer, edT());
  else splitSceneAt(edT());
}

function deleteLayer(layer) {
  edPush();
  ED.layers.splice(ED.layers.indexOf(layer), 1);
  edSelect(null);
  edRefresh(true);
}

function deleteScene(i) {
  if (S.scenes.length < 2 || !S.scenes[i]) return;
  edPush();
  const before = removeScene(S.scenes, i);
  edSelect(null);
  renderShotList();
  edRefresh(true);
  if (before) edToast(SCENE_REMOVED);
}

function deleteCaption(ci) {
  edPush();
  S.captions.splice(ci, 1);
  S.layoutCache.clear();
  edSelect(null);
  renderCapList();
  edRefresh(true);
  edToast('Caption removed');
}

export function edDelete() {
  const sel = ED.sel;
  const layer = edSelLayer();
  if (layer) deleteLayer(layer);
  else if (sel?.kind === 'scene') deleteScene(sel.i);
  else if (sel?.kind === 'cap' && S.captions[sel.ci]) deleteCaption(sel.ci);
}

export function edDuplicate() {
  const layer = edSelLayer();
  if (!layer) return;
  edPush();
  const copy = { ...edLayerData(layer), id: edId(), ...duplicatePlace(layer, edDur(), freeRow) };
  ED.layers.push(copy);
  edSelect({ kind: 'layer', id: copy.id });
  edRefresh(true);
  edToast('Copied');
}
