// The new-video screen's small decisions, apart from the page.

// Steps of a run, in order, with the label of each row.
export const ES_STEPS = Object.freeze([
  { id: 'listen', label: 'Listening to your voice and writing captions' },
  { id: 'scenes', label: 'Cutting the video into scenes' },
  { id: 'footage', label: 'Finding footage for every scene' },
  { id: 'presenter', label: 'Preparing the presenter' },
  { id: 'edit', label: 'Editing: title, stickers, wave, transitions, colour' },
  { id: 'ready', label: 'Ready' },
]);

const NOTE_MAX = 160;
const READY_PLAYHEAD = 1.6;
const READY_MIN_PXS = 14;

// Stock only when it was chosen and can be had.
export function footageKind(choice, stockOK) {
  return choice === 'stock' && stockOK ? 'stock' : 'ai';
}

// A failed step's note: the error's message, or its text form, cut short.
export function failureNote(error) {
  const text = error instanceof Error ? error.message : String(error);
  return text.slice(0, NOTE_MAX);
}

// Where the finished edit opens: the title is on screen, even in a very short video.
export function readyPlayhead(length) {
  return Math.min(READY_PLAYHEAD, length / 2);
}

export function readyZoom(fitPxs) {
  return Math.max(fitPxs, READY_MIN_PXS);
}

// The presenter shapes named for a person choosing one: "Cut-out (no background)" is "Cut-out".
export function shapeLabel(name) {
  return name.replace(' (no background)', '');
}
