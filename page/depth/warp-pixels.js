// Fills a pass with picture pixels read where a source grid says (see source-grid.js): between grid
// points the picture point moves evenly, and each pixel blends the four picture pixels around it,
// as a graphics card's linear filtering does. Pixels are RGBA bytes seen as 32-bit words;
// positions are fixed-point numbers with 8 bits of fraction. The loop reads the words as signed
// and mixes two channels at once with Math.imul, so every value stays a small integer to the
// engine: unsigned words above 2³¹ and products past it would turn it to floating point.

const OPAQUE = -16777216; // 0xff000000 as a signed word
const ONE = 256;
const PAIR = 0xff00ff;

const signed = (words) => new Int32Array(words.buffer, words.byteOffset, words.length);

// `src` picW×picH words, `out` w×h words (either signedness); `grid` from sourceGrid for the same w×h.
export function warpPixels(srcWords, picW, picH, grid, outWords, w, h) {
  const src = signed(srcWords);
  const out = signed(outWords);
  const { across, step, u, v } = grid;
  // Picture points are read at pixel centres, and no nearer the edges than the card reads them;
  // the right and bottom neighbours always exist.
  const [lowX, highX] = readRange(picW);
  const [lowY, highY] = readRange(picH);
  // The grid row's picture points carried down to the pass row, in fixed point.
  const rowX = new Int32Array(across);
  const rowY = new Int32Array(across);
  for (let y = 0; y < h; y++) {
    const top = Math.floor(y / step) * across;
    const f = (y % step) / step;
    for (let col = 0; col < across; col++) {
      const a = top + col;
      const c = a + across;
      rowX[col] = Math.round(((u[a] + (u[c] - u[a]) * f) * picW - 0.5) * ONE);
      rowY[col] = Math.round(((v[a] + (v[c] - v[a]) * f) * picH - 0.5) * ONE);
    }
    let at = y * w;
    for (let col = 0; col * step < w; col++) {
      const x0 = rowX[col];
      const y0 = rowY[col];
      const dx = Math.round((rowX[col + 1] - x0) / step);
      const dy = Math.round((rowY[col + 1] - y0) / step);
      const end = Math.min(w, (col + 1) * step) - col * step;
      // Spans reaching past the picture's edges are held at them pixel by pixel.
      const held = Math.min(x0, x0 + dx * end) < lowX || Math.max(x0, x0 + dx * end) > highX
        || Math.min(y0, y0 + dy * end) < lowY || Math.max(y0, y0 + dy * end) > highY;
      for (let i = 0, x = x0, yy = y0; i < end; i++, x += dx, yy += dy) {
        const sx = held ? Math.min(highX, Math.max(lowX, x)) : x;
        const sy = held ? Math.min(highY, Math.max(lowY, yy)) : yy;
        const wx = sx & 0xff;
        const wy = sy & 0xff;
        const vx = ONE - wx;
        const vy = ONE - wy;
        const p = (sy >> 8) * picW + (sx >> 8);
        const t0 = src[p];
        const t1 = src[p + 1];
        const b0 = src[p + picW];
        const b1 = src[p + picW + 1];
        // Red and blue, then alpha and green, each mixed across and then down.
        const rbTop = ((Math.imul(t0 & PAIR, vx) + Math.imul(t1 & PAIR, wx)) >>> 8) & PAIR;
        const rbBottom = ((Math.imul(b0 & PAIR, vx) + Math.imul(b1 & PAIR, wx)) >>> 8) & PAIR;
        const agTop = ((Math.imul((t0 >> 8) & PAIR, vx) + Math.imul((t1 >> 8) & PAIR, wx)) >>> 8) & PAIR;
        const agBottom = ((Math.imul((b0 >> 8) & PAIR, vx) + Math.imul((b1 >> 8) & PAIR, wx)) >>> 8) & PAIR;
        const rb = ((Math.imul(rbTop, vy) + Math.imul(rbBottom, wy)) >>> 8) & PAIR;
        const ag = ((Math.imul(agTop, vy) + Math.imul(agBottom, wy)) >>> 8) & PAIR;
        out[at++] = rb | (ag << 8) | OPAQUE;
      }
    }
  }
}

// The fixed-point range read: where a pixel and its right or lower neighbour both lie in the picture.
function readRange(size) {
  const low = Math.round(Math.max(0, 0.001 * size - 0.5) * ONE);
  const high = Math.max(low, Math.floor(Math.min(0.999 * size - 0.5, size - 1) * ONE) - 1);
  return [low, high];
}
