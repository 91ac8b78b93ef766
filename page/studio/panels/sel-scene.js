// The scene the panels act on: the selected one, else the one at the playhead.
import { ED, S } from '../../core/state.js';
import { sceneAt } from '../../scenes/scene-at.js';
import { edT } from '../layers.js';

export function selectedScene() {
  return ED.sel?.kind === 'scene' ? S.scenes[ED.sel.i] ?? null : null;
}

// Null in a gap between scenes or past the last one.
export function sceneAtPlayhead() {
  const t = edT();
  const scene = S.scenes[sceneAt(t)];
  return scene && t < scene.end ? scene : null;
}

export function selScene() {
  return selectedScene() ?? sceneAtPlayhead();
}
