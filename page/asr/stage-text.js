// Progress texts handed to a caller's stage line, which has room for about 40 characters.
export function stageText(text) {
  return text.length > 42 ? `${text.slice(0, 40)}…` : text;
}
