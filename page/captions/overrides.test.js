import assert from 'node:assert/strict';
import { test } from 'node:test';
import { applyOverrides, toHex } from './overrides.js';
import { templateById } from './templates.js';

test('toHex keeps only six-digit hex colours', () => {
  const cases = [
    ['#ffd400', '#ffd400'], ['#FFD400', '#FFD400'], ['#fff', '#ffffff'], ['#ffd4001', '#ffffff'],
    ['rgba(0,0,0,0.9)', '#ffffff'], ['ffd400', '#ffffff'], ['#ggg000', '#ffffff'], [undefined, '#ffffff'],
  ];
  for (const [colour, expected] of cases) assert.equal(toHex(colour), expected, String(colour));
});

test('overrides replace size, position, shift and the picked colours', () => {
  const tpl = templateById('bold-yellow');
  const cases = [
    [{}, { size: 0.085, pos: 0.72, shiftX: 0, fill: '#ffffff', active: '#ffd400' }],
    [{ size: 12.5, pos: 40, shift: 10 }, { size: 0.125, pos: 0.4, shiftX: 0.1, fill: '#ffffff', active: '#ffd400' }],
    [{ size: -3, pos: -1, shift: -45 }, { size: 0.085, pos: 0.72, shiftX: -0.45, fill: '#ffffff', active: '#ffd400' }],
    [{ shift: 80 }, { size: 0.085, pos: 0.72, shiftX: 0.45, fill: '#ffffff', active: '#ffd400' }],
    [{ shift: -80, fill: '#102030', active: '#00ff00' }, { size: 0.085, pos: 0.72, shiftX: -0.45, fill: '#102030', active: '#00ff00' }],
  ];
  for (const [overrides, expected] of cases) {
    const eff = applyOverrides(tpl, overrides);
    const { size, pos, shiftX, fill, active } = eff;
    assert.deepEqual({ size, pos, shiftX, fill, active }, expected, JSON.stringify(overrides));
    assert.equal(eff.id, 'bold-yellow');
  }
  assert.equal(tpl.shiftX, undefined, 'the template itself is left alone');
});

test('the underline bar takes the picked active colour, and only a picked one', () => {
  const underline = templateById('underline');
  const cases = [[{}, '#f2a900'], [{ fill: '#102030' }, '#f2a900'], [{ active: '#00ff00' }, '#00ff00']];
  for (const [overrides, colour] of cases) {
    const eff = applyOverrides(underline, overrides);
    assert.deepEqual(eff.bar, { ...underline.bar, c: colour }, JSON.stringify(overrides));
  }
  assert.equal(underline.bar.c, '#f2a900', 'the template itself is left alone');
  assert.equal(applyOverrides(templateById('bold-yellow'), { active: '#00ff00' }).bar, null);
});
