import assert from 'node:assert/strict';
import { test } from 'node:test';
import { applyOverrides } from './overrides.js';
import { placeWords, planCaption } from './plan.js';
import { templateById } from './templates.js';
import { measuringContext, timedCaption } from './test-support/measure.js';

const near = (a, b, what) => assert.ok(Math.abs(a - b) < 1e-6, `${what}: ${a} ≠ ${b}`);
const band = (W) => ({ x0: 0.07 * W, x1: 0.93 * W });
const effective = (id, overrides = {}) => applyOverrides(templateById(id), overrides);

function plan(id, text, t, W, H, overrides) {
  const caption = timedCaption(text);
  return { caption, plan: planCaption(measuringContext(), caption, t, W, H, band(W), effective(id, overrides), new Map()) };
}

test('bold-yellow without overrides: size and centre on landscape and portrait frames', () => {
  const cases = [
    [1920, 1080, 91.8, 777.6, 960],
    [1080, 1920, 105.57, 1382.4, 540],
    [1080, 1080, 91.8, 777.6, 540],
  ];
  for (const [W, H, px, centreY, cx] of cases) {
    const { plan: p } = plan('bold-yellow', 'Hello there', 0.5, W, H);
    near(p.px, px, `${W}×${H} px`);
    near(p.top + p.blockH / 2, centreY, `${W}×${H} centre`);
    near(p.cx, cx, `${W}×${H} cx`);
    near(p.lh, 1.12 * px, 'line height');
    assert.equal(p.ai, 1);
  }
});

test('size, position and shift overrides move and scale the block', () => {
  const { plan: p } = plan('bold-yellow', 'Hi', 0, 1920, 1080, { size: 10, pos: 50, shift: -20 });
  near(p.px, 108, 'px');
  near(p.top + p.blockH / 2, 540, 'centre');
  near(p.cx, 960 - 384, 'cx');
});

test('pop lays out only the spoken word, the first one before any is spoken', () => {
  for (const [t, index, scale] of [[-1, 0, 1], [0.5, 1, undefined], [0.95, 2, 1]]) {
    const { plan: p } = plan('pop-word', 'one two three', t, 1920, 1080);
    assert.deepEqual(p.layout.lines.map((line) => line.words.map((word) => word.i)), [[index]], `t ${t}`);
    assert.equal(p.ai, index);
    if (scale !== undefined) near(p.scale, scale, `scale at ${t}`);
    else assert.ok(p.scale > 0.6 && p.scale !== 1, 'growing');
  }
});

test('words are placed side by side from the centred line start, the spoken one active by index', () => {
  const { caption, plan: p } = plan('bold-yellow', 'no no no', 0.5, 1920, 1080);
  const words = placeWords(p, caption, 0.5);
  const line = p.layout.lines[0];
  assert.equal(words.length, 3);
  near(words[0].x, p.cx - line.width / 2, 'line start');
  for (let i = 1; i < 3; i++) near(words[i].x, words[i - 1].x + words[i - 1].width + p.layout.space, `word ${i}`);
  assert.deepEqual(words.map((w) => w.active), [false, true, false]);
  assert.ok(words.every((w) => w.y === p.top + p.lh / 2 && w.la === 1));
});

test('right to left, the first word stands at the right end of its line and lines break in reading order', () => {
  const cases = [
    // One line: the words run leftwards from the right end, each anchored at its right edge.
    ['bold-yellow', 'الحرب انتهت والجيش هزم.', 'arabic', { x0: 134.4, x1: 1785.6 }, [['الحرب', 'انتهت', 'والجيش', 'هزم.']]],
    ['ink', 'جنگ ختم ہوئی۔', 'urdu', { x0: 134.4, x1: 1785.6 }, [['جنگ', 'ختم', 'ہوئی۔']]],
    // A narrow band: the first words fill the first line, each line again from its right end.
    ['ink', 'جنگ ختم ہوئی فوج ہار گئی', 'urdu', { x0: 800, x1: 1120 }, [['جنگ', 'ختم', 'ہوئی'], ['فوج', 'ہار', 'گئی']]],
    ['ink', '2024 15', 'arabic', { x0: 134.4, x1: 1785.6 }, [['2024', '15']]],
  ];
  for (const [id, text, lang, room, lines] of cases) {
    const caption = { ...timedCaption(text), lang };
    const p = planCaption(measuringContext(), caption, 0.5, 1920, 1080, room, effective(id), new Map());
    const words = placeWords(p, caption, 0.5);
    assert.deepEqual(p.layout.lines.map((line) => line.words.map((w) => caption.words[w.i].d)), lines, text);
    let k = 0;
    p.layout.lines.forEach((line) => {
      let right = p.cx + line.width / 2;
      for (const word of line.words) {
        const placed = words[k++];
        near(placed.x + placed.width, right, `${text}: right edge of ${word.text}`);
        near(placed.tx, right, `${text}: anchor of ${word.text}`);
        right -= word.width + p.layout.space;
      }
    });
    assert.equal(words.findIndex((w) => w.active), 1, `${text}: the second word is spoken`);
  }
});

test('left to right, every word is anchored at its left edge', () => {
  const { caption, plan: p } = plan('bold-yellow', 'one two three', 0.5, 1920, 1080);
  for (const word of placeWords(p, caption, 0.5)) assert.equal(word.tx, word.x);
});

test('a typed right-to-left word grows leftwards from its right edge', () => {
  const caption = { ...timedCaption('الحرب انتهت'), lang: 'arabic' };
  const p = planCaption(measuringContext(), caption, 0.1, 1920, 1080, band(1920), effective('typewriter'), new Map());
  const all = placeWords(p, caption, 2);
  const typed = placeWords(p, caption, 0.1);
  assert.deepEqual(typed.map((w) => w.text), ['ال']);
  near(typed[0].tx, all[0].x + all[0].width, 'anchored at the right edge');
});

test('typed captions leave unspoken words out, keep the places and light no word', () => {
  const { caption, plan: p } = plan('typewriter', 'one two three', 0.6, 1920, 1080);
  const all = placeWords(p, caption, 2);
  const typed = placeWords(p, caption, 0.6);
  assert.deepEqual(typed.map((w) => w.text), ['one', 'tw']);
  assert.deepEqual(typed.map((w) => w.x), all.slice(0, 2).map((w) => w.x));
  assert.ok(typed.every((w) => !w.active));
});

test('a sliding line is left out until its first word starts', () => {
  // A narrow band puts each word on its own line.
  const caption = timedCaption('first second');
  const tpl = effective('slide-up');
  const p = planCaption(measuringContext(), caption, 0.2, 1920, 1080, { x0: 900, x1: 1020 }, tpl, new Map());
  assert.equal(p.layout.lines.length, 2);
  const shown = placeWords(p, caption, 0.2);
  assert.deepEqual(shown.map((w) => w.text), ['FIRST']);
  assert.ok(shown[0].y > p.top + p.lh / 2, 'still rising');
  assert.ok(shown[0].la > 0 && shown[0].la < 1, 'still fading in');
});

test('a faded-out block places no words', () => {
  const { caption, plan: p } = plan('clean-sub', 'gone now', 59.9999, 1920, 1080);
  assert.ok(p.alpha > 0 && p.alpha <= 0.001);
  assert.deepEqual(placeWords(p, caption, 59.9999), []);
});
