// The Studio's timeline used with the mouse: the playhead, moving and trimming layers, rows,
// snapping, moving a cut, swapping scenes, captions, zoom, undo of each drag, and how it looks on
// an hour-long project.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';
import { measureRedraws, sceneColour, timelineProject } from './support/timeline-world.js';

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

// The rows under the layers, scrolled into view, then back.
async function shotOfLowerRows(page, name) {
  await page.evaluate(() => { document.getElementById('tlScroll').scrollTop = 1000; });
  await page.waitForFunction(() => document.getElementById('tlHeads').scrollTop > 0);
  await shot(page, name);
  await page.evaluate(() => { document.getElementById('tlScroll').scrollTop = 0; });
  await page.waitForFunction(() => document.getElementById('tlHeads').scrollTop === 0);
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

const project = (page) => page.evaluate(() => window.tl.project());
const steps = (page) => page.evaluate(() => window.tl.steps());
const near = (got, want, why, within = 1e-6) => assert.ok(Math.abs(got - want) <= within, `${why}: ${got} ≠ ${want}`);
const pixelAt = (page, point) => page.evaluate((p) => window.tl.pixel(p), point);
const undo = (page) => page.click('#edUndo');
const TEXT_PURPLE = [124, 58, 237];

// Runs one drag and checks it made one undo step whose undo gives back the project exactly.
async function oneUndoStep(page, run) {
  const before = await project(page);
  const stepsBefore = await steps(page);
  await run();
  assert.equal(await steps(page), stepsBefore + 1, 'one undo step per drag');
  const after = await project(page);
  assert.notEqual(after, before, 'the drag changed the project');
  await undo(page);
  assert.equal(await project(page), before, 'undo gives the project back');
  await page.click('#edRedo');
  assert.equal(await project(page), after, 'redo gives the drag back');
}

test('the timeline draws the project: layers on their rows, captions, scenes with their footage, the loudness', async (t) => {
  await open(t, async (page) => {
    await smallProject(page);
    await shot(page, 'small-project');
    assert.deepEqual(await pixelAt(page, await at(page, 5, 0)), TEXT_PURPLE, 'the text block on row 0');
    assert.deepEqual(await pixelAt(page, await at(page, 12, 1)), [219, 39, 119], 'the sticker block on row 1');
    assert.deepEqual(await pixelAt(page, await at(page, 7, 'scene')), sceneColour(1), 'the second scene shows its footage');
    assert.notDeepEqual(await pixelAt(page, await at(page, 5, 2)), TEXT_PURPLE, 'the top row is empty');
    const heads = await page.evaluate(() => [...document.querySelectorAll('#tlHeads .tlHead')].map((h) => h.dataset.ic ?? h.className));
    assert.deepEqual(heads, ['plus', 'smile', 'text', 'tlHead tlCapHead', 'film', 'mic'], 'a header per row');
    await page.mouse.move((await at(page, 5, 0)).x, (await at(page, 5, 0)).y);
    assert.equal(await page.getAttribute('#tlArea', 'title'), 'Big title', 'a block tells its label');
    const cut = await at(page, 5, 'scene');
    await page.mouse.move(cut.x, cut.y);
    assert.equal(await page.getAttribute('#tlArea', 'title'), 'Drag to change the cut · click the diamond for a transition');
  });
});

test('layer blocks move, trim and change rows by drag, one undo step each; a still click changes nothing', async (t) => {
  await open(t, async (page) => {
    await smallProject(page);
    const still = await project(page);
    const body = await at(page, 5, 0);
    await page.mouse.move(body.x, body.y);
    await page.mouse.down();
    await page.mouse.move(body.x + 1, body.y + 1);
    await page.mouse.move(body.x + 2, body.y);
    await page.mouse.up();
    assert.equal(await project(page), still, 'a trembling click moves nothing');
    assert.equal(await steps(page), 0, 'and adds no undo step');
    assert.deepEqual(await page.evaluate(() => window.tl.ED.sel), { kind: 'layer', id: 'L1' }, 'it selects the layer');
    near(await playheadT(page), 2.01, 'the playhead moves into the pressed layer');

    await oneUndoStep(page, async () => drag(page, await at(page, 5, 0), await at(page, 9, 0)));
    let L = await layer(page, 'L1');
    near(L.start, 6, 'moved start', 0.01);
    near(L.end, 12, 'moved end', 0.01);

    await oneUndoStep(page, async () => drag(page, { ...(await at(page, 6, 0)), x: (await at(page, 6, 0)).x + 3 }, await at(page, 15, 0)));
    L = await layer(page, 'L1');
    near(L.start, 11.8, 'trimmed from the left to 0.2 s at least');
    near(L.end, 12, 'the end stays', 0.01);

    await undo(page);
    await oneUndoStep(page, async () => drag(page, { ...(await at(page, 12, 0)), x: (await at(page, 12, 0)).x - 3 }, await at(page, 25, 0)));
    L = await layer(page, 'L1');
    near(L.end, 20, 'trimmed from the right: held at D');

    await oneUndoStep(page, async () => drag(page, await at(page, 9, 0), await at(page, 9, 2), 8));
    L = await layer(page, 'L1');
    assert.equal(L.row, 2, 'dropped on the empty top row');
    near(L.start, 6, 'a drag across rows keeps the time', 0.01);
    assert.equal(await page.evaluate(() => window.tl.tl.overRows()), 4, 'a new empty row above it');
    assert.equal(await page.locator('#tlHeads .tlHead').count(), 7);
    assert.deepEqual(await pixelAt(page, await at(page, 9, 2)), TEXT_PURPLE, 'drawn on its new row');

    await drag(page, await at(page, 12, 1), await at(page, 30, 1));
    L = await layer(page, 'L2');
    near(L.start, 16, 'moved to the end it keeps its length', 0.01);
    near(L.end, 20, 'and stops at D', 0.01);
  });
});

test('edges snap to the playhead, other layers and scene starts within 8 pixels unless Snap is off', async (t) => {
  await open(t, async (page) => {
    await smallProject(page);
    await page.mouse.click((await page.evaluate(() => window.tl.ruler(8.6))).x, (await page.evaluate(() => window.tl.ruler(8.6))).y);
    near(await playheadT(page), 8.6, 'the ruler moves the playhead', 0.01);
    await drag(page, await at(page, 5, 0), await at(page, 5 + 6.45, 0));
    let L = await layer(page, 'L1');
    near(L.start, 8.6, 'the start snaps to the playhead');
    near(L.end, 14.6, 'keeping its length');
    await undo(page);
    await drag(page, await at(page, 5, 0), await at(page, 5 + 7.85, 0));
    L = await layer(page, 'L1');
    near(L.start, 10, 'the start snaps to the scene cut and the sticker start');
    await undo(page);
    await page.click('#tlSnap');
    assert.equal(await page.evaluate(() => window.tl.ED.snap), false, 'the box switches snapping');
    await drag(page, await at(page, 5, 0), await at(page, 5 + 7.85, 0));
    L = await layer(page, 'L1');
    near(L.start, 9.85, 'no snapping', 0.01);
  });
});

test('scenes: a cut moves, footage swaps, a still press shows the pressed time, the diamond picks the transition, deleting', async (t) => {
  await open(t, async (page) => {
    await smallProject(page);
    await oneUndoStep(page, async () => drag(page, await at(page, 5, 'scene'), await at(page, 7.3, 'scene')));
    let scenes = await page.evaluate(() => window.tl.S.scenes);
    near(scenes[0].end, 7.3, 'scene 1 ends at the new cut', 0.01);
    assert.equal(scenes[1].start, scenes[0].end, 'scene 2 starts there');
    near(await playheadT(page), scenes[0].end - 0.02, 'the playhead shows scene 1\'s last frame');
    await drag(page, await at(page, 7.3, 'scene'), await at(page, 0, 'scene'));
    scenes = await page.evaluate(() => window.tl.S.scenes);
    near(scenes[0].end, 0.3, 'held 0.3 s after scene 1\'s start');
    await drag(page, await at(page, 0.3, 'scene'), await at(page, 14, 'scene'));
    scenes = await page.evaluate(() => window.tl.S.scenes);
    near(scenes[0].end, 9.7, 'held 0.3 s before scene 2\'s end');
    await undo(page);
    await undo(page);
    await undo(page);

    await oneUndoStep(page, async () => {
      await drag(page, await at(page, 2.5, 'scene'), await at(page, 12.5, 'scene'), 10);
      assert.equal(await page.textContent('#edToast'), 'Swapped the footage of scenes 1 and 3');
    });
    scenes = await page.evaluate(() => window.tl.S.scenes);
    assert.deepEqual(scenes.map((s) => [s.itemId, Boolean(s.locked)]), [[3, true], [2, false], [1, true], [4, false]]);
    assert.deepEqual(await pixelAt(page, await at(page, 2.5, 'scene')), sceneColour(2), 'scene 1 shows scene 3\'s footage');
    assert.deepEqual(await pixelAt(page, await at(page, 12.5, 'scene')), sceneColour(0), 'scene 3 shows scene 1\'s footage');

    const stepsNow = await steps(page);
    // Zoomed in, so a press 0.03 s before the cut lands on the scene rather than on the cut marker.
    await page.evaluate(() => {
      const zoom = document.getElementById('tlZoom');
      zoom.value = '100';
      zoom.dispatchEvent(new Event('input'));
      document.getElementById('tlScroll').scrollLeft = 9.97 * 320 - 400;
    });
    const press = await at(page, 9.97, 'scene');
    await page.mouse.click(press.x, press.y);
    assert.deepEqual(await page.evaluate(() => window.tl.ED.sel), { kind: 'scene', i: 1 });
    near(await playheadT(page), 9.95, 'no nearer than 0.05 s to the scene\'s end');
    assert.equal(await steps(page), stepsNow, 'a press without moving adds no step');

    await page.click('#tlFit');
    const diamond = await at(page, 15, 'diamond');
    await page.mouse.click(diamond.x, diamond.y);
    assert.deepEqual(await page.evaluate(() => [window.tl.ED.sel, window.tl.ED.tab]), [{ kind: 'scene', i: 2 }, 'trans']);
    assert.equal(await steps(page), stepsNow, 'the diamond only selects');

    await page.evaluate(() => document.getElementById('edToast').setAttribute('hidden', ''));
    await page.mouse.click((await at(page, 2.5, 'scene')).x, (await at(page, 2.5, 'scene')).y);
    await page.click('#tlDelete');
    scenes = await page.evaluate(() => window.tl.S.scenes);
    assert.deepEqual(scenes.map((s) => [s.start, s.end]), [[0, 10], [10, 15], [15, 20]], 'the next scene starts where the first started');
    assert.equal(await page.isHidden('#edToast'), true, 'deleting the first scene shows no toast');
    await page.mouse.click((await at(page, 12.5, 'scene')).x, (await at(page, 12.5, 'scene')).y);
    await page.click('#tlDelete');
    scenes = await page.evaluate(() => window.tl.S.scenes);
    assert.deepEqual(scenes.map((s) => [s.start, s.end]), [[0, 15], [15, 20]]);
    assert.equal(await page.textContent('#edToast'), 'Scene removed — the one before it now runs longer');
  });
});

test('captions and the playhead: a caption click, the ruler, a playhead drag seeking the picture, the captions button', async (t) => {
  await open(t, async (page) => {
    await smallProject(page);
    const caption = await at(page, 6, 'cap');
    await page.mouse.click(caption.x, caption.y);
    near(await playheadT(page), 5.02, 'the playhead at the caption\'s start');
    assert.deepEqual(await page.evaluate(() => window.tl.ED.sel), { kind: 'cap', ci: 1 });

    const ruler = await page.evaluate(() => window.tl.ruler(3));
    await drag(page, ruler, await page.evaluate(() => window.tl.ruler(4.5)));
    near(await playheadT(page), 4.5, 'the ruler drags the playhead', 0.01);

    await drag(page, await at(page, 1, 2), await at(page, 12, 2));
    near(await playheadT(page), 12, 'empty space drags the playhead', 0.01);
    const phBox = await page.locator('#tlPh').boundingBox();
    near(phBox.x + phBox.width / 2, (await at(page, 12, 2)).x, 'the playhead line follows', 1);
    const picture = await page.evaluate(() => {
      const canvas = document.getElementById('preview');
      return [...canvas.getContext('2d').getImageData(20, 20, 1, 1).data.slice(0, 3)];
    });
    assert.deepEqual(picture, sceneColour(2), 'the picture shows the third scene');
    assert.equal(await steps(page), 0, 'moving the playhead is no edit');

    await page.click('#tlCapBtn');
    assert.equal(await page.evaluate(() => window.tl.ED.capOff), true);
    assert.equal(await page.getAttribute('#tlCapBtn', 'title'), 'Show / hide captions');
    assert.match(await page.getAttribute('#tlCapBtn', 'class'), /\boff\b/, 'shown red while hidden');
    assert.notDeepEqual(await pixelAt(page, await at(page, 6, 'cap')), [51, 65, 85], 'no caption blocks');
    await undo(page);
    assert.equal(await page.evaluate(() => window.tl.ED.capOff), false, 'one undo step brings them back');
    assert.deepEqual(await pixelAt(page, await at(page, 6, 'cap')), [51, 65, 85]);
  });
});

test('zooming with the slider, the buttons and Fit', async (t) => {
  await open(t, async (page) => {
    await timelineProject(page, { seconds: 120, scenes: 12, captions: 30, layers: 6, rows: 2, playhead: 70 });
    const onScreen = async () => (await page.locator('#tlPh').boundingBox()).x;
    const pxs = () => page.evaluate(() => window.tl.tl.TL.pxs);
    await page.click('#tlZoomIn');
    await page.click('#tlZoomIn');
    const x0 = await onScreen();
    const before = await pxs();
    await page.click('#tlZoomIn');
    near(await page.evaluate(() => Number(document.getElementById('tlZoom').value)), 74, 'the button moves the slider by 8');
    assert.ok(await pxs() > before, 'zoomed in');
    near(await onScreen(), x0, 'the playhead stays in place', 1);
    await page.click('#tlZoomOut');
    near(await onScreen(), x0, 'zooming out too', 1);
    const slider = await page.locator('#tlZoom').boundingBox();
    await page.mouse.click(slider.x + slider.width * 0.9, slider.y + slider.height / 2);
    assert.ok(await pxs() > before * 2, 'the slider zooms');
    near(await onScreen(), x0, 'the playhead stays in place with the slider', 1);
    await page.click('#tlFit');
    const fit = await page.evaluate(() => window.tl.tl.tlFitPxs());
    near(await pxs(), fit, 'Fit shows the whole video', 1e-9);
    assert.equal(await page.evaluate(() => document.getElementById('tlScroll').scrollLeft), 0, 'from the start');
    const end = await page.evaluate(() => window.tl.at(120, 'scene').x);
    const view = await page.locator('#tlScroll').boundingBox();
    assert.ok(end <= view.x + view.width, 'the end in view');
  });
});

test('an hour-long project: drawn at "Fit" and at 320 px/s with a selected block and a hidden layer', async (t) => {
  await open(t, async (page) => {
    await timelineProject(page, { seconds: 3600, scenes: 200, captions: 600, layers: 40, rows: 8, playhead: 1801 });
    const times = await measureRedraws(page);
    t.diagnostic(`redraw ms (median): Fit ${times.fit.toFixed(2)}, slider 50 ${times.half.toFixed(2)}, 320 px/s ${times.most.toFixed(2)}, scroll at 320 ${times.scrolled.toFixed(2)}`);
    await page.evaluate(async () => {
      const { edRefresh } = await import('/studio/window.js');
      for (const k of [14, 21]) window.tl.ED.layers[k].hidden = true;
      edRefresh(true);
    });
    await page.click('#tlFit');
    assert.equal(await page.evaluate(() => window.tl.tl.overRows()), 9, 'eight rows in use and an empty one');
    const block = await at(page, 300, 7);
    await page.mouse.click(block.x, block.y);
    assert.deepEqual(await page.evaluate(() => window.tl.ED.sel), { kind: 'layer', id: 'L8' });
    await shot(page, 'hour-fit');
    await shotOfLowerRows(page, 'hour-fit-lower');

    await page.evaluate(async () => {
      const { seekPreview } = await import('/playback/seek.js');
      seekPreview(1801);
      const zoom = document.getElementById('tlZoom');
      zoom.value = '100';
      zoom.dispatchEvent(new Event('input'));
      document.getElementById('tlScroll').scrollLeft = 1801 * 320 - 500;
    });
    await page.waitForFunction(() => document.getElementById('tlScroll').scrollLeft > 0);
    assert.equal(await page.evaluate(() => window.tl.tl.TL.pxs), 320);
    await page.mouse.click((await at(page, 1801.5, 7)).x, (await at(page, 1801.5, 7)).y);
    assert.deepEqual(await page.evaluate(() => window.tl.ED.sel), { kind: 'layer', id: 'L24' });
    await shot(page, 'hour-320');
    await shotOfLowerRows(page, 'hour-320-lower');
    assert.deepEqual(await pixelAt(page, await at(page, 1801, 'scene')), sceneColour(100), 'scene 101 under the playhead');
    assert.deepEqual(await pixelAt(page, await at(page, 1801, 'audio')), [74, 222, 128], 'the loudness bar');
    const labels = await page.evaluate(() => {
      const ruler = document.getElementById('tlRuler');
      const ctx = ruler.getContext('2d');
      return ctx.getImageData(0, 0, ruler.width, 10).data.some((v, k) => k % 4 === 0 && v > 150);
    });
    assert.ok(labels, 'the ruler is labelled where it is scrolled to');
  });
});
