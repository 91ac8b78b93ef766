import assert from 'node:assert/strict';
import test from 'node:test';
import { srtTime, toSRT } from './srt.js';
import { caption } from './test-support/caption.js';

test('srtTime writes hh:mm:ss,mmm from whole milliseconds', () => {
  const cases = [
    [0, '00:00:00,000'],
    [-3, '00:00:00,000'],
    [65.25, '00:01:05,250'],
    [59.9996, '00:01:00,000'],
    [3600 + 62.0004, '01:01:02,000'],
    [36000 * 10 + 0.001, '100:00:00,001'],
  ];
  for (const [t, text] of cases) assert.equal(srtTime(t), text, String(t));
});

test('toSRT numbers the captions, separates them by a blank line and shows the displayed words', () => {
  const list = [caption(0.5, 1.2, 1.7, 'Hello', 'there,'), caption(65.25, 66, 67, 'Bye.')];
  assert.equal(
    toSRT(list),
    '1\n00:00:00,500 --> 00:00:01,700\nHello there\n\n2\n00:01:05,250 --> 00:01:07,000\nBye.\n',
  );
  assert.equal(toSRT([]), '');
});
