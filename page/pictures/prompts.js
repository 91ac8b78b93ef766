// Picture prompts and the free service's address with the page's current style, theme and shape.
import { val } from '../core/dom.js';
import { currentImgStyle } from './current-style.js';
import { pollinationsUrl } from './pollinations.js';
import { pictureWords, styleTextRule } from './prompt-parts.js';

export function textRule() {
  return styleTextRule(currentImgStyle());
}

// A picture made from a scene description passes the description as `term`.
export function aiPrompt(term) {
  return pictureWords(term, val('theme', ''), currentImgStyle());
}

export function aiUrl(prompt, seed, model) {
  return pollinationsUrl(prompt, { seed, model, aspect: val('aspect', '16:9') });
}
