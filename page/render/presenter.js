// The classic presenter; presenter work fills these in. No rectangle means no presenter is drawn.
export const presenterRect = () => null;
export const presenterCanvas = () => null;
