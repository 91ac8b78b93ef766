// The picture as a grid of small triangles, each corner carrying its depth, so the camera moves
// the corners and the graphics card only paints between them: one picture read per pixel instead
// of a depth search per pixel. One margin cell on each side reaches past the picture's edges,
// where the picture's edge pixels are repeated, so a moved picture still covers the frame.
import { depthAt } from './depth-maps.js';

// Cells along the picture's longer side; the depth maps are smooth enough for this.
export const GRID_CELLS = 128;
// How far past the edges the margin cells reach, as a share of the picture; more than the largest
// camera offset (0.05 × 0.55).
const MARGIN = 0.05;

// Grid lines along one side: the margin, then `cells` equal steps from 0 to 1, then the margin.
function gridLines(cells) {
  return [-MARGIN, ...Array.from({ length: cells + 1 }, (_, i) => i / cells), 1 + MARGIN];
}

// Corners as (x, y, depth) triples and the triangles as index triples, for a picture of the
// given shape and its depth map, with `cells` cells along the longer side.
export function depthMesh(depth, picW, picH, cells = GRID_CELLS) {
  const long = Math.max(picW, picH);
  const xs = gridLines(Math.max(1, Math.round((cells * picW) / long)));
  const ys = gridLines(Math.max(1, Math.round((cells * picH) / long)));
  const corners = new Float32Array(xs.length * ys.length * 3);
  let at = 0;
  for (const y of ys) {
    for (const x of xs) {
      corners[at++] = x;
      corners[at++] = y;
      corners[at++] = depthAt(depth, x, y);
    }
  }
  const triangles = new Uint16Array((xs.length - 1) * (ys.length - 1) * 6);
  at = 0;
  for (let row = 0; row < ys.length - 1; row++) {
    for (let col = 0; col < xs.length - 1; col++) {
      const a = row * xs.length + col;
      const b = a + xs.length;
      triangles.set([a, a + 1, b, b, a + 1, b + 1], at);
      at += 6;
    }
  }
  return { corners, triangles };
}
