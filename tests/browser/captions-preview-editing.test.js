// The caption block on the preview canvas handled with a real mouse: hover, drag, wheel and
// double-click change the Look step's placement controls or the caption's words, and the preview
// is drawn again to match.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

const SAMPLE_ONLY = 'This is only a sample caption. Transcribe your voiceover first, then double-click a real caption to change its words.';
const WORDS = 'Move me around please';

const placement = (page) => page.evaluate(() => Object.fromEntries(
  ['ovSize', 'ovPos', 'ovX'].map((id) => [id, document.getElementById(id).value])));

// The caption box in frame pixels and the canvas as shown, after the preview is in view.
async function view(page) {
  await page.locator('#preview').scrollIntoViewIfNeeded();
  return page.evaluate(async () => {
    const { previewCaptionBox } = await import('/playback/preview.js');
    const canvas = document.getElementById('preview');
    const r = canvas.getBoundingClientRect();
    const { x, y, w, h, W, H, px } = previewCaptionBox();
    return { box: { x, y, w, h }, W, H, px, rect: { left: r.left, top: r.top, width: r.width, height: r.height } };
  });
}

// Frame pixels to the page's mouse coordinates.
const onScreen = ({ rect, W, H }, x, y) => ({ x: rect.left + (x * rect.width) / W, y: rect.top + (y * rect.height) / H });
const captionMiddle = (v) => onScreen(v, v.box.x + v.box.w / 2, v.box.y + v.box.h / 2);

// Where the drawn caption is: the centre and count of the pixels that are not the black frame.
const ink = (page) => page.evaluate(() => {
  const canvas = document.getElementById('preview');
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  let n = 0;
  let sx = 0;
  let sy = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] + data[i + 1] + data[i + 2] > 150) {
      const p = i / 4;
      n++;
      sx += p % canvas.width;
      sy += Math.floor(p / canvas.width);
    }
  }
  return { n, x: sx / n, y: sy / n };
});

// One real caption on screen at the preview's time, listed in step 2.
async function showCaption(page, words = WORDS) {
  await page.evaluate(async (words) => {
    const { S } = await import('/core/state.js');
    const { setCaptionText } = await import('/voice/caption-text.js');
    const { renderCapList } = await import('/voice/caption-list.js');
    const { redrawPreview } = await import('/playback/preview.js');
    const cap = { text: '', words: [], start: 0, end: 2, showEnd: 3 };
    setCaptionText(cap, words);
    S.captions = [cap];
    renderCapList();
    redrawPreview();
  }, words);
}

const setRendering = (page, on) => page.evaluate(async (on) => {
  (await import('/core/state.js')).S.rendering = on;
}, on);

test('hovering marks the caption; a primary-button drag writes position and side shift and moves the drawn caption', async (t) => {
  await suite.open(t, async (page) => {
    // Short enough to move 30 % sideways without meeting the frame's edge.
    await showCaption(page, 'Move me');
    const cases = [
      // [target centre in % from top, side shift in %, expected controls]
      [52, 10, { ovPos: '52', ovX: '10' }],
      [87, -30, { ovPos: '87', ovX: '-30' }],
    ];
    for (const [pos, shift, expected] of cases) {
      await page.click('#resetTpl');
      const v = await view(page);
      const before = await ink(page);
      const from = captionMiddle(v);
      const centre = v.box.y + v.box.h / 2;
      const to = onScreen(v, v.box.x + v.box.w / 2 + (shift / 100) * v.W, (pos / 100) * v.H);

      await page.mouse.move(from.x, from.y);
      assert.match(await page.getAttribute('#preview', 'class'), /\bcapHover\b/);
      await page.mouse.down();
      assert.match(await page.getAttribute('#preview', 'class'), /\bcapDrag\b/);
      await page.mouse.move(to.x, to.y, { steps: 4 });
      assert.deepEqual(await placement(page), { ovSize: '0', ...expected }, 'written while dragging');
      await page.mouse.up();
      assert.doesNotMatch(await page.getAttribute('#preview', 'class'), /\bcapDrag\b/);

      const moved = await ink(page);
      const dx = (shift / 100) * v.W;
      const dy = (pos / 100) * v.H - centre;
      assert.ok(Math.abs(moved.x - before.x - dx) < 4, `across ${moved.x - before.x}, wanted ${dx}`);
      assert.ok(Math.abs(moved.y - before.y - dy) < 4, `down ${moved.y - before.y}, wanted ${dy}`);
    }

    // Pulled far past the top-left corner, the controls stop at their limits and the caption stays in the frame.
    await page.click('#resetTpl');
    const v = await view(page);
    const from = captionMiddle(v);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(1, 1, { steps: 4 });
    await page.mouse.up();
    assert.deepEqual(await placement(page), { ovSize: '0', ovPos: '3', ovX: '-45' });
    const corner = await view(page);
    assert.ok(corner.box.x >= 0.01 * v.W && corner.box.y >= 0.03 * v.H, JSON.stringify(corner.box));

    // Off the caption there is no hover; a right-button press does not drag.
    await page.click('#resetTpl');
    const off = onScreen(v, 5, 5);
    await page.mouse.move(off.x, off.y);
    assert.doesNotMatch(await page.getAttribute('#preview', 'class'), /\bcapHover\b/);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down({ button: 'right' });
    await page.mouse.move(from.x + 100, from.y - 100, { steps: 4 });
    await page.mouse.up({ button: 'right' });
    assert.deepEqual(await placement(page), { ovSize: '0', ovPos: '0', ovX: '0' });
  });
});

