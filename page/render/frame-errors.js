// Drawing errors are counted, not thrown, so one broken picture never stops a frame or a render.
import { S } from '../core/state.js';

const ERRORS_WRITTEN = 3;

export function noteFrameError(err) {
  S.frameErrors += 1;
  if (S.frameErrors <= ERRORS_WRITTEN) console.warn('Sonavela frame problem (render continues):', err);
}
