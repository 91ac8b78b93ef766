// The scene on screen at a time: the last one started by then.
import { S } from '../core/state.js';

export function sceneAt(t, scenes = S.scenes) {
  let lo = 0;
  let hi = scenes.length - 1;
  let found = -1;
  while (lo <= hi) {
    const mid = (lo + hi) >> 1;
    if (scenes[mid].start <= t) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return found;
}
