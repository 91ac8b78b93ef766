// The displayed form of a caption's words: a trailing comma, semicolon or colon, in any script,
// is dropped from the last word, where it would dangle at the end of the line.
import { CLAUSE_MARKS } from './punctuation.js';

const TRAILING_CLAUSE_MARKS = new RegExp(`[${CLAUSE_MARKS}]+$`);

export function setDisplayForms(words) {
  words.forEach((word, i) => {
    word.d = i === words.length - 1 ? word.w.replace(TRAILING_CLAUSE_MARKS, '') : word.w;
  });
}
