// Cuts text into caption-sized pieces at natural break points: sentence ends, then commas and
// dashes, then conjunctions, then a balanced hard wrap.
import { hasLetters } from './letters.js';
import { CLAUSE_MARKS, CLOSING_MARKS, SENTENCE_MARKS } from './punctuation.js';

// A sentence: text up to its terminators and any closing quotes or brackets, or to the line end.
const SENTENCE = new RegExp(`[^${SENTENCE_MARKS}]+(?:[${SENTENCE_MARKS}]+[${CLOSING_MARKS}]*|$)`, 'g');
// After a comma, semicolon or colon (in any script) or a dash; or before a free-standing dash,
// which opens the next part.
const PUNCTUATION = new RegExp(`(?<=[${CLAUSE_MARKS}–—])\\s+|\\s+(?=[–—]\\s)`);
export const CONJ = /\s+(?=(?:and|but|or|so|because|yet|while|when|which|that|then|until|unless|although|though|where|if|as|before|after|since)\b)/i;
const BREAKS = [PUNCTUATION, CONJ];

function cleanText(script) {
  return String(script ?? '')
    .replace(/\r/g, '')
    .replace(/[ \t]+/g, ' ')
    .replace(/\n{2,}/g, '\n')
    .trim();
}

function sentences(line) {
  const found = (line.match(SENTENCE) ?? []).map((s) => s.trim()).filter(Boolean);
  return found.length ? found : [line];
}

export function chunkScript(script, max) {
  const text = cleanText(script);
  if (!text) return [];
  return text
    .split('\n')
    .flatMap(sentences)
    .flatMap((sentence) => splitText(sentence, max, 0))
    .filter(hasLetters);
}

// Joins neighbouring parts while they fit.
function mergeParts(parts, max) {
  const pieces = [];
  let current = parts[0];
  for (const part of parts.slice(1)) {
    const candidate = `${current} ${part}`;
    if (candidate.length <= max) current = candidate;
    else {
      pieces.push(current);
      current = part;
    }
  }
  pieces.push(current);
  return pieces;
}

// Lines of similar length rather than full lines and an orphan.
function balancedWrap(text, max) {
  const words = text.split(/\s+/);
  const pieces = Math.ceil(text.length / max);
  const target = text.length / pieces;
  const lines = [];
  let line = '';
  for (const word of words) {
    if (!line) {
      line = word;
      continue;
    }
    const candidate = `${line} ${word}`;
    const overLong = candidate.length > max;
    const balanced =
      line.length >= 0.9 * target &&
      lines.length < pieces - 1 &&
      Math.abs(candidate.length - target) > Math.abs(line.length - target);
    if (overLong || balanced) {
      lines.push(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  lines.push(line);
  return lines;
}

export function splitText(text, max, level) {
  const trimmed = String(text).trim();
  if (!trimmed) return [];
  if (trimmed.length <= max) return [trimmed];
  if (level >= BREAKS.length) return balancedWrap(trimmed, max);
  const parts = trimmed.split(BREAKS[level]).map((p) => p.trim()).filter(Boolean);
  if (parts.length <= 1) return splitText(trimmed, max, level + 1);
  return mergeParts(parts, max).flatMap((piece) => (piece.length > max ? splitText(piece, max, level + 1) : [piece]));
}
