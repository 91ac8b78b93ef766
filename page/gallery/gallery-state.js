// The gallery's state. `kind` is the open kind or null; `timer` redraws the cards; `cards` are
// frame cards { canvas, ctx, value }; `motion` moving style cards { canvas, picture, strips, k,
// visible }; `t0` is when the cards started (performance.now()); `imgs` the sample pictures found,
// by style id. `shown` counts every change of the kind shown (and closing), `renders` every
// render, so work begun for one of them can tell it was overtaken. `urls` and `videos` are the
// stored samples' object URLs and players, freed on closing.
export const GAL = {
  kind: null,
  timer: null,
  cards: [],
  motion: [],
  t0: 0,
  imgs: {},
  shown: 0,
  renders: 0,
  urls: [],
  videos: [],
};
