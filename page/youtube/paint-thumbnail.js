// Paints the thumbnail from its parts: { background, presenter, text } (a picture or canvas, the
// presenter photo or null, and the thumbnail text). Reads nothing else.
import { tplFont } from '../captions/font.js';
import { sourceSize } from '../core/media-cover.js';
import { drawCover } from '../render/cover.js';
import { layoutWords, lineMiddles, maxLineWidth, presenterBox, TEXT_LEFT, thumbWords } from './thumb-layout.js';

export const THUMB_W = 1280;
export const THUMB_H = 720;
const THUMB_FILL = '#0b0c0e';
const BACKGROUND_ZOOM = 1.05;
const WORD_FACE = { weight: 400, font: 'Anton' };
const OUTLINE = 0.16;
const LAST_LINE = '#ffd400';
const OTHER_LINES = '#ffffff';

function darkenLeft(ctx, W, H) {
  const shade = ctx.createLinearGradient(0, 0, 0.75 * W, 0);
  shade.addColorStop(0, 'rgba(0,0,0,0.78)');
  shade.addColorStop(1, 'rgba(0,0,0,0)');
  ctx.fillStyle = shade;
  ctx.fillRect(0, 0, W, H);
}

// Whether a presenter was drawn.
function drawPresenter(ctx, W, H, photo) {
  const { width, height } = photo ? sourceSize(photo) : { width: 0, height: 0 };
  if (!(width > 0 && height > 0)) return false;
  const box = presenterBox(W, H, width, height);
  ctx.drawImage(photo, box.x, box.y, box.w, box.h);
  return true;
}

function drawWords(ctx, W, H, words, withPresenter) {
  const measure = (text, size) => {
    ctx.font = tplFont(WORD_FACE, size);
    return ctx.measureText(text).width;
  };
  const { size, lines } = layoutWords(words, maxLineWidth(W, withPresenter), measure);
  ctx.font = tplFont(WORD_FACE, size);
  ctx.textAlign = 'left';
  ctx.textBaseline = 'middle';
  ctx.lineJoin = 'round';
  ctx.lineWidth = OUTLINE * size;
  ctx.strokeStyle = '#000';
  lineMiddles(lines.length, size, H).forEach((y, i) => {
    ctx.strokeText(lines[i], TEXT_LEFT * W, y);
    ctx.fillStyle = i === lines.length - 1 ? LAST_LINE : OTHER_LINES;
    ctx.fillText(lines[i], TEXT_LEFT * W, y);
  });
}

export function paintThumbnail(ctx, { background, presenter, text }) {
  const { width: W, height: H } = ctx.canvas;
  ctx.save();
  ctx.fillStyle = THUMB_FILL;
  ctx.fillRect(0, 0, W, H);
  if (background) drawCover(ctx, background, 0, 0, W, H, BACKGROUND_ZOOM);
  darkenLeft(ctx, W, H);
  const withPresenter = drawPresenter(ctx, W, H, presenter);
  const words = thumbWords(text);
  if (words.length) drawWords(ctx, W, H, words, withPresenter);
  ctx.restore();
}
