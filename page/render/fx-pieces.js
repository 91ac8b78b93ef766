// Work canvases and the small pieces the retro looks are made of. The work canvases live as long as
// the page and are made again only when the frame size changes. Reading the finished frame back
// costs about as much as drawing it, so a look reads it once at a quarter of its size for colour
// fringes, and at full size only the strips it tears.

const buffers = new Map();

export function fxBuffer(key, w, h) {
  let canvas = buffers.get(key);
  if (!canvas || canvas.width !== w || canvas.height !== h) {
    canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
    buffers.set(key, canvas);
  }
  return canvas;
}

// The frame as it is now at a quarter of its size; drawn back at full size it is soft.
export function quarterCopy(ctx, W, H) {
  const quarter = fxBuffer('quarter', Math.max(1, Math.trunc(W / 4)), Math.max(1, Math.trunc(H / 4)));
  const g = quarter.getContext('2d');
  g.clearRect(0, 0, quarter.width, quarter.height);
  g.drawImage(ctx.canvas, 0, 0, quarter.width, quarter.height);
  return quarter;
}

// A copy of `buffer` keeping one colour channel.
export function tinted(buffer, colour, key) {
  const { width: w, height: h } = buffer;
  const out = fxBuffer(key, w, h);
  const g = out.getContext('2d');
  g.globalCompositeOperation = 'source-over';
  g.clearRect(0, 0, w, h);
  g.drawImage(buffer, 0, 0);
  g.globalCompositeOperation = 'multiply';
  g.fillStyle = colour;
  g.fillRect(0, 0, w, h);
  g.globalCompositeOperation = 'source-over';
  return out;
}

// Red moved right and blue moved left, added over the frame. Both fringes are put together at the
// quarter size, so the frame takes one drawing.
export function fxChroma(ctx, quarter, W, H, shift, alpha) {
  const red = tinted(quarter, '#ff0000', 'tr');
  const blue = tinted(quarter, '#0000ff', 'tb');
  const fringes = fxBuffer('fringes', quarter.width, quarter.height);
  const g = fringes.getContext('2d');
  const k = quarter.width / W;
  g.clearRect(0, 0, fringes.width, fringes.height);
  g.globalCompositeOperation = 'lighter';
  g.drawImage(red, shift * k, 0);
  g.drawImage(blue, -shift * k, 0);
  g.globalCompositeOperation = 'source-over';
  ctx.save();
  ctx.globalCompositeOperation = 'lighter';
  ctx.globalAlpha = alpha;
  ctx.drawImage(fringes, 0, 0, W, H);
  ctx.restore();
}

// A look's darkening drawn once per frame size (scan lines, vignette) by `paint(g, W, H)`.
const overlays = new Map();

export function fxOverlay(key, W, H, paint) {
  const made = overlays.get(key);
  if (made && made.width === W && made.height === H) return made;
  const canvas = Object.assign(document.createElement('canvas'), { width: W, height: H });
  paint(canvas.getContext('2d'), W, H);
  overlays.set(key, canvas);
  return canvas;
}

let scanTile = null;

function scanlinePattern(ctx) {
  if (!scanTile) {
    scanTile = Object.assign(document.createElement('canvas'), { width: 4, height: 4 });
    const g = scanTile.getContext('2d');
    g.fillStyle = '#000';
    g.fillRect(0, 2, 4, 2);
  }
  return ctx.createPattern(scanTile, 'repeat');
}

// Dark scan lines two rows in four (at 1080 rows; thicker on taller frames) at `alpha`.
export function paintScanlines(g, W, H, alpha) {
  const k = Math.max(1, H / 1080);
  g.save();
  g.globalAlpha = alpha;
  g.fillStyle = scanlinePattern(g);
  g.scale(k, k);
  g.fillRect(0, 0, W / k, H / k);
  g.restore();
}

// Strips torn sideways: `count` of { y, h, dx }, from random draws.
export function tornStrips(W, H, count, maxShift, minH, maxH) {
  return Array.from({ length: count }, () => {
    const y = Math.random() * H;
    const h = H * (minH + Math.random() * (maxH - minH));
    const dx = (Math.random() * 2 - 1) * maxShift;
    return { y, h, dx };
  });
}

// The frame's rows under each strip, copied now (whole rows, one above the other) so they can be
// put back torn after more is drawn over the frame. Rows outside the frame are left out.
export function keepStrips(ctx, W, H, strips) {
  const kept = strips.map(({ y, h, dx }) => ({ y: Math.max(0, y), end: Math.min(H, y + h), dx }))
    .filter((s) => s.end > s.y)
    .map((s) => ({ ...s, from: Math.floor(s.y), to: Math.ceil(s.end) }));
  const rows = kept.reduce((sum, s) => sum + s.to - s.from, 0);
  if (!rows) return { canvas: null, kept };
  const canvas = fxBuffer('strips', W, rows);
  const g = canvas.getContext('2d');
  g.clearRect(0, 0, W, rows);
  let at = 0;
  for (const s of kept) {
    g.drawImage(ctx.canvas, 0, s.from, W, s.to - s.from, 0, at, W, s.to - s.from);
    s.at = at;
    at += s.to - s.from;
  }
  return { canvas, kept };
}

export function putStrips(ctx, W, { canvas, kept }) {
  for (const s of kept) {
    const h = s.end - s.y;
    ctx.drawImage(canvas, 0, s.at + s.y - s.from, W, h, s.dx, s.y, W, h);
  }
}
