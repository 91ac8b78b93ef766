// Undo and redo.
export function edPush(merge) {}
export function edUndoState() {}
