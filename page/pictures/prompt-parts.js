// The picture prompt: what to show, the visual theme, the style's words and the text rule, in
// that order. Every picture service gets the same prompt.

const LABELS_RULE = 'only a few short correctly spelled English labels, no watermark, no brand names';
export const NO_TEXT_RULE = 'no text, no letters, no watermark';

export function styleTextRule(style) {
  return style.text ? LABELS_RULE : NO_TEXT_RULE;
}

// `subject` is a scene's description or a bare search term.
export function pictureWords(subject, theme, style) {
  return [subject, String(theme ?? '').trim(), style.prompt, styleTextRule(style)].filter(Boolean).join(', ');
}
