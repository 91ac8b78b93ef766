// Pure frame maths: frame sizes, cover boxes, scene motion, clip positions, the film weave.

const SHAPES = { '16:9': [1920, 1080], '9:16': [1080, 1920], '1:1': [1080, 1080] };

export function frameSizeFor(aspect, outRes) {
  const [w, h] = SHAPES[aspect] ?? SHAPES['16:9'];
  const scale = outRes === '720' ? 2 / 3 : 1;
  const even = (side) => Math.round((side * scale) / 2) * 2;
  return [even(w), even(h)];
}

// Where a sw×sh source is drawn so it covers the box; null while the source has no size.
export function coverBox(sw, sh, x, y, w, h, zoom, fx, fy) {
  if (!(sw > 0 && sh > 0)) return null;
  const s = Math.max(w / sw, h / sh) * (zoom || 1);
  const dw = sw * s;
  const dh = sh * s;
  return { x: x + (w - dw) * (fx ?? 0.5), y: y + (h - dh) * (fy ?? 0.5), w: dw, h: dh };
}

export function clamp01(v) {
  return Math.min(1, Math.max(0, v));
}

export function sceneProgress(scene, t) {
  return clamp01((t - scene.start) / Math.max(0.1, scene.end - scene.start));
}

// Zoom and focus of a scene's picture: images always move, videos only with "Slow zoom".
export function sceneMotion(p, index, isImage, kenburns) {
  if (!isImage && !kenburns) return { zoom: 1, fx: 0.5, fy: 0.5 };
  const dir = ((index % 4) + 4) % 4;
  return {
    zoom: 1 + (isImage ? 0.14 : 0.08) * p,
    fx: dir === 1 ? 0.5 - 0.3 * p : dir === 2 ? 0.5 + 0.3 * p : 0.5,
    fy: dir === 3 ? 0.5 - 0.2 * p : 0.5,
  };
}

// Play position a clip should have at t in its scene, looping clips shorter than the scene.
export function clipPosition(offset, sceneStart, t, duration) {
  let exp = offset + (t - sceneStart);
  if (duration > 0) exp = ((exp % duration) + duration) % duration;
  return Math.max(0, exp);
}

// Distance between two play positions, a position just past the loop point counting as close.
export function clipDrift(position, expected, duration) {
  const drift = Math.abs(position - expected);
  return duration > 0 ? Math.min(drift, duration - drift) : drift;
}

// The film look's gate weave: the frame's footage shifted by a small random amount, drawn anew for
// every frame; null for every other look.
export function filmWeave(retro, W, H, random = Math.random) {
  if (retro !== 'film') return null;
  return { x: (random() * 2 - 1) * 0.002 * W, y: (random() * 2 - 1) * 0.003 * H };
}
