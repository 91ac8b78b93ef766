// Whether a caption closes a sentence or a clause, looking past closing quotes and brackets.
import { CLAUSE_MARKS, CLOSING_MARKS, SENTENCE_MARKS } from '../voice/punctuation.js';

const CLOSERS = `[${CLOSING_MARKS}]*$`;
const SENTENCE_END = new RegExp(`[${SENTENCE_MARKS}]${CLOSERS}`);
const CLAUSE_END = new RegExp(`[${CLAUSE_MARKS}—–-]${CLOSERS}`);

export function endsSentence(text) {
  return SENTENCE_END.test(text.trim());
}

export function endsClause(text) {
  return CLAUSE_END.test(text.trim());
}
