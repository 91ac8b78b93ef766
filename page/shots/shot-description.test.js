import assert from 'node:assert/strict';
import { test } from 'node:test';
import { SHOT_VARIANTS } from '../pictures/shot-variants.js';
import { shotDescription } from './shot-description.js';

const planner = () => {
  const asked = [];
  return { asked, plan: async (scenes) => scenes.forEach((scene) => { asked.push(scene.i); scene.visual = `planned ${scene.i}`; }) };
};

test('the description a new picture is painted from', async () => {
  const cases = [
    ['typed text is used as it stands, with no variant', { i: 4, visual: 'old', vary: 3 }, '  a red kite, high  ', '  a red kite, high  ', { visual: '  a red kite, high  ', vary: 3 }, []],
    ['the first further request takes variant (3i + 5) mod 20', { i: 2, visual: 'a harbour', vary: 0 }, '', `a harbour, ${SHOT_VARIANTS[11]}`, { visual: 'a harbour', vary: 1 }, []],
    ['the second takes (3i + 10) mod 20', { i: 7, visual: 'a harbour', vary: 1 }, undefined, `a harbour, ${SHOT_VARIANTS[11]}`, { visual: 'a harbour', vary: 2 }, []],
    ['a scene without a description is planned first', { i: 1, visual: null, vary: undefined }, undefined, `planned 1, ${SHOT_VARIANTS[8]}`, { visual: 'planned 1', vary: 1 }, [1]],
  ];
  for (const [name, scene, typed, description, after, planned] of cases) {
    const { asked, plan } = planner();
    assert.equal(await shotDescription(scene, typed, plan), description, name);
    assert.deepEqual({ visual: scene.visual, vary: scene.vary }, after, name);
    assert.deepEqual(asked, planned, name);
  }
});

test('a planner that writes nothing leaves the scene term to vary', async () => {
  const scene = { i: 0, term: 'lighthouse', visual: null, vary: 0 };
  assert.equal(await shotDescription(scene, '', async () => {}), `lighthouse, ${SHOT_VARIANTS[5]}`);
});

test('repeated requests walk through different variants', async () => {
  const scene = { i: 3, visual: 'a forest', vary: 0 };
  const seen = new Set();
  for (let k = 0; k < 4; k++) seen.add(await shotDescription(scene, '', async () => {}));
  assert.equal(seen.size, 4);
});
