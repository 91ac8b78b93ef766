import assert from 'node:assert/strict';
import test from 'node:test';
import { hash01 } from './hash01.js';

test('hash01 gives a repeatable value in 0..1 that varies from one number to the next', () => {
  const values = [];
  for (let i = -100; i < 1000; i++) {
    const v = hash01(i);
    assert.ok(v >= 0 && v < 1, `i = ${i}`);
    assert.equal(hash01(i), v);
    values.push(v);
  }
  assert.ok(new Set(values).size > values.length * 0.99);
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  assert.ok(mean > 0.4 && mean < 0.6, `mean ${mean}`);
});
