// The Studio's layers; layer work fills this in.
export const drawLayers = () => {};
