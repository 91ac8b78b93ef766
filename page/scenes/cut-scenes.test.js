import assert from 'node:assert/strict';
import test from 'node:test';
import { caption } from '../voice/test-support/caption.js';
import { cutScenes } from './cut-scenes.js';
import { deriveTerm } from './derive-term.js';

const cap = (start, showEnd, text) => caption(start, showEnd, showEnd, ...text.split(' '));

// Captions of 1 s each, with sentence ends on the given ones.
function oneSecondCaptions(count, sentenceEnds) {
  return Array.from({ length: count }, (_, k) => cap(k, k + 1, sentenceEnds.includes(k) ? 'w.' : 'w'));
}

function assertCovers(scenes, duration, name) {
  scenes.forEach((scene, i) => {
    assert.equal(scene.i, i, `${name}: i`);
    const next = scenes[i + 1];
    assert.equal(scene.end, next ? next.start : Math.max(duration, scene.start + 0.5), `${name}: end of ${i}`);
  });
  if (scenes.length) assert.equal(scenes[0].start, 0, `${name}: first start`);
}

test('scenes are cut from the captions near the scene length', () => {
  // Scene length 6 s: a sentence end closes from 3.6 s, a clause end from 6.3 s, anything at 9.6 s;
  // a last piece under 2.4 s joins the scene before it.
  const cases = [
    [
      'a sentence end after 0.6 × length closes, one before it does not',
      [cap(0.7, 3, 'One.'), cap(3, 4, 'Two.'), cap(4, 8, 'Three'), cap(8, 9, 'Four.')],
      9,
      [[0, 'One. Two.'], [4, 'Three Four.']],
    ],
    [
      'a clause end closes only from 1.05 × length',
      [cap(0, 2, 'Hi.'), cap(2, 6.2, 'then this,'), cap(6.2, 6.5, 'and that,'), cap(6.5, 9, 'End.')],
      9,
      [[0, 'Hi. then this, and that,'], [6.5, 'End.']],
    ],
    [
      'anything closes at 1.6 × length; a short last piece is merged',
      [cap(0, 1, 'Go.'), cap(1, 9.5, 'on and on'), cap(9.5, 9.7, 'still'), cap(9.7, 12, 'Done.')],
      12,
      [[0, 'Go. on and on still Done.']],
    ],
    [
      'without punctuation a scene closes as soon as it reaches the length',
      [cap(0, 3, 'a'), cap(3, 5.9, 'b.'), cap(5.9, 6, 'c'), cap(6, 12, 'd'), cap(12, 13, 'e')],
      13,
      [[0, 'a b. c'], [6, 'd e']],
    ],
    ['a last piece of 2 s is merged', [cap(0, 6, 'a b'), cap(6, 8, 'c')], 8, [[0, 'a b c']]],
    ['a last piece of 2.5 s stays', [cap(0, 6, 'a b'), cap(6, 8, 'c')], 8.5, [[0, 'a b'], [6, 'c']]],
    ['without a duration the last caption ends the piece', [cap(0, 6, 'a'), cap(6, 8.5, 'b')], 0, [[0, 'a'], [6, 'b']]],
    ['a short only scene stays', [cap(0.2, 1, 'Hi.')], 1, [[0, 'Hi.']]],
    ['25 captions with 2 sentence ends are punctuated', oneSecondCaptions(25, [1, 3]), 25, 4],
    ['26 captions with 2 sentence ends are cut by length', oneSecondCaptions(26, [1, 3]), 26, 6],
    [
      'Urdu full stops and an Arabic comma cut as their Latin forms do',
      [cap(0, 2, 'جنگ ختم ہوئی۔'), cap(2, 4, 'فوج ہار گئی۔'), cap(4, 10.4, 'الحرب انتهت،'), cap(10.4, 12, 'والجيش هزم')],
      12,
      [[0, 'جنگ ختم ہوئی۔ فوج ہار گئی۔'], [4, 'الحرب انتهت، والجيش هزم']],
    ],
    [
      'danda and double danda end sentences',
      [cap(0, 4, 'युद्ध खत्म हुआ।'), cap(4, 5, 'सेना'), cap(5, 8, 'हार गई॥'), cap(8, 10, 'अंत')],
      10,
      [[0, 'युद्ध खत्म हुआ।'], [4, 'सेना हार गई॥ अंत']],
    ],
  ];
  for (const [name, captions, duration, want] of cases) {
    const scenes = cutScenes(captions, duration, 6);
    assertCovers(scenes, duration, name);
    if (typeof want === 'number') {
      assert.equal(scenes[1].start, want, name);
      continue;
    }
    assert.deepEqual(scenes.map((s) => [s.start, s.text]), want, name);
    for (const scene of scenes) assert.equal(scene.term, deriveTerm(scene.text, scene.i), `${name}: term`);
  }
});

test('without captions the voiceover is cut into fixed lengths', () => {
  const cases = [
    [20, 6, [0, 6, 12, 18]],
    [18.005, 6, [0, 6, 12]],
    [18.02, 6, [0, 6, 12, 18]],
    [3, 6, [0]],
    [3, 1, [0, 1, 2]],
    [0, 6, []],
  ];
  for (const [duration, len, starts] of cases) {
    const scenes = cutScenes([], duration, len);
    const name = `${duration} s in ${len} s pieces`;
    assert.deepEqual(scenes.map((s) => s.start), starts, name);
    assertCovers(scenes, duration, name);
    for (const scene of scenes) {
      assert.equal(scene.text, '', name);
      assert.equal(scene.term, deriveTerm('', scene.i), name);
    }
  }
});

test('new scenes start with no footage and nothing chosen', () => {
  for (const scene of cutScenes([cap(0, 6, 'a'), cap(6, 12, 'b')], 12, 6)) {
    assert.deepEqual(
      [scene.itemId, scene.locked, scene.repeat, scene.visual, scene.vary, scene.tr, scene.grade],
      [null, false, false, null, 0, null, null],
    );
  }
});
