import assert from 'node:assert/strict';
import { test } from 'node:test';
import { autoEditPlan } from './auto-edit-plan.js';
import { EDIT_PACKS } from './packs.js';
import { presenterPlace } from './placement.js';

const WIDE = [1920, 1080];
const SQUARE = [1080, 1080];
const TALL = [1080, 1920];
const caps = (...rows) => rows.map(([start, text]) => ({ start, end: start + 2, text }));
const presenter = (shape, side, frame) => ({ shape, place: presenterPlace(shape, side, frame, 0.8) });

function plan(over = {}) {
  return autoEditPlan({
    pack: EDIT_PACKS.default, length: 60, frame: WIDE, presenter: null, captions: [], sceneCount: 0, title: 'T', ...over,
  });
}
const named = (p, name) => p.layers.filter((L) => L.name === name);
const span = (L) => [L.start, L.end];

test('calls to subscribe by length', () => {
  const cases = [
    [15, []],
    [30, [['Subscribe', 12, 17]]],
    [100, [['Subscribe', 14, 19], ['Like + Subscribe', 92, 98]]],
    [1000, [['Subscribe', 75, 80], ['Like + Subscribe', 992, 998], ['Comment', 550, 554]]],
  ];
  for (const [length, want] of cases) {
    const calls = plan({ length }).layers.filter((L) => L.type === 'sticker');
    const got = calls.map((L) => [L.name, +L.start.toFixed(6), +L.end.toFixed(6)]);
    assert.deepEqual(got, want, `${length} s`);
  }
  const comment = named(plan({ length: 1000 }), 'Comment')[0];
  assert.deepEqual([comment.kind, comment.text, comment.x, comment.y, comment.anIn], ['comment', 'COMMENT BELOW', 0.22, 0.16, 'slideL']);
});

test('word pictures: one per 12 s, not in the first 5 s or last 10 s, not over a call', () => {
  const fin = EDIT_PACKS.finance;
  const cases = [
    ['cash at 6 s, stocks at 10 s', 40, caps([6, 'cash now'], [10, 'stocks too']), [[6, 'coin']]],
    ['a strong word at 3 s', 40, caps([3, 'cash'], [19, 'stocks']), [[19, 'chartUp']]],
    ['in the last 10 s', 40, caps([30.5, 'cash']), []],
    ['exactly 10 s before the end', 40, caps([30, 'cash']), [[30, 'coin']]],
    ['12 s apart', 60, caps([6, 'cash'], [18, 'debt'], [29.9, 'bank']), [[6, 'coin'], [18, 'chartDown']]],
    ['no rule matches, the next one may', 60, caps([6, 'hello'], [7, 'cash']), [[7, 'coin']]],
    // The subscribe call runs 12…17 s on a 30 s video; 9.5 + 3 reaches into it.
    ['overlapping the subscribe call', 30, caps([9.5, 'cash'], [16, 'cash']), []],
    ['just clear of the call', 30, caps([8.9, 'cash']), [[8.9, 'coin']]],
  ];
  for (const [label, length, captions, want] of cases) {
    const got = named(plan({ pack: fin, length, captions }), 'Word picture').map((L) => [L.start, L.emoji ?? L.kind]);
    assert.deepEqual(got, want, label);
  }
  const pic = named(plan({ pack: fin, length: 30, captions: caps([6, '$5 a month']) }), 'Word picture')[0];
  assert.deepEqual(span(pic), [6, 8.8]);
  const late = named(plan({ pack: fin, length: 17, captions: caps([6.5, 'cash']) }), 'Word picture')[0];
  assert.deepEqual(span(late), [6.5, 9.3]);
  const emoji = named(plan({ pack: fin, length: 30, captions: caps([6, 'the bank']) }), 'Word picture')[0];
  assert.deepEqual([emoji.kind, emoji.emoji], ['emoji', '🏦']);
});

test('word pictures: sides follow the presenter, else odd and even seconds; tall frames put them top right', () => {
  const captions = caps([6.6, 'cash'], [20.2, 'cash'], [33.4, 'cash']);
  const cases = [
    [WIDE, null, [0.12, 0.88, 0.12]],
    [SQUARE, presenter('circle', 'right', SQUARE), [0.12, 0.88, 0.12]],
    [WIDE, presenter('cutout', 'right', WIDE), [0.12, 0.12, 0.12]],
    [WIDE, presenter('rounded', 'left', WIDE), [0.88, 0.88, 0.88]],
    [TALL, presenter('cutout', 'left', TALL), [0.82, 0.82, 0.82]],
  ];
  for (const [frame, pres, want] of cases) {
    const pics = named(plan({ pack: EDIT_PACKS.default, length: 60, captions, frame, presenter: pres }), 'Word picture');
    assert.deepEqual(pics.map((L) => L.x), want, `${frame} ${pres?.shape}`);
    assert.deepEqual(pics.map((L) => [L.y, L.w]), Array(3).fill(frame === TALL ? [0.3, 0.2] : [0.2, 0.1]));
  }
});

