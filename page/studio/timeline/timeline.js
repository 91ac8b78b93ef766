// The Studio's timeline: its drawing, its marks of the selection and its playhead. `TL.pxs` is
// pixels per second of the drawn timeline.
export const TL = { pxs: 40 };

export function edRenderTimeline() {}
export function edTlMarkSel() {}
// The playhead line at time t; while `follow`, the view scrolls to keep it in sight.
export function edTlPlayhead(t, follow) {}
