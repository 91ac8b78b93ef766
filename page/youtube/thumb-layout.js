// Where the thumbnail's parts go on a W × H picture: the presenter at the right edge and the big
// words at the left, shrunk until they fit in at most three lines. `measure(text, size)` gives a
// text's width at a font size, so the layout runs without a canvas.

const MAX_WORDS = 6;
const MAX_LINES = 3;
const START_SIZE = 170;
const SHRINK = 0.9;
const MAX_LAYOUTS = 12;
const LINE_HEIGHT = 1.02;
export const TEXT_LEFT = 0.05;

export function thumbWords(text) {
  return String(text ?? '').trim().toUpperCase().split(/\s+/).filter(Boolean).slice(0, MAX_WORDS);
}

// The thumbnail text made from a title: its first four words in upper case.
export function titleWords(title) {
  return String(title ?? '').trim().split(/\s+/).filter(Boolean).slice(0, 4).join(' ').toUpperCase();
}

export function maxLineWidth(W, withPresenter) {
  return (withPresenter ? 0.58 : 0.86) * W;
}

// A word joins the line while the joined line fits; a word alone starts a line however wide it is.
function breakLines(words, fits) {
  const lines = [];
  for (const word of words) {
    const joined = lines.length ? `${lines.at(-1)} ${word}` : word;
    if (lines.length && fits(joined)) lines[lines.length - 1] = joined;
    else lines.push(word);
  }
  return lines;
}

// { size, lines }: the first size from 170 px down that fits; when none does, the last one tried.
export function layoutWords(words, maxWidth, measure) {
  let size = START_SIZE;
  let layout = null;
  for (let tries = 0; tries < MAX_LAYOUTS; tries += 1) {
    const fits = (text) => measure(text, size) <= maxWidth;
    layout = { size, lines: breakLines(words, fits) };
    if (layout.lines.length <= MAX_LINES && layout.lines.every(fits)) return layout;
    size *= SHRINK;
  }
  return layout;
}

// The middle of each line, the block centred on the picture's middle.
export function lineMiddles(count, size, H) {
  const step = LINE_HEIGHT * size;
  const first = H / 2 - (count * step) / 2 + step / 2;
  return Array.from({ length: count }, (_, i) => first + i * step);
}

// The presenter photo 0.98 × H high, on the bottom edge, with 5 % of its width beyond the right edge.
export function presenterBox(W, H, photoW, photoH) {
  const h = 0.98 * H;
  const w = (h * photoW) / photoH;
  return { x: W - w + 0.05 * w, y: H - h, w, h };
}
