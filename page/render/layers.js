// The Studio's layers; layer work fills this in: drawLayers(ctx, t, W, H, settings).
export const drawLayers = () => {};
