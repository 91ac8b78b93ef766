import assert from 'node:assert/strict';
import { test } from 'node:test';
import { exportParts, failureMessage, hardwareLabel } from './export-view.js';

test('a running export shows only its progress and the stop button; "Try again" only after a failure', () => {
  const shown = (state) => Object.entries(exportParts(state)).filter(([, on]) => on).map(([part]) => part).sort();
  assert.deepEqual(shown('options'), ['opts']);
  assert.deepEqual(shown('running'), ['prog', 'stop']);
  assert.deepEqual(shown('done'), ['done', 'end', 'prog']);
  assert.deepEqual(shown('failed'), ['end', 'prog', 'retry']);
});

test('the encoder label follows the settings the export asked for', () => {
  const cases = [
    [undefined, ''],
    [{ seek: 0 }, ''],
    [{ codec: 'avc1.640028 / mp4a.40.2 / prefer-hardware' }, 'graphics card'],
    [{ codec: 'avc1.640028 / mp4a.40.2 / no-preference' }, 'processor'],
  ];
  for (const [perf, label] of cases) assert.equal(hardwareLabel(perf), label, JSON.stringify(perf));
});

test('a failure shows the page status, else its own message, else a plain note', () => {
  assert.equal(failureMessage('Export stopped: disk full', new Error('x')), 'Export stopped: disk full');
  assert.equal(failureMessage('', new Error('Encoder broke')), 'Encoder broke');
  assert.equal(failureMessage('', undefined), 'The export stopped.');
});
