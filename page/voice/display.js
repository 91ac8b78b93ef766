// The displayed form of a caption's words: a trailing comma, semicolon or colon is dropped from
// the last word, where it would dangle at the end of the line.
export function setDisplayForms(words) {
  words.forEach((word, i) => {
    word.d = i === words.length - 1 ? word.w.replace(/[,;:]+$/, '') : word.w;
  });
}
