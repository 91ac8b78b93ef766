// Whether a caption closes a sentence or a clause, looking past closing quotes and brackets.

const CLOSERS = `["'”’)\\]]*$`;
const SENTENCE_END = new RegExp(`[.!?…।؟]${CLOSERS}`);
const CLAUSE_END = new RegExp(`[,;:—–-]${CLOSERS}`);

export function endsSentence(text) {
  return SENTENCE_END.test(text.trim());
}

export function endsClause(text) {
  return CLAUSE_END.test(text.trim());
}
