import assert from 'node:assert/strict';
import test from 'node:test';
import { diagLine, failLines, notRunSummary, reportText } from './report-text.js';

test('lines carry their state word in brackets, plain lines none', () => {
  const cases = [
    ['PASS', 'Chrome-based browser.', '[PASS] Chrome-based browser.'],
    ['FAIL', 'Web Audio: missing', '[FAIL] Web Audio: missing'],
    ['', 'Checks finished.', 'Checks finished.'],
    ['', '', ''],
  ];
  for (const [state, text, line] of cases) assert.equal(diagLine(state, text), line);
});

test('the report joins its lines and picks out the failures', () => {
  const lines = ['Sonavela v1', '[FAIL] Web Audio: missing', '[PASS] ok', 'a [FAIL] in the middle', '[FAIL] Agnes AI: 500'];
  assert.equal(reportText(lines), lines.join('\n'));
  assert.deepEqual(failLines(lines), ['[FAIL] Web Audio: missing', '[FAIL] Agnes AI: 500']);
});

test('before any run the summary names build, serving mode and browser', () => {
  assert.equal(notRunSummary('v1.0', 'server', 'Mozilla/5.0 Chrome/156'), 'Sonavela v1.0 — checks not run yet. Mode: server. Mozilla/5.0 Chrome/156');
});
