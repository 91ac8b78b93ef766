import assert from 'node:assert/strict';
import { test } from 'node:test';
import { parseJSONish } from './parse-jsonish.js';

test('the JSON inside an AI answer is found', () => {
  const cases = [
    ['{"a":1}', { a: 1 }],
    ['  [1, 2]\n', [1, 2]],
    ['"just text"', 'just text'],
    ['```json\n{"a":1}\n```', { a: 1 }],
    ['```JSON\n[1]\n```', [1]],
    ['```\n{"a":1}\n```', { a: 1 }],
    // A sentence, then a fenced list whose last element has a comma after it.
    ['Here are the scenes:\n```json\n["city at night", "a quiet harbour",]\n```', ['city at night', 'a quiet harbour']],
    ['Sure! {"a": {"b": [1, 2,], }, } Hope this helps.', { a: { b: [1, 2] } }],
    ['{"list": [\n  "x",\n]\n}', { list: ['x'] }],
    // Braces and brackets inside strings do not confuse the cut.
    ['Result: {"text": "use [brackets] and {braces}", "n": 2} (done)', { text: 'use [brackets] and {braces}', n: 2 }],
    // An object that does not read falls back to the list around it.
    ['Picks: [{"x": 1} {"bad"}, 2] or ["ok"]', null],
    ['Picks: {bad} then [1, 2]', [1, 2]],
    // The value that starts first is the answer: a list of objects, or an object holding a list.
    ['Sure! ["a", {"x": 1}]', ['a', { x: 1 }]],
    ['Sure! [{"x": 1}, {"x": 2},] done', [{ x: 1 }, { x: 2 }]],
    ['Brief: {"cast": ["a", "b"]}', { cast: ['a', 'b'] }],
    // A comma inside a string is kept.
    ['note {"t": "a, }"}', { t: 'a, }' }],
  ];
  for (const [text, expected] of cases) {
    if (expected === null) assert.throws(() => parseJSONish(text), /not in the expected format/, text);
    else assert.deepEqual(parseJSONish(text), expected, text);
  }
});

test('an answer without JSON fails with the reading message', () => {
  for (const text of ['', 'No scenes today.', '{not json}', ']backwards[', undefined]) {
    assert.throws(() => parseJSONish(text), { message: 'the AI answer was not in the expected format' }, String(text));
  }
});
