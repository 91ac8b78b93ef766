// Sticker and emoji layers, drawn into the layer's box at the sticker's own time lt (seconds since
// it came on), so every animation starts when its sticker appears. `stickerDef(L).ar` is the box's
// width / height.
import { CALL_PAINTERS } from '../stickers/calls.js';
import { drawEmoji, SYMBOL_PAINTERS } from '../stickers/symbols.js';
import { accentOf, stickerDef } from '../stickers/table.js';

export { stickerDef };

const PAINTERS = { ...CALL_PAINTERS, ...SYMBOL_PAINTERS };

// A kind that is not in the table draws nothing.
export function drawSticker(ctx, L, lt, w, h) {
  if (L.emoji) return drawEmoji(ctx, lt, w, h, L);
  if (Object.hasOwn(PAINTERS, L.kind)) PAINTERS[L.kind](ctx, lt, w, h, accentOf(L, stickerDef(L)), L);
}
