// Cuts outside text to a field's length. The length counts as a text field's maximum does (UTF-16
// units), and a cut never falls inside a character a reader sees as one, such as an emoji.

const graphemes = new Intl.Segmenter(undefined, { granularity: 'grapheme' });

export function cutText(text, max) {
  const whole = String(text ?? '');
  if (whole.length <= max) return whole;
  let cut = '';
  for (const { segment } of graphemes.segment(whole)) {
    if (cut.length + segment.length > max) break;
    cut += segment;
  }
  return cut;
}
