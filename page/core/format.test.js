import assert from 'node:assert/strict';
import test from 'node:test';
import { esc, fmtBytes, fmtTime, stamp } from './format.js';

test('esc replaces the five markup characters', () => {
  const cases = [
    ['<b class="x">Tom & Jerry\'s</b>', '&lt;b class=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/b&gt;'],
    ['&amp;', '&amp;amp;'],
    ['plain text', 'plain text'],
    [42, '42'],
    [null, ''],
    [undefined, ''],
  ];
  for (const [input, output] of cases) assert.equal(esc(input), output, String(input));
});

test('fmtTime rounds every part down and switches to hours from one hour on', () => {
  const cases = [
    [0, '0:00'],
    [59.9, '0:59'],
    [65, '1:05'],
    [3599.99, '59:59'],
    [3600, '1:00:00'],
    [3725, '1:02:05'],
    [36061, '10:01:01'],
    [-5, '0:00'],
    [undefined, '0:00'],
    [NaN, '0:00'],
  ];
  for (const [t, text] of cases) assert.equal(fmtTime(t), text, String(t));
});

test('fmtBytes uses decimal units with at least 1 KB', () => {
  const cases = [
    [0, '1 KB'],
    [999, '1 KB'],
    [1499, '1 KB'],
    [1500, '2 KB'],
    [1_000_000, '1000 KB'],
    [1_500_000, '1.5 MB'],
    [1_000_000_000, '1000.0 MB'],
    [2_345_678_901, '2.35 GB'],
    [undefined, '1 KB'],
  ];
  for (const [b, text] of cases) assert.equal(fmtBytes(b), text, String(b));
});

test('stamp is the local date and time as YYYYMMDD-hhmm', () => {
  assert.equal(stamp(new Date(2026, 0, 5, 7, 3, 59)), '20260105-0703');
  assert.equal(stamp(new Date(2026, 11, 31, 23, 59)), '20261231-2359');
  assert.match(stamp(), /^\d{8}-\d{4}$/);
});
