// How a caption's words are written: their direction, the script fonts their letters need, and
// whether letter spacing would tear joined letters apart.
import { SCRIPT_FONTS } from './script-fonts.js';

// Letters only: Arabic-Indic digits belong to the Arabic script but set no direction.
const RTL_LETTER = /[\p{L}&&[\p{Script=Arabic}\p{Script=Hebrew}\p{Script=Syriac}\p{Script=Thaana}\p{Script=Nko}]]/v;
const LETTER = /\p{L}/u;
// Scripts whose letters join: extra spacing between letters would break the joins.
const JOINED = /[\p{Script=Arabic}\p{Script=Devanagari}\p{Script=Syriac}]/u;
const RTL_LANGUAGES = new Set(['arabic', 'urdu']);

// The first letter decides, as in a paragraph of plain text. A caption of a right-to-left voice
// that opens with a Latin name ("iPhone 15 ریویو") still reads right to left once it holds any
// right-to-left letter; one without letters (digits only) follows the language.
export function textDirection(text, language) {
  const rtlVoice = RTL_LANGUAGES.has(language);
  for (const char of text) {
    if (RTL_LETTER.test(char)) return 'rtl';
    if (LETTER.test(char)) return rtlVoice && RTL_LETTER.test(text) ? 'rtl' : 'ltr';
  }
  return rtlVoice ? 'rtl' : 'ltr';
}

// The script font families the text needs, in the order the canvas should try them: for Urdu the
// Nastaliq face comes before the Naskh one, which otherwise draws the Arabic letters.
export function scriptFamilies(text, language) {
  const needed = SCRIPT_FONTS.filter((font) => font.letters.test(text));
  const first = needed.filter((font) => font.language === language);
  return [...first, ...needed.filter((font) => font.language !== language)].map((font) => font.family);
}

export function captionText(caption) {
  return caption.words.map((word) => word.d).join(' ');
}

// `caption.lang` is the language chosen when the captions were made.
export function captionWriting(caption) {
  const text = captionText(caption);
  return {
    dir: textDirection(text, caption.lang),
    families: scriptFamilies(text, caption.lang),
    joined: JOINED.test(text),
  };
}
