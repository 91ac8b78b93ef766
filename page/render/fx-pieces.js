// Work canvases and the small pieces the retro looks are made of. The work canvases live as long as
// the page and are made again only when the frame size changes.

const buffers = new Map();

export function fxBuffer(key, w, h) {
  let canvas = buffers.get(key);
  if (!canvas || canvas.width !== w || canvas.height !== h) {
    canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
    buffers.set(key, canvas);
  }
  return canvas;
}

// A copy of the frame as it is now.
export function snapshot(ctx, W, H) {
  const snap = fxBuffer('snap', W, H);
  const g = snap.getContext('2d');
  g.clearRect(0, 0, W, H);
  g.drawImage(ctx.canvas, 0, 0);
  return snap;
}

// A quarter-size copy keeping one colour channel; drawn back at full size it is soft.
export function tinted(buffer, colour, key) {
  const w = Math.max(1, Math.trunc(buffer.width / 4));
  const h = Math.max(1, Math.trunc(buffer.height / 4));
  const out = fxBuffer(key, w, h);
  const g = out.getContext('2d');
  g.globalCompositeOperation = 'source-over';
  g.drawImage(buffer, 0, 0, w, h);
  g.globalCompositeOperation = 'multiply';
  g.fillStyle = colour;
  g.fillRect(0, 0, w, h);
  g.globalCompositeOperation = 'source-over';
  return out;
}

// Red moved right and blue moved left, added over the frame.
export function fxChroma(ctx, buffer, W, H, shift, alpha) {
  const red = tinted(buffer, '#ff0000', 'tr');
  const blue = tinted(buffer, '#0000ff', 'tb');
  ctx.save();
  ctx.globalCompositeOperation = 'lighter';
  ctx.globalAlpha = alpha;
  ctx.drawImage(red, shift, 0, W, H);
  ctx.drawImage(blue, -shift, 0, W, H);
  ctx.restore();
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

export function fxScanlines(ctx, W, H, alpha) {
  const k = Math.max(1, H / 1080);
  ctx.save();
  ctx.globalAlpha = alpha;
  ctx.fillStyle = scanlinePattern(ctx);
  ctx.scale(k, k);
  ctx.fillRect(0, 0, W / k, H / k);
  ctx.restore();
}

// Strips of the buffer put back at their height, torn sideways.
export function fxSlices(ctx, buffer, W, H, n, maxShift, minH, maxH) {
  for (let i = 0; i < n; i++) {
    const y = Math.random() * H;
    const h = H * (minH + Math.random() * (maxH - minH));
    const dx = (Math.random() * 2 - 1) * maxShift;
    ctx.drawImage(buffer, 0, y, W, h, dx, y, W, h);
  }
}
