// Undo and redo in the Studio, and its keys, used as a person uses them: a seeded run of mixed edits
// (drags on the picture, panel fields, split, deleting a layer, a scene and a caption, duplicate,
// the shape switch, words edited in place), with the project dumped after each; then undo back
// to the start comparing every state, and redo forward again.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { loadVoice } from './support/playback-project.js';
import { leaveStartScreen } from './support/start-screen.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ voice: true });
const PLAYHEAD = 2.5;
const EDITS = 40;
// The Studio merges a continuous edit with a request less than this before it.
const MERGE_MS = 700;

// A voiceover, four solid-colour scenes, three captions, a text layer and a sticker; the Studio
// open with the playhead inside all of them and an empty history.
async function buildProject(page) {
  await loadVoice(page, join(suite.dir, 'speech.wav'));
  await page.evaluate(async (playhead) => {
    const load = (path) => import(path);
    const [{ ED, S }, { setDisplayForms }, layers, stacks, win, seek, place, hist, box] = await Promise.all([
      '/core/state.js', '/voice/display.js', '/studio/layers.js', '/studio/undo-stacks.js', '/studio/window.js',
      '/playback/seek.js', '/studio/layer-place.js', '/studio/history.js', '/layers/box.js'].map(load));
    const picture = (colour) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: 160, height: 90 });
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = colour;
      ctx.fillRect(0, 0, 160, 90);
      return canvas;
    };
    const colours = ['#d03030', '#3050d0', '#30a040', '#c0a020'];
    S.pool = colours.map((c, k) => ({ id: k + 1, kind: 'image', el: picture(c), poster: null, style: 'photo', source: 'test', dur: 0, term: 'colour' }));
    const D = S.duration;
    S.scenes = colours.map((c, k) => ({ i: k, start: (k * D) / 4, end: ((k + 1) * D) / 4, itemId: k + 1, text: `scene ${k}`, term: 'colour', locked: false, visual: null, tr: null, grade: null }));
    const caption = (start, end, text) => {
      const written = text.split(' ');
      const words = written.map((w, k) => ({ w, d: w, s: start + ((end - start) * k) / written.length, e: start + ((end - start) * (k + 1)) / written.length }));
      setDisplayForms(words);
      return { text, words, start, end, showEnd: end, lang: 'english' };
    };
    S.captions = [caption(0, 0.8, 'Hello'), caption(0.8, 1.6, 'there,'), caption(1.6, 3.4, 'this is a short voiceover'),
      caption(3.4, 4.2, 'with three'), caption(4.2, D, 'sentences')];
    for (const [id, value] of [['dimPct', '0'], ['vignette', false], ['kenburns', false], ['crossfade', false]]) {
      const el = document.getElementById(id);
      if (typeof value === 'boolean') el.checked = value;
      else el.value = value;
      el.dispatchEvent(new Event('change', { bubbles: true }));
    }
    layers.edAddLayer({ type: 'text', text: 'Big title', style: 'title', x: 0.3, y: 0.3, w: 0.3, start: 0, end: D, anIn: 'none', anOut: 'none' }, true);
    layers.edAddLayer({ type: 'sticker', kind: 'like', x: 0.72, y: 0.32, w: 0.12, start: 0, end: D, anIn: 'none', anOut: 'none' }, true);
    await document.fonts.ready;
    seek.seekPreview(playhead);
    stacks.edForgetHistory();
    win.edRefresh(true);

    // The project as undo must give it back, and some pixels of the picture.
    const KEPT = [...hist.ED_SETTINGS, 'ovFill', 'ovActive', 'aspect'];
    window.dumpProject = () => {
      win.edRefresh(false);
      const canvas = document.getElementById('preview');
      const ctx = canvas.getContext('2d');
      const pixels = [];
      for (let gy = 1; gy < 8; gy++) {
        for (let gx = 1; gx < 8; gx++) {
          pixels.push([...ctx.getImageData(Math.floor((gx * canvas.width) / 8), Math.floor((gy * canvas.height) / 8), 1, 1).data.slice(0, 3)].join(','));
        }
      }
      return {
        layers: JSON.stringify(ED.layers.map(place.layerData)),
        scenes: JSON.stringify(S.scenes.map(({ i, start, end, itemId, tr, grade, locked, text, term, visual }) => ({ i, start, end, itemId, tr, grade, locked, text, term, visual }))),
        captions: JSON.stringify(S.captions),
        settings: JSON.stringify([KEPT.map((id) => { const el = document.getElementById(id); return el.type === 'checkbox' ? el.checked : el.value; }), S.colorOverride, ED.capOff]),
        size: [canvas.width, canvas.height].join('×'),
        pixels: pixels.join(' '),
      };
    };
    // Screen points of the picture.
    window.onScreen = (x, y) => {
      const canvas = document.getElementById('preview');
      const r = canvas.getBoundingClientRect();
      return { x: r.left + (x / canvas.width) * r.width, y: r.top + (y / canvas.height) * r.height };
    };
    window.layerCentre = (id) => {
      const L = layers.edLayer(id);
      const canvas = document.getElementById('preview');
      const b = box.layerBox(L, canvas.width, canvas.height);
      return window.onScreen(b.cx, b.cy);
    };
    window.studio = { ED, S, steps: () => ED.hist.length, redos: () => ED.fut.length };
  }, PLAYHEAD);
}

