// The sample caption shown on the preview while there are no real captions.

const TEXT = 'This is how your captions will look';

export const DEMO = Object.freeze({
  text: TEXT,
  start: 0,
  end: 3,
  showEnd: 9999,
  words: TEXT.split(' ').map((w, i) => ({ w, d: w, s: 0.4 * i, e: 0.4 * i + 0.4 })),
});

// Seconds into the sample caption at which the preview shows it: its fourth word is being spoken.
export const DEMO_TIME = 1.3;
