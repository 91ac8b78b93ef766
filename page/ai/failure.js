// Every failure an AI client passes on is made here, with the keys cut out of its message:
// the message is shown, goes to the problem log and into the diagnostics report.
import { hideKeys } from './keys.js';

export function aiFailure(message, fields = {}) {
  return Object.assign(new Error(hideKeys(message)), fields);
}
