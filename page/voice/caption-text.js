// New words typed for a caption: they share the caption's own time span by their weights.
import { setDisplayForms } from './display.js';
import { letters } from './letters.js';

export function setCaptionText(cap, value) {
  const typed = String(value ?? '').split(/\s+/).filter(Boolean);
  if (!typed.length) return false;
  const weights = typed.map((w) => letters(w) + 1);
  const all = weights.reduce((sum, w) => sum + w, 0);
  const span = cap.end - cap.start;
  let before = 0;
  cap.words = typed.map((w, k) => {
    const s = cap.start + (before / all) * span;
    before += weights[k];
    return { w, d: w, s, e: cap.start + (before / all) * span };
  });
  setDisplayForms(cap.words);
  cap.text = typed.join(' ');
  return true;
}
