// The Studio window: opening, closing, fitting the frame, redrawing, the per-frame loop.
export function edOpen() {}
export function edClose() {}
export function edFit() {}
export function edRefresh(all) {}
export function edRedraw() {}
