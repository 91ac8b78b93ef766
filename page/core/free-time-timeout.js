// A timeout that counts only time in which the page was free to hear an answer. Start-up can hold
// the page's one thread for seconds on a busy computer; a plain timer fired after such a stall
// would give up on an answer that arrived long before, queued behind the stall.

const STEP_MS = 100;

// Calls `onTimeout` once `ms` of free waiting have passed; a stall counts as one late step. Gives a
// function that stops the wait.
export function freeTimeTimeout(onTimeout, ms, now = Date.now) {
  let waited = 0;
  let last = now();
  let timer = null;
  const step = () => {
    const at = now();
    waited += Math.min(at - last, 2 * STEP_MS);
    last = at;
    if (waited >= ms) onTimeout();
    else timer = setTimeout(step, STEP_MS);
  };
  timer = setTimeout(step, STEP_MS);
  return () => clearTimeout(timer);
}
