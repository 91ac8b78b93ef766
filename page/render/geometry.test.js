import assert from 'node:assert/strict';
import { test } from 'node:test';
import { clipDrift, clipPosition, coverBox, frameSizeFor, sceneMotion, sceneProgress } from './geometry.js';

const near = (actual, expected, label) => assert.ok(Math.abs(actual - expected) < 1e-9, `${label}: ${actual} ≠ ${expected}`);

test('frame size for every shape and resolution', () => {
  const cases = [
    ['16:9', '1080', [1920, 1080]], ['9:16', '1080', [1080, 1920]], ['1:1', '1080', [1080, 1080]],
    ['16:9', '720', [1280, 720]], ['9:16', '720', [720, 1280]], ['1:1', '720', [720, 720]],
    ['bogus', '1080', [1920, 1080]], [undefined, undefined, [1920, 1080]],
  ];
  for (const [aspect, res, size] of cases) {
    const got = frameSizeFor(aspect, res);
    assert.deepEqual(got, size, `${aspect} at ${res}`);
    assert.ok(got.every((side) => side % 2 === 0));
  }
});

test('cover box covers the box with the focus deciding the overflow', () => {
  const cases = [
    // source, box, zoom, fx, fy → rectangle
    [[100, 100], [0, 0, 200, 100], undefined, undefined, undefined, { x: 0, y: -50, w: 200, h: 200 }],
    [[200, 100], [0, 0, 100, 100], 1, 0, 0.5, { x: 0, y: 0, w: 200, h: 100 }],
    [[200, 100], [0, 0, 100, 100], 1, 1, 0.5, { x: -100, y: 0, w: 200, h: 100 }],
    [[200, 100], [10, 20, 100, 100], 0, 0.5, 0.5, { x: -40, y: 20, w: 200, h: 100 }],
    [[100, 100], [0, 0, 100, 100], 2, 0.5, 0, { x: -50, y: 0, w: 200, h: 200 }],
    [[1920, 1080], [0, 0, 1080, 1920], 1, 0.5, 0.5, { x: (1080 - 1920 * 1920 / 1080) / 2, y: 0, w: 1920 * 1920 / 1080, h: 1920 }],
  ];
  for (const [[sw, sh], [x, y, w, h], zoom, fx, fy, want] of cases) {
    const got = coverBox(sw, sh, x, y, w, h, zoom, fx, fy);
    for (const k of ['x', 'y', 'w', 'h']) near(got[k], want[k], `${sw}x${sh} in ${w}x${h} ${k}`);
    assert.ok(got.x <= x && got.y <= y && got.x + got.w >= x + w - 1e-9 && got.y + got.h >= y + h - 1e-9);
  }
  for (const [sw, sh] of [[0, 10], [10, 0], [undefined, 5]]) assert.equal(coverBox(sw, sh, 0, 0, 10, 10), null);
});

test('scene progress is finite and limited', () => {
  const cases = [
    [{ start: 2, end: 6 }, 1, 0], [{ start: 2, end: 6 }, 4, 0.5], [{ start: 2, end: 6 }, 9, 1],
    [{ start: 2, end: 2.02 }, 2.05, 0.5], [{ start: 3, end: 3 }, 3.2, 1],
  ];
  for (const [scene, t, p] of cases) near(sceneProgress(scene, t), p, `${JSON.stringify(scene)} at ${t}`);
});

test('scene motion by kind, slow zoom and scene index', () => {
  const cases = [
    // p, index, image, kenburns → zoom, fx, fy
    [0.5, 0, true, false, 1.07, 0.5, 0.5],
    [0.5, 1, true, false, 1.07, 0.35, 0.5],
    [1, 2, true, false, 1.14, 0.8, 0.5],
    [1, 3, true, true, 1.14, 0.5, 0.3],
    [1, 5, true, false, 1.14, 0.2, 0.5],
    [0.5, 1, false, false, 1, 0.5, 0.5],
    [0.5, 1, false, true, 1.04, 0.35, 0.5],
    [0, 2, false, true, 1, 0.5, 0.5],
  ];
  for (const [p, i, image, kb, zoom, fx, fy] of cases) {
    const got = sceneMotion(p, i, image, kb);
    const label = `p ${p} i ${i} image ${image} kenburns ${kb}`;
    near(got.zoom, zoom, `${label} zoom`);
    near(got.fx, fx, `${label} fx`);
    near(got.fy, fy, `${label} fy`);
  }
});

test('clip position loops short clips and never goes negative', () => {
  const cases = [
    // offset, scene start, t, duration → position
    [0.8, 10, 14, 3, (0.8 + 4) % 3],
    [0, 10, 17, 3, 1],
    [0.8, 10, 12, 0, 2.8],
    [0.8, 10, 9, undefined, 0],
    [0.8, 10, 9, 3, 2.8],
  ];
  for (const [offset, start, t, d, want] of cases) near(clipPosition(offset, start, t, d), want, `${offset}+${t - start} mod ${d}`);
});

test('drift counts a position just past the loop point as close', () => {
  const cases = [[2.95, 0.05, 3, 0.1], [1, 2.5, 3, 1.5], [1, 2.5, 0, 1.5], [0.2, 0.5, undefined, 0.3]];
  for (const [pos, exp, d, want] of cases) near(clipDrift(pos, exp, d), want, `${pos} vs ${exp} in ${d}`);
});
