// Cuts recognised phrases into captions and times every word inside the real speech.
import { chunkScript } from './chunk.js';
import { setDisplayForms } from './display.js';
import { letters } from './letters.js';
import { mapFor } from './speech-time.js';

export const NO_VOICE = 'Choose the voiceover in step 1 first.';
export const NO_TRANSCRIPT = 'Transcribe the voiceover first (step 2).';
export const NO_WORDS = 'The transcript has no usable words.';
const SHORTEST_SPEECH = 0.02;
const LINGER_GAP = 1.0;
const LINGER = 0.5;
const LAST_LINGER = 1.0;
const SHORTEST_REPAIRED = 0.1;

// The speech inside one segment; a segment without any is spoken evenly over its whole length.
function segmentSpeech(runs, start, end) {
  const inside = runs
    .filter((run) => run.e > start && run.s < end)
    .map((run) => ({ s: Math.max(run.s, start), e: Math.min(run.e, end) }))
    .filter((run) => run.e - run.s > SHORTEST_SPEECH);
  return inside.length ? inside : [{ s: start, e: end }];
}

function segmentCaptions(segment, runs, maxChars, lang) {
  const captions = chunkScript(segment.text, maxChars).map((piece) => {
    const words = piece.split(/\s+/).filter(Boolean).map((w) => ({ w, d: w, s: 0, e: 0 }));
    return { text: words.map((word) => word.w).join(' '), words, start: 0, end: 0, showEnd: 0, lang };
  });
  if (!captions.length) return [];
  const start = Number(segment.start) || 0;
  // A segment reported ending before it starts is taken as a point, so times never run backwards.
  const end = Math.max(start, Number(segment.end) || 0);
  const { total, at } = mapFor(segmentSpeech(runs, start, end));
  const words = captions.flatMap((caption) => caption.words);
  const weights = words.map((word) => letters(word.w) + 1);
  const W = weights.reduce((sum, w) => sum + w, 0);
  let acc = 0;
  words.forEach((word, i) => {
    word.s = at((acc / W) * total, true);
    acc += weights[i];
    word.e = Math.max(word.s, at((acc / W) * total, false));
  });
  for (const caption of captions) {
    caption.start = caption.words[0].s;
    caption.end = caption.words.at(-1).e;
  }
  return captions;
}

// A caption that starts inside the previous one is pushed back to where that one ends.
function repairOverlaps(captions) {
  for (let i = 1; i < captions.length; i++) {
    const previousEnd = captions[i - 1].end;
    const caption = captions[i];
    if (caption.start >= previousEnd) continue;
    caption.start = previousEnd;
    for (const word of caption.words) {
      word.s = Math.max(word.s, previousEnd);
      word.e = Math.max(word.e, word.s);
    }
    caption.end = Math.max(caption.end, caption.start + SHORTEST_REPAIRED);
  }
}

// When each caption leaves the screen: it bridges a short pause to the next one, lingers a
// little after a long one, and the last stays up to a second but not past the voice.
export function finishCaptions(caps, duration) {
  caps.forEach((caption, i) => {
    const next = caps[i + 1];
    if (next) caption.showEnd = next.start - caption.end < LINGER_GAP ? next.start : caption.end + LINGER;
    else caption.showEnd = Math.min(Math.max(duration, caption.end), caption.end + LAST_LINGER);
    setDisplayForms(caption.words);
  });
}

// `project` holds the envelope, duration, transcript and speech runs, as the page state does;
// `lang` is the spoken language, kept on each caption for the way its words are written.
export function align({ env, duration, transcript, runs }, maxChars, lang = 'english') {
  if (!env || !duration) throw new Error(NO_VOICE);
  if (!Array.isArray(transcript) || !transcript.length) throw new Error(NO_TRANSCRIPT);
  const captions = transcript.flatMap((segment) => segmentCaptions(segment, runs ?? [], maxChars, lang));
  if (!captions.length) throw new Error(NO_WORDS);
  captions.sort((a, b) => a.start - b.start);
  repairOverlaps(captions);
  finishCaptions(captions, duration);
  return captions;
}
