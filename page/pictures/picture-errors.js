// What a picture service's failure means for the chain: busy (wait and go easier), refused (try a
// gentler prompt), a key problem (rest the service), or Gemini unable to paint at all. Each is
// told from the failure's status and message, in any letter case.
import { hasZeroLimit } from '../ai/ai-errors.js';

const BUSY = /\b429\b|too many|busy|rate[\s\S]?limit|overloaded|queue is full/i;
const REFUSAL = /safety|sensitive|policy|moderat|inappropriate|not allowed|prohibit|violat|content[\s\S]?filter|refused/i;
const KEY = /rejected the key|NO_AGNES|NO_GEMINI|insufficient|balance|credit|billing|payment|quota/i;
const KEY_STATUSES = [401, 402, 403];
const CANNOT_PAINT = /not available|not supported|free[\s\S]?tier/i;

function messageOf(error) {
  return String(error?.message ?? error ?? '');
}

// A 429 is busy whatever its words: rate limits often speak of quotas and billing too.
function isRateLimited(error) {
  return error?.status === 429;
}

export function isBusyErr(error) {
  return isRateLimited(error) || BUSY.test(messageOf(error));
}

export function isRefusalErr(error) {
  return !isRateLimited(error) && REFUSAL.test(messageOf(error));
}

export function isKeyErr(error) {
  return !isRateLimited(error) && (KEY_STATUSES.includes(error?.status) || KEY.test(messageOf(error)));
}

// Gemini answers like this when the key's plan has no picture model at all; asking again is useless.
export function geminiCannotPaint(error) {
  const message = messageOf(error);
  return error?.status === 404 || Boolean(error?.noModel) || hasZeroLimit(message.toLowerCase()) || CANNOT_PAINT.test(message);
}

// The first that applies: "no-gemini", "refused", "key", "busy", or "other".
export function failureKind(link, error) {
  if (link.id === 'gemini' && geminiCannotPaint(error)) return 'no-gemini';
  if (isRefusalErr(error)) return 'refused';
  if (isKeyErr(error)) return 'key';
  if (isBusyErr(error)) return 'busy';
  return 'other';
}
