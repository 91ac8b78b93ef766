import assert from 'node:assert/strict';
import { test } from 'node:test';
import { NICHES } from '../niches/niches.js';
import { TRANSITIONS } from '../transitions/table.js';
import { EDIT_PACKS, editPack, packTransition } from './packs.js';
import { TEXT_STYLES, WAVE_STYLES, ANIM_IN } from '../layers/tables.js';
import { STICKERS } from '../stickers/table.js';

test('editPack: every niche, no niche and an unknown niche', () => {
  const expected = {
    spiritual: 'spiritual', bible: 'spiritual', psychology: 'psychology', stoic: 'psychology',
    finance: 'finance', 'business-doc': 'finance', luxury: 'finance', horror: 'horror', 'true-crime': 'horror',
    history: 'history', 'ai-tech': 'tech', 'side-hustle': 'tech', sleep: 'calm', moral: 'calm',
    motivation: 'default', 'anime-motivation': 'default', health: 'default', reddit: 'default', science: 'default',
    space: 'default', geography: 'default', 'book-summary': 'default', top10: 'default',
  };
  assert.deepEqual(NICHES.map((n) => n.id).sort(), Object.keys(expected).sort());
  for (const [niche, pack] of Object.entries(expected)) {
    assert.equal(editPack(niche), EDIT_PACKS[pack], niche);
  }
  for (const none of ['', undefined, null, 'cooking']) assert.equal(editPack(none), EDIT_PACKS.default, String(none));
});

test('packs name only transitions, styles, animations and stickers that exist', () => {
  const ids = (rows) => new Set(rows.map((r) => r.id));
  const [tr, text, wave, anim, stickers] = [TRANSITIONS, TEXT_STYLES, WAVE_STYLES, ANIM_IN, STICKERS].map(ids);
  for (const [name, P] of Object.entries(EDIT_PACKS)) {
    for (const id of P.tr) assert.ok(tr.has(id), `${name} transition ${id}`);
    assert.ok(text.has(P.title), `${name} title ${P.title}`);
    assert.ok(wave.has(P.wave), `${name} wave ${P.wave}`);
    assert.ok(anim.has(P.textIn), `${name} entry ${P.textIn}`);
    for (const rule of P.kw) assert.ok(rule.emoji || stickers.has(rule.kind), `${name} ${rule.words[0]}`);
  }
});

test('packTransition: steps of 7 from 3 through the pack list', () => {
  const cases = [
    ['spiritual', [0, 1, 2, 3, 4, 5, 6], ['zoom', 'fade', 'blur', 'fade', 'flash', 'dipBlack', 'zoom']],
    ['horror', [0, 1, 2, 3, 4], ['blur', 'fade', 'glitch', 'dipBlack', 'blur']],
    ['default', [0, 1, 6, 100], ['whip', 'flash', 'whip', 'zoom']],
  ];
  for (const [pack, scenes, want] of cases) {
    assert.deepEqual(scenes.map((i) => packTransition(EDIT_PACKS[pack], i)), want, pack);
  }
});
