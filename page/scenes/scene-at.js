// The scene on screen at a time: the last one started by then.
import { lastStartedBy } from '../core/last-started.js';
import { S } from '../core/state.js';

export function sceneAt(t, scenes = S.scenes) {
  return lastStartedBy(scenes, t);
}
