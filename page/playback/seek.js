// Moving the preview to a time: the position slider and a click on the waveform.
import { $, on } from '../core/dom.js';
import { clamp } from '../core/numbers.js';
import { S } from '../core/state.js';
import { drawWave } from '../voice/wave.js';
import { redrawPreview } from './preview.js';

export function seekPreview(t) {
  S.scrubT = S.duration ? clamp(Number(t) || 0, 0, S.duration) : 0;
  const audio = $('audioEl');
  if (S.playing && audio) audio.currentTime = S.scrubT;
  redrawPreview();
  drawWave();
}

export function wireSeeking() {
  on('scrub', 'input', (e) => seekPreview(Number(e.target.value) / 10));
  on('wave', 'click', (e) => {
    if (!S.duration) return;
    const box = e.currentTarget.getBoundingClientRect();
    if (box.width > 0) seekPreview(((e.clientX - box.left) / box.width) * S.duration);
  });
}
