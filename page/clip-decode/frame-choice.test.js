// Which decoded frame a clip shows at a play position, and where decoding starts to reach it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { keyFrameBefore, presentationOrder, sampleMicros, sampleShownAt } from './frame-choice.js';

// 25 fps in 1/12800 s units, decode order I P B B | I P B B: shown 0, 3, 1, 2 | 4, 7, 5, 6.
const SCALE = 12800;
const TICK = 512;
const shownFrames = [0, 3, 1, 2, 4, 7, 5, 6];
const samples = shownFrames.map((frame, i) => ({ pts: frame * TICK, key: i % 4 === 0 }));
const order = presentationOrder(samples);

describe('the frame shown at a play position', () => {
  test('presentation order lists decode indices by time', () => {
    assert.deepEqual(order, [0, 2, 3, 1, 4, 6, 7, 5]);
  });
  // [play position in seconds, frame number shown]
  const cases = [
    [0, 0],
    [0.039, 0],
    [0.04, 1],
    // A position computed a hair short of a frame's time still shows that frame.
    [0.04 - 1e-9, 1],
    [0.0799, 1],
    [0.12, 3],
    [0.2, 5],
    [0.279, 6],
    // Past the last frame: the last frame stays.
    [5, 7],
    // Before the first frame: the first frame.
    [-0.5, 0],
  ];
  for (const [seconds, frame] of cases) {
    test(`${seconds} s shows frame ${frame}`, () => {
      const index = sampleShownAt(samples, order, SCALE, seconds);
      assert.equal(samples[index].pts / TICK, frame);
    });
  }
  test('a first frame shown after 0 still shows from 0', () => {
    const late = [{ pts: 1024, key: true }, { pts: 1536, key: false }];
    assert.equal(sampleShownAt(late, presentationOrder(late), SCALE, 0), 0);
  });
});

describe('where decoding starts', () => {
  // [decode index wanted, key frame decoding starts from]
  const cases = [[0, 0], [1, 0], [3, 0], [4, 4], [5, 4], [7, 4]];
  for (const [index, key] of cases) {
    test(`sample ${index} is decoded from key frame ${key}`, () => assert.equal(keyFrameBefore(samples, index), key));
  }
  test('a track whose first sample is not marked key still starts at its first sample', () => {
    assert.equal(keyFrameBefore([{ key: false }, { key: false }], 1), 0);
  });
});

test('frame times in microseconds as decoders stamp them', () => {
  assert.deepEqual([0, 1, 7].map((n) => sampleMicros({ pts: n * TICK }, SCALE)), [0, 40000, 280000]);
  assert.equal(sampleMicros({ pts: 1001 }, 30000), 33367);
});
