// Picking on the picture and the selection box.
export function edSelect(sel) {}
export function edSelUpdate() {}
