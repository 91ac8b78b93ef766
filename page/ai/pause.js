// The clients' waits between attempts all pass through here, so a test can record them
// instead of sitting through them.
import { sleep } from '../core/timing.js';

export const pauses = { sleep };

export function pause(ms) {
  return pauses.sleep(ms);
}
