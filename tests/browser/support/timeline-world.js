// Projects for the Studio's timeline, built straight into the page's state: a voice of `seconds`
// (a made-up loudness envelope, no sound), scenes of solid-colour footage, captions and layers
// spread over `rows`. Puts `window.tl` in the page: the state, the timeline's modules and helpers
// that answer screen points of the timeline's parts.
export const FRAME_SEC = 0.02;

// A colour per scene that differs from its neighbours, as [r, g, b].
export function sceneColour(k) {
  const hues = [[220, 40, 40], [40, 80, 220], [40, 170, 60], [200, 160, 30], [150, 50, 190], [30, 170, 180]];
  return hues[k % hues.length];
}

export async function timelineProject(page, { seconds, scenes, captions, layers, rows = 1, playhead = 0 }) {
  await page.evaluate(async ({ seconds, scenes, captions, layers, rows, playhead, colours, frameSec }) => {
    const load = (path) => import(path);
    const [state, layerMod, stacks, win, seek, tl, press, history] = await Promise.all([
      '/core/state.js', '/studio/layers.js', '/studio/undo-stacks.js', '/studio/window.js', '/playback/seek.js',
      '/studio/timeline/timeline.js', '/studio/timeline/press.js', '/studio/history.js'].map(load));
    const { ED, S } = state;
    for (const [id, value] of [['dimPct', '0'], ['vignette', false], ['kenburns', false], ['crossfade', false]]) {
      const el = document.getElementById(id);
      if (typeof value === 'boolean') el.checked = value;
      else el.value = value;
      el.dispatchEvent(new Event('change', { bubbles: true }));
    }
    S.duration = seconds;
    const frames = Math.round(seconds / frameSec);
    S.env = new Float32Array(frames);
    for (let f = 0; f < frames; f++) S.env[f] = 0.35 + 0.3 * Math.sin(f / 7) * Math.sin(f / 131);
    const picture = ([r, g, b]) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: 160, height: 90 });
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = `rgb(${r},${g},${b})`;
      ctx.fillRect(0, 0, 160, 90);
      return canvas;
    };
    S.pool = colours.map((colour, k) => ({ id: k + 1, kind: 'image', el: picture(colour), poster: null, style: 'photo', source: 'test', dur: 0, term: 'colour' }));
    S.scenes = colours.map((_, k) => ({
      i: k, start: (k * seconds) / scenes, end: ((k + 1) * seconds) / scenes, itemId: k + 1, text: `scene ${k + 1}`,
      term: 'colour', locked: false, visual: null, tr: k % 3 === 1 ? 'fade' : null, grade: null,
    }));
    S.captions = Array.from({ length: captions }, (_, k) => {
      const start = (k * seconds) / captions;
      const end = ((k + 1) * seconds) / captions;
      return { text: `caption number ${k + 1}`, words: [], start, end, showEnd: end };
    });
    const kinds = [
      { type: 'text', text: 'Big title' }, { type: 'sticker', kind: 'like' }, { type: 'wave', style: 'bars' },
      { type: 'sticker', emoji: '🔥' }, { type: 'text', text: 'Second line\nof words' },
    ];
    for (let k = 0; k < layers; k++) {
      const row = k % rows;
      const slot = Math.floor(k / rows);
      const per = seconds / Math.ceil(layers / rows);
      layerMod.edAddLayer({ ...kinds[k % kinds.length], start: slot * per + per * 0.1, end: slot * per + per * 0.8, row, anIn: 'none', anOut: 'none' }, true);
    }
    document.getElementById('edStart').hidden = true;
    seek.seekPreview(playhead);
    stacks.edForgetHistory();
    win.edRefresh(true);

    const area = () => document.getElementById('tlArea').getBoundingClientRect();
    // Screen points: time t on layer row `row`, on the captions, scenes or audio row, and the ruler.
    const rowY = { cap: (g) => g.cap + 12, scene: (g) => g.scene + 40, diamond: (g) => g.scene + 10, audio: (g) => g.audio + 19 };
    const geometry = () => {
      const shown = tl.overRows();
      return { rows: shown, cap: shown * 30, scene: shown * 30 + 24, audio: shown * 30 + 82 };
    };
    window.tl = {
      ED, S, tl, press, history,
      at(t, where) {
        const a = area();
        const g = geometry();
        const y = typeof where === 'number' ? (g.rows - 1 - where) * 30 + 15 : rowY[where](g);
        return { x: a.left + t * tl.TL.pxs, y: a.top + y };
      },
      ruler(t) {
        const r = document.getElementById('tlRuler').getBoundingClientRect();
        return { x: area().left + t * tl.TL.pxs, y: r.top + 13 };
      },
      // The colour of the timeline canvas under a screen point.
      pixel({ x, y }) {
        const canvas = document.getElementById('tlCanvas');
        const r = canvas.getBoundingClientRect();
        const k = canvas.width / r.width;
        return [...canvas.getContext('2d').getImageData(Math.floor((x - r.left) * k), Math.floor((y - r.top) * k), 1, 1).data.slice(0, 3)];
      },
      project: () => JSON.stringify({
        layers: ED.layers.map(({ id, start, end, row }) => ({ id, start, end, row })),
        scenes: S.scenes.map(({ start, end, itemId, locked }) => ({ start, end, itemId, locked })),
        capOff: ED.capOff,
      }),
      steps: () => ED.hist.length,
    };
  }, { seconds, scenes, captions, layers, rows, playhead, colours: Array.from({ length: scenes }, (_, k) => sceneColour(k)), frameSec: FRAME_SEC });
}

// Median milliseconds of a timeline redraw, with the style, layout and canvas work it causes forced
// inside the timing: at "Fit", at slider 50 and at 320 px/s, and of a scroll at 320 px/s.
export function measureRedraws(page, rounds = 15) {
  return page.evaluate((rounds) => {
    const { tl } = window.tl;
    const zoom = document.getElementById('tlZoom');
    const scroll = document.getElementById('tlScroll');
    const force = () => {
      document.getElementById('tlArea').getBoundingClientRect();
      document.getElementById('tlCanvas').getContext('2d').getImageData(0, 0, 1, 1);
    };
    const median = (run) => {
      const ms = [];
      for (let r = 0; r < rounds; r++) {
        const t0 = performance.now();
        run(r);
        force();
        ms.push(performance.now() - t0);
      }
      ms.sort((a, b) => a - b);
      return ms[ms.length >> 1];
    };
    const zoomTo = (value) => {
      zoom.value = String(value);
      zoom.dispatchEvent(new Event('input'));
      return median(() => tl.edRenderTimeline());
    };
    tl.tlSetZoomForPxs(tl.tlFitPxs());
    const fit = median(() => tl.edRenderTimeline());
    const half = zoomTo(50);
    const most = zoomTo(100);
    const room = scroll.scrollWidth - scroll.clientWidth;
    const scrolled = median((r) => {
      scroll.scrollLeft = (r * 7919) % room;
      tl.tlScrolled();
    });
    return { fit, half, most, scrolled };
  }, rounds);
}
