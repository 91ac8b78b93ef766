import assert from 'node:assert/strict';
import { test } from 'node:test';
import { frameCount, framesInOrder, frameTiming, keyFrameEvery, paceAt, segmentRanges, soundBlocks } from './export-plan.js';

test('frame count rounds the range to whole frames and never gives none', () => {
  const cases = [[10, 30, 300], [10, 24, 240], [5.0166, 30, 150], [5.02, 30, 151], [0.01, 30, 1], [0, 60, 1], [1 / 60, 30, 1]];
  for (const [endT, fps, want] of cases) assert.equal(frameCount(endT, fps), want, `${endT} s at ${fps} fps`);
});

test('a key frame every 2 seconds', () => {
  for (const [fps, every] of [[30, 60], [24, 48], [60, 120], [29.97, 60]]) assert.equal(keyFrameEvery(fps), every, `${fps} fps`);
});

test('frame times in whole microseconds, without drift over a long video', () => {
  assert.deepEqual(frameTiming(0, 30), { timestamp: 0, duration: 33333 });
  assert.deepEqual(frameTiming(1, 30), { timestamp: 33333, duration: 33333 });
  assert.deepEqual(frameTiming(2, 30), { timestamp: 66667, duration: 33333 });
  assert.deepEqual(frameTiming(108000, 30), { timestamp: 3600e6, duration: 33333 });
  assert.deepEqual(frameTiming(5, 24), { timestamp: 208333, duration: 41667 });
});

test('sound blocks cover the track exactly, the last one shorter', () => {
  assert.deepEqual(soundBlocks(12000, 4800), [[0, 4800], [4800, 4800], [9600, 2400]]);
  assert.deepEqual(soundBlocks(9600, 4800), [[0, 4800], [4800, 4800]]);
  assert.deepEqual(soundBlocks(1, 4800), [[0, 1]]);
  assert.deepEqual(soundBlocks(0, 4800), []);
});

test('pace: speed against real time and the time left at that speed', () => {
  const cases = [
    // t, endT, elapsed ms → elapsed s, speed, left s
    [20, 60, 10000, 10, 2, 20],
    [60, 60, 30000, 30, 2, 0],
    [1, 60, 0, 0, 10, 5.9],
    [0, 60, 2000, 2, 0, 1200],
  ];
  for (const [t, endT, ms, elapsed, speed, left] of cases) {
    const got = paceAt(t, endT, ms);
    assert.ok(Math.abs(got.elapsed - elapsed) < 1e-9 && Math.abs(got.speed - speed) < 1e-9 && Math.abs(got.left - left) < 1e-9,
      `${t} of ${endT} after ${ms} ms: ${JSON.stringify(got)}`);
  }
  // Segments side by side: 30 s made in all although only the first 10 s are finished in order.
  assert.deepEqual(paceAt(10, 60, 10000, 30), { elapsed: 10, speed: 3, left: 10 });
});

test('segments start on key frames, about equally long, never empty', () => {
  const cases = [
    // frames, key frame every, segments asked → ranges
    [300, 60, 1, [[0, 300]]],
    [300, 60, 2, [[0, 180], [180, 300]]],
    [600, 60, 2, [[0, 300], [300, 600]]],
    [600, 60, 3, [[0, 180], [180, 420], [420, 600]]],
    [150, 60, 3, [[0, 60], [60, 120], [120, 150]]],
    [150, 60, 4, [[0, 60], [60, 120], [120, 150]]],
    [61, 60, 2, [[0, 60], [60, 61]]],
    [60, 60, 2, [[0, 60]]],
    [20, 60, 3, [[0, 20]]],
    [240, 48, 2, [[0, 144], [144, 240]]],
  ];
  for (const [total, every, count, want] of cases) assert.deepEqual(segmentRanges(total, every, count), want, `${total} frames in ${count}`);
});

test('frames finished in order: whole segments from the start, then the unfinished one as far as it got', () => {
  const ranges = [[0, 60], [60, 120], [120, 150]];
  const cases = [
    [[0, 60, 120], 0],
    [[20, 80, 140], 20],
    [[60, 80, 140], 80],
    [[60, 120, 140], 140],
    [[60, 120, 150], 150],
    [[59, 120, 150], 59],
  ];
  for (const [next, want] of cases) assert.equal(framesInOrder(ranges, next), want, `next ${next}`);
});
