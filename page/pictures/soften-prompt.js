// A gentler form of a prompt that a picture service refused: the words that trip safety checks go,
// the gaps they leave are closed, and a plea for a tasteful picture is added.

const PREFIXES = ['blood', 'kill', 'murder', 'corpse', 'weapon', 'stab', 'shoot', 'drug', 'sex', 'violen', 'tortur', 'terror',
  'bomb', 'victim', 'wound', 'injur', 'abuse'];
const WORDS = ['body bags?', 'gore', 'gory', 'dead', 'death', 'die', 'dies', 'died', 'dying', 'gun', 'guns', 'gunfire', 'knife',
  'knives', 'suicide', 'cocaine', 'heroin', 'naked', 'nude'];

const HARSH = new RegExp(`\\b(?:(?:${PREFIXES.join('|')})\\w*|(?:${WORDS.join('|')})\\b)`, 'gi');
const GENTLE_TAIL = ', tasteful, safe for work, non-violent';

export function softenPrompt(prompt) {
  const kept = String(prompt ?? '')
    .replace(HARSH, '')
    .replace(/\s+,/g, ',')
    .replace(/(?:,\s*){2,}/g, ', ')
    .replace(/\s{2,}/g, ' ')
    .trim();
  return kept + GENTLE_TAIL;
}
