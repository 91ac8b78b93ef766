import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cameraAt, coverScale, landing } from './camera.js';
import { passKey, samePass, settledCamera } from './pass-key.js';

const scale = coverScale(16 / 9, 1344 / 768);

// The most a visible point of a w×h pass lands apart under the two cameras, in pass pixels.
function mostApart(a, b, w, h) {
  let most = 0;
  for (const x of [0.05, 0.5, 0.95]) {
    for (const y of [0.05, 0.5, 0.95]) {
      for (const d of [0, 0.45, 1]) {
        const [ax, ay] = landing(x, y, d, a, scale);
        const [bx, by] = landing(x, y, d, b, scale);
        most = Math.max(most, Math.abs(ax - bx) * w, Math.abs(ay - by) * h);
      }
    }
  }
  return most;
}

test('a settled camera puts every point within a quarter pass pixel of where the camera does', () => {
  for (const [w, h] of [[1344, 756], [960, 540], [64, 36]]) {
    for (let move = 0; move < 5; move++) {
      for (const p of [0, 0.013, 0.3, 0.5, 0.77, 1]) {
        for (const strength of [0.032, 0.05]) {
          const camera = cameraAt(move, p, strength);
          const apart = mostApart(camera, settledCamera(camera, scale, w, h), w, h);
          assert.ok(apart <= 0.25, `${w}×${h} move ${move} at ${p}: ${apart}`);
        }
      }
    }
  }
});

test('a camera at rest keeps its pass for several frames, a moving one does not', () => {
  const [w, h] = [1344, 756];
  // 30 frames a second over a 5 s scene of each move.
  for (let move = 0; move < 5; move++) {
    const keyAt = (frame) => passKey({ el: 'picture', depth: 'map' }, w, h, settledCamera(cameraAt(move, frame / 150, 0.032), scale, w, h), scale);
    assert.ok(samePass(keyAt(0), keyAt(1)) && samePass(keyAt(0), keyAt(2)), `move ${move} at its start`);
    assert.ok(samePass(keyAt(150), keyAt(149)), `move ${move} at its end`);
    assert.ok(!samePass(keyAt(75), keyAt(76)), `move ${move} in its middle`);
  }
});

test('a pass serves again only for the same pictures, size, share shown and settled camera', () => {
  const [el, depth] = [{}, {}];
  const camera = { zoom: 1.1, ox: 0.01, oy: 0 };
  const key = passKey({ el, depth }, 100, 50, camera, [1, 0.98]);
  assert.ok(samePass(key, passKey({ el, depth }, 100, 50, { ...camera }, [1, 0.98])));
  for (const [label, other] of [
    ['another picture', passKey({ el: {}, depth }, 100, 50, camera, [1, 0.98])],
    ['another depth map', passKey({ el, depth: {} }, 100, 50, camera, [1, 0.98])],
    ['another size', passKey({ el, depth }, 100, 51, camera, [1, 0.98])],
    ['another share', passKey({ el, depth }, 100, 50, camera, [0.98, 1])],
    ['another zoom', passKey({ el, depth }, 100, 50, { ...camera, zoom: 1.11 }, [1, 0.98])],
    ['another offset', passKey({ el, depth }, 100, 50, { ...camera, oy: 0.001 }, [1, 0.98])],
    ['no pass yet', null],
  ]) {
    assert.equal(samePass(other, key), false, label);
  }
});
