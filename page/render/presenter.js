// The classic presenter: the photo standing on its baseline at one side of the frame, with a soft
// inner edge and a drop shadow. It is drawn once per size and setting and then copied; the copy
// carries its shadow margin as `_pad`. Both take the `presenter` group of the frame settings.
import { sourceSize } from '../core/media-cover.js';
import { S } from '../core/state.js';
import { setShadow } from '../layers/sprites.js';
import { newCanvas } from '../presenter/canvas.js';
import { dropShadow, figureKey, placeFigure, shadowMargin, softEdgeStops } from '../presenter/placement.js';
import { presenterSource } from '../presenter/source.js';
import { noteFrameError } from './frame-errors.js';

// Any presenter layer in the Studio, hidden or not, takes the classic presenter's place.
const studioHasPresenter = () => Boolean(S.ed?.layers?.some((L) => L.type === 'presenter'));

// { x, y, w, h } in a W × H frame, or null when no presenter is drawn.
export function presenterRect(W, H, presenter) {
  if (!S.presenter?.img || !presenter.show || studioHasPresenter()) return null;
  const { width, height } = sourceSize(presenterSource(presenter.trim));
  return width > 0 && height > 0 ? placeFigure(W, H, presenter, width, height) : null;
}

export function presenterCanvas(rect, presenter) {
  const P = S.presenter;
  const key = figureKey(P.url, rect, presenter);
  if (P.cache && P.cacheKey === key) return P.cache;
  try {
    P.cache = renderFigure(presenterSource(presenter.trim), Math.round(rect.w), Math.round(rect.h), presenter);
    P.cacheKey = key;
    return P.cache;
  } catch (err) {
    noteFrameError(err);
    return null;
  }
}

function renderFigure(src, w, h, { soften, shadow, side }) {
  const figure = newCanvas(w, h);
  const fctx = figure.getContext('2d');
  fctx.drawImage(src, 0, 0, w, h);
  if (soften) {
    const fade = fctx.createLinearGradient(0, 0, w, 0);
    for (const [at, opacity] of softEdgeStops(side)) fade.addColorStop(at, `rgba(0,0,0,${opacity})`);
    fctx.globalCompositeOperation = 'destination-in';
    fctx.fillStyle = fade;
    fctx.fillRect(0, 0, w, h);
  }
  const pad = shadowMargin(w, shadow);
  const out = newCanvas(w + 2 * pad, h + 2 * pad);
  const ctx = out.getContext('2d');
  if (shadow) {
    const { colour, blur, dx, dy } = dropShadow(pad, side);
    setShadow(ctx, colour, blur, dx, dy);
  }
  ctx.drawImage(figure, pad, pad);
  out._pad = pad;
  return out;
}
