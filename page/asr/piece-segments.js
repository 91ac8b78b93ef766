// Turns the recogniser's answer for one piece of audio into transcript segments on the
// voiceover's clock: noise tags and bare punctuation dropped, times kept inside the piece and in order.
import { clamp } from '../core/numbers.js';

const SHORTEST = 0.1;
const UNTIMED_LENGTH = 0.3;

function cleanPhrase(text) {
  return String(text ?? '').replace(/\s+/g, ' ').trim();
}

// "[Music]", "(applause)" and "..." are not words anyone said.
function isNoise(text) {
  return /^[[(].*[\])]$/.test(text) || /^[.…,!?\-\s]*$/.test(text);
}

// `answer` is { text, chunks: [{ t: [start, end], text }] } with times from the start of the piece [a, b].
export function pieceSegments(answer, a, b) {
  const chunks = answer?.chunks?.length ? answer.chunks : [{ t: [null, null], text: answer?.text }];
  const segments = [];
  let prevEnd = a;
  for (const chunk of chunks) {
    const text = cleanPhrase(chunk.text);
    if (!text || isNoise(text)) continue;
    const [from, to] = chunk.t ?? [];
    let start = Number.isFinite(from) ? a + from : prevEnd;
    let end = Number.isFinite(to) ? a + to : b;
    start = clamp(start, a, b);
    end = start + SHORTEST > b ? start + SHORTEST : clamp(end, start + SHORTEST, b);
    start = Math.max(start, prevEnd);
    if (end <= start) end = Math.min(b, start + UNTIMED_LENGTH);
    // Pushed past the piece end by the phrase before it: still never ending before it starts.
    if (end <= start) end = start + SHORTEST;
    segments.push({ start, end, text });
    prevEnd = end;
  }
  return segments;
}
