import assert from 'node:assert/strict';
import test from 'node:test';
import { parseJSONish } from '../ai/parse-jsonish.js';
import { nicheById } from '../niches/niches.js';
import { imgStyleById } from './picture-styles.js';
import { batchRequest, planEntries, plannerText } from './planner-text.js';

const scene = (i, text, term = '') => ({ i, text, term });

test('a batch asks for one description per line, with the brief, the theme, used subjects and neighbours', () => {
  const video = [
    scene(0, '  The first\n\nscene   opens. '),
    scene(1, 'Second  line\nkeeps its own spacing.'),
    scene(2, '', 'desert road'),
    scene(3, `${'x'.repeat(100)}  ${'y'.repeat(100)}`),
  ];
  const used = Array.from({ length: 32 }, (_, i) => `subject ${i}${i === 31 ? ` ${'z'.repeat(70)}` : ''}`);
  const text = batchRequest({ batch: video.slice(1, 3), video, brief: 'Topic: roads', theme: ' dusty western ', used });
  const shown = [...used.slice(2, 31), `subject 31 ${'z'.repeat(49)}`].join(' | ');
  assert.equal(text, [
    'STORY BRIEF',
    'Topic: roads',
    '',
    'Visual style for the whole film: dusty western.',
    `Already used subjects (do not repeat): ${shown}`,
    '',
    'Return a JSON array of exactly 2 strings, one per LINE, in order.',
    '',
    '1. LINE: Second  line\nkeeps its own spacing.',
    '   (just before: The first scene opens.)',
    '2. LINE: desert road',
    '   (just before: Second line keeps its own spacing.)',
    `   (just after: ${'x'.repeat(100)} ${'y'.repeat(39)})`,
  ].join('\n'));
});

test('without brief or used subjects those parts are left out; an empty theme reads "cinematic"', () => {
  const long = 'w'.repeat(500);
  const video = [scene(0, long), scene(1, `a${'b'.repeat(200)}`)];
  const text = batchRequest({ batch: [video[1]], video, brief: '', theme: '  ', used: [] });
  assert.equal(text, [
    'Visual style for the whole film: cinematic.',
    '',
    'Return a JSON array of exactly 1 strings, one per LINE, in order.',
    '',
    `1. LINE: a${'b'.repeat(200)}`,
    `   (just before: ${'w'.repeat(140)})`,
  ].join('\n'));
  // The line itself is cut at 420 characters.
  assert.ok(batchRequest({ batch: [video[0]], video: [video[0]], brief: '', theme: '', used: [] }).endsWith(`1. LINE: ${'w'.repeat(420)}`));
});

test('an answer must be a list; numbers in front of entries and non-text entries are dropped', () => {
  assert.deepEqual(planEntries([
    '1. A man at a desk', '2)  A dog in the rain ', '  10. Ten ships at sea', '3.5 million people in a square',
    '4.', { text: 'x' }, null, ['y'], 12, '', `${'d'.repeat(430)}`,
  ]), [
    'A man at a desk', 'A dog in the rain', 'Ten ships at sea', '3.5 million people in a square',
    '', '', '', '', '', '', 'd'.repeat(420),
  ]);
  for (const answer of [{ scenes: [] }, 'A man', null]) {
    assert.throws(() => planEntries(answer), { message: 'the AI answer was not a list' }, JSON.stringify(answer));
  }
});

test('answers in fences, in prose or with a stray comma give their entries', () => {
  const cases = [
    ['```json\n["1. A man at a desk", "2) A dog in the rain"]\n```', ['A man at a desk', 'A dog in the rain']],
    ['Here you go:\n```\n[\n  "a harbour",\n  "a lighthouse",\n]\n```', ['a harbour', 'a lighthouse']],
    ['Sure! ["a harbour", 7, null, ["x"]] Hope this helps.', ['a harbour', '', '', '']],
  ];
  for (const [answer, entries] of cases) assert.deepEqual(planEntries(parseJSONish(answer)), entries, answer);
  assert.throws(() => planEntries(parseJSONish('{"pictures": ["a harbour"]}')), { message: 'the AI answer was not a list' });
  assert.throws(() => planEntries(parseJSONish('I cannot draw that.')), { message: 'the AI answer was not in the expected format' });
});

test('the planner is told the text rule, the style direction and the channel when there are any', () => {
  const lines = (style, niche) => plannerText(imgStyleById(style), niche && nicheById(niche)).split('\n');
  const health = lines('health', 'health');
  assert.equal(health[0], 'You plan the pictures of a faceless YouTube video.');
  assert.equal(health.filter((l) => /^\d\. /.test(l)).length, 5);
  assert.deepEqual(health.slice(-3), [
    'Only the few short labels the style asks for; no logos or brand names. English.',
    `Style direction: ${imgStyleById('health').director}`,
    'The channel is about health and the human body.',
  ]);
  assert.equal(lines('noir', null).at(-1), 'No text, letters, captions or logos in the picture. English.');
});
