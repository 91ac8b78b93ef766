// The signal that the project changed: the Studio's undo points, the classic page's form and the
// pipeline steps call it; the autosave listens.
const listeners = new Set();

export function onProjectChange(listener) {
  listeners.add(listener);
}

export function noteProjectChange() {
  for (const listener of listeners) listener();
}
