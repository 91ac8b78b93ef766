// Retro looks and noise, drawn over the finished footage and presenter, under layers and captions.
// Random details change every frame; the film's scratches follow the time alone.
import { noisePixel, noisePlan } from '../looks/noise-plan.js';
import { crtBarY, filmFlicker, filmScratches, glitchBurst, vhsBand, vhsCounter } from '../looks/retro-timing.js';
import { fxChroma, fxOverlay, keepStrips, paintScanlines, putStrips, quarterCopy, tornStrips } from './fx-pieces.js';
import { getVignette } from './vignette.js';

const TILE = 256;
const TILES_PER_KIND = 4;
const tiles = new Map();

// Four tiles per kind, made once from fresh random numbers.
export function noiseTiles(kind) {
  if (tiles.has(kind)) return tiles.get(kind);
  const made = Array.from({ length: TILES_PER_KIND }, () => {
    const canvas = Object.assign(document.createElement('canvas'), { width: TILE, height: TILE });
    const g = canvas.getContext('2d');
    const image = g.createImageData(TILE, TILE);
    const d = image.data;
    for (let i = 0; i < d.length; i += 4) {
      const [grey, alpha] = noisePixel(kind, Math.random(), Math.random());
      d[i] = d[i + 1] = d[i + 2] = grey;
      d[i + 3] = alpha;
    }
    g.putImageData(image, 0, 0);
    return canvas;
  });
  tiles.set(kind, made);
  return made;
}

// `noise`: the frame settings' { kind, amount }.
export function fxNoise(ctx, W, H, { noise }) {
  const plan = noisePlan(noise, H);
  if (!plan) return;
  const set = noiseTiles(noise.kind);
  const tile = set[Math.floor(Math.random() * set.length)];
  ctx.save();
  if (plan.darken > 0) {
    ctx.fillStyle = `rgba(0,0,0,${plan.darken})`;
    ctx.fillRect(0, 0, W, H);
  }
  ctx.globalCompositeOperation = plan.blend;
  ctx.globalAlpha = plan.alpha;
  ctx.fillStyle = ctx.createPattern(tile, 'repeat');
  const k = plan.scale;
  ctx.scale(k, k);
  // The pattern jumps by up to a tile every frame; the rectangle still covers the whole frame.
  ctx.translate(-Math.floor(Math.random() * TILE), -Math.floor(Math.random() * TILE));
  ctx.fillRect(0, 0, W / k + 2 * TILE, H / k + 2 * TILE);
  ctx.restore();
}

export function fxVHS(ctx, W, H, t) {
  const quarter = quarterCopy(ctx, W, H);
  const tears = Math.random() < 0.6 ? tornStrips(W, H, 2, 0.008 * W, 0.003, 0.012) : [];
  const band = vhsBand(t, H);
  const strips = keepStrips(ctx, W, H, [...tears, { ...band, dx: (Math.random() * 2 - 1) * 0.015 * W }]);
  fxChroma(ctx, quarter, W, H, 0.0045 * W, 0.32);
  putStrips(ctx, W, strips);
  ctx.save();
  ctx.globalAlpha = 0.14 + 0.1 * Math.random();
  ctx.fillStyle = '#fff';
  for (let i = 0; i < 36; i++) {
    ctx.fillRect(Math.random() * W, band.y + Math.random() * band.h, W * (0.01 + 0.05 * Math.random()), 1 + 2 * Math.random());
  }
  ctx.restore();
  ctx.drawImage(fxOverlay('vhs', W, H, (g) => paintScanlines(g, W, H, 0.14)), 0, 0);
  tapeText(ctx, W, H, t);
}

// "PLAY ▶" and the tape counter in the top left corner.
export function tapeText(ctx, W, H, t) {
  const fs = Math.round(0.04 * Math.min(W, H));
  ctx.save();
  ctx.font = `600 ${fs}px "IBM Plex Mono", Consolas, monospace`;
  ctx.textBaseline = 'top';
  ctx.fillStyle = 'rgba(255,255,255,0.88)';
  ctx.shadowColor = 'rgba(0,0,0,0.7)';
  ctx.shadowBlur = 0.25 * fs;
  ctx.fillText('PLAY ▶', 0.05 * W, 0.05 * H);
  ctx.fillText(vhsCounter(t), 0.05 * W, 0.05 * H + 1.3 * fs);
  ctx.restore();
}

