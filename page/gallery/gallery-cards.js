// Drawing the open gallery's cards. Frame cards show the whole frame at the gallery's time with
// their own option in place of the control's value; moving cards show their sample picture
// pushed and drifted like a finished video's still, niche cards with a caption strip on top.
import { checked, num, val } from '../core/dom.js';
import { S } from '../core/state.js';
import { drawCover } from '../render/cover.js';
import { noteFrameError } from '../render/frame-errors.js';
import { drawFrame } from '../render/frame.js';
import { settingsFrom } from '../render/frame-settings.js';
import { cardMotion, stripIndex } from './card-motion.js';
import { GAL } from './gallery-state.js';
import { galleryTime } from './gallery-time.js';
import { CARD_H, CARD_W } from './mood-canvas.js';

// Where niche cards' caption strips start on the card.
export const STRIP_TOP = 140;

const secondsSinceStart = () => (performance.now() - GAL.t0) / 1000;

// The page's controls, except that control `id` reads as `value`: a card's settings are built
// without ever changing the control the user set.
function controlsWith(id, value) {
  return {
    val: (key, fallback) => (key === id ? value : val(key, fallback)),
    num: (key, fallback) => (key === id ? Number(value) : num(key, fallback)),
    checked: (key) => (key === id ? Boolean(value) : checked(key)),
  };
}

export function drawGalleryCards() {
  const kind = GAL.kind;
  if (!kind) return;
  const t = galleryTime(kind, S.scrubT, secondsSinceStart(), S.captions);
  for (const card of GAL.cards) {
    try {
      drawFrame(card.ctx, t, settingsFrom(controlsWith(kind, card.value), S));
    } catch (err) {
      noteFrameError(err);
    }
  }
}

export function drawMotionCards() {
  if (!GAL.kind) return;
  const t = secondsSinceStart();
  for (const card of GAL.motion) {
    if (!card.visible) continue;
    const { zoom, fx, fy } = cardMotion(t, card.k);
    const g = card.ctx;
    g.fillStyle = '#000';
    g.fillRect(0, 0, CARD_W, CARD_H);
    try {
      drawCover(g, card.picture, 0, 0, CARD_W, CARD_H, zoom, fx, fy);
    } catch (err) {
      noteFrameError(err);
    }
    if (card.strips) g.drawImage(card.strips[stripIndex(t, card.k)], 0, STRIP_TOP);
  }
}
