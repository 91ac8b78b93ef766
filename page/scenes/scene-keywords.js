// The few words that best describe a scene's picture: its longest telling words.
import { isTellingWord, termWords } from './derive-term.js';

const KEYWORDS = 4;

export function sceneKeywords(scene) {
  const words = termWords(String(scene?.text ?? '')).filter(isTellingWord);
  // A stable sort keeps words of equal length in the order they were spoken.
  const longestFirst = words.sort((a, b) => b.length - a.length);
  return [...new Set(longestFirst)].slice(0, KEYWORDS);
}
