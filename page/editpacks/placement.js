// Where the presenter stands and where the captions go to keep clear of it. Positions are shares
// of the frame: x, y the centre, w the width. "Tall" is a frame higher than wide.

const EDGE_GAP = 0.02;
const FOOT_SINK = 0.005;

// Per shape: the tall frame's place, and the other frames' place on the right (x for the left in
// `left`).
const PLACES = {
  circle: { tall: { x: 0.5, y: 0.2, w: 0.42 }, wide: { x: 0.86, left: 0.14, y: 0.76, w: 0.22 } },
  rounded: { tall: { x: 0.5, y: 0.24, w: 0.5 }, wide: { x: 0.83, left: 0.17, y: 0.68, w: 0.26 } },
};
PLACES.square = PLACES.rounded;

// `frame` is [width, height]; `cutAspect` the cut-out picture's width / height.
export function presenterPlace(shape, side, frame, cutAspect) {
  const [W, H] = frame;
  const tall = H > W;
  const place = PLACES[shape];
  if (place) {
    if (tall) return { ...place.tall };
    const { x, left, y, w } = place.wide;
    return { x: side === 'left' ? left : x, y, w };
  }
  // A cut-out stands on the bottom edge.
  const w = tall ? 0.58 : 0.34;
  const x = tall ? 0.5 : side === 'left' ? w / 2 + EDGE_GAP : 1 - w / 2 - EDGE_GAP;
  const hh = (w * W) / cutAspect / H;
  return { x, y: 1 - hh / 2 + FOOT_SINK, w };
}

// Caption size, position and side shift (0 = the template's own) for a presenter layer or null.
export function captionPlace(presenter, frame) {
  const place = { ovSize: 0, ovPos: 0, ovX: 0 };
  if (!presenter) return place;
  const tall = frame[1] > frame[0];
  if (tall) {
    place.ovPos = presenter.shape === 'circle' ? 62 : 40;
  } else if (presenter.shape === 'cutout') {
    if (presenter.x > 0.55) place.ovX = -14;
    else if (presenter.x < 0.45) place.ovX = 14;
    else place.ovPos = 30;
  }
  return place;
}
