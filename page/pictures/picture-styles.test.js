import assert from 'node:assert/strict';
import test from 'node:test';
import { IMG_STYLES, imgStyleById } from './picture-styles.js';

const ORDER = [
  'whiteboard', 'jung', 'health', 'documentary', 'finance', 'tech', 'history', 'sacred', 'biblical', 'stoic',
  'horror', 'truecrime', 'cartoon', 'storybook', 'science', 'geo', 'dreamy', 'space', 'luxury', 'cinematic',
  'oil', 'renaissance', 'anime', 'graphic', 'watercolor', 'vintage', 'noir', 'surreal', 'render3d', 'cyberpunk',
  'sketch', 'minimal',
];

test('the styles come in list order, each with a name and prompt words', () => {
  assert.deepEqual(IMG_STYLES.map((s) => s.id), ORDER);
  assert.equal(new Set(IMG_STYLES.map((s) => s.name)).size, ORDER.length, 'names differ');
  for (const s of IMG_STYLES) assert.ok(s.name && s.prompt.length > 40, s.id);
});

test('the first 19 styles direct the planner, the rest do not', () => {
  assert.deepEqual(IMG_STYLES.map((s) => Boolean(s.director)), ORDER.map((_, i) => i < 19));
  for (const s of IMG_STYLES.slice(0, 19)) {
    const sentences = s.director.split(/(?<=\.)\s+/).length;
    assert.ok(sentences >= 2 && sentences <= 5, `${s.id}: ${sentences} sentences`);
  }
  assert.match(imgStyleById('whiteboard').director, /Never write words or letters\.$/);
});

test('looks and flags belong to their styles only', () => {
  const marked = IMG_STYLES.filter((s) => s.look || s.noDepth || s.text)
    .map(({ id, look, noDepth, text }) => ({ id, look, noDepth, text }));
  assert.deepEqual(marked, [
    { id: 'whiteboard', look: 'whiteboard', noDepth: false, text: false },
    { id: 'jung', look: 'dark', noDepth: false, text: false },
    { id: 'health', look: 'paper', noDepth: true, text: true },
    { id: 'documentary', look: 'doc', noDepth: false, text: false },
    { id: 'sacred', look: 'dark', noDepth: false, text: false },
  ]);
});

test('an unknown style id gives the first style', () => {
  assert.equal(imgStyleById('health').name, 'Health explainer (watercolor)');
  for (const id of ['', 'old-style', undefined]) assert.equal(imgStyleById(id).id, 'whiteboard', String(id));
});
