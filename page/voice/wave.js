// The waveform strip of step 1: loudness bars coloured by speech and pause, caption ticks on
// top, scene ticks below, and the preview's playhead.
import { $ } from '../core/dom.js';
import { S } from '../core/state.js';
import { waveCanvasSize, waveColumns, waveX } from './wave-columns.js';

const BACKGROUND = '#0b0c0e';
const EMPTY_TEXT = 'The waveform appears here after you choose a voiceover.';
const EMPTY_COLOUR = '#4a4f57';
const SPEECH = '#8b5cf6';
const PAUSE = '#3a3f47';
const CAPTION_TICK = 'rgba(255,255,255,0.35)';
const SCENE_TICK = 'rgba(106,169,255,0.8)';
const PLAYHEAD = '#ffffff';

function sizeCanvas(canvas, r) {
  const { width, height } = waveCanvasSize(canvas.clientWidth, r);
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
}

function drawTicks(g, times, { y, w, h, colour }) {
  g.fillStyle = colour;
  for (const t of times) g.fillRect(waveX(t, S.duration, w), y, 1, h);
}

export function drawWave() {
  const canvas = $('wave');
  if (!canvas) return;
  const r = window.devicePixelRatio || 1;
  sizeCanvas(canvas, r);
  const g = canvas.getContext('2d');
  const { width: w, height: h } = canvas;
  g.fillStyle = BACKGROUND;
  g.fillRect(0, 0, w, h);
  if (!S.env || !S.duration) {
    g.fillStyle = EMPTY_COLOUR;
    g.font = `${13 * r}px "IBM Plex Sans", sans-serif`;
    g.fillText(EMPTY_TEXT, 12 * r, h / 2);
    return;
  }
  const { peak, speech } = waveColumns(S.env, S.runs, S.frameSec, w);
  for (const [colour, wanted] of [[SPEECH, 1], [PAUSE, 0]]) {
    g.fillStyle = colour;
    for (let c = 0; c < w; c++) {
      if (speech[c] !== wanted) continue;
      const bar = Math.max(1, Math.sqrt(peak[c]) * (h - 8));
      g.fillRect(c, (h - bar) / 2, 1, bar);
    }
  }
  const tick = 6 * r;
  drawTicks(g, S.captions.map((c) => c.start), { y: 0, w, h: tick, colour: CAPTION_TICK });
  drawTicks(g, S.scenes.map((s) => s.start), { y: h - tick, w, h: tick, colour: SCENE_TICK });
  g.fillStyle = PLAYHEAD;
  g.fillRect(waveX(S.scrubT, S.duration, w), 0, Math.max(1, r), h);
}
