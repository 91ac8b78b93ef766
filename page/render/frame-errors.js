// Drawing errors are counted, not thrown, so one broken picture never stops a frame.
import { S } from '../core/state.js';

export function noteFrameError(err) {
  S.frameErrors += 1;
  console.warn('Frame drawing error:', err);
}
