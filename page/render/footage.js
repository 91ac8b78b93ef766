// The footage of a frame: the scene on at t and, near its end, the dissolve into the next one.
// Transition work replaces the dissolve with the chosen transition of each scene.
import { XFADE } from '../core/constants.js';
import { S } from '../core/state.js';
import { sceneAt } from '../scenes/scene-at.js';
import { dissolveAt } from './geometry.js';
import { safeScene } from './scene.js';

export function drawFootage(ctx, t, W, H, settings, local) {
  const si = sceneAt(t);
  const sc = S.scenes[si];
  safeScene(ctx, sc, t, 1, W, H, settings, local);
  const cut = (sc.tr ?? (settings.footage.crossfade ? 'fade' : 'none')) === 'none';
  const p = cut ? null : dissolveAt(S.scenes, si, t, XFADE);
  if (p !== null) safeScene(ctx, S.scenes[si + 1], t, p, W, H, settings, local);
}
