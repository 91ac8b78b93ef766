// The atmosphere over the footage: drifting fog, floating dust, rain, rising embers, light rays or
// snow. It depends only on t and fixed seeds, so the preview and the made video look the same.
import { S } from '../core/state.js';
import { BEAMS, beamAt, fogBlobs, fogShift, FOG_LAYERS, isParticleKind, particleAt, particleSeeds, rainSeeds, streakAt } from './atmosphere-maths.js';

const FOG_W = 1024;
const FOG_H = 256;
const FOG_RGB = '235,235,240';
const RAYS_RGB = '255,240,210';

// Soft blobs painted three times, a texture width apart, so the texture tiles without a seam.
export function fogTexture() {
  if (S.fogTex) return S.fogTex;
  const canvas = Object.assign(document.createElement('canvas'), { width: FOG_W, height: FOG_H });
  const ctx = canvas.getContext('2d');
  for (const { x, y, radius, alpha } of fogBlobs()) {
    const blob = ctx.createRadialGradient(x, y, 0, x, y, radius);
    blob.addColorStop(0, `rgba(${FOG_RGB},${alpha})`);
    blob.addColorStop(1, `rgba(${FOG_RGB},0)`);
    ctx.fillStyle = blob;
    for (const shift of [-FOG_W, 0, FOG_W]) {
      ctx.setTransform(1, 0, 0, 1, shift, 0);
      ctx.fillRect(x - radius, y - radius, 2 * radius, 2 * radius);
    }
  }
  S.fogTex = canvas;
  return canvas;
}

function drawFog(ctx, W, H, t) {
  const texture = fogTexture();
  for (const { speed, top, height, alpha } of FOG_LAYERS) {
    const shift = fogShift(t, speed, W);
    ctx.globalAlpha = alpha;
    ctx.drawImage(texture, -shift, top * H, W, height * H);
    ctx.drawImage(texture, W - shift, top * H, W, height * H);
  }
}

function drawParticles(ctx, kind, W, H, t) {
  const k = H / 1080;
  if (kind === 'embers') ctx.globalCompositeOperation = 'lighter';
  for (const seed of particleSeeds(kind)) {
    const { x, y, alpha, colour } = particleAt(kind, seed, t);
    ctx.globalAlpha = alpha;
    ctx.fillStyle = colour;
    ctx.beginPath();
    ctx.arc(x * W, y * H, seed.size * k, 0, 2 * Math.PI);
    ctx.fill();
  }
}

function drawRain(ctx, W, H, t) {
  ctx.strokeStyle = 'rgba(200,215,235,0.35)';
  ctx.lineWidth = Math.max(1, 1.2 * (H / 1080));
  ctx.beginPath();
  for (const seed of rainSeeds()) {
    const { x0, y0, x1, y1 } = streakAt(seed, t, W, H);
    ctx.moveTo(x0, y0);
    ctx.lineTo(x1, y1);
  }
  ctx.stroke();
}

function drawRays(ctx, W, H, t) {
  ctx.globalCompositeOperation = 'screen';
  for (let i = 0; i < BEAMS; i++) {
    const { origin, corners, end, alpha } = beamAt(i, t, W, H);
    const light = ctx.createLinearGradient(origin[0], origin[1], end[0], end[1]);
    light.addColorStop(0, `rgba(${RAYS_RGB},${alpha})`);
    light.addColorStop(1, `rgba(${RAYS_RGB},0)`);
    ctx.fillStyle = light;
    ctx.beginPath();
    ctx.moveTo(origin[0], origin[1]);
    ctx.lineTo(corners[0][0], corners[0][1]);
    ctx.lineTo(corners[1][0], corners[1][1]);
    ctx.closePath();
    ctx.fill();
  }
}

const DRAWERS = { fog: drawFog, rain: drawRain, rays: drawRays };

// `atmosphere` is the frame settings' group { kind }.
export function fxAtmos(ctx, W, H, t, atmosphere) {
  const kind = atmosphere?.kind;
  const draw = isParticleKind(kind) ? (c, w, h, time) => drawParticles(c, kind, w, h, time) : DRAWERS[kind];
  if (!draw) return;
  ctx.save();
  try {
    draw(ctx, W, H, t);
  } finally {
    ctx.restore();
  }
}