// A small seeded random source, so a failing run can be repeated.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

async function drag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let k = 1; k <= 4; k++) await page.mouse.move(from.x + ((to.x - from.x) * k) / 4, from.y + ((to.y - from.y) * k) / 4);
  await page.mouse.up();
}

const handleAt = (page, h) => page.evaluate((h) => {
  const r = document.querySelector(`#edSel [data-h="${h}"]`).getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
}, h);

// Picks a layer showing at the playhead by a click on its centre; returns the picked layer's id.
async function pickLayer(page, rnd, type) {
  const ids = await page.evaluate(({ t, type }) => window.studio.ED.layers
    .filter((L) => !L.hidden && L.start <= t && L.end > t && (!type || L.type === type)).map((L) => L.id), { t: PLAYHEAD, type });
  if (!ids.length) return null;
  const at = await page.evaluate((id) => window.layerCentre(id), ids[Math.floor(rnd() * ids.length)]);
  await page.mouse.click(at.x, at.y);
  return page.evaluate(() => (window.studio.ED.sel?.kind === 'layer' ? window.studio.ED.sel.id : null));
}

async function pickCaptions(page) {
  const box = await page.evaluate(async () => {
    const { previewCaptionBox } = await import('/playback/preview.js');
    const b = previewCaptionBox();
    return b && window.onScreen(b.x + b.w / 2, b.y + b.h / 2);
  });
  if (!box) return false;
  await page.mouse.click(box.x, box.y);
  return page.evaluate(() => window.studio.ED.sel?.kind === 'cap');
}

// A spot of the picture where only the scene is, picked by a click.
async function pickScene(page) {
  for (const [fx, fy] of [[0.5, 0.08], [0.08, 0.6], [0.92, 0.6], [0.5, 0.55], [0.08, 0.08]]) {
    const at = await page.evaluate(([fx, fy]) => {
      const c = document.getElementById('preview');
      return window.onScreen(fx * c.width, fy * c.height);
    }, [fx, fy]);
    await page.mouse.click(at.x, at.y);
    if (await page.evaluate(() => window.studio.ED.sel?.kind === 'scene')) return true;
  }
  return false;
}

// Continuous edits merge with a request less than 700 ms old: a person's next edit comes later.
const mergeWindowPassed = (page) => page.waitForFunction((ms) => performance.now() - (window.lastEditAt ?? -Infinity) > ms, MERGE_MS + 50);
const noteEditTime = (page) => page.evaluate(() => { window.lastEditAt = performance.now(); });

