// Preview frames per second while the Studio's side panel shows its moving cards (stickers,
// transitions, audio) against the media panel, which has none: each frame draws the preview and
// runs the panel's per-frame tick, as the Studio's loop does during playback. Also the time to
// draw the captions panel with 1500 lines and the filters panel. All measured side by side in one
// Chromium run.
//   node bench/studio-panels.bench.mjs [--frames 240] [--rounds 3]
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { numberOption } from './options.mjs';

const FRAMES = numberOption('frames', 240);
const ROUNDS = numberOption('rounds', 3);

const site = await startSourcePage();
const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 1440, height: 920 } });
  await page.goto(site.url);
  const result = await page.evaluate(async ({ FRAMES, ROUNDS }) => {
    const load = (path) => import(path);
    const [{ S }, { redrawPreview }, panels, { detailedPicture }, { setCaptionText }, { edShowStart }] = await Promise.all(
      ['/core/state.js', '/playback/preview.js', '/studio/panels/panels.js', '/test-support/in-page.js', '/voice/caption-text.js',
        '/studio/start-screen.js'].map(load));
    edShowStart(false);
    S.duration = 600;
    S.pool = [{ id: 1, kind: 'image', el: detailedPicture(1280, 720), style: 'photo', source: 'test', term: 'city', thumb: '' }];
    S.scenes = [{ start: 0, end: 600, i: 0, itemId: 1, term: 'city' }];
    S.captions = Array.from({ length: 1600 }, (_, k) => {
      const cap = { text: '', words: [], start: k * 0.37, end: k * 0.37 + 0.37, showEnd: k * 0.37 + 0.37 };
      setCaptionText(cap, `caption line number ${k} with a few words`);
      return cap;
    });
    const fps = (tab) => {
      panels.edSetTab(tab);
      const t0 = performance.now();
      for (let i = 0; i < FRAMES; i++) {
        S.scrubT = (i / 30) % 600;
        redrawPreview();
        panels.edPanelTick();
        document.getElementById('preview').getContext('2d').getImageData(0, 0, 1, 1);
      }
      return (FRAMES * 1000) / (performance.now() - t0);
    };
    const drawMs = (tab) => {
      panels.edSetTab('media');
      const t0 = performance.now();
      panels.edSetTab(tab);
      return performance.now() - t0;
    };
    const best = { media: 0, stickers: 0, trans: 0, audio: 0, captions: Infinity, filters: Infinity };
    let lines = 0;
    for (let r = 0; r < ROUNDS; r++) {
      for (const tab of ['media', 'stickers', 'trans', 'audio']) best[tab] = Math.max(best[tab], fps(tab));
      best.captions = Math.min(best.captions, drawMs('captions'));
      lines = document.querySelectorAll('#edPanel .edCapLine').length;
      best.filters = Math.min(best.filters, drawMs('filters'));
    }
    return { best, lines };
  }, { FRAMES, ROUNDS });
  const { best } = result;
  console.log(`preview frames per second, media panel: ${best.media.toFixed(1)}`);
  for (const tab of ['stickers', 'trans', 'audio']) {
    console.log(`  ${tab.padEnd(8)} ${best[tab].toFixed(1)} fps = ${((100 * best[tab]) / best.media).toFixed(1)} % of the media panel's`);
  }
  console.log(`captions panel with ${result.lines} lines drawn in ${best.captions.toFixed(1)} ms; filters panel in ${best.filters.toFixed(1)} ms`);
} finally {
  await browser.close();
  await site.stop();
}
