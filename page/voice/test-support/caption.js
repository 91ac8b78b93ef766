// A caption record for tests: every word spans the whole caption.
import { setDisplayForms } from '../display.js';

export function caption(start, end, showEnd, ...written) {
  const words = written.map((w) => ({ w, s: start, e: end }));
  setDisplayForms(words);
  return { text: written.join(' '), start, end, showEnd, words };
}
