// The caption controls of step 3 and the caption on the preview canvas, in the page the real
// executable serves.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ server: 'shell' });

const values = (page) => page.evaluate(() => Object.fromEntries(
  ['template', 'ovSize', 'ovPos', 'ovX', 'ovFill', 'ovActive'].map((id) => [id, document.getElementById(id).value])));

// Pixels of the preview close to a colour, and the preview's size.
const previewCount = (page, colour) => page.evaluate((hex) => {
  const canvas = document.getElementById('preview');
  const [r, g, b] = [1, 3, 5].map((i) => Number.parseInt(hex.slice(i, i + 2), 16));
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  let n = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (Math.abs(data[i] - r) + Math.abs(data[i + 1] - g) + Math.abs(data[i + 2] - b) < 30) n++;
  }
  return { n, size: `${canvas.width}×${canvas.height}` };
}, colour);

test('the template list holds the fifteen templates and starts on Bold Yellow with its colours', async (t) => {
  await suite.open(t, async (page) => {
    const options = await page.locator('#template option').evaluateAll((list) => list.map((o) => [o.value, o.textContent]));
    assert.equal(options.length, 15);
    assert.deepEqual(options[3], ['bold-yellow', 'Bold Yellow']);
    assert.deepEqual(options[0], ['ink', 'Ink Notes (health)']);
    assert.deepEqual(options[14], ['minimal', 'Minimal Caps']);
    assert.deepEqual(await values(page), {
      template: 'bold-yellow', ovSize: '0', ovPos: '0', ovX: '0', ovFill: '#ffffff', ovActive: '#ffd400',
    });
  });
});

test('choosing a template brings its colours; "Reset to template" clears the overrides', async (t) => {
  await suite.open(t, async (page) => {
    await page.selectOption('#template', 'neon');
    assert.deepEqual(await values(page), {
      template: 'neon', ovSize: '0', ovPos: '0', ovX: '0', ovFill: '#071219', ovActive: '#2ff3ff',
    });

    await page.fill('#ovSize', '12.5');
    await page.fill('#ovPos', '40');
    await page.fill('#ovX', '-20');
    await page.locator('#ovActive').fill('#00ff00');
    await page.click('#resetTpl');
    assert.deepEqual(await values(page), {
      template: 'neon', ovSize: '0', ovPos: '0', ovX: '0', ovFill: '#071219', ovActive: '#2ff3ff',
    });
  });
});

test('the preview shows the sample caption and follows the template, colours and frame shape', async (t) => {
  await suite.open(t, async (page) => {
    // Bold Yellow: the fourth word of the sample caption is spoken, in yellow.
    let seen = await previewCount(page, '#ffd400');
    assert.equal(seen.size, '1920×1080');
    assert.ok(seen.n > 500, `yellow word: ${seen.n}`);

    await page.locator('#ovActive').fill('#00ff00');
    assert.ok((await previewCount(page, '#00ff00')).n > 500, 'picked colour shown');
    assert.equal((await previewCount(page, '#ffd400')).n, 0);

    await page.selectOption('#template', 'red-accent');
    assert.ok((await previewCount(page, '#e3172d')).n > 500, 'the new template draws its own active colour');
    assert.equal((await previewCount(page, '#00ff00')).n, 0);

    await page.selectOption('#aspect', '9:16');
    seen = await previewCount(page, '#e3172d');
    assert.equal(seen.size, '1080×1920');
    assert.ok(seen.n > 500);
  });
});
