import assert from 'node:assert/strict';
import { test } from 'node:test';
import { colourFilter, combineFilter, COLOUR_DEFAULTS, gradeFilter, sceneGradeFilter } from './filters.js';
import { GRADE_EXTRA, GRADES, missingGrades } from './grades.js';

const colour = (changes) => ({ ...COLOUR_DEFAULTS, ...changes });

test('colourFilter writes each moved slider in order, nothing at the defaults', () => {
  const cases = [
    [{}, ''],
    [{ warm: 50 }, 'sepia(0.225) saturate(1.125)'],
    [{ bright: 120 }, 'brightness(1.20)'],
    [{ warm: 100 }, 'sepia(0.450) saturate(1.250)'],
    // Cooler: a blue cast from sepia on the inverted picture, then the hue turn and softening.
    [{ warm: -100 }, 'invert(1) sepia(0.450) invert(1) hue-rotate(18.0deg) saturate(0.800) brightness(0.970)'],
    [{ warm: -50 }, 'invert(1) sepia(0.225) invert(1) hue-rotate(9.0deg) saturate(0.900) brightness(0.985)'],
    [{ bright: 50, contrast: 160, sat: 0, warm: 1 }, 'brightness(0.50) contrast(1.60) saturate(0.00) sepia(0.005) saturate(1.002)'],
    [{ contrast: 99, sat: 200 }, 'contrast(0.99) saturate(2.00)'],
  ];
  for (const [changes, want] of cases) assert.equal(colourFilter(colour(changes)), want, JSON.stringify(changes));
});

test('combineFilter drops an empty or "none" part and says "none" when nothing is left', () => {
  const cases = [
    ['none', '', 'none'], ['', '', 'none'], ['none', 'none', 'none'], ['grayscale(1)', '', 'grayscale(1)'],
    ['none', 'brightness(1.20)', 'brightness(1.20)'], ['a(1)', 'b(2)', 'a(1) b(2)'], [undefined, 'b(2)', 'b(2)'],
  ];
  for (const [a, b, want] of cases) assert.equal(combineFilter(a, b), want, `${a} + ${b}`);
});

test('gradeFilter: grade or retro base, then the sliders', () => {
  const cases = [
    ['none', 'off', {}, 'none'],
    ['none', 'film', {}, 'sepia(0.55) contrast(1.12) brightness(0.98)'],
    ['none', 'vhs', {}, 'saturate(1.35) contrast(1.08)'],
    ['none', 'crt', {}, 'none'],
    ['bw', 'film', {}, 'grayscale(1) contrast(1.18)'],
    ['sepia', 'vhs', { bright: 120 }, 'sepia(0.85) contrast(1.06) brightness(1.20)'],
    ['cyber', 'off', {}, 'hue-rotate(40deg) saturate(1.6) contrast(1.15)'],
    ['no-such-grade', 'off', {}, 'none'],
    ['no-such-grade', 'film', { sat: 50 }, 'saturate(0.50)'],
    ['none', 'off', { warm: 50 }, 'sepia(0.225) saturate(1.125)'],
  ];
  for (const [grade, retro, changes, want] of cases) {
    assert.equal(gradeFilter({ grade, retro, colour: colour(changes) }), want, `${grade} ${retro} ${JSON.stringify(changes)}`);
  }
});

test('a scene grade replaces the whole video grade, keeping the sliders; an unknown one is ignored', () => {
  const looks = { grade: 'warm', retro: 'off', colour: colour({ contrast: 120 }) };
  const video = gradeFilter(looks);
  const cases = [
    [undefined, video], ['', video], ['nope', video], ['none', 'contrast(1.20)'], ['bw', 'grayscale(1) contrast(1.18) contrast(1.20)'],
  ];
  for (const [grade, want] of cases) assert.equal(sceneGradeFilter(grade, looks, video), want, String(grade));
});

test('twenty grades; the Studio\'s twelve are offered where a list lacks them', () => {
  assert.equal(Object.keys(GRADES).length, 20);
  const extra = ['vivid', 'cinematic', 'golden', 'cool', 'dramatic', 'noir', 'vintage', 'matte', 'pastel', 'emerald', 'heaven', 'cyber'];
  assert.deepEqual(Object.keys(GRADE_EXTRA), extra);
  const classic = ['none', 'warm', 'teal', 'moody', 'bw', 'sepia', 'faded', 'punchy'];
  assert.deepEqual(missingGrades(classic), extra);
  assert.deepEqual(missingGrades([...classic, 'vivid', 'cool', 'cyber']), extra.filter((id) => !['vivid', 'cool', 'cyber'].includes(id)));
  assert.deepEqual(missingGrades(Object.keys(GRADES)), []);
});
