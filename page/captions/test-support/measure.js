// A canvas context stand-in that measures text as half the font size per character (plus the
// letter spacing), so layouts can be worked out by hand. It counts its measurements.
export function measuringContext({ letterSpacing = true } = {}) {
  const ctx = {
    font: '10px sans-serif',
    measured: 0,
    measureText(text) {
      ctx.measured++;
      const px = Number.parseFloat(/([\d.]+)px/.exec(ctx.font)[1]);
      const spacing = letterSpacing ? Number.parseFloat(ctx.letterSpacing) : 0;
      return { width: Array.from(text).length * (px / 2 + spacing) };
    },
  };
  if (letterSpacing) ctx.letterSpacing = '0px';
  return ctx;
}

// A caption whose words follow each other, each `step` seconds long, from `start`.
export function timedCaption(text, start = 0, step = 0.4, showEnd = start + 60) {
  const words = text.split(' ').map((w, i) => ({ w, d: w, s: start + step * i, e: start + step * (i + 1) }));
  return { text, words, start, end: words.at(-1).e, showEnd };
}
