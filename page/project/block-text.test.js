import assert from 'node:assert/strict';
import { test } from 'node:test';
import { blockTextKeeper } from './block-text.js';
import { captionTextKeeper } from '../studio/caption-text.js';

const caps = (n) => Array.from({ length: n }, (_, i) => ({ start: i, end: i + 1, text: `c${i}`, words: [{ w: `c${i}`, d: `c${i}`, s: i, e: i + 1 }] }));

test('the blocks read as the whole list does, through edits, growth and shrinking', () => {
  const keeper = blockTextKeeper(captionTextKeeper, 4);
  const list = caps(10);
  const steps = [
    ['first', () => {}],
    ['edit in place', () => { list[5].text = 'edited'; }],
    ['word time', () => { list[9].words[0].e = 9.5; }],
    ['added at the end', () => list.push(...caps(3))],
    ['removed in the middle', () => list.splice(2, 3)],
    ['replaced entry', () => { list[0] = { ...list[0], text: 'new' }; }],
    ['cut to a block', () => list.splice(4)],
    ['emptied', () => list.splice(0)],
  ];
  for (const [name, change] of steps) {
    change();
    assert.equal(keeper.textOf(list), JSON.stringify(list), name);
  }
});