test('spiritual scenes 0–6 get their mixed transitions; the last scene too', () => {
  const p = plan({ pack: EDIT_PACKS.spiritual, sceneCount: 7 });
  assert.deepEqual(p.transitions, ['zoom', 'fade', 'blur', 'fade', 'flash', 'dipBlack', 'zoom']);
  assert.deepEqual(plan({ sceneCount: 0 }).transitions, []);
});

test('9:16 with a circle presenter: top centre, wave ring, captions at 62 %, calls at the bottom', () => {
  const p = plan({ pack: EDIT_PACKS.spiritual, length: 100, frame: TALL, presenter: presenter('circle', 'right', TALL) });
  const [pres, ring] = p.layers;
  assert.deepEqual([pres.type, pres.shape, pres.x, pres.y, pres.w, pres.glow, pres.bounce, pres.color],
    ['presenter', 'circle', 0.5, 0.2, 0.42, true, true, '#f6d27a']);
  assert.deepEqual([ring.type, ring.style, ring.x, ring.y, ring.under, ring.color], ['wave', 'circle', 0.5, 0.2, true, '#f6d27a']);
  assert.ok(Math.abs(ring.w - 1.45 * 0.42) < 1e-9);
  assert.equal(p.layers.filter((L) => L.type === 'wave').length, 1);
  assert.deepEqual(p.captions, { ovSize: 0, ovPos: 62, ovX: 0 });
  assert.deepEqual(p.layers.filter((L) => L.type === 'sticker').map((L) => [L.kind, L.y, L.w]), [['subscribe', 0.86, 0.62], ['cta', 0.86, 0.8]]);
});

test('the voice wave along the bottom', () => {
  const cases = [
    ['no presenter, wide', { frame: WIDE }, [0.5, 0.42, 'bars']],
    ['no presenter, tall', { frame: TALL }, [0.5, 0.8, 'bars']],
    ['cut-out right', { presenter: presenter('cutout', 'right', WIDE) }, [0.36, 0.42, 'bars']],
    ['cut-out left, square', { frame: SQUARE, presenter: presenter('cutout', 'left', SQUARE) }, [0.64, 0.42, 'bars']],
    ['cut-out, tall', { frame: TALL, presenter: presenter('cutout', 'left', TALL) }, [0.5, 0.8, 'bars']],
    ['box presenter', { presenter: presenter('square', 'right', WIDE) }, [0.5, 0.42, 'bars']],
    ['spiritual pack without a circle', { pack: EDIT_PACKS.spiritual }, [0.5, 0.42, 'bars']],
    ['history pack', { pack: EDIT_PACKS.history }, [0.5, 0.42, 'mirror']],
  ];
  for (const [label, over, want] of cases) {
    const waves = plan(over).layers.filter((L) => L.type === 'wave');
    assert.equal(waves.length, 1, label);
    const [w] = waves;
    assert.deepEqual([w.x, w.w, w.style], want, label);
    assert.deepEqual([w.y, w.op, w.start, w.end, w.anIn, w.anOut, w.under], [0.93, 0.9, 0, 60, 'fade', 'none', undefined], label);
  }
});

test('presenter off: wave centred along the bottom, captions in the template\'s place, calls at the top', () => {
  for (const frame of [WIDE, TALL]) {
    const p = plan({ frame, length: 30 });
    assert.equal(p.layers.some((L) => L.type === 'presenter'), false);
    assert.deepEqual(p.captions, { ovSize: 0, ovPos: 0, ovX: 0 });
    assert.equal(named(p, 'Subscribe')[0].y, frame === TALL ? 0.12 : 0.15);
  }
  const cutTall = plan({ frame: TALL, length: 30, presenter: presenter('cutout', 'right', TALL) });
  assert.equal(named(cutTall, 'Subscribe')[0].y, 0.12);
});

test('the opening title follows the pack', () => {
  const cases = [
    ['finance', WIDE, 60, ['boxed', '#0b0b0b', '#22c55e', 'pop', 0.34, 0.62, 4.2]],
    ['spiritual', TALL, 60, ['gold', '#f6d27a', '#7a4a0c', 'fade', 0.36, 0.86, 4.2]],
    ['psychology', WIDE, 3, ['title', '#ffffff', '#000000', 'zoom', 0.34, 0.62, 3]],
  ];
  for (const [pack, frame, length, want] of cases) {
    const [t] = named(plan({ pack: EDIT_PACKS[pack], frame, length, title: '<b>Rome</b>' }), 'Title');
    assert.deepEqual([t.style, t.color, t.color2, t.anIn, t.y, t.w, t.end], want, pack);
    assert.deepEqual([t.type, t.text, t.x, t.start, t.anOut], ['text', '<b>Rome</b>', 0.5, 0.15, 'fade'], pack);
  }
});
