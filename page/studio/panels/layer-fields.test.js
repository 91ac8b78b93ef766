import assert from 'node:assert/strict';
import { test } from 'node:test';
import { textStyle } from '../../layers/tables.js';
import { STICKERS } from '../../stickers/table.js';
import { emojiLayerFields, mediaLayerFields, stickerLayerFields, textLayerFields, waveLayerFields } from './layer-fields.js';

const pick = (fields, keys) => Object.fromEntries(keys.map((k) => [k, fields[k]]));
const sticker = (id) => STICKERS.find((s) => s.id === id);

test('text cards: words per style, lower third low, wider in a tall frame', () => {
  const cases = [
    ['title', false, { text: 'Your text here', y: 0.3, w: 0.45 }],
    ['title', true, { text: 'Your text here', y: 0.3, w: 0.8 }],
    ['lower', false, { text: 'Your name\nWhat you do', y: 0.8, w: 0.45 }],
    ['chapter', true, { text: 'Chapter 1\nYour title', y: 0.3, w: 0.8 }],
  ];
  for (const [id, tall, want] of cases) {
    const fields = textLayerFields(textStyle(id), tall);
    assert.deepEqual(pick(fields, ['text', 'y', 'w']), want, `${id} tall=${tall}`);
    assert.deepEqual(pick(fields, ['type', 'x', 'name', 'color', 'color2']),
      { type: 'text', x: 0.5, name: textStyle(id).name, color: textStyle(id).color, color2: textStyle(id).color2 });
  }
});

test('sticker cards: wide stickers high up and wider, doubled in a tall frame, for the sticker’s time', () => {
  const cases = [
    ['subscribe', false, { y: 0.16, w: 0.32, start: 2, end: 7 }],
    ['subscribe', true, { y: 0.16, w: 0.64, start: 2, end: 7 }],
    ['like', false, { y: 0.3, w: 0.12, start: 2, end: 5 }],
    ['like', true, { y: 0.3, w: 0.24, start: 2, end: 5 }],
  ];
  for (const [id, tall, want] of cases) assert.deepEqual(pick(stickerLayerFields(sticker(id), tall, 2), ['y', 'w', 'start', 'end']), want, `${id} tall=${tall}`);
  assert.equal(stickerLayerFields(sticker('comment'), false, 0).text, 'COMMENT BELOW');
  assert.equal(stickerLayerFields(sticker('like'), false, 0).text, undefined);
});

test('emoji, wave and picture-on-top cards', () => {
  assert.deepEqual(pick(emojiLayerFields('🔥', false, 1), ['emoji', 'x', 'y', 'w', 'start', 'end', 'name']),
    { emoji: '🔥', x: 0.5, y: 0.3, w: 0.1, start: 1, end: 4, name: 'Emoji' });
  assert.equal(emojiLayerFields('🔥', true, 1).w, 0.22);
  const waves = [['bars', false, 0.92, 0.45], ['bars', true, 0.92, 0.8], ['circle', false, 0.5, 0.3], ['circle', true, 0.5, 0.3]];
  for (const [style, tall, y, w] of waves) {
    assert.deepEqual(pick(waveLayerFields(style, tall, 30), ['y', 'w', 'start', 'end', 'color', 'anIn', 'anOut']),
      { y, w, start: 0, end: 30, color: '#22d3ee', anIn: 'fade', anOut: 'none' }, `${style} tall=${tall}`);
  }
  assert.equal(mediaLayerFields(3, 16 / 9, 4).w, 0.32);
  assert.equal(mediaLayerFields(3, 1, 4).w, 0.32);
  assert.deepEqual(pick(mediaLayerFields(3, 0.5, 4), ['w', 'x', 'y', 'start', 'end', 'shape']), { w: 0.2, x: 0.75, y: 0.3, start: 4, end: 9, shape: 'rounded' });
});