test('the wheel over the caption steps the size by a half from the template size, within 2 to 30', async (t) => {
  await suite.open(t, async (page) => {
    await page.evaluate(() => {
      window.wheels = [];
      window.addEventListener('wheel', (e) => window.wheels.push(e.defaultPrevented));
    });
    const wheelAt = async (point, deltaY) => {
      const seen = await page.evaluate(() => window.wheels.length);
      await page.mouse.move(point.x, point.y);
      await page.mouse.wheel(0, deltaY);
      await page.waitForFunction((n) => window.wheels.length > n, seen);
      return page.evaluate(() => window.wheels.at(-1));
    };
    const cases = [
      // [template, size control before, wheel, size control after, drawn caption]
      ['bold-yellow', '0', -100, '9', 'bigger'],
      ['bold-yellow', '0', 100, '8', 'smaller'],
      ['typewriter', '0', -100, '5', 'bigger'],
      ['typewriter', '0', 100, '4', 'smaller'],
      ['bold-yellow', '12.5', -100, '13', 'bigger'],
      ['bold-yellow', '30', -100, '30', 'same'],
      ['bold-yellow', '2', 100, '2', 'same'],
    ];
    for (const [template, size, deltaY, expected, drawn] of cases) {
      const name = `${template} ${size} ${deltaY}`;
      await page.selectOption('#template', template);
      await page.fill('#ovSize', size);
      const v = await view(page);
      const before = await ink(page);
      assert.equal(await wheelAt(captionMiddle(v), deltaY), true, 'the page does not scroll');
      assert.equal(await page.inputValue('#ovSize'), expected, name);
      const after = await ink(page);
      const change = { bigger: after.n > before.n, smaller: after.n < before.n, same: after.n === before.n };
      assert.ok(change[drawn], `${name}: ${before.n} → ${after.n} pixels`);
    }

    // While a render runs, and away from the caption, the wheel is the page's again.
    await page.fill('#ovSize', '10');
    const v = await view(page);
    await setRendering(page, true);
    assert.equal(await wheelAt(captionMiddle(v), -100), false);
    await setRendering(page, false);
    assert.equal(await wheelAt(onScreen(v, 5, 5), -100), false);
    assert.equal(await page.inputValue('#ovSize'), '10');
  });
});

test('double-clicking the sample caption only explains; nothing is handled while a render runs', async (t) => {
  await suite.open(t, async (page) => {
    const v = await view(page);
    const at = captionMiddle(v);
    await setRendering(page, true);
    await page.mouse.move(at.x, at.y);
    assert.doesNotMatch(await page.getAttribute('#preview', 'class'), /\bcapHover\b/);
    await page.mouse.dblclick(at.x, at.y);
    assert.equal(await page.textContent('#renderStatus'), '');
    await setRendering(page, false);

    await page.mouse.dblclick(at.x, at.y);
    assert.equal(await page.textContent('#renderStatus'), SAMPLE_ONLY);
    assert.equal(await page.getAttribute('#renderStatus', 'class'), 'status warn');
    assert.equal(await page.locator('#capEdit').count(), 0);
    assert.deepEqual(await placement(page), { ovSize: '0', ovPos: '0', ovX: '0' });
  });
});

