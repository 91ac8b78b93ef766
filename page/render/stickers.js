// Sticker and emoji layers; sticker work fills these in. drawSticker(ctx, L, lt, w, h) draws into
// the layer's box at the sticker's own time lt; stickerDef(L) is its table row, `ar` its width / height.
export const drawSticker = () => {};
export const stickerDef = () => ({ ar: 1 });
