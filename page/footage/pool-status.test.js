import assert from 'node:assert/strict';
import test from 'node:test';
import { poolStatusLine, poolWarnLine, routeSummary } from './pool-status.js';

const stock = (id) => ({ id, source: 'pexels', kind: 'video', route: 'Pexels stock video' });
const still = (id) => ({ id, source: 'pexels', kind: 'image', route: 'Pexels still' });
const ai = (id) => ({ id, source: 'ai', kind: 'image', route: 'Pollinations' });
// Scenes showing the given item ids in order (null: nothing).
const showing = (...ids) => ids.map((itemId, i) => ({ i, itemId }));

const AGAIN = 'Press “Make AI footage for all scenes” again, raise “Most AI pictures to make”, or make the scene length longer (step 3).';
const OWN = ' Every scene has its own clip — nothing repeats.';
const STILLS = 'of them are still pictures because the moving clip was blocked — they will show as a slow zoom.';

test('the route summary counts routes in the order they first appear', () => {
  assert.equal(routeSummary([stock(1), ai(2), stock(3), still(4), ai(5)]), '2 via Pexels stock video, 2 via Pollinations, 1 via Pexels still');
  assert.equal(routeSummary([]), '');
});

test('the status line over a table of pools', () => {
  const cases = [
    ['empty pool', [], showing(null), true, 'No footage yet.', ''],
    ['one clip', [stock(1)], [], true, '1 clip ready (1 via Pexels stock video).', 'ok'],
    ['every scene its own', [stock(1), ai(2)], showing(2, 1), true, `2 clips ready (1 via Pexels stock video, 1 via Pollinations).${OWN}`, 'ok'],
    ['reuse allowed: no claim', [stock(1), ai(2)], showing(2, 1), false, '2 clips ready (1 via Pexels stock video, 1 via Pollinations).', 'ok'],
    ['a scene repeats', [stock(1), ai(2)], showing(1, 2, 1), true, '2 clips ready (1 via Pexels stock video, 1 via Pollinations).', 'ok'],
    ['a scene shows a removed item', [stock(1), ai(2)], showing(1, 7), true, '2 clips ready (1 via Pexels stock video, 1 via Pollinations).', 'ok'],
    ['stills', [still(1), still(2), stock(3)], showing(1, 2, 3), true, `3 clips ready (2 via Pexels still, 1 via Pexels stock video). 2 ${STILLS}${OWN}`, 'warn'],
  ];
  for (const [name, pool, scenes, unique, text, kind] of cases) {
    assert.deepEqual(poolStatusLine(pool, scenes, unique), { text, kind }, name);
  }
});

test('the warning line takes the first rule that applies', () => {
  const one = 'WARNING: only ONE clip is in the pool. Every single scene of the video will use this same clip.';
  const cases = [
    ['scenes, no footage', [], showing(null, null), true, 'There is no AI footage yet. Every scene will be black. Press “Make AI footage for all scenes”.', 'bad'],
    ['nothing at all', [], [], true, '', 'bad'],
    ['one clip, no scenes', [ai(1)], [], true, `${one} Add more footage before rendering.`, 'bad'],
    ['one clip, three scenes', [ai(1)], showing(1, 1, 1), false, `${one} (3 scenes) Add more footage before rendering.`, 'bad'],
    ['reuse where every clip should be its own', [ai(1), ai(2)], showing(1, 2, 1, 2), true, `2 of 4 scenes have to reuse a clip because there are only 2 clips. ${AGAIN}`, 'warn'],
    ['small pool with reuse allowed', [ai(1), ai(2)], showing(1, 2, 1, 2), false, 'The pool is small: 2 clips for 4 scenes, so the same clips will repeat often.', 'warn'],
    ['five clips are not small', [1, 2, 3, 4, 5].map(ai), showing(1, 2, 3, 4, 5, 1), false, '', 'warn'],
    ['as many clips as scenes', [ai(1), ai(2)], showing(1, 2), false, '', 'warn'],
    ['every scene its own', [ai(1), ai(2)], showing(1, 2), true, '', 'warn'],
  ];
  for (const [name, pool, scenes, unique, text, kind] of cases) {
    assert.deepEqual(poolWarnLine(pool, scenes, unique), { text, kind }, name);
  }
});
