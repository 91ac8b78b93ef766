// Punctuation that ends sentences and clauses in every language the page offers, as the insides
// of regular-expression classes: besides the Latin marks, the Urdu full stop "۔", the Arabic
// question mark "؟", the danda "।" and double danda "॥", the Arabic comma "،" and semicolon "؛".
export const SENTENCE_MARKS = '.!?…۔؟।॥';
export const CLAUSE_MARKS = ',،;؛:';
// Closing quotes (guillemets too) and brackets that stay with the sentence they close.
export const CLOSING_MARKS = `"'”’»›)\\]`;
