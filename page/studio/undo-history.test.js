import assert from 'node:assert/strict';
import { test } from 'node:test';
import { HISTORY_LIMIT, undoHistory } from './undo-history.js';

// A history over a counter "project" with a clock the test moves.
function world() {
  const stacks = { hist: [], fut: [] };
  let clock = 0;
  let project = 0;
  const history = undoHistory(stacks, () => clock);
  return {
    stacks,
    history,
    get project() { return project; },
    // An edit as the Studio makes it: the request first, then the change.
    edit(merge, at) {
      clock = at;
      history.push(merge, () => project);
      project += 1;
    },
    undo: () => history.undo(() => project, (p) => { project = p; }),
    redo: () => history.redo(() => project, (p) => { project = p; }),
    at(ms) { clock = ms; },
  };
}

test('a slider moved for three seconds is one step; two moves a second apart are two', () => {
  const held = world();
  for (let ms = 0; ms <= 3000; ms += 50) held.edit(true, ms);
  assert.equal(held.stacks.hist.length, 1);
  held.undo();
  assert.equal(held.project, 0);

  const twice = world();
  twice.edit(true, 0);
  twice.edit(true, 1000);
  assert.equal(twice.stacks.hist.length, 2);

  // Only merged requests merge: single actions are each a step.
  const single = world();
  single.edit(false, 0);
  single.edit(false, 10);
  assert.equal(single.stacks.hist.length, 2);
});

test('after 81 steps the oldest is gone and 80 undos are possible', () => {
  const w = world();
  for (let k = 0; k < HISTORY_LIMIT + 1; k++) w.edit(false, k * 1000);
  assert.equal(w.stacks.hist.length, HISTORY_LIMIT);
  let undos = 0;
  while (w.undo()) undos += 1;
  assert.equal(undos, HISTORY_LIMIT);
  // The state before the first edit is lost; the one after it is the oldest kept.
  assert.equal(w.project, 1);
  for (let k = 0; k < HISTORY_LIMIT; k++) assert.ok(w.redo());
  assert.equal(w.project, HISTORY_LIMIT + 1);
  assert.equal(w.redo(), false);
});

test('undo and redo walk the states in order, and a new edit empties the redo stack', () => {
  const w = world();
  for (let k = 0; k < 5; k++) w.edit(false, k * 1000);
  const seen = [];
  while (w.undo()) seen.push(w.project);
  assert.deepEqual(seen, [4, 3, 2, 1, 0]);
  w.redo();
  w.redo();
  assert.equal(w.project, 2);
  assert.equal(w.stacks.fut.length, 3);
  w.edit(false, 10000);
  assert.equal(w.stacks.fut.length, 0);
  assert.equal(w.redo(), false);
});

test('an edit right after an undo is a step of its own even when merged', () => {
  const w = world();
  w.edit(true, 0);
  w.at(200);
  w.undo();
  w.edit(true, 400);
  assert.equal(w.stacks.fut.length, 0);
  assert.equal(w.stacks.hist.length, 1);
  w.undo();
  assert.equal(w.project, 0);
});

test('empty stacks: undo and redo change nothing; clearing empties both', () => {
  const w = world();
  assert.equal(w.undo(), false);
  assert.equal(w.redo(), false);
  assert.equal(w.project, 0);
  w.edit(false, 0);
  w.edit(false, 1000);
  w.undo();
  w.history.clear();
  assert.deepEqual([w.stacks.hist.length, w.stacks.fut.length], [0, 0]);
  // Cleared, a merged request right after the last one still takes a step.
  w.edit(true, 1100);
  assert.equal(w.stacks.hist.length, 1);
});
