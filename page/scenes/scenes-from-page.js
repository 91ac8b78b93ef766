// Scenes of the page: reads the settings and the page state, and keeps the waveform's scene ticks
// up to date.
import { checked, num, val } from '../core/dom.js';
import { clamp } from '../core/numbers.js';
import { S } from '../core/state.js';
import { drawWave } from '../voice/wave.js';
import { assignFootage } from './assign-footage.js';
import { cutScenes } from './cut-scenes.js';
import { keepSceneFields } from './keep-scene-fields.js';

const DEFAULT_SCENE_LEN = 6;

export function footageSrc() {
  return val('footageSrc', 'ai') === 'stock' ? 'stock' : 'ai';
}

// The same for every scene.
export function sceneWant() {
  return footageSrc();
}

export function uniqueMode() {
  return checked('uniqueClips');
}

export function buildScenes() {
  const len = clamp(num('sceneLen', DEFAULT_SCENE_LEN), 1, 60);
  S.scenes = keepSceneFields(S.scenes, cutScenes(S.captions, S.duration, len));
  drawWave();
  return S.scenes;
}

export function assignScenes() {
  assignFootage(S.scenes, S.pool, { unique: uniqueMode(), want: sceneWant });
}

// Gives the scenes footage again when there is footage to give.
export function reassignFootage() {
  if (S.scenes.length && S.pool.length) assignScenes();
}
