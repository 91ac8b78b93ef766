// How each picture's outcome changes the shared picture state `AI` (passed in): successes widen
// the number painted at once again, busy answers narrow it and pause every request, and a
// service that failed in a telling way rests for a while.

export const MOST_AT_ONCE = 4;
const WIDEN_EVERY = 6;
const FREE_PAUSE_MS = 6000;
const KEYED_PAUSE_MS = 12_000;
export const BUSY_REST_MS = 3 * 60_000;
export const KEY_REST_MS = 10 * 60_000;

export function pictureMade(ai) {
  ai.fails = 0;
  ai.made += 1;
  if (ai.par < MOST_AT_ONCE && ai.made % WIDEN_EVERY === 0) ai.par += 1;
}

// A longer rest already set stays.
export function restService(ai, id, ms, now) {
  ai.badUntil.set(id, Math.max(ai.badUntil.get(id) ?? 0, now + ms));
}

// The pause grows with each busy attempt on the same link, and never shrinks one already set.
export function serviceBusy(ai, entry, attempt, now) {
  ai.par = Math.max(1, ai.par - 1);
  const pause = (entry.cls === 'free' ? FREE_PAUSE_MS : KEYED_PAUSE_MS) * attempt;
  ai.coolUntil = Math.max(ai.coolUntil, now + pause);
  restService(ai, entry.id, BUSY_REST_MS, now);
}
