// A small project for playback and recording tests: the spoken voiceover loaded through step 1 and
// two scenes of solid pictures (red, then blue from 2 s), drawn plainly so colours can be read back.
export const SCENE_COLOURS = [[255, 0, 0], [0, 0, 255]];
export const SECOND_SCENE_AT = 2;

// Also puts the page's state record on window.S, for waiting on it with plain predicates.
export async function loadVoice(page, file) {
  await page.evaluate(async () => { window.S = (await import('/core/state.js')).S; });
  await page.setInputFiles('#audioInput', file);
  await page.waitForSelector('#audioInfo.ok');
}

export async function solidScenes(page) {
  await page.evaluate(async ({ colours, split }) => {
    const { S } = await import('/core/state.js');
    const picture = ([r, g, b]) => {
      const canvas = document.createElement('canvas');
      canvas.width = 160;
      canvas.height = 90;
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = `rgb(${r},${g},${b})`;
      ctx.fillRect(0, 0, 160, 90);
      return canvas;
    };
    // Changed as a user changes them, so the preview takes them up.
    const change = (id, set) => {
      const el = document.getElementById(id);
      set(el);
      el.dispatchEvent(new Event('change', { bubbles: true }));
    };
    for (const [id, value] of [['dimPct', 0], ['outRes', '720']]) change(id, (el) => { el.value = String(value); });
    for (const id of ['vignette', 'crossfade', 'kenburns']) change(id, (el) => { el.checked = false; });
    S.captions = [];
    S.pool = colours.map((colour, k) => ({ id: k + 1, kind: 'image', el: picture(colour), poster: null, style: 'photo', source: 'test', dur: 0, term: 'colour' }));
    S.scenes = [{ start: 0, end: split, i: 0, itemId: 1 }, { start: split, end: S.duration, i: 1, itemId: 2 }];
  }, { colours: SCENE_COLOURS, split: SECOND_SCENE_AT });
}

// A pixel of the preview canvas near its top left corner, away from the demo caption.
export function previewCorner(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('preview');
    const x = Math.floor(canvas.width / 10);
    const y = Math.floor(canvas.height / 10);
    return [...canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)];
  });
}

// The parts of the page a render switches on and off, and the last video's name.
export const renderUiState = (page) => page.evaluate(() => ({
  rendering: window.S.rendering,
  renderBtn: document.getElementById('renderBtn').disabled,
  stopBtn: document.getElementById('stopBtn').disabled,
  tabNote: document.getElementById('tabNote').hidden,
  lastVideoName: window.S.lastVideoName,
}));
