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

// `src` picW×picH words, `out` w×h words (either signedness); `grid` from sourceGrid for the same w×h,
// its step a power of two.
export function warpPixels(srcWords, picW, picH, grid, outWords, w, h) {
  const src = signed(srcWords);
  const out = signed(outWords);
  const { across, step, u, v } = grid;
  if (step & (step - 1)) throw new RangeError(`grid step ${step} is not a power of two`);
  // A span's stride rounded by shifting: a division would make it, and with it every position in
  // the pixel loop, a floating-point number to the engine.
  const shift = Math.log2(step);
  const half = step >> 1;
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
    // A span runs evenly to within `step` fixed-point units of the next grid point (its stride is
    // rounded), so in a row whose grid points all lie that far inside the read range no span needs
    // testing for the edges (most rows).
    const inside = within(rowX, lowX + step, highX - step) && within(rowY, lowY + step, highY - step);
    let at = y * w;
    for (let col = 0; col * step < w; col++) {
      const x0 = rowX[col];
      const y0 = rowY[col];
      const dx = (rowX[col + 1] - x0 + half) >> shift;
      const dy = (rowY[col + 1] - y0 + half) >> shift;
      const end = Math.min(w, (col + 1) * step) - col * step;
      // Spans reaching past the picture's edges are held at them pixel by pixel.
      const held = !inside && (Math.min(x0, x0 + dx * end) < lowX || Math.max(x0, x0 + dx * end) > highX
        || Math.min(y0, y0 + dy * end) < lowY || Math.max(y0, y0 + dy * end) > highY);
      for (let i = 0, x = x0, yy = y0; i < end; i++, x += dx, yy += dy) {
        const sx = held ? Math.min(highX, Math.max(lowX, x)) : x;
        const sy = held ? Math.min(highY, Math.max(lowY, yy)) : yy;
        const wx = sx & 0xff;
        const wy = sy & 0xff;
        // The four pixels' weights in 256ths, summing to 256: each channel is weighted once and
        // rounded once, rather than mixed across and then down.
        const w11 = (wx * wy) >> 8;
        const w01 = wx - w11;
        const w10 = wy - w11;
        const w00 = ONE - wx - w10;
        const p = (sy >> 8) * picW + (sx >> 8);
        const t0 = src[p];
        const t1 = src[p + 1];
        const b0 = src[p + picW];
        const b1 = src[p + picW + 1];
        // Red and blue, then alpha and green, two channels in one word each.
        const rb = blendPair(t0 & PAIR, t1 & PAIR, b0 & PAIR, b1 & PAIR, w00, w01, w10, w11);
        const ag = blendPair((t0 >> 8) & PAIR, (t1 >> 8) & PAIR, (b0 >> 8) & PAIR, (b1 >> 8) & PAIR, w00, w01, w10, w11);
        out[at++] = rb | (ag << 8) | OPAQUE;
      }
    }
  }
}

// Two channels (one in each 16-bit half) of four pixels weighted: each channel's sum stays below
// 2¹⁶, so they cannot run into each other; the sums wrap to 32 bits to stay small integers to the
// engine, and the last shift reads them unsigned.
function blendPair(t0, t1, b0, b1, w00, w01, w10, w11) {
  const top = (Math.imul(t0, w00) + Math.imul(t1, w01)) | 0;
  const bottom = (Math.imul(b0, w10) + Math.imul(b1, w11)) | 0;
  return (((top + bottom) | 0) >>> 8) & PAIR;
}

// Whether every value lies in low…high.
function within(values, low, high) {
  for (let i = 0; i < values.length; i++) if (values[i] < low || values[i] > high) return false;
  return true;
}

// The fixed-point range read: where a pixel and its right or lower neighbour both lie in the picture.
function readRange(size) {
  const low = Math.round(Math.max(0, 0.001 * size - 0.5) * ONE);
  const high = Math.max(low, Math.floor(Math.min(0.999 * size - 0.5, size - 1) * ONE) - 1);
  return [low, high];
}