test('double-clicking a real caption edits its words over it: Enter or leaving saves, Escape and empty text keep them', async (t) => {
  await suite.open(t, async (page) => {
    const leave = () => page.click('#stepRender h2');
    const cases = [
      // [typed, how the field is closed, words afterwards]
      ['Drag me somewhere', () => page.keyboard.press('Enter'), 'Drag me somewhere'],
      ['Never  mind', () => page.keyboard.press('Escape'), WORDS],
      ['Saved on leaving', leave, 'Saved on leaving'],
      ['   ', () => page.keyboard.press('Enter'), WORDS],
    ];
    for (const [typed, close, expected] of cases) {
      await showCaption(page);
      const v = await view(page);
      const at = captionMiddle(v);
      await page.mouse.dblclick(at.x, at.y);

      const field = await page.evaluate(() => {
        const el = document.getElementById('capEdit');
        const r = el.getBoundingClientRect();
        return {
          value: el.value, focused: document.activeElement === el, selected: [el.selectionStart, el.selectionEnd],
          left: r.left, top: r.top, width: r.width,
        };
      });
      const topLeft = onScreen(v, v.box.x, v.box.y);
      assert.equal(field.value, WORDS);
      assert.ok(field.focused);
      assert.deepEqual(field.selected, [0, WORDS.length]);
      assert.ok(Math.abs(field.left - (topLeft.x - 8)) < 1 && Math.abs(field.top - (topLeft.y - 8)) < 1, JSON.stringify({ field, topLeft }));
      assert.ok(field.width >= 200);

      await page.keyboard.type(typed);
      // A mark on the canvas that only a redraw removes.
      await page.evaluate(() => {
        const ctx = document.getElementById('preview').getContext('2d');
        ctx.fillStyle = '#ff0000';
        ctx.fillRect(0, 0, 40, 40);
      });
      await close();

      assert.equal(await page.locator('#capEdit').count(), 0, typed);
      const state = await page.evaluate(async () => {
        const { S } = await import('/core/state.js');
        const { previewCaptionBox } = await import('/playback/preview.js');
        const cap = S.captions[0];
        const pixel = [...document.getElementById('preview').getContext('2d').getImageData(10, 10, 1, 1).data];
        return { text: cap.text, words: cap.words.map((w) => [w.w, w.s, w.e]), shown: previewCaptionBox().cap === cap, pixel };
      });
      assert.equal(state.text, expected, typed);
      assert.equal(await page.textContent('#capList .capRow .capWords'), expected);
      assert.ok(state.shown);
      assert.deepEqual(state.pixel, [0, 0, 0, 255], 'the preview is drawn again');
      assert.equal(state.words[0][1], 0);
      assert.equal(state.words.at(-1)[2], 2, 'the caption keeps its time span');
      const drawn = await view(page);
      if (expected === WORDS) assert.deepEqual(drawn.box, v.box);
      else assert.notEqual(drawn.box.w, v.box.w, 'the new words are drawn');
    }
  });
});

test('a second double-click while editing saves the first field and opens only one new one', async (t) => {
  await suite.open(t, async (page) => {
    await showCaption(page);
    const at = captionMiddle(await view(page));
    await page.mouse.dblclick(at.x, at.y);
    await page.keyboard.type('First try');
    // Just below the words, where the field laid over them does not reach.
    const v = await view(page);
    const again = onScreen(v, v.box.x + v.box.w / 2, v.box.y + v.box.h + 0.2 * v.px);
    await page.mouse.dblclick(again.x, again.y);
    assert.equal(await page.locator('#capEdit').count(), 1);
    assert.equal(await page.inputValue('#capEdit'), 'First try');
    await page.keyboard.press('Escape');
    assert.equal(await page.textContent('#capList .capRow .capWords'), 'First try');
  });
});
