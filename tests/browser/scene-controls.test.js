// Scene length and "use only once" act on the page's scenes as soon as they change.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

// 40 s of short sentences, one caption each, and five solid pictures in the pool.
async function setUp(page) {
  await page.evaluate(async () => {
    const { S } = await import('/core/state.js');
    S.duration = 40;
    S.captions = Array.from({ length: 20 }, (_, i) => {
      const start = 2 * i;
      return { text: `Sentence number ${i}.`, start, end: start + 1.8, showEnd: start + 2, words: [] };
    });
    S.pool = ['#f00', '#0f0', '#00f', '#ff0', '#0ff'].map((colour, i) => {
      const el = Object.assign(document.createElement('canvas'), { width: 16, height: 9 });
      const g = el.getContext('2d');
      g.fillStyle = colour;
      g.fillRect(0, 0, 16, 9);
      return { id: i + 1, kind: 'image', el, style: 'photo', source: 'ai', term: '' };
    });
    window.scenesNow = () => S.scenes.map((sc) => ({ start: sc.start, itemId: sc.itemId }));
  });
}

const change = (page, id, value) => page.evaluate(({ id, value }) => {
  const el = document.getElementById(id);
  if (typeof value === 'boolean') el.checked = value;
  else el.value = String(value);
  el.dispatchEvent(new Event('change'));
  return window.scenesNow();
}, { id, value });

test('a new scene length cuts the captions again and gives every new scene a picture', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    // Sentences end every 2 s: a scene closes at the first end past 0.6 × its length; a short tail joins the last.
    for (const [len, count] of [[4, 10], [8, 7], [20, 3]]) {
      const scenes = await change(page, 'sceneLen', len);
      assert.equal(scenes.length, count, `scene length ${len}`);
      assert.ok(scenes.every((sc) => sc.itemId !== null), `every scene has footage at length ${len}`);
    }
  });
});

test('turning "use only once" on or off assigns the footage again', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    await change(page, 'sceneLen', 4);
    const cleared = () => page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      for (const sc of S.scenes) sc.itemId = null;
    });
    const gaps = (scenes) => scenes.flatMap((sc, i) => {
      const next = scenes.findIndex((other, j) => j > i && other.itemId === sc.itemId);
      return next < 0 ? [] : [next - i];
    });
    // Ten scenes, five pictures: each picture serves two scenes, as far apart as they can be.
    for (const unique of [true, false]) {
      await cleared();
      const scenes = await change(page, 'uniqueClips', unique);
      assert.ok(scenes.every((sc) => sc.itemId !== null), `every scene has footage, only once: ${unique}`);
      assert.deepEqual(gaps(scenes), [5, 5, 5, 5, 5], `only once: ${unique}`);
    }
    // Without captions a scene length change leaves the scenes alone.
    await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      S.captions = [];
      S.scenes = [];
    });
    assert.deepEqual(await change(page, 'sceneLen', 6), []);
  });
});
