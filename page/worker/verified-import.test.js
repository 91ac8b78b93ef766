import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { test } from 'node:test';
import { matchesIntegrity } from './verified-import.js';

test('a download matches only the integrity text of its exact bytes', async () => {
  const bytes = new TextEncoder().encode('export const answer = 42;\n');
  const digest = (alg, data = bytes) => `${alg}-${createHash(alg).update(data).digest('base64')}`;
  const changed = new TextEncoder().encode('export const answer = 43;\n');
  const cases = [
    [digest('sha384'), true],
    [digest('sha256'), true],
    [digest('sha512'), true],
    [digest('sha384', changed), false],
    [digest('sha1'), false],
    [digest('sha384').replace('sha384-', ''), false],
    ['', false],
    [undefined, false],
  ];
  for (const [integrity, expected] of cases) assert.equal(await matchesIntegrity(bytes, integrity), expected, String(integrity));
});
