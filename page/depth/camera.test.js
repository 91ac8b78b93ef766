import assert from 'node:assert/strict';
import { test } from 'node:test';
import { LEAST_ZOOM, cameraAt, coverScale, easeProgress, landing, leastZoom, passSize } from './camera.js';

const near = (a, b, label) => assert.ok(Math.abs(a - b) < 1e-9, `${label}: ${a} vs ${b}`);

function sameCamera(actual, expected, label) {
  for (const key of ['zoom', 'ox', 'oy']) near(actual[key], expected[key], `${label} ${key}`);
}

test('each move puts the camera where it should be at the start, middle and end of its scene', () => {
  const s = 0.05;
  const cases = [
    // [scene index, [zoom, ox, oy] at p 0, 0.5, 1]
    [0, [[1.06, -0.0175, 0], [1.12, 0, 0], [1.18, 0.0175, 0]]],
    [1, [[1.1, -0.05, 0], [1.1, 0, 0], [1.1, 0.05, 0]]],
    [2, [[1.1, 0.05, 0], [1.1, 0, 0], [1.1, -0.05, 0]]],
    [3, [[1.12, 0, 0.04], [1.12, 0, 0], [1.12, 0, -0.04]]],
    [4, [[1.08, -0.035, -0.0225], [1.105, 0, 0], [1.13, 0.035, 0.0225]]],
  ];
  for (const [index, expected] of cases) {
    [0, 0.5, 1].forEach((p, k) => {
      const [zoom, ox, oy] = expected[k];
      sameCamera(cameraAt(index, p, s), { zoom, ox, oy }, `move ${index} at ${p}`);
    });
  }
});

test('scenes take the five moves in turn', () => {
  for (const [index, same] of [[5, 0], [10, 0], [8, 3], [13, 3], [6, 1], [-1, 4]]) {
    for (const p of [0, 0.3, 1]) sameCamera(cameraAt(index, p, 0.032), cameraAt(same, p, 0.032), `scene ${index}`);
  }
});

test('the camera rests at both ends of its scene and takes the medium strength when none is given', () => {
  assert.deepEqual([0, 0.25, 0.5, 0.75, 1].map(easeProgress), [0, 0.15625, 0.5, 0.84375, 1]);
  for (const p of [0, 1]) {
    const step = Math.abs(cameraAt(1, p === 0 ? 1e-4 : 1 - 1e-4, 0.05).ox - cameraAt(1, p, 0.05).ox);
    assert.ok(step < 1e-8, `speed at p ${p}: ${step}`);
  }
  sameCamera(cameraAt(1, 1, NaN), cameraAt(1, 1, 0.032), 'NaN strength');
  sameCamera(cameraAt(1, 1, undefined), cameraAt(1, 1, 0.032), 'missing strength');
});

test('the picture covers the frame: the share shown each way', () => {
  const cases = [[16 / 9, 1344 / 768, [1, 0.984375]], [9 / 16, 1.75, [0.5625 / 1.75, 1]], [1, 1, [1, 1]], [1, 0.5, [1, 0.5]], [1, 2, [0.5, 1]]];
  for (const [A, B, [sx, sy]] of cases) {
    const [x, y] = coverScale(A, B);
    near(x, sx, `${A}/${B} x`);
    near(y, sy, `${A}/${B} y`);
  }
});

test('no move ever zooms out past the least zoom the pass is sized for', () => {
  for (let move = 0; move < 5; move++) {
    for (let p = 0; p <= 1; p += 0.05) assert.ok(cameraAt(move, p, 0.05).zoom >= LEAST_ZOOM, `move ${move} at ${p}`);
  }
});

test("each scene's least zoom is the least its move reaches, never below the widest", () => {
  const zooms = [1.06, 1.1, 1.1, 1.12, 1.08];
  for (const scene of [0, 1, 2, 3, 4, 7, -1]) {
    const move = ((scene % 5) + 5) % 5;
    near(leastZoom(scene), zooms[move], `scene ${scene}`);
    assert.ok(leastZoom(scene) >= LEAST_ZOOM, `scene ${scene} below the widest`);
    for (let p = 0; p <= 1.0001; p += 0.05) {
      for (const strength of [0, 0.032, 0.05]) {
        assert.ok(cameraAt(scene, p, strength).zoom >= leastZoom(scene) - 1e-12, `scene ${scene} at ${p}`);
      }
    }
  }
});

test('the camera pass is drawn at most 1440 px long and no larger than the picture part shown', () => {
  const cases = [
    // The picture's 1344 columns at zoom 1.06 show on 1268 pass pixels.
    [1920, 1080, 1344, 768, [1268, 713]],
    [1080, 1920, 1344, 768, [408, 725]],
    [1920, 1080, 4000, 2250, [1440, 810]],
    [1080, 1080, 4000, 3000, [1080, 1080]],
    [640, 360, 1344, 768, [640, 360]],
  ];
  for (const [W, H, w, h, size] of cases) assert.deepEqual(passSize(W, H, w, h), size, `${W}x${H} from ${w}x${h}`);
  // A scene that never zooms below 1.1 or 1.12 needs fewer: 756 rows shown over 687 or 675.
  for (const [zoom, size] of [[1.1, [1222, 687]], [1.12, [1200, 675]], [1.06, [1268, 713]], [1.1 * 0.7, [1440, 810]]]) {
    assert.deepEqual(passSize(1920, 1080, 1344, 768, zoom), size, `zoom ${zoom}`);
  }
});

test('near points move with the camera offset, far points against it, focus-deep points stay', () => {
  const camera = { zoom: 1.1, ox: 0.05, oy: -0.02 };
  const cases = [
    // [x, y, depth, expected screen point]
    [0.5, 0.5, 0.45, [0.5, 0.5]],
    [0.5, 0.5, 1, [0.5 + 0.05 * 0.55 * 1.1, 0.5 - 0.02 * 0.55 * 1.1]],
    [0.5, 0.5, 0, [0.5 - 0.05 * 0.45 * 1.1, 0.5 + 0.02 * 0.45 * 1.1]],
    [0.25, 0.75, 0.45, [0.5 - 0.25 * 1.1, 0.5 + 0.25 * 1.1]],
  ];
  for (const [x, y, d, [sx, sy]] of cases) {
    const [lx, ly] = landing(x, y, d, camera, [1, 1]);
    near(lx, sx, `${x},${y} at ${d} x`);
    near(ly, sy, `${x},${y} at ${d} y`);
  }
  // A cut-off side spreads the shown part over the whole frame.
  near(landing(0.25, 0.5, 0.45, { zoom: 1, ox: 0, oy: 0 }, [0.5, 1])[0], 0);
});
