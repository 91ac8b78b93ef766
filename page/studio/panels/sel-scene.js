// The scene the panels act on: the selected one, else the one at the playhead.
import { ED, S } from '../../core/state.js';
import { sceneAt } from '../../scenes/scene-at.js';
import { edT } from '../layers.js';

export function selectedScene() {
  return ED.sel?.kind === 'scene' ? S.scenes[ED.sel.i] ?? null : null;
}

export function selScene() {
  return selectedScene() ?? sceneAt(edT()) ?? null;
}
