// What the caption animations show at a moment: the spoken word, opacities, the pop scale, the
// slide of a line and the typed part of a word.
import { clamp } from '../core/numbers.js';
import { easeBack, easeOut } from './easing.js';

const FADE_IN = 0.25;
const FADE_OUT = 0.2;
const POP_GROW = 0.14;
const POP_OUT = 0.12;
const SLIDE_IN = 0.28;
const SLIDE_DROP = 0.55;
const TYPE_LEAST = 0.05;

// By index, never by text, so a repeated word lights up where it is being spoken. −1: none yet.
export function activeIndex(caption, t) {
  let ai = -1;
  for (let i = 0; i < caption.words.length && caption.words[i].s <= t; i++) ai = i;
  return ai;
}

export function blockOpacity(kind, caption, t) {
  if (kind === 'fade') {
    return easeOut((t - caption.start) / FADE_IN) * clamp((caption.showEnd - t) / FADE_OUT, 0, 1);
  }
  if (kind === 'pop' && caption.showEnd - t < POP_OUT) return clamp((caption.showEnd - t) / POP_OUT, 0, 1);
  return 1;
}

// The popped word grows from 0.6 to full size with an overshoot; before any word starts it rests.
export function popScale(kind, caption, ai, t) {
  if (kind !== 'pop' || ai < 0) return 1;
  return 0.6 + 0.4 * easeBack((t - caption.words[ai].s) / POP_GROW);
}

// Opacity and downward offset of line `li`: a sliding line rises into place from its first word.
export function lineMotion(kind, caption, line, li, t, alpha, lh) {
  if (kind !== 'slide') return { la: alpha, dy: 0 };
  const from = li === 0 ? caption.start : caption.words[line.words[0].i].s;
  const e = easeOut((t - from) / SLIDE_IN);
  return { la: t < from ? 0 : alpha * e, dy: (1 - e) * lh * SLIDE_DROP };
}

// The letters of a word typed by time t, or null before the word starts.
export function typedText(text, word, t) {
  if (t < word.s) return null;
  const f = clamp((t - word.s) / Math.max(TYPE_LEAST, word.e - word.s), 0, 1);
  const letters = Array.from(text);
  return letters.slice(0, Math.max(1, Math.ceil(letters.length * f))).join('');
}
