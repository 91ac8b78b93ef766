import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chartBars, CTA_CLICKS, ctaLayout, ctaMotion, markMotion, pulseMotion, subscribeMotion, trendLine } from './motion.js';

const close = (a, b, label) => assert.ok(Math.abs(a - b) < 1e-9, `${label}: ${a} vs ${b}`);

test('subscribe: the pointer lands on the button as it is clicked at 1.5 s, then the bell rings', () => {
  const w = 340;
  const h = 100;
  const at = (lt) => subscribeMotion(lt, w, h);
  const cases = [
    { lt: 0, done: false, press: 1, bellBg: '#e4e4e7', pointer: false, rings: false },
    { lt: 0.54, done: false, press: 1, bellBg: '#e4e4e7', pointer: false, rings: false },
    { lt: 1.43, done: false, press: 1, bellBg: '#e4e4e7', pointer: true, rings: false },
    { lt: 1.45, done: false, press: 0.92, bellBg: '#e4e4e7', pointer: true, rings: false },
    { lt: 1.5, done: true, press: 0.92, bellBg: '#ffffff', pointer: true, rings: false },
    { lt: 1.64, done: true, press: 1, bellBg: '#ffffff', pointer: true, rings: false },
    { lt: 2, done: true, press: 1, bellBg: '#ffffff', pointer: true, rings: true },
    { lt: 2.41, done: true, press: 1, bellBg: '#ffffff', pointer: false, rings: true },
    { lt: 2.9, done: true, press: 1, bellBg: '#ffffff', pointer: false, rings: false },
  ];
  for (const { lt, done, press, bellBg, pointer, rings } of cases) {
    const m = at(lt);
    assert.deepEqual({ done: m.done, press: m.press, bellBg: m.bellBg, pointer: Boolean(m.pointer), rings: m.bellTurn !== 0 },
      { done, press, bellBg, pointer, rings }, `lt ${lt}`);
  }
  const { button, pointer } = at(1.5);
  close(pointer.x, button.x + 0.55 * button.w, 'the tip over the button');
  close(pointer.y, 0, 'at its middle height');
  const leaving = at(2.35).pointer;
  assert.ok(at(0.6).pointer.y > h / 2 && at(0.6).pointer.x > pointer.x, 'it comes from below right');
  assert.ok(leaving.y > h / 2 && leaving.x > pointer.x, 'it leaves down right');
});

test('subscribe (pulse): the bell swings only while sin(2·lt) is positive', () => {
  for (const lt of [0.2, 0.5, 1.2, 3.3]) assert.notEqual(pulseMotion(lt).bellTurn, 0, `lt ${lt}`);
  for (const lt of [0, 1.6, 2, 3.1]) assert.equal(pulseMotion(lt).bellTurn, 0, `lt ${lt}`);
});

test('like + subscribe + bell: the pointer rests 0.15 s on each control before its click', () => {
  const w = 440;
  const h = 100;
  const layout = ctaLayout(w, h);
  assert.ok(layout.xb + layout.r <= w / 2, 'the bell fits in the box');
  const targets = { like: layout.xl, subscribe: layout.button.x + 0.25 * w, bell: layout.xb };
  const nudge = 0.1 * layout.r;
  for (const [control, click] of Object.entries(CTA_CLICKS)) {
    for (const lt of [click - 0.15, click - 0.05, click - 1e-9]) {
      const { pointer } = ctaMotion(lt, w, h);
      close(pointer.x, targets[control] + nudge, `${control} at ${lt}`);
      close(pointer.y, nudge, `${control} at ${lt}`);
    }
    assert.notEqual(ctaMotion(click - 0.25, w, h).pointer.x, targets[control] + nudge, `${control}: still moving before`);
  }
  assert.equal(ctaMotion(0.29, w, h).pointer, null);
  assert.equal(ctaMotion(3.81, w, h).pointer, null);
  const states = [0.89, 0.95, 1.2, 1.86, 1.95, 2.1, 2.95, 4.1].map((lt) => {
    const m = ctaMotion(lt, w, h);
    return [m.liked, m.likeScale, m.press, m.done, m.rung, m.bellTurn !== 0];
  });
  assert.deepEqual(states, [
    [false, 1, 1, false, false, false],
    [true, 1.18, 1, false, false, false],
    [true, 1, 1, false, false, false],
    [true, 1, 0.92, false, false, false],
    [true, 1, 0.92, true, false, false],
    [true, 1, 1, true, false, false],
    [true, 1, 1, true, true, true],
    [true, 1, 1, true, true, false],
  ]);
});

test('chart bars grow one after another on one base line, rising or falling', () => {
  const w = 130;
  const h = 100;
  const base = -h / 2 + 88;
  const heights = (lt, up) => chartBars(lt, w, h, up).map((b) => Math.round(b.h * 100) / 100);
  assert.deepEqual(heights(0, true), [0, 0, 0, 0, 0]);
  assert.deepEqual(heights(0.5, true).slice(0, 2).map((v) => v > 0), [true, true]);
  assert.equal(heights(0.5, true)[0], 14);
  assert.ok(heights(0.5, true)[1] < 24.5);
  assert.deepEqual(heights(2, true), [14, 24.5, 35, 45.5, 56]);
  assert.deepEqual(heights(2, false), [56, 45.5, 35, 24.5, 14]);
  for (const bar of chartBars(2, w, h, true)) close(bar.y + bar.h, base, 'standing on the base');
  const up = trendLine(2, w, h, true);
  const down = trendLine(2, w, h, false);
  assert.ok(up.to.y < up.from.y && down.to.y > down.from.y, 'the line follows the bars');
  [[0.4, 0], [0.85, 0.5], [1.3, 1]].forEach(([lt, share]) => close(trendLine(lt, w, h, true).share, share, `line at ${lt}`));
});

test('tick and cross: the disc grows in and the mark draws itself from 0.2 s to 0.6 s', () => {
  const r = 10;
  const cases = [
    [0, { discR: 7, dash: 30, offset: 30 }],
    [0.2, { discR: 7 + 3 * 0.32, dash: 30, offset: 30 }],
    [0.4, { discR: 7 + 3 * 0.92, dash: 30, offset: 15 }],
    [0.6, { discR: 10, dash: 30, offset: 0 }],
    [2, { discR: 10, dash: 30, offset: 0 }],
  ];
  for (const [lt, want] of cases) {
    const got = markMotion(lt, r);
    for (const key of Object.keys(want)) close(got[key], want[key], `${key} at ${lt}`);
  }
});
