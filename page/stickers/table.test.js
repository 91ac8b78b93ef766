import assert from 'node:assert/strict';
import { test } from 'node:test';
import { accentOf, EMOJIS, stickerDef, STICKERS } from './table.js';

test('a layer finds its sticker row; emoji are square and unknown kinds take the first row', () => {
  const cases = [
    [{ kind: 'cta' }, 'cta', 4.4],
    [{ kind: 'warn' }, 'warn', 1.12],
    [{ kind: 'cross' }, 'cross', 0.78],
    [{ kind: 'nothing' }, 'subscribe', 3.4],
    [{}, 'subscribe', 3.4],
    [{ kind: 'constructor' }, 'subscribe', 3.4],
    [{ kind: 'cta', emoji: '🔥' }, 'emoji', 1],
  ];
  for (const [L, id, ar] of cases) assert.deepEqual([stickerDef(L).id, stickerDef(L).ar], [id, ar], JSON.stringify(L));
});

test('the layer’s colour wins over a sticker’s own, except where its colours are fixed', () => {
  const like = stickerDef({ kind: 'like' });
  assert.equal(accentOf({ kind: 'like' }, like), '#2563eb');
  assert.equal(accentOf({ kind: 'like', color: '#00ffff' }, like), '#00ffff');
  const fixed = STICKERS.filter((s) => !s.color).map((s) => s.id);
  assert.deepEqual(fixed, ['subscribe', 'cta', 'subPulse', 'coin']);
});

test('every sticker and emoji is offered once', () => {
  assert.equal(new Set(STICKERS.map((s) => s.id)).size, 19);
  assert.equal(new Set(EMOJIS).size, 30);
});
