// Which word rule of a pack a caption's text calls up. Matching ignores case; a word boundary is
// any change between a letter or digit and anything else, so "god" is not found in "godly" but
// "money" starts "moneyball".

const escape = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const WORD_CHAR = '[\\p{L}\\p{N}_]';
// A dollar sign followed by a digit, as in "$5".
const DOLLAR_DIGIT = /\$\d/;

function ruleRegExp(rule) {
  const words = rule.words.map(escape).join('|');
  const after = rule.match === 'whole' ? `(?!${WORD_CHAR})` : '';
  return new RegExp(`(?<!${WORD_CHAR})(?:${words})${after}`, 'iu');
}

const compiled = new WeakMap();

export function ruleMatches(rule, text) {
  if (rule.dollarDigit && DOLLAR_DIGIT.test(text)) return true;
  if (!compiled.has(rule)) compiled.set(rule, ruleRegExp(rule));
  return compiled.get(rule).test(text);
}

// The first of the pack's rules that the text matches, or null.
export function wordRuleFor(pack, text) {
  return pack.kw.find((rule) => ruleMatches(rule, text ?? '')) ?? null;
}
