// Where in a video item a scene starts playing: past the clip's first moments, and for a long
// clip at a fixed part chosen by the scene, so scenes sharing a clip show different parts of it.
import { PREROLL } from '../core/constants.js';
import { hash01 } from './hash01.js';

export function sceneOffset(scene, item) {
  const d = item?.dur || 0;
  if (d <= PREROLL + 0.1) return 0;
  const slack = d - (scene.end - scene.start) - 2 * PREROLL;
  return slack > 0 ? PREROLL + hash01(scene.i + 1) * slack : PREROLL;
}
