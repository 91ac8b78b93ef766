// The classic presenter; presenter work fills these in. No rectangle means no presenter is drawn.
// Both take the `presenter` group of the frame settings: presenterRect(W, H, presenter),
// presenterCanvas(rect, presenter).
export const presenterRect = () => null;
export const presenterCanvas = () => null;