// Each edit returns a short name, or null when it could not be made in the project as it is.
const EDIT_KINDS = {
  async move(page, rnd) {
    const id = await pickLayer(page, rnd);
    if (!id) return null;
    const from = await page.evaluate((i) => window.layerCentre(i), id);
    await drag(page, from, { x: from.x + (rnd() - 0.5) * 120, y: from.y + (rnd() - 0.5) * 80 });
    return `move ${id}`;
  },
  async scale(page, rnd) {
    const id = await pickLayer(page, rnd);
    if (!id) return null;
    const from = await handleAt(page, 'se');
    await drag(page, from, { x: from.x + 20 + rnd() * 30, y: from.y + 10 + rnd() * 20 });
    return `scale ${id}`;
  },
  async turn(page, rnd) {
    const id = await pickLayer(page, rnd);
    if (!id) return null;
    const from = await handleAt(page, 'rot');
    await drag(page, from, { x: from.x + 30 + rnd() * 60, y: from.y + 20 });
    return `turn ${id}`;
  },
  async moveCaptions(page, rnd) {
    if (!(await pickCaptions(page))) return null;
    const from = await page.evaluate(async () => {
      const b = (await import('/playback/preview.js')).previewCaptionBox();
      return window.onScreen(b.x + b.w / 2, b.y + b.h / 2);
    });
    await drag(page, from, { x: from.x + 40 + rnd() * 60, y: from.y - 30 - rnd() * 40 });
    return 'move captions';
  },
  async layerText(page, rnd) {
    const id = await pickLayer(page, rnd, 'text');
    const field = page.locator('#edProps textarea[data-f="text"]');
    if (!id || !(await field.count())) return null;
    await mergeWindowPassed(page);
    await field.fill(`Words ${Math.floor(rnd() * 1000)}`);
    return `text ${id}`;
  },
  async layerStart(page, rnd) {
    const id = await pickLayer(page, rnd);
    if (!id) return null;
    await mergeWindowPassed(page);
    await page.fill('#edProps [data-f="start"]', (rnd() * 2).toFixed(2));
    await page.locator('#edProps [data-f="start"]').blur();
    return `start ${id}`;
  },
  async captionStyle(page, rnd) {
    if (!(await pickCaptions(page))) return null;
    await mergeWindowPassed(page);
    const values = await page.$$eval('#edProps [data-f="template"] option', (os) => os.map((o) => o.value));
    const current = await page.inputValue('#edProps [data-f="template"]');
    const others = values.filter((v) => v !== current);
    await page.selectOption('#edProps [data-f="template"]', others[Math.floor(rnd() * others.length)]);
    return 'caption style';
  },
  async captionColour(page, rnd) {
    if (!(await pickCaptions(page))) return null;
    await mergeWindowPassed(page);
    const hex = `#${Math.floor(rnd() * 0xffffff).toString(16).padStart(6, '0')}`;
    await page.fill('#edProps [data-f="ovFill"]', hex);
    return `caption colour ${hex}`;
  },
  async captionWords(page, rnd) {
    if (!(await pickCaptions(page))) return null;
    const b = await page.evaluate(async () => {
      const box = (await import('/playback/preview.js')).previewCaptionBox();
      return window.onScreen(box.x + box.w / 2, box.y + box.h / 2);
    });
    await page.mouse.dblclick(b.x, b.y);
    await page.waitForSelector('#edInline:not([hidden])');
    await page.keyboard.press('Control+A');
    await page.keyboard.type(`retyped words ${Math.floor(rnd() * 100)}`);
    await page.keyboard.press('Enter');
    return 'caption words';
  },
  async splitLayer(page, rnd) {
    const id = await pickLayer(page, rnd);
    if (!id) return null;
    await page.keyboard.press('s');
    return `split ${id}`;
  },
  async splitScene(page) {
    await page.keyboard.press('Escape');
    await page.keyboard.press('S');
    return 'split scene';
  },
  async deleteLayer(page, rnd) {
    const count = await page.evaluate(() => window.studio.ED.layers.length);
    if (count < 2) return null;
    const id = await pickLayer(page, rnd);
    if (!id) return null;
    await page.keyboard.press('Delete');
    return `delete ${id}`;
  },
  async deleteScene(page) {
    if (await page.evaluate(() => window.studio.S.scenes.length < 3)) return null;
    if (!(await pickScene(page))) return null;
    await page.keyboard.press('Delete');
    return 'delete scene';
  },
  // The timeline picks a caption by its index; it is a later part of the Studio, so the selection is
  // made directly here and the key does the rest.
  async deleteCaption(page, rnd) {
    // One at the playhead stays, for the edits on the picture's captions.
    const others = await page.evaluate((t) => window.studio.S.captions.flatMap((c, i) => (c.start <= t && c.showEnd > t ? [] : [i])), PLAYHEAD);
    if (!others.length) return null;
    const ci = others[Math.floor(rnd() * others.length)];
    await page.evaluate(async (ci) => (await import('/studio/selection.js')).edSelect({ kind: 'cap', ci }), ci);
    await page.keyboard.press('Backspace');
    return `delete caption ${ci}`;
  },
  async duplicate(page, rnd) {
    const id = await pickLayer(page, rnd);
    if (!id) return null;
    await page.keyboard.press('Control+d');
    return `duplicate ${id}`;
  },
  async nudge(page, rnd) {
    const id = await pickLayer(page, rnd);
    if (!id) return null;
    await mergeWindowPassed(page);
    await page.keyboard.press(rnd() < 0.5 ? 'Shift+ArrowUp' : 'ArrowLeft');
    return `nudge ${id}`;
  },
  async shape(page, rnd) {
    const current = await page.inputValue('#edAspect');
    const others = ['16:9', '9:16', '1:1'].filter((s) => s !== current);
    await page.selectOption('#edAspect', others[Math.floor(rnd() * others.length)]);
    return `shape ${current}`;
  },
};

