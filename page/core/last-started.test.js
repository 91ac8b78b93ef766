import assert from 'node:assert/strict';
import test from 'node:test';
import { lastStartedBy } from './last-started.js';

test('lastStartedBy gives the last item started by then, the later one of equal starts', () => {
  const items = [0, 2, 2, 5].map((start) => ({ start }));
  const cases = [[-1, -1], [0, 0], [1.99, 0], [2, 2], [4.9, 2], [5, 3], [99, 3]];
  for (const [t, want] of cases) assert.equal(lastStartedBy(items, t), want, `t = ${t}`);
  assert.equal(lastStartedBy([], 0), -1);
});
