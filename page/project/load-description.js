// Reading a project's description, falling back to the one its last save replaced when it is
// damaged or missing, with a message saying so.
import { readDescription } from './description.js';

export const DESCRIPTION = 'project.json';
export const USED_PREVIOUS =
  'The last save of this project could not be read, so the save before it was opened. Your most recent changes may be missing.';
const NOTHING_SAVED = 'This project has no save that can be read.';

// { described, note }; note is '' when the last save was read.
export async function loadDescription(store, id) {
  const latest = await store.text(id, DESCRIPTION);
  if (latest !== null) {
    try {
      return { described: readDescription(latest), note: '' };
    } catch {
      // Damaged: the previous save below.
    }
  }
  const previous = await store.text(id, DESCRIPTION, true);
  if (previous === null) throw new Error(NOTHING_SAVED);
  try {
    return { described: readDescription(previous), note: USED_PREVIOUS };
  } catch {
    throw new Error(NOTHING_SAVED);
  }
}
