import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cutText } from './cut-text.js';
import { BAD_ANSWER, joinTags, readPack } from './pack-answer.js';

test('cuts keep to the length in text-field units and never split what reads as one character', () => {
  const family = '👨‍👩‍👧';
  const cases = [
    ['short', 10, 'short'],
    ['abcdef', 3, 'abc'],
    [`${'a'.repeat(99)}😀`, 100, 'a'.repeat(99)],
    [`${'a'.repeat(98)}😀b`, 100, `${'a'.repeat(98)}😀`],
    [`${'a'.repeat(95)}${family}`, 100, 'a'.repeat(95)],
    [`${'a'.repeat(59)}é`, 60, `${'a'.repeat(59)}é`],
    [null, 5, ''],
  ];
  for (const [text, max, expected] of cases) assert.equal(cutText(text, max), expected, `${text}/${max}`);
});

test('tags join with ", " and end before the first tag that would cross 480 characters', () => {
  const t = (n, c) => c.repeat(n);
  const cases = [
    [['one', ' two ', '', 'three'], 'one, two, three'],
    ['one, two ,, three ,', 'one, two, three'],
    [[1, 2.5, null, { a: 1 }, ['x'], 'z'], '1, 2.5, z'],
    // 470 + ", " + 8 = 480 fits exactly.
    [[t(470, 'a'), t(8, 'b'), 'c'], `${t(470, 'a')}, ${t(8, 'b')}`],
    // A tag that crosses ends the list, even when a later one would still fit.
    [[t(470, 'a'), t(9, 'b'), 'c'], t(470, 'a')],
    [`${t(470, 'a')},${t(9, 'b')},c`, t(470, 'a')],
    [[t(481, 'a'), 'b'], ''],
    [undefined, ''],
    [42, '42'],
  ];
  for (const [tags, expected] of cases) {
    const joined = joinTags(tags);
    assert.equal(joined, expected, String(tags).slice(0, 60));
    assert.ok(joined.length <= 480);
  }
});

test('titles: the first goes to the field cut to 100, the others become alternatives, empty ones dropped', () => {
  const seven = ['First', '', 'Second', '  ', 'Third', 'Fourth', 'Fifth', 'Sixth', 'Seventh'];
  const cases = [
    [seven, 'First', ['Second', 'Third', 'Fourth', 'Fifth', 'Sixth', 'Seventh']],
    [[`${'x'.repeat(98)}🚀🚀`, 'b'.repeat(120)], `${'x'.repeat(98)}🚀`, ['b'.repeat(120)]],
    ['One title as text', 'One title as text', []],
    [[12, { no: 1 }, 'Real'], '12', ['Real']],
    [[], '', []],
    [undefined, '', []],
  ];
  for (const [titles, title, alternatives] of cases) {
    const pack = readPack({ titles, description: 'd', tags: [] });
    assert.deepEqual([pack.title, pack.alternatives], [title, alternatives], String(titles).slice(0, 40));
  }
});

test('description is trimmed, thumbnail text upper-cased and cut to 60, odd members made text or left out', () => {
  const pack = readPack({
    titles: ['T'], description: '  Two lines.\n\nThen more.  ', tags: 'a, b', thumbnail_text: ` ${'straße '.repeat(10)}`,
  });
  assert.deepEqual(pack, {
    title: 'T', alternatives: [], description: 'Two lines.\n\nThen more.', tags: 'a, b',
    thumbText: 'STRASSE '.repeat(10).trim().slice(0, 60),
  });
  const odd = readPack({ description: { text: 'x' }, tags: 7, thumbnail_text: ['A'] });
  assert.deepEqual(odd, { title: '', alternatives: [], description: '', tags: '7', thumbText: '' });
});

test('an answer that is no object with titles, description or tags is refused', () => {
  for (const answer of [['a list'], 'a text', 12, null, {}, { thumbnail_text: 'ONLY THIS' }]) {
    assert.throws(() => readPack(answer), { message: BAD_ANSWER }, JSON.stringify(answer));
  }
  for (const answer of [{ titles: [] }, { description: '' }, { tags: null }]) assert.doesNotThrow(() => readPack(answer));
});
