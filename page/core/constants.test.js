import assert from 'node:assert/strict';
import test from 'node:test';
import { APP_VERSION, versionDigits } from './constants.js';

test('versionDigits takes the digits and dots after the first "v"', () => {
  const cases = [
    ['v1.0 · build 2026-10-04', '1.0'],
    ['v2.10.3-beta', '2.10.3'],
    ['build v7 v8', '7'],
    ['version v1.2', '0'],
    ['build 2026', '0'],
    ['', '0'],
  ];
  for (const [version, digits] of cases) assert.equal(versionDigits(version), digits, version);
});

test('APP_VERSION follows VERSION', () => {
  assert.equal(APP_VERSION, '1.0');
});
