// The Studio's timeline on an hour-long project (a 60-minute voice envelope of 180,000 frames,
// 600 captions, 200 scenes with stills, 40 layers on 8 rows), measured side by side in one
// Chromium run:
//   redraw — edRenderTimeline() with the style, layout and canvas work it causes forced inside
//            the timing, at "Fit", slider 50 and 320 px/s, and the rows and ruler after a scroll
//            at 320 px/s; against the bare drawing of the same visible blocks as plain rectangles
//            (one fillRect each, one fillText per labelled block) on a canvas of the visible size;
//   drag   — 120 moves of an "lmove" and of an "edge" drag dispatched to the real handlers, each
//            with its picture redraw; against a bare move: the same picture redraws (at the same
//            times, through seekPreview for "edge" as its drag moves the playhead) and one
//            element's `left` written.
//   node bench/timeline-draw.bench.mjs [--rounds 15]
import { launchChromium } from '../tests/browser/support/chromium.js';
import { VIEWPORT } from '../tests/browser/support/page.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { measureRedraws, timelineProject } from '../tests/browser/support/timeline-world.js';
import { numberOption } from './options.mjs';

const ROUNDS = numberOption('rounds', 15);
const MOVES = 120;
const FRAME_BUDGET_MS = 8;

const site = await startSourcePage();
const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: VIEWPORT });
  await page.goto(site.url);
  await page.waitForFunction(() => document.getElementById('ed').classList.contains('on'));
  await timelineProject(page, { seconds: 3600, scenes: 200, captions: 600, layers: 40, rows: 8, playhead: 1801 });
  const redraw = await measureRedraws(page, ROUNDS);

  // The same visible blocks as plain rectangles, at the same scales and scrolls.
  const bare = await page.evaluate((rounds) => {
    const { tl, ED, S } = window.tl;
    const zoom = document.getElementById('tlZoom');
    const scroll = document.getElementById('tlScroll');
    const canvas = Object.assign(document.createElement('canvas'), { width: scroll.clientWidth, height: tl.overRows() * 30 + 120 });
    document.body.append(canvas);
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    const draw = (pxs, x0) => {
      ctx.fillStyle = '#111';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.font = '11px system-ui, sans-serif';
      const block = (start, end, y, h, colour, text, labelAbove) => {
        const x = start * pxs - x0;
        const w = Math.max(2, (end - start) * pxs);
        if (x + w < 0 || x > canvas.width) return;
        ctx.fillStyle = colour;
        ctx.fillRect(x, y, w, h);
        if (w > labelAbove) {
          ctx.fillStyle = '#fff';
          ctx.fillText(text, Math.max(x, 0) + 4, y + h / 2);
        }
      };
      const rows = tl.overRows();
      for (const L of ED.layers) block(L.start, L.end, (rows - 1 - L.row) * 30 + 3, 24, '#7c3aed', L.text ?? L.type, 30);
      for (const c of S.captions) block(c.start, c.showEnd, rows * 30 + 3, 18, '#334155', c.text, 30);
      S.scenes.forEach((s, i) => block(s.start, s.end, rows * 30 + 27, 52, '#1e293b', String(i + 1), 26));
      ctx.getImageData(0, 0, 1, 1);
    };
    const median = (run) => {
      const ms = [];
      for (let r = 0; r < rounds; r++) {
        const t0 = performance.now();
        run(r);
        ms.push(performance.now() - t0);
      }
      ms.sort((a, b) => a - b);
      return ms[ms.length >> 1];
    };
    tl.tlSetZoomForPxs(tl.tlFitPxs());
    const at = (value) => {
      if (value !== null) zoom.value = String(value);
      tl.edRenderTimeline();
      const pxs = tl.TL.pxs;
      return median(() => draw(pxs, 0));
    };
    const fit = at(null);
    const half = at(50);
    const most = at(100);
    const room = Math.ceil(3600 * 320) + 60 - scroll.clientWidth;
    const scrolled = median((r) => draw(320, (r * 7919) % room));
    canvas.remove();
    return { fit, half, most, scrolled };
  }, ROUNDS);

  // Drags through the real handlers against bare moves with the same picture redraws.
  const drags = await page.evaluate(async (moves) => {
    const { tl, ED, S } = window.tl;
    const { redrawPreview } = await import('/playback/preview.js');
    const { seekPreview } = await import('/playback/seek.js');
    const { edRedraw } = await import('/studio/window.js');
    const area = document.getElementById('tlArea');
    const zoom = document.getElementById('tlZoom');
    zoom.value = '70';
    tl.edRenderTimeline();
    const fire = (type, x, y) => area.dispatchEvent(new PointerEvent(type, { clientX: x, clientY: y, pointerId: 1, button: 0, bubbles: true }));
    const real = (from, dx, y, pictureAfterMove) => {
      fire('pointerdown', from, y);
      const times = [];
      const t0 = performance.now();
      for (let k = 1; k <= moves; k++) {
        fire('pointermove', from + (k * dx) / moves, y);
        if (pictureAfterMove) edRedraw();
        document.body.getBoundingClientRect();
        times.push(S.scrubT);
      }
      const ms = performance.now() - t0;
      fire('pointerup', from + dx, y);
      return { ms, times };
    };
    // `show` puts the picture at a time as the real drag does: "lmove" redraws it where it is,
    // "edge" moves the playhead with seekPreview.
    const bareMove = (times, show) => {
      const el = document.getElementById('tlPh');
      const t0 = performance.now();
      for (let k = 0; k < times.length; k++) {
        show(times[k]);
        el.style.left = `${k}px`;
        document.body.getBoundingClientRect();
      }
      return performance.now() - t0;
    };
    const scroll = document.getElementById('tlScroll');
    const box = area.getBoundingClientRect();
    const pxs = tl.TL.pxs;
    // A layer block on the top row in use, and the cut after scene 101, both in view.
    const L = ED.layers.find((layer) => layer.row === 7 && layer.start > 1400);
    scroll.scrollLeft = L.start * pxs - 200;
    tl.tlScrolled();
    const y = area.getBoundingClientRect().top + 45;
    const lmove = real(area.getBoundingClientRect().left + (L.start + 5) * pxs, 300, y, true);
    const lmoveBare = bareMove(lmove.times, () => redrawPreview());
    const cut = S.scenes[100].end;
    scroll.scrollLeft = cut * pxs - 400;
    tl.tlScrolled();
    const g = tl.overRows() * 30 + 24;
    const edgeY = area.getBoundingClientRect().top + g + 40;
    scroll.scrollTop = 1000;
    tl.tlScrolled();
    const edge = real(area.getBoundingClientRect().left + cut * pxs, 200, area.getBoundingClientRect().top + g + 40, false);
    const edgeBare = bareMove(edge.times, seekPreview);
    return { lmove: lmove.ms, lmoveBare, edge: edge.ms, edgeBare, edgeY, box: box.left };
  }, MOVES);

  const row = (name, ms, base) => `${name.padEnd(22)} ${ms.toFixed(2).padStart(7)} ms   bare ${base.toFixed(2).padStart(6)} ms   ×${(ms / base).toFixed(2)}   ${ms <= FRAME_BUDGET_MS ? 'within' : 'over'} ${FRAME_BUDGET_MS} ms`;
  console.log('Timeline redraw (median of', ROUNDS, 'rounds)');
  console.log(row('at Fit', redraw.fit, bare.fit));
  console.log(row('slider 50', redraw.half, bare.half));
  console.log(row('320 px/s', redraw.most, bare.most));
  console.log(row('scroll at 320 px/s', redraw.scrolled, bare.scrolled));
  console.log(`Drag, ${MOVES} moves with the picture redrawn`);
  console.log(`lmove ${drags.lmove.toFixed(1)} ms, bare ${drags.lmoveBare.toFixed(1)} ms, ×${(drags.lmove / drags.lmoveBare).toFixed(2)}`);
  console.log(`edge  ${drags.edge.toFixed(1)} ms, bare ${drags.edgeBare.toFixed(1)} ms, ×${(drags.edge / drags.edgeBare).toFixed(2)}`);
} finally {
  await browser.close();
  await site.stop();
}
