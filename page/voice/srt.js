// Captions as SRT subtitle text.
import { S } from '../core/state.js';

const pad = (n, width) => String(n).padStart(width, '0');

export function srtTime(t) {
  const ms = Math.round(Math.max(0, t) * 1000);
  const h = Math.floor(ms / 3600000);
  const m = Math.floor(ms / 60000) % 60;
  const s = Math.floor(ms / 1000) % 60;
  return `${pad(h, 2)}:${pad(m, 2)}:${pad(s, 2)},${pad(ms % 1000, 3)}`;
}

export function toSRT(captions = S.captions) {
  return captions
    .map((cap, i) => `${i + 1}\n${srtTime(cap.start)} --> ${srtTime(cap.showEnd)}\n${cap.words.map((w) => w.d).join(' ')}\n`)
    .join('\n');
}
