import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DEFAULT_TEMPLATE, TEMPLATES, templateById } from './templates.js';

const COLOUR = /^(#[0-9a-f]{6}|rgba\(\d+,\d+,\d+,(0|1|0\.\d+)\))$/;
const KINDS = ['word', 'fade', 'pop', 'type', 'slide'];

test('the fifteen templates come in list order with unique ids', () => {
  assert.deepEqual(TEMPLATES.map((tpl) => tpl.id), [
    'ink', 'doc', 'marker', 'bold-yellow', 'pop-word', 'boxed', 'clean-sub', 'gold-serif', 'red-accent',
    'underline', 'condensed', 'typewriter', 'slide-up', 'neon', 'minimal',
  ]);
  assert.equal(DEFAULT_TEMPLATE, 'bold-yellow');
});

test('every template has every field in its range', () => {
  for (const tpl of TEMPLATES) {
    const where = tpl.id;
    assert.ok(tpl.name && tpl.font, where);
    assert.ok([400, 600, 700, 800, 900].includes(tpl.weight), where);
    assert.equal(typeof tpl.upper, 'boolean', where);
    assert.ok(tpl.size > 0 && tpl.size < 0.2, where);
    assert.ok(tpl.lineH >= 1 && tpl.lineH < 2, where);
    assert.ok(tpl.ls >= 0 && tpl.ls < 0.3, where);
    assert.ok(tpl.pos > 0.5 && tpl.pos < 0.9, where);
    assert.ok([1, 2, 3].includes(tpl.maxLines), where);
    assert.ok(KINDS.includes(tpl.anim), where);
    for (const colour of [tpl.fill, tpl.active, tpl.stroke, tpl.glow, tpl.shadow?.c, tpl.box?.c, tpl.bar?.c]) {
      if (colour !== null && colour !== undefined) assert.match(colour, COLOUR, where);
    }
    // An outline needs a colour and a width together.
    assert.equal(tpl.stroke === null, tpl.strokeW === 0, where);
    if (tpl.glow) assert.ok(tpl.stroke, where);
  }
});

test('an unknown id counts as the default template', () => {
  for (const [id, expected] of [['neon', 'neon'], ['nope', 'bold-yellow'], ['', 'bold-yellow'], [null, 'bold-yellow']]) {
    assert.equal(templateById(id).id, expected);
  }
});
