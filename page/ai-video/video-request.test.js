import assert from 'node:assert/strict';
import { test } from 'node:test';
import { agnesVideoPayload, pollPath } from './video-request.js';

const V2 = 'agnes-video-v2.0';
const FLASH = 'agnes-video-2.5-flash';

test('the default model asks for frames by the scene length and a size by the shape', () => {
  const cases = [
    ['7.5 s is short', 7.5, '16:9', { width: 1280, height: 720, num_frames: 121 }],
    ['7.6 s is long', 7.6, '16:9', { width: 1280, height: 720, num_frames: 241 }],
    ['tall', 3, '9:16', { width: 720, height: 1280, num_frames: 121 }],
    ['square', 30, '1:1', { width: 960, height: 960, num_frames: 241 }],
    ['an unknown shape is wide', 5, '4:3', { width: 1280, height: 720, num_frames: 121 }],
  ];
  for (const [name, seconds, aspect, want] of cases) {
    assert.deepEqual(agnesVideoPayload('a fox', seconds, { model: V2, aspect }), { model: V2, prompt: 'a fox', ...want, frame_rate: 24 }, name);
  }
  assert.deepEqual(agnesVideoPayload('a fox', 8), { model: V2, prompt: 'a fox', width: 1280, height: 720, num_frames: 241, frame_rate: 24 }, 'defaults');
});

test('the 2.5 family asks for whole seconds from 4 to 12, as text, and a shape', () => {
  const cases = [
    ['2.3 s is at least 4', 2.3, '16:9', '4', '16:9'],
    ['30 s is at most 12', 30, '9:16', '12', '9:16'],
    ['a part second rounds up', 6.2, '1:1', '7', '1:1'],
    ['measuring noise does not round up', 6.0000000001, '16:9', '6', '16:9'],
    ['an unknown shape counts as wide', 9, '21:9', '9', '16:9'],
  ];
  for (const [name, seconds, aspect, want, shape] of cases) {
    assert.deepEqual(agnesVideoPayload('rain', seconds, { model: FLASH, aspect }),
      { model: FLASH, prompt: 'rain', mode: 'text', seconds: want, size: '720P', aspect_ratio: shape }, name);
  }
});

test('a job is polled by its id, and a 2.5-family job also by its model', () => {
  assert.equal(pollPath('job 7/&x', V2), '/agnesapi?video_id=job%207%2F%26x');
  assert.equal(pollPath('v-1', FLASH), '/agnesapi?video_id=v-1&model_name=agnes-video-2.5-flash');
});
