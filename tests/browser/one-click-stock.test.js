// "Make video — one click" with stock footage, a Pexels key and an Agnes key: Pexels (behind the
// real shell's relay) finds a clip for the first search only, Agnes writes the picture
// descriptions and paints the rest. Every clip and picture is one flat colour, so the exported
// frames tell which footage each scene got.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { typeKeys } from './support/ai-world.js';
import { decodeErrors, probe } from './support/fast-export-world.js';
import { COLOUR_NAMES, colourPictureFolder, oneClickDownload, projectNow, readyForOneClick } from './support/one-click-world.js';
import { agnesPicture, failure, pictureServices, startAgnesPictures } from './support/picture-world.js';
import { exportedColourAt, stockSuite } from './support/stock-world.js';

const services = pictureServices();
let agnes;
const stock = stockSuite({
  env: async () => {
    agnes = await startAgnesPictures(services, { chat: true });
    return { BROVIK_AGNES_BASE: agnes.origin };
  },
});
after(() => agnes?.stop());

const files = colourPictureFolder('sonavela-one-click-stock-');

const STOCK_COLOUR = 'red';
// Descriptions name a colour other than the stock clip's, one per scene in turn.
const PAINTED = COLOUR_NAMES.filter((name) => name !== STOCK_COLOUR);
const descriptions = PAINTED.map((name) => `a ${name} paper lantern`);
const chatAnswer = (content) => ({ json: { choices: [{ message: { content } }] } });
const colourInPrompt = (prompt) => PAINTED.find((name) => prompt.includes(`a ${name} paper lantern`)) ?? '';

function agnesAnswers(request) {
  if (request.service === 'agnes-chat') return chatAnswer(JSON.stringify(descriptions));
  const colour = colourInPrompt(request.prompt);
  return colour ? agnesPicture(files.pictures[colour]) : failure(400, 'no colour asked for');
}

test('one click with stock clips and both keys: some scenes find clips, Agnes describes and paints the rest', async (t) => {
  await stock.open(t, async (page) => {
    services.reset();
    services.script = agnesAnswers;
    const clip = stock.video({ id: 701, colour: STOCK_COLOUR });
    let answered = false;
    stock.pexels.answerOthers(() => {
      if (answered) return { videos: [] };
      answered = true;
      return { videos: [clip] };
    });
    await page.evaluate(() => localStorage.setItem('sonavela.pexelsKey', 'pexels-test-key-5b81c2e9'));
    await typeKeys(page, { agnesKey: 'sk-agnes-test-4711' });
    await readyForOneClick(page, join(stock.suite.dir, 'speech.wav'));
    await page.evaluate(() => {
      window.stock.change('footageSrc', 'stock');
      // No scene waits for an AI video clip.
      window.stock.change('agnesVideoN', 0);
    });

    const saved = await oneClickDownload(page);
    const file = join(files.dir, 'stock.mp4');
    await saved.saveAs(file);

    const made = await projectNow(page);
    const sources = made.scenes.map((scene) => scene.clip?.source);
    assert.ok(sources.includes('pexels') && sources.includes('ai'), sources.join(', '));
    assert.ok(services.of('agnes-chat').length > 0, 'Agnes wrote the descriptions');
    const found = await probe(file);
    assert.deepEqual([found.video.codec, found.audio.codec, found.video.frames], ['h264', 'opus', Math.round(made.duration * 30)]);
    assert.equal(await decodeErrors(file), '');
    const expected = made.scenes.map(({ clip: shot }) => (shot.source === 'pexels' ? STOCK_COLOUR : colourInPrompt(shot.aiPrompt)));
    assert.ok(expected.every(Boolean), JSON.stringify(made.scenes));
    assert.deepEqual(made.scenes.map((scene) => exportedColourAt(file, (scene.start + scene.end) / 2)), expected);
  });
});
