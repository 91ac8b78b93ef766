// How much a word weighs when speech time is shared out: its letters and digits, in any script.
const LETTER_OR_DIGIT = /[\p{L}\p{N}]/gu;

export function letters(word) {
  return String(word).match(LETTER_OR_DIGIT)?.length ?? 0;
}

export function hasLetters(text) {
  return /[\p{L}\p{N}]/u.test(text);
}
