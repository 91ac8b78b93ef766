// The picture planner in the real app: its text AI requests leave the page through the app's Agnes
// relay and reach a fake upstream on loopback. The planner's modules are bundled into the app's page.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { BRIEF_SYSTEM } from '../../page/pictures/brief-text.js';
import { launchChromium } from './support/chromium.js';
import { fakeTextAI, isBriefRequest, linesOf } from './support/fake-text-ai.js';
import { pageBundle } from './support/page-bundle.js';
import { withPage } from './support/page.js';
import { startShell } from './support/shell.js';

const fake = fakeTextAI();
let shell;
let browser;
let planner;

before(async () => {
  const base = await fake.start();
  shell = await startShell({ env: { BROVIK_AGNES_BASE: base } });
  browser = await launchChromium();
  planner = await pageBundle(`
    import { S } from './core/state.js';
    import { detectMode } from './core/detect-mode.js';
    import { sceneVisuals } from './pictures/scene-visuals.js';
    window.planner = { S, detectMode, sceneVisuals };`);
});

after(async () => {
  await browser?.close();
  await shell?.stop();
  await fake.stop?.();
});

test('in the app the brief and the scene descriptions come through the relay', async (t) => {
  await withPage(t, browser, shell.url, async (page) => {
    fake.answer = (request) => ({
      content: isBriefRequest(request)
        ? '{"topic":"A harbour town"}'
        : JSON.stringify(linesOf(request.user).map((line) => `a painting of: ${line}`)),
    });
    await page.addScriptTag({ content: planner });
    const visuals = await page.evaluate(async () => {
      const { S, detectMode, sceneVisuals } = window.planner;
      await detectMode();
      document.getElementById('agnesKey').value = 'sk-agnes-in-app';
      const texts = ['Boats leave the harbour before dawn.', 'Gulls follow the fishing fleet.', 'The market opens at noon.'];
      S.transcriptKey = 'harbour.mp3|1|1|base|english';
      S.captions = texts.map((text, i) => ({ text, start: i * 4, end: i * 4 + 3.5, showEnd: i * 4 + 4, words: [] }));
      S.scenes = texts.map((text, i) => ({ i, start: i * 4, end: i * 4 + 4, text, term: '', itemId: null, locked: false, repeat: false, visual: null, vary: 0 }));
      await sceneVisuals(S.scenes);
      return S.scenes.map((scene) => scene.visual);
    });
    assert.deepEqual(visuals, [
      'a painting of: Boats leave the harbour before dawn.',
      'a painting of: Gulls follow the fishing fleet.',
      'a painting of: The market opens at noon.',
    ]);
    assert.deepEqual(fake.asked.map((r) => r.maxTokens), [900, 4000]);
    assert.equal(fake.asked[0].system, BRIEF_SYSTEM);
    assert.match(fake.asked[1].user, /^STORY BRIEF\nTopic: A harbour town\n\n/);
  });
});
