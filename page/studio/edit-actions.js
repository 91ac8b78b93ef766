// Split, delete and duplicate, shared by the tool bar, the panel and the keys.
export function edSplit() {}
export function edDelete() {}
export function edDuplicate() {}