// The first edits make sure each kind the run must cover happens at least once.
const FIRST = ['move', 'scale', 'turn', 'layerText', 'shape', 'splitLayer', 'deleteScene', 'deleteCaption', 'duplicate', 'deleteLayer', 'captionWords', 'moveCaptions', 'captionStyle', 'splitScene'];

test('the Studio: undo and redo give back every state of a mixed run of edits', async (t) => {
  await suite.open(t, async (page) => {
    await leaveStartScreen(page);
    await buildProject(page);
    const rnd = random(20261216);
    const kinds = Object.keys(EDIT_KINDS);
    const states = [await page.evaluate(() => window.dumpProject())];
    const done = [];
    for (let n = 0; done.length < EDITS && n < EDITS * 3; n++) {
      const kind = FIRST[n] ?? kinds[Math.floor(rnd() * kinds.length)];
      const before = await page.evaluate(() => window.studio.steps());
      const name = await EDIT_KINDS[kind](page, rnd);
      await noteEditTime(page);
      if (!name) continue;
      const after = await page.evaluate(() => window.studio.steps());
      const state = await page.evaluate(() => window.dumpProject());
      if (after === before) {
        // A refused edit (a split too near an end) changes nothing.
        assert.deepEqual(state, states.at(-1), `${name} took no undo step but changed the project`);
        continue;
      }
      assert.equal(after, before + 1, `${name} takes one undo step`);
      assert.notDeepEqual(state, states.at(-1), `${name} changed nothing`);
      assert.equal(await page.evaluate(() => window.studio.redos()), 0);
      states.push(state);
      done.push(name);
    }
    t.diagnostic(`edits: ${done.join(', ')}`);
    assert.ok(done.length >= EDITS - 5, `only ${done.length} edits made: ${done.join(', ')}`);
    for (const kind of ['move', 'scale', 'turn', 'shape', 'split', 'delete scene', 'delete caption', 'duplicate', 'delete L', 'caption words', 'text']) {
      assert.ok(done.some((name) => name.startsWith(kind)), `the run has no "${kind}": ${done.join(', ')}`);
    }

    for (let k = states.length - 1; k > 0; k--) {
      await page.keyboard.press('Control+z');
      assert.deepEqual(await page.evaluate(() => window.dumpProject()), states[k - 1], `undo of "${done[k - 1]}"`);
    }
    assert.equal(await page.evaluate(() => window.studio.steps()), 0);
    assert.ok(await page.isDisabled('#edUndo'));
    // Nothing left to undo: the key changes nothing.
    await page.keyboard.press('Control+z');
    assert.deepEqual(await page.evaluate(() => window.dumpProject()), states[0]);

    for (let k = 1; k < states.length; k++) {
      await page.keyboard.press(k % 2 ? 'Control+y' : 'Control+Shift+z');
      assert.deepEqual(await page.evaluate(() => window.dumpProject()), states[k], `redo of "${done[k - 1]}"`);
    }
    assert.ok(await page.isDisabled('#edRedo'));

    // Undo halfway, then a new edit: the redo stack is gone.
    await page.click('#edUndo');
    assert.deepEqual(await page.evaluate(() => window.dumpProject()), states.at(-2));
    await EDIT_KINDS.shape(page, rnd);
    assert.equal(await page.evaluate(() => window.studio.redos()), 0);
    assert.ok(await page.isDisabled('#edRedo'));
  }, { studio: true });
});

