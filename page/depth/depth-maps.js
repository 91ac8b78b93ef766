// Depth maps as plain data: { data, w, h }, one byte per pixel, row by row, 255 = nearest.

const GUESS_WIDTH = 192;
const MIN_SIDE = 8;

// The built-in guess for a picture of the given shape: the lower part and a soft blob just below
// the centre count as near, as they usually are in a photograph.
export function simpleDepthMap(width, height) {
  const w = GUESS_WIDTH;
  const h = Math.max(MIN_SIDE, Math.round((GUESS_WIDTH * height) / width));
  const data = new Uint8Array(w * h);
  for (let y = 0; y < h; y++) {
    const ny = y / h - 0.58;
    for (let x = 0; x < w; x++) {
      const nx = x / w - 0.5;
      const v = 0.5 * (y / h) + 0.5 * Math.exp(-((nx * nx) / 0.07 + (ny * ny) / 0.1));
      data[y * w + x] = Math.round(Math.min(1, Math.max(0, v)) * 255);
    }
  }
  return { data, w, h };
}

// One box pass along rows (step 1) or columns (step w): each value becomes the mean of the values
// within ±r along that line that lie inside the map.
function boxPass(src, w, h, r, alongRows) {
  const out = new Float32Array(src.length);
  const [lines, length, stride, lineStep] = alongRows ? [h, w, 1, w] : [w, h, w, 1];
  for (let line = 0; line < lines; line++) {
    const base = line * lineStep;
    // A running sum over the window, which grows and shrinks at the ends of the line.
    let sum = 0;
    let count = 0;
    for (let i = 0; i <= Math.min(r, length - 1); i++) {
      sum += src[base + i * stride];
      count++;
    }
    for (let i = 0; i < length; i++) {
      out[base + i * stride] = sum / count;
      const enter = i + r + 1;
      const leave = i - r;
      if (enter < length) {
        sum += src[base + enter * stride];
        count++;
      }
      if (leave >= 0) {
        sum -= src[base + leave * stride];
        count--;
      }
    }
  }
  return out;
}

// Smoothing: the box blur twice, then stretched to the full range of bytes.
export function blurDepth({ data, w, h }, r) {
  let values = Float32Array.from(data);
  for (let round = 0; round < 2; round++) values = boxPass(boxPass(values, w, h, r, true), w, h, r, false);
  let low = Infinity;
  let high = -Infinity;
  for (const v of values) {
    low = Math.min(low, v);
    high = Math.max(high, v);
  }
  const span = Math.max(1, high - low);
  return { data: Uint8Array.from(values, (v) => Math.round(((v - low) / span) * 255)), w, h };
}

// The size a picture is reduced to so its longer side is at most `maxSide` (never enlarged, each
// side at least 8 px).
export function reducedSize(width, height, maxSide) {
  const k = Math.min(1, maxSide / Math.max(width, height));
  return { w: Math.max(MIN_SIDE, Math.round(width * k)), h: Math.max(MIN_SIDE, Math.round(height * k)) };
}

// The depth at a point of the picture (0…1 each way), 0…1, read between the map's pixel centres.
export function depthAt({ data, w, h }, u, v) {
  const x = Math.min(w - 1, Math.max(0, u * w - 0.5));
  const y = Math.min(h - 1, Math.max(0, v * h - 0.5));
  const x0 = Math.floor(x);
  const y0 = Math.floor(y);
  const x1 = Math.min(w - 1, x0 + 1);
  const y1 = Math.min(h - 1, y0 + 1);
  const fx = x - x0;
  const fy = y - y0;
  const top = data[y0 * w + x0] * (1 - fx) + data[y0 * w + x1] * fx;
  const bottom = data[y1 * w + x0] * (1 - fx) + data[y1 * w + x1] * fx;
  return (top * (1 - fy) + bottom * fy) / 255;
}