export function fxFilm(ctx, W, H, t) {
  ctx.save();
  ctx.fillStyle = filmFlicker(Math.random());
  ctx.fillRect(0, 0, W, H);
  for (const s of filmScratches(t, W)) {
    ctx.globalAlpha = s.alpha;
    ctx.fillStyle = s.colour;
    ctx.fillRect(s.x + (Math.random() * 2 - 1) * 1.5, 0, s.w, H);
  }
  const dust = 4 + Math.floor(10 * Math.random());
  for (let i = 0; i < dust; i++) {
    ctx.globalAlpha = 0.35 + 0.5 * Math.random();
    ctx.fillStyle = Math.random() < 0.75 ? '#0a0a0a' : '#f5f0e6';
    ctx.beginPath();
    ctx.arc(Math.random() * W, Math.random() * H, 1 + 0.004 * H * Math.random(), 0, 2 * Math.PI);
    ctx.fill();
  }
  if (Math.random() < 0.08) {
    const x0 = Math.random() * W;
    const y0 = Math.random() * H;
    ctx.globalAlpha = 0.25;
    ctx.strokeStyle = '#111';
    ctx.lineWidth = 1.5;
    ctx.beginPath();
    ctx.moveTo(x0, y0);
    ctx.quadraticCurveTo(x0 + 40, y0 + 30, x0 + 20 + 60 * Math.random(), y0 + 80);
    ctx.stroke();
  }
  ctx.globalAlpha = 0.9;
  ctx.drawImage(getVignette(W, H), 0, 0, W, H);
  ctx.restore();
}

// Scan lines and the vignette darken together, drawn as one; the rolling bar goes under them.
function crtOverlay(g, W, H) {
  paintScanlines(g, W, H, 0.26);
  g.drawImage(getVignette(W, H), 0, 0, W, H);
}

export function fxCRT(ctx, W, H, t) {
  fxChroma(ctx, quarterCopy(ctx, W, H), W, H, 0.0022 * W, 0.18);
  const y = crtBarY(t, H);
  const bar = ctx.createLinearGradient(0, y - 0.08 * H, 0, y + 0.08 * H);
  bar.addColorStop(0, 'rgba(255,255,255,0)');
  bar.addColorStop(0.5, 'rgba(255,255,255,0.06)');
  bar.addColorStop(1, 'rgba(255,255,255,0)');
  ctx.save();
  ctx.fillStyle = bar;
  ctx.fillRect(0, y - 0.08 * H, W, 0.16 * H);
  ctx.drawImage(fxOverlay('crt', W, H, crtOverlay), 0, 0);
  ctx.restore();
}

const BURST_BARS = ['rgba(0,255,255,0.18)', 'rgba(255,0,120,0.18)', 'rgba(255,255,255,0.12)'];

export function fxGlitch(ctx, W, H, t) {
  const quarter = quarterCopy(ctx, W, H);
  if (!glitchBurst(t)) {
    fxChroma(ctx, quarter, W, H, 0.002 * W, 0.12);
    return;
  }
  const shift = W * (0.006 + 0.01 * Math.random());
  const strips = keepStrips(ctx, W, H, tornStrips(W, H, 7, 0.06 * W, 0.01, 0.06));
  fxChroma(ctx, quarter, W, H, shift, 0.5);
  putStrips(ctx, W, strips);
  ctx.save();
  ctx.globalCompositeOperation = 'screen';
  for (const colour of BURST_BARS) {
    ctx.fillStyle = colour;
    ctx.fillRect(0, Math.random() * H, W, H * (0.005 + 0.03 * Math.random()));
  }
  ctx.restore();
}

const RETRO = { vhs: fxVHS, film: fxFilm, crt: fxCRT, glitch: fxGlitch };

// `looks`: the frame settings' looks group; its `retro` chooses the effect.
export function applyRetro(ctx, W, H, t, { retro }) {
  RETRO[retro]?.(ctx, W, H, t);
}
