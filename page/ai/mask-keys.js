// Answer bodies sometimes echo the key that was sent; messages made from them are shown, logged
// and copied into reports, so the key is cut out first.

export const KEY_MARK = '[key hidden]';

// Shorter texts are no real key, and hiding them would garble ordinary words.
const MIN_KEY_LENGTH = 6;

export function maskKeys(text, keys) {
  let out = String(text ?? '');
  const secrets = keys.map((key) => String(key ?? '').trim()).filter((key) => key.length >= MIN_KEY_LENGTH && key !== 'SERVER');
  // Longest first, so a key that contains another is hidden whole.
  secrets.sort((a, b) => b.length - a.length);
  for (const key of secrets) {
    for (const form of new Set([key, encodeURIComponent(key)])) out = out.split(form).join(KEY_MARK);
  }
  return out;
}
