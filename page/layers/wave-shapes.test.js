import assert from 'node:assert/strict';
import { test } from 'node:test';
import { barRects, circleSpokes, columnBand, columnCount, dotGrid, linePoints } from './wave-shapes.js';

const close = (a, b, label) => assert.ok(Math.abs(a - b) < 1e-9, `${label}: ${a} ≠ ${b}`);

test('columns show every second band, lowest in the middle, mirrored outwards', () => {
  assert.equal(columnCount('dots'), 28);
  for (const style of ['bars', 'mirror', 'pill', 'anything']) assert.equal(columnCount(style), 44);
  const cases = [
    // columns, column, band
    [44, 21, 0], [44, 22, 0], [44, 20, 2], [44, 23, 2], [44, 0, 42], [44, 43, 42],
    [28, 13, 0], [28, 14, 0], [28, 0, 26], [28, 27, 26],
  ];
  for (const [columns, i, band] of cases) assert.equal(columnBand(i, columns), band, `${columns} columns, column ${i}`);
});

test('bars stand on the bottom edge, mirror bars and pills are centred; each has its least height', () => {
  const w = 440;
  const h = 100;
  const levels = Array(44).fill(0);
  levels[0] = 1;
  const cases = [
    // style, least height, left inset and width as shares of the 10 px column, radius, centred
    ['bars', 5, 1.5, 7, 2, false],
    ['unknown', 5, 1.5, 7, 2, false],
    ['mirror', 8, 1.8, 6.4, 1.5, true],
    ['pill', 8, 1.8, 6.4, 10, true],
  ];
  for (const [style, least, inset, width, radius, centred] of cases) {
    const rects = barRects(style, levels, w, h);
    assert.equal(rects.length, 44);
    rects.forEach((r, i) => {
      const height = i === 21 || i === 22 ? h : least;
      close(r.h, height, `${style} column ${i} height`);
      close(r.y, centred ? -height / 2 : h / 2 - height, `${style} column ${i} top`);
      close(r.x, -w / 2 + 10 * i + inset, `${style} column ${i} left`);
      close(r.w, width, `${style} width`);
      close(r.r, radius, `${style} radius`);
    });
  }
});

test('dots: six a column from the bottom, as many lit as the level says, at least one', () => {
  const levels = Array(28).fill(0);
  levels[0] = 0.5;
  levels[2] = 1;
  levels[4] = 0.4;
  const dots = dotGrid(levels, 280, 60);
  const litIn = (i) => dots.slice(6 * i, 6 * i + 6).filter((d) => d.lit).length;
  // columns 13/14 show band 0, 12/15 band 2, 11/16 band 4; the others band 6 and up (silent)
  assert.deepEqual([13, 14, 12, 15, 11, 16, 0, 27].map(litIn), [3, 3, 6, 6, 2, 2, 1, 1]);
  const column = dots.slice(0, 6);
  assert.ok(column[0].lit && !column[1].lit, 'counted from the bottom');
  close(column[0].y, 30 - 5, 'lowest dot');
  close(column[5].y, -30 + 5, 'highest dot');
  close(column[0].x, -140 + 5, 'centred in its column');
  close(column[0].r, 0.32 * 10, 'radius from the column width');
  close(dotGrid(levels, 2800, 60)[0].r, 0.32 * 10, 'radius from the dot height');
});

test('the ring starts at the top, runs clockwise and is the same on both sides', () => {
  const levels = Array.from({ length: 36 }, (_, k) => k / 35);
  const { r0, spokes, width } = circleSpokes(levels, 200, 200);
  close(r0, 72, 'r0');
  close(width, Math.max(2, ((72 * 2 * Math.PI) / 72) * 0.5), 'width');
  assert.equal(spokes.length, 72);
  const length = (s) => Math.hypot(s.x1 - s.x0, s.y1 - s.y0);
  close(spokes[0].x0, 0, 'top');
  close(spokes[0].y0, -72, 'top');
  assert.ok(spokes[18].x0 > 71, 'a quarter turn on, the spoke points right');
  close(length(spokes[0]), 0.04 * 72, 'silent band');
  close(length(spokes[35]), 0.04 * 72 + 0.36 * 72, 'loudest band');
  for (let i = 0; i < 36; i++) close(length(spokes[i]), length(spokes[71 - i]), `spoke ${i} mirrored`);
  close(length(circleSpokes([], 200, 200).spokes[5]), 0.04 * 72, 'no levels: the least spokes');
});

test('the line: 50 ms of samples over the width, tapered to nothing at both ends', () => {
  const rate = 16000;
  const flat = linePoints(null, rate, 1, 1, 500, 100);
  assert.equal(flat.length, 161);
  assert.ok(flat.every(([, y]) => y === 0), 'no voice: a flat line');
  close(flat[0][0], -250, 'left end');
  close(flat[160][0], 250, 'right end');
  // A square wave of ±0.25 with peak 0.5: 1.6 × 0.5 = 0.8 of the half height at full taper.
  const pcm = Float32Array.from({ length: rate }, (_, i) => (Math.floor(i / 100) % 2 ? -0.25 : 0.25));
  const points = linePoints(pcm, rate, 0.5, 0.5, 500, 100);
  close(points[0][1], 0, 'left tapered');
  close(Math.abs(points[160][1]), 0, 'right tapered');
  close(Math.abs(points[80][1]), 0.8 * 45, 'middle');
  // Loud samples are held at the half height.
  const loud = linePoints(pcm, rate, 0.1, 0.5, 500, 100);
  close(Math.abs(loud[80][1]), 45, 'clamped');
});
