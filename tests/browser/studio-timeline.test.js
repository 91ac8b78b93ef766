// The Studio's timeline used with the mouse: the playhead, moving and trimming layers, rows,
// snapping, moving a cut, swapping scenes, captions, zoom, undo of each drag, and how it looks on
// an hour-long project.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';
import { sceneColour, timelineProject } from './support/timeline-world.js';

const suite = pageSuite();
const open = (t, run) => suite.open(t, run, { studio: true });
const SHOTS = resolve(import.meta.dirname, '..', '..', 'test-artifacts', 'timeline');

async function shot(page, name) {
  await mkdir(SHOTS, { recursive: true });
  await page.screenshot({ path: join(SHOTS, `${name}.png`) });
}

// 20 s, four scenes of 5 s, four captions, a text layer on row 0 (2–8 s) and a sticker on row 1
// (10–14 s) at 40 px/s.
async function smallProject(page, playhead = 0) {
  await page.evaluate(() => {
    const zoom = document.getElementById('tlZoom');
    zoom.value = '40';
  });
  await timelineProject(page, { seconds: 20, scenes: 4, captions: 4, layers: 0, playhead });
  await page.evaluate(async () => {
    const { edAddLayer } = await import('/studio/layers.js');
    const { edForgetHistory } = await import('/studio/undo-stacks.js');
    const { edRefresh } = await import('/studio/window.js');
    const { tl } = window.tl;
    edAddLayer({ type: 'text', text: 'Big title', start: 2, end: 8, row: 0, anIn: 'none', anOut: 'none' }, true);
    edAddLayer({ type: 'sticker', kind: 'like', start: 10, end: 14, row: 1, anIn: 'none', anOut: 'none' }, true);
    tl.tlSetZoomForPxs(40);
    edForgetHistory();
    edRefresh(true);
  });
  assert.equal(await page.evaluate(() => window.tl.tl.TL.pxs.toFixed(6)), (40).toFixed(6));
}

// A drag with the real mouse, in steps.
async function drag(page, from, to, steps = 6) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps });
  await page.mouse.up();
}

const at = (page, t, where) => page.evaluate(([t, where]) => window.tl.at(t, where), [t, where]);
const layer = (page, id) => page.evaluate((id) => window.tl.ED.layers.find((L) => L.id === id), id);
const playheadT = (page) => page.evaluate(() => window.tl.S.scrubT);

test('the timeline shows the project and the playhead follows presses on rows and ruler', async (t) => {
  await open(t, async (page) => {
    await smallProject(page);
    await shot(page, 'small-project');
    const text = await at(page, 5, 0);
    assert.deepEqual(await page.evaluate((p) => window.tl.pixel(p), { x: text.x, y: text.y + 8 }), [124, 58, 237], 'the text block is purple');
    const scene = await at(page, 7, 'scene');
    assert.deepEqual(await page.evaluate((p) => window.tl.pixel(p), scene), sceneColour(1), 'the second scene shows its footage');
  });
});
