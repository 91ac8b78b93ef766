// The frame's shown size inside the Studio's view: the whole frame, centred, with room around it.

const ROOM = 28;
const LEAST = 50;

// `size` is the output frame [W, H]; viewW × viewH the view's inner size in pixels.
export function fitFrame([W, H], viewW, viewH) {
  const k = Math.min(Math.max(LEAST, viewW - ROOM) / W, Math.max(LEAST, viewH - ROOM) / H);
  return { width: Math.round(W * k), height: Math.round(H * k), k };
}
