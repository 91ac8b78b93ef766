// What a canvas camera pass depends on, so that a pass can serve again for the next frame. The
// camera is first settled onto steps of a quarter pass pixel: a slow move (the rest at a scene's
// start and end) then gives the same pass for several frames, while every frame still depends only
// on its own camera, never on the frames drawn before it.

// The most any point of the pass moves between neighbouring steps, in pass pixels.
const STEP_PIXELS = 0.25;

const settle = (value, step) => Math.round(value / step) * step;

// `camera` { zoom, ox, oy } moved onto its step for a w×h pass showing `scale` of the picture.
// Zoom is never below 1, so a change of zoom moves a point of the pass by at most half the pass's
// longer side times that change; an offset moves it by at most the offset times zoom / scale of
// the pass's size.
export function settledCamera(camera, scale, w, h) {
  const zoom = settle(camera.zoom, (2 * STEP_PIXELS) / Math.max(w, h));
  const offsetStep = STEP_PIXELS / (zoom * Math.max(w / scale[0], h / scale[1]));
  return { zoom, ox: settle(camera.ox, offsetStep), oy: settle(camera.oy, offsetStep) };
}

// The key of the pass of `item` for a settled camera: the pictures drawn from, the size and the
// share of the picture shown.
export function passKey(item, w, h, camera, scale) {
  return { el: item.el, depth: item.depth, w, h, scaleX: scale[0], scaleY: scale[1], ...camera };
}

export function samePass(a, b) {
  return Boolean(a && b) && Object.keys(a).every((name) => a[name] === b[name]);
}
