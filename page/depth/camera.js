// The 3D camera through a still picture: where it stands at a point of its scene, how the picture
// fits the frame, and where each point of the picture lands for a given depth. Picture and screen
// positions run from (0, 0) at the top left to (1, 1) at the bottom right.

// Points at this depth stay put; nearer ones move with the camera offset, farther ones against it.
export const FOCUS = 0.45;
export const DEFAULT_STRENGTH = 0.032;
const MOST_GPU_SIDE = 1440;
// The closest the moves below ever zoom out: the frame never shows more of the picture than this.
export const LEAST_ZOOM = 1.06;

// Smooth start and stop: zero speed at both ends of the scene.
export function easeProgress(p) {
  return p * p * (3 - 2 * p);
}

// Scenes take the moves in turn: push in, orbit right, orbit left, crane up, drift.
const MOVES = [
  (s, q, u) => ({ zoom: 1.06 + 0.12 * q, ox: 0.35 * s * u, oy: 0 }),
  (s, q, u) => ({ zoom: 1.1, ox: s * u, oy: 0 }),
  (s, q, u) => ({ zoom: 1.1, ox: -s * u, oy: 0 }),
  (s, q, u) => ({ zoom: 1.12, ox: 0, oy: -0.8 * s * u }),
  (s, q, u) => ({ zoom: 1.08 + 0.05 * q, ox: 0.7 * s * u, oy: 0.45 * s * u }),
];

// The camera for scene `index` at progress p (0…1): its zoom and its offset { ox, oy }.
export function cameraAt(index, p, strength) {
  const s = Number.isFinite(strength) ? strength : DEFAULT_STRENGTH;
  const q = easeProgress(p);
  const move = MOVES[((index % MOVES.length) + MOVES.length) % MOVES.length];
  return move(s, q, 2 * q - 1);
}

// The least zoom of scene `index`'s move. Every move's zoom runs evenly with the eased progress, so
// it is least at one end of the scene.
export function leastZoom(index) {
  return Math.min(cameraAt(index, 0).zoom, cameraAt(index, 1).zoom);
}

// The share of the picture the frame shows each way at zoom 1, so that the picture covers it:
// frame ratio A = W/H, picture ratio B = width/height.
export function coverScale(A, B) {
  return B > A ? [A / B, 1] : [1, B / A];
}

// The size the camera pass is drawn at: no more than 1440 px on the longer side, and no more than
// the picture's own pixels the frame shows at the camera's least zoom (`zoom`, the scene's own
// when known), since drawing more would add no detail.
export function passSize(W, H, picW, picH, zoom = LEAST_ZOOM) {
  const [, sy] = coverScale(W / H, picW / picH);
  const k = Math.min(1, MOST_GPU_SIDE / Math.max(W, H), (picH * sy) / (H * zoom));
  return [Math.max(1, Math.round(W * k)), Math.max(1, Math.round(H * k))];
}

// Where the picture point (x, y) at depth d (0 far … 1 near) lands on the screen.
export function landing(x, y, d, camera, scale) {
  const { zoom, ox, oy } = camera;
  return [
    0.5 + (x + ox * (d - FOCUS) - 0.5) * (zoom / scale[0]),
    0.5 + (y + oy * (d - FOCUS) - 0.5) * (zoom / scale[1]),
  ];
}
