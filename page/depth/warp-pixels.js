// Fills a pass with picture pixels read where a source grid says (see source-grid.js): between grid
// points the picture point moves evenly, and each pixel blends the four picture pixels around it,
// as a graphics card's linear filtering does. Pixels are RGBA bytes seen as 32-bit words;
// positions are fixed-point numbers with 8 bits of fraction, so the loop stays in integers.

const OPAQUE = 0xff000000;
const ONE = 256;

// `src` picW×picH words, `out` w×h words; `grid` from sourceGrid for the same w×h.
export function warpPixels(src, picW, picH, grid, out, w, h) {
  const { across, step } = grid;
  // Picture points are read at pixel centres, and no nearer the edges than the card reads them;
  // the right and bottom neighbours always exist.
  const [toX, lowX, highX] = reader(grid.u, picW);
  const [toY, lowY, highY] = reader(grid.v, picH);
  for (let y = 0; y < h; y++) {
    const top = Math.floor(y / step) * across;
    const fy = (y % step) / step;
    let at = y * w;
    for (let col = 0; col * step < w; col++) {
      const a = top + col;
      const c = a + across;
      const x0 = toX(a, c, fy);
      const y0 = toY(a, c, fy);
      const dx = Math.round((toX(a + 1, c + 1, fy) - x0) / step);
      const dy = Math.round((toY(a + 1, c + 1, fy) - y0) / step);
      const end = Math.min(w, (col + 1) * step) - col * step;
      // Spans reaching past the picture's edges are held at them pixel by pixel.
      const held = Math.min(x0, x0 + dx * end) < lowX || Math.max(x0, x0 + dx * end) > highX
        || Math.min(y0, y0 + dy * end) < lowY || Math.max(y0, y0 + dy * end) > highY;
      for (let i = 0, x = x0, y = y0; i < end; i++, x += dx, y += dy) {
        const sx = held ? Math.min(highX, Math.max(lowX, x)) : x;
        const sy = held ? Math.min(highY, Math.max(lowY, y)) : y;
        const wx = sx & 0xff;
        const wy = sy & 0xff;
        const p = (sy >> 8) * picW + (sx >> 8);
        const top0 = src[p];
        const top1 = src[p + 1];
        const bottom0 = src[p + picW];
        const bottom1 = src[p + picW + 1];
        // Red and blue, then green, each mixed across and then down.
        const rbTop = ((((top0 & 0xff00ff) * (ONE - wx)) + ((top1 & 0xff00ff) * wx)) >>> 8) & 0xff00ff;
        const rbBottom = ((((bottom0 & 0xff00ff) * (ONE - wx)) + ((bottom1 & 0xff00ff) * wx)) >>> 8) & 0xff00ff;
        const gTop = ((((top0 & 0xff00) * (ONE - wx)) + ((top1 & 0xff00) * wx)) >>> 8) & 0xff00;
        const gBottom = ((((bottom0 & 0xff00) * (ONE - wx)) + ((bottom1 & 0xff00) * wx)) >>> 8) & 0xff00;
        const rb = (((rbTop * (ONE - wy)) + (rbBottom * wy)) >>> 8) & 0xff00ff;
        const g = (((gTop * (ONE - wy)) + (gBottom * wy)) >>> 8) & 0xff00;
        out[at++] = (rb | g | OPAQUE) >>> 0;
      }
    }
  }
}

// Grid values (0…1 of the picture) at a row between grid rows, in fixed-point picture pixels, and
// the range read: where a pixel and its right or lower neighbour both lie in the picture.
function reader(values, size) {
  const low = Math.round(Math.max(0, 0.001 * size - 0.5) * ONE);
  const high = Math.max(low, Math.floor(Math.min(0.999 * size - 0.5, size - 1) * ONE) - 1);
  const read = (a, c, f) => Math.round(((values[a] + (values[c] - values[a]) * f) * size - 0.5) * ONE);
  return [read, low, high];
}
