import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ALL_BUSY, chainFailure } from './chain-failure.js';

test('the last failure speaks unless a service was busy; the detail lists every attempt', () => {
  const agnes = (message) => ({ name: 'Agnes AI pictures', message });
  const free = (message) => ({ name: 'Free service (Flux)', message });
  const cases = [
    [[agnes('Agnes answered 500'), free('HTTP 404'), free('empty answer')], 'empty answer',
      'Agnes AI pictures: Agnes answered 500 | Free service (Flux): HTTP 404 | Free service (Flux): empty answer'],
    [[agnes('Agnes says Too Many requests'), free('HTTP 404')], ALL_BUSY, 'Agnes AI pictures: Agnes says Too Many requests | Free service (Flux): HTTP 404'],
    [[free('the free picture service is busy (429)'), free('empty answer')], ALL_BUSY,
      'Free service (Flux): the free picture service is busy (429) | Free service (Flux): empty answer'],
    [[agnes('server answered 429')], ALL_BUSY, 'Agnes AI pictures: server answered 429'],
    [[], 'unknown problem', ''],
  ];
  for (const [records, message, detail] of cases) assert.deepEqual(chainFailure(records), { message, detail }, message);
});