const project = (page) => page.evaluate(() => {
  const { ED, S } = window.studio;
  const sel = ED.sel?.kind === 'layer' ? ED.layers.find((L) => L.id === ED.sel.id) : null;
  return {
    t: Math.round(S.scrubT * 1000) / 1000,
    playing: S.playing,
    layers: ED.layers.length,
    sel: ED.sel,
    x: sel && Math.round(sel.x * 10000) / 10000,
    y: sel && Math.round(sel.y * 10000) / 10000,
    steps: ED.hist.length,
    toast: document.getElementById('edToast').textContent,
    D: S.duration,
  };
});

test('the Studio keys, and none of them while typing, while a dialog covers it or during a drag', async (t) => {
  await suite.open(t, async (page) => {
    await leaveStartScreen(page);
    await buildProject(page);
    await page.evaluate(() => {
      window.prevented = [];
      window.addEventListener('keydown', (e) => window.prevented.push([e.key, e.defaultPrevented]));
    });
    const prevented = async () => page.evaluate(() => window.prevented.splice(0));
    const start = await project(page);

    await t.test('Space plays and pauses', async () => {
      await page.keyboard.press(' ');
      await page.waitForFunction(() => window.studio.S.playing);
      await page.keyboard.press(' ');
      await page.waitForFunction(() => !window.studio.S.playing);
      assert.deepEqual(await prevented(), [[' ', true], [' ', true]]);
    });

    await t.test('Home, End and the arrows without a layer move the playhead', async () => {
      await page.keyboard.press('Escape');
      // Each moves from where the one before left it, held within the voiceover.
      const D = start.D;
      const moves = [['Home', 0], ['ArrowRight', 1], ['Shift+ArrowRight', Math.min(D, 6)], ['Home', 0], ['End', D],
        ['ArrowLeft', D - 1], ['Shift+ArrowLeft', Math.max(0, D - 6)]];
      for (const [key, want] of moves) {
        await page.keyboard.press(key);
        const got = await project(page);
        assert.ok(Math.abs(got.t - want) < 0.002, `${key}: ${got.t}, expected ${want}`);
      }
      // Up and down have nothing to move but stay with the Studio.
      await page.keyboard.press('ArrowUp');
      assert.equal((await project(page)).sel, null);
      const keys = await prevented();
      assert.deepEqual(keys.filter(([, p]) => p).map(([k]) => k), ['ArrowRight', 'ArrowRight', 'ArrowLeft', 'ArrowLeft', 'ArrowUp']);
      await page.evaluate(async (t) => (await import('/playback/seek.js')).seekPreview(t), PLAYHEAD);
    });

    await t.test('the arrows move a selected layer; with Alt, left and right still move the playhead', async () => {
      const id = await pickLayer(page, () => 0, 'text');
      const at = await project(page);
      const steps = [['ArrowUp', 0, -0.004], ['Shift+ArrowDown', 0, 0.02], ['ArrowLeft', -0.004, 0], ['Shift+ArrowRight', 0.02, 0], ['Alt+ArrowUp', 0, -0.004]];
      let { x, y } = at;
      for (const [key, dx, dy] of steps) {
        await page.keyboard.press(key);
        x += dx;
        y += dy;
        const got = await project(page);
        assert.ok(Math.abs(got.x - x) < 1e-4 && Math.abs(got.y - y) < 1e-4, `${key}: ${got.x}, ${got.y}`);
      }
      // Nudges are undoable (how they merge is the history's own test, on a clock of its own).
      assert.ok((await project(page)).steps > at.steps);
      await page.keyboard.press('Alt+ArrowRight');
      const after = await project(page);
      assert.ok(Math.abs(after.t - (PLAYHEAD + 1)) < 0.002 && Math.abs(after.x - x) < 1e-4, JSON.stringify(after));
      assert.deepEqual(after.sel, { kind: 'layer', id });
      await page.evaluate(async (t) => (await import('/playback/seek.js')).seekPreview(t), PLAYHEAD);
    });

    await t.test('Ctrl+D copies, S splits, Delete and Backspace remove, Escape lets go, Ctrl+Z and Ctrl+Y undo and redo', async () => {
      await pickLayer(page, () => 0, 'text');
      const before = await project(page);
      await page.keyboard.press('Control+d');
      let got = await project(page);
      assert.equal(got.layers, before.layers + 1);
      assert.equal(got.toast, 'Copied');
      await page.keyboard.press('S');
      got = await project(page);
      assert.equal(got.layers, before.layers + 2);
      assert.equal(got.toast, 'Split');
      await page.keyboard.press('Delete');
      assert.equal((await project(page)).layers, before.layers + 1);
      await pickLayer(page, () => 0.99);
      await page.keyboard.press('Backspace');
      got = await project(page);
      assert.equal(got.layers, before.layers);
      assert.equal(got.sel, null);
      await pickLayer(page, () => 0);
      await page.keyboard.press('Escape');
      assert.equal((await project(page)).sel, null);
      await page.keyboard.press('Control+z');
      assert.equal((await project(page)).layers, before.layers + 1);
      assert.equal((await project(page)).toast, 'Undone');
      await page.keyboard.press('Control+y');
      assert.equal((await project(page)).layers, before.layers);
      assert.equal((await project(page)).toast, 'Redone');
      const keys = await prevented();
      for (const key of ['d', 'S', 'Delete', 'Backspace', 'z', 'y']) assert.ok(keys.some(([k, p]) => k === key && p), `${key} kept from the browser`);
    });

    await t.test('typing in a field keeps the keys: "S" is a letter there, Delete and Space too', async () => {
      await pickLayer(page, () => 0, 'text');
      const before = await project(page);
      const field = page.locator('#edProps textarea[data-f="text"]');
      await field.click();
      await page.keyboard.press('End');
      await page.keyboard.type('S S');
      await page.keyboard.press('Backspace');
      await page.keyboard.press('Delete');
      const got = await project(page);
      assert.equal(got.layers, before.layers);
      assert.ok((await field.inputValue()).endsWith('S '), await field.inputValue());
      assert.equal(got.playing, false);
      const text = await page.evaluate((id) => window.studio.ED.layers.find((L) => L.id === id).text, got.sel.id);
      assert.ok(text.endsWith('S '), text);
      await field.blur();
    });

    await t.test('nothing while the export dialog covers the Studio', async () => {
      await pickLayer(page, () => 0, 'text');
      const before = await project(page);
      await page.click('#edExport');
      await page.waitForSelector('#edExp:not([hidden])');
      for (const key of ['Delete', 'S', 'Control+d', 'Control+z', 'ArrowUp']) await page.keyboard.press(key);
      const got = await project(page);
      assert.deepEqual([got.layers, got.x, got.y, got.steps], [before.layers, before.x, before.y, before.steps]);
      await page.click('#exCancel');
    });

    await t.test('undo and redo wait while a layer is being dragged', async () => {
      const id = await pickLayer(page, () => 0, 'text');
      const from = await page.evaluate((i) => window.layerCentre(i), id);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(from.x + 60, from.y + 30, { steps: 4 });
      const during = await project(page);
      await page.keyboard.press('Control+z');
      await page.keyboard.press('Control+y');
      await page.mouse.move(from.x + 80, from.y + 40, { steps: 2 });
      await page.mouse.up();
      const after = await project(page);
      assert.equal(after.steps, during.steps);
      assert.ok(after.x > during.x, `the drag went on moving the same layer: ${during.x} → ${after.x}`);
      const same = await page.evaluate((i) => window.studio.ED.layers.some((L) => L.id === i), id);
      assert.ok(same);
    });

    await t.test('the player bar moves the playhead; "Big preview" widens the frame; "Advanced" leaves for the classic page', async () => {
      const D = start.D;
      for (const [button, want] of [['#edBack', PLAYHEAD - 5], ['#edFwd', 5], ['#edFwd', 10], ['#edBack', D - 5]]) {
        await page.click(button);
        const got = await project(page);
        assert.ok(Math.abs(got.t - Math.max(0, Math.min(D, want))) < 0.002, `${button}: ${got.t}`);
      }
      const width = () => page.evaluate(() => document.getElementById('edFrame').getBoundingClientRect().width);
      const narrow = await width();
      await page.click('#edBig');
      await page.waitForFunction((w) => document.getElementById('edFrame').getBoundingClientRect().width > w + 50, narrow);
      assert.ok(await page.evaluate(() => document.getElementById('ed').classList.contains('big')));
      await page.click('#edBig');
      await page.waitForFunction((w) => Math.abs(document.getElementById('edFrame').getBoundingClientRect().width - w) < 2, narrow);
      await page.click('#edAdvanced');
      const classic = await page.evaluate(() => ({
        open: window.studio.ED.open,
        shown: document.getElementById('ed').classList.contains('on'),
        stored: localStorage.getItem('sonavela.ui'),
        canvasInStudio: Boolean(document.getElementById('preview').closest('#ed')),
      }));
      assert.deepEqual(classic, { open: false, shown: false, stored: 'classic', canvasInStudio: false });
      await page.click('#edOpenBtn');
      assert.ok(await page.evaluate(() => window.studio.ED.open));
    });

    await t.test('a new voiceover empties both stacks', async () => {
      await pickLayer(page, () => 0, 'text');
      await page.keyboard.press('Control+d');
      await page.keyboard.press('Control+z');
      assert.ok(await page.evaluate(() => window.studio.ED.hist.length > 0 && window.studio.ED.fut.length > 0));
      await page.setInputFiles('#audioInput', join(suite.dir, 'mono48.wav'));
      await page.waitForFunction(() => window.studio.ED.hist.length === 0 && window.studio.ED.fut.length === 0);
      assert.ok(await page.isDisabled('#edUndo'));
      assert.ok(await page.isDisabled('#edRedo'));
    });
  }, { studio: true });
});
