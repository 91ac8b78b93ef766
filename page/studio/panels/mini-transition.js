// A transition played between the sample pictures A and B on a card, at progress p (0…1).
import { edEase } from '../../layers/animation.js';
import { samplePicture } from './samples.js';

const GLITCH_STRIPS = 6;

function at(ctx, img, alpha, w, h, place) {
  ctx.save();
  ctx.globalAlpha = alpha;
  place?.();
  ctx.drawImage(img, 0, 0, w, h);
  ctx.restore();
}

// Turned by `deg` and scaled by `s` about the centre.
function turned(ctx, img, deg, s, alpha, w, h) {
  at(ctx, img, alpha, w, h, () => {
    ctx.translate(w / 2, h / 2);
    ctx.rotate((deg * Math.PI) / 180);
    ctx.scale(s, s);
    ctx.translate(-w / 2, -h / 2);
  });
}

function cover(ctx, colour, alpha, w, h) {
  ctx.save();
  ctx.globalAlpha = alpha;
  ctx.fillStyle = colour;
  ctx.fillRect(0, 0, w, h);
  ctx.restore();
}

function glitchStrips(ctx, other, w, h) {
  for (let k = 0; k < GLITCH_STRIPS; k++) {
    const sh = 4 + Math.random() * 12;
    const y = Math.random() * (h - sh);
    const dx = (Math.random() * 2 - 1) * 15;
    ctx.drawImage(other, 0, (y * other.height) / h, other.width, (sh * other.height) / h, dx, y, w, sh);
  }
}

const DRAWINGS = {
  zoom(ctx, A, B, e, p, w, h) {
    turned(ctx, A, 0, 1 + 0.6 * e, 1, w, h);
    at(ctx, B, e, w, h);
  },
  slideL(ctx, A, B, e, p, w, h) {
    ctx.drawImage(A, -e * w, 0, w, h);
    ctx.drawImage(B, (1 - e) * w, 0, w, h);
  },
  slideU(ctx, A, B, e, p, w, h) {
    ctx.drawImage(A, 0, -e * h, w, h);
    ctx.drawImage(B, 0, (1 - e) * h, w, h);
  },
  flash: (ctx, A, B, e, p, w, h) => dip(ctx, A, B, p, w, h, '#ffffff'),
  dipBlack: (ctx, A, B, e, p, w, h) => dip(ctx, A, B, p, w, h, '#000000'),
  glitch(ctx, A, B, e, p, w, h) {
    ctx.drawImage(p < 0.5 ? A : B, 0, 0, w, h);
    if (p > 0.2 && p < 0.8) glitchStrips(ctx, p < 0.5 ? B : A, w, h);
  },
  wipe(ctx, A, B, e, p, w, h) {
    ctx.drawImage(A, 0, 0, w, h);
    if (e > 0) ctx.drawImage(B, 0, 0, e * B.width, B.height, 0, 0, e * w, h);
  },
  circle(ctx, A, B, e, p, w, h) {
    ctx.drawImage(A, 0, 0, w, h);
    ctx.save();
    ctx.beginPath();
    ctx.arc(w / 2, h / 2, (e * Math.hypot(w, h)) / 2, 0, 2 * Math.PI);
    ctx.clip();
    ctx.drawImage(B, 0, 0, w, h);
    ctx.restore();
  },
  blur(ctx, A, B, e, p, w, h) {
    ctx.save();
    ctx.filter = `blur(${Math.sin(p * Math.PI) * 5}px)`;
    ctx.drawImage(A, 0, 0, w, h);
    ctx.globalAlpha = e;
    ctx.drawImage(B, 0, 0, w, h);
    ctx.restore();
  },
  spin(ctx, A, B, e, p, w, h) {
    turned(ctx, A, e * 90, 1 + e, 1 - e, w, h);
    turned(ctx, B, (e - 1) * 90, 0.5 + 0.5 * e, e, w, h);
  },
  none: (ctx, A, B, e, p, w, h) => ctx.drawImage(p < 0.5 ? A : B, 0, 0, w, h),
};
DRAWINGS.whip = DRAWINGS.slideL;

function dip(ctx, A, B, p, w, h, colour) {
  ctx.drawImage(p < 0.5 ? A : B, 0, 0, w, h);
  cover(ctx, colour, 1 - Math.abs(2 * p - 1), w, h);
}

function fade(ctx, A, B, e, p, w, h) {
  ctx.drawImage(A, 0, 0, w, h);
  at(ctx, B, e, w, h);
}

export function miniTransition(ctx, id, p, w, h) {
  const draw = Object.hasOwn(DRAWINGS, id) ? DRAWINGS[id] : fade;
  ctx.save();
  ctx.clearRect(0, 0, w, h);
  draw(ctx, samplePicture('A'), samplePicture('B'), edEase(p), p, w, h);
  ctx.restore();
}
