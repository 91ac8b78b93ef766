import assert from 'node:assert/strict';
import test from 'node:test';
import { shotListJSON } from './shot-list-json.js';

const stockClip = {
  id: 7, kind: 'video', source: 'pexels', label: 'Stock · ocean waves', route: 'Pexels stock video',
  pexelsId: 123456, pageUrl: 'https://www.pexels.com/video/123456/', fileUrl: 'https://videos.pexels.com/123456.mp4',
  prompt: '', seed: 0, el: {}, poster: {},
};
const aiPicture = {
  id: 8, kind: 'image', source: 'ai', label: 'AI · Cinematic', route: 'Agnes AI',
  prompt: 'a lighthouse in a storm, cinematic', seed: 424242, pexelsId: 0, pageUrl: '', el: {}, poster: {},
};

const project = (scenes, pool = [stockClip, aiPicture]) => ({
  version: 'v1.0 · build 2026-10-04',
  created: '2026-10-04T12:30:00.000Z',
  frame: { width: 1920, height: 1080, fps: 30 },
  audio: 'voice.mp3',
  duration: 12.5,
  theme: 'cinematic dark moody',
  template: 'Bold Yellow',
  scenes,
  pool,
});

const scene = (i, itemId, extra) => ({ i, start: i * 4, end: i * 4 + 4, text: `Scene ${i}`, term: 'sea', itemId, locked: false, repeat: false, ...extra });

test('the file lists its members in order, indented by two spaces', () => {
  const text = shotListJSON(project([scene(0, 7)]));
  assert.deepEqual(Object.keys(JSON.parse(text)), ['tool', 'version', 'created', 'frame', 'audio', 'duration', 'theme', 'template', 'scenes']);
  const parsed = JSON.parse(text);
  assert.deepEqual(Object.keys(parsed.frame), ['width', 'height', 'fps']);
  assert.deepEqual(Object.keys(parsed.scenes[0]), ['index', 'start', 'end', 'narration', 'term', 'clip']);
  assert.deepEqual(Object.keys(parsed.scenes[0].clip), ['kind', 'source', 'label', 'pexelsId', 'page', 'file', 'route', 'aiPrompt', 'aiSeed']);
  assert.equal(text, JSON.stringify(parsed, null, 2));
  assert.match(text, /^\{\n {2}"tool": "Sonavela",\n {2}"version": "v1\.0 · build 2026-10-04",/);
  assert.deepEqual(parsed.frame, { width: 1920, height: 1080, fps: 30 });
  assert.equal(parsed.template, 'Bold Yellow');
});

test('a stock clip, an AI picture and no footage', () => {
  const scenes = [scene(0, 7), scene(1, 8), scene(2, null), scene(3, 99)];
  const [stock, ai, none, gone] = JSON.parse(shotListJSON(project(scenes))).scenes;
  assert.deepEqual(stock.clip, {
    kind: 'video', source: 'pexels', label: 'Stock · ocean waves',
    pexelsId: 123456, page: 'https://www.pexels.com/video/123456/', file: 'https://videos.pexels.com/123456.mp4',
    route: 'Pexels stock video', aiPrompt: null, aiSeed: null,
  });
  assert.deepEqual(ai.clip, {
    kind: 'image', source: 'ai', label: 'AI · Cinematic', pexelsId: null, page: null, file: null,
    route: 'Agnes AI', aiPrompt: 'a lighthouse in a storm, cinematic', aiSeed: 424242,
  });
  assert.equal(none.clip, null);
  assert.equal(gone.clip, null, 'an item no longer in the pool');
  assert.deepEqual(scenes.map((sc, i) => i + 1), [stock, ai, none, gone].map((sc) => sc.index));
});

test('times are rounded to milliseconds and stay numbers', () => {
  const cases = [
    [0, 0.0004, 0, 0],
    [1.23449, 1.2345, 1.234, 1.235],
    [2 / 3, 4 / 3, 0.667, 1.333],
    [59.9999, 60.0001, 60, 60],
    [3601.0004, 3605.25, 3601, 3605.25],
  ];
  const scenes = cases.map(([start, end], i) => ({ i, start, end, text: '', term: '', itemId: null }));
  const text = shotListJSON(project(scenes));
  const out = JSON.parse(text).scenes;
  cases.forEach(([start, , startOut, endOut], i) => {
    assert.equal(out[i].start, startOut, `start ${start}`);
    assert.equal(out[i].end, endOut, `end of ${start}`);
  });
  assert.match(text, /"start": 0\.667,/, 'a number, not a text');
});

test('no voiceover and no scenes', () => {
  const parsed = JSON.parse(shotListJSON({ ...project([]), audio: null, duration: 0 }));
  assert.equal(parsed.audio, null);
  assert.equal(parsed.duration, 0);
  assert.deepEqual(parsed.scenes, []);
});
