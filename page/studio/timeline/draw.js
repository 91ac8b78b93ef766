// Drawing the timeline's rows for the visible span only. Everything drawn comes in as arguments:
// the view `v` ({ x0, width, pxs, g }) and the project `m`.
import { iconSvg } from '../icons.js';
import { columnPeak, stripWidth } from './audio-strip.js';
import { captionBlock, layerBlock, layerLabel, layerLook, rowTop, sceneBlock, TL_H, TRIM_PX } from './layout.js';

const INK = {
  rowA: '#151a24', rowB: '#11151d', cap: '#131923', scene: '#10141b', audio: '#0d1210',
  caption: '#334155', captionText: '#e2e8f0', label: '#fff', handle: 'rgba(0,0,0,.28)',
  mark: '#fff', drop: '#38bdf8', cut: 'rgba(255,255,255,.55)', cutSet: '#f59e0b', badge: 'rgba(0,0,0,.6)',
  stripBack: '#0f2e1d', bar: '#4ade80', noThumb: '#1e293b',
};
const FONT = '11px system-ui, sans-serif';
// Roughly how wide one character of FONT is, to shorten labels without measuring each.
const CHAR_PX = 6.2;
const PAD = 3;
const STRIP_PX = 30;
const HIDDEN_ALPHA = 0.4;
const ICON_PX = 12;
const DIAMOND_Y = 10;
const DIAMOND_R = 5;
// Narrower scene blocks show their footage's average colour: a sliver of picture says no more
// and costs far more to draw.
const PICTURE_MIN_PX = 12;

const iconPaths = new Map();
function iconPath(name) {
  if (!iconPaths.has(name)) iconPaths.set(name, new Path2D(iconSvg(name).querySelector('path').getAttribute('d')));
  return iconPaths.get(name);
}

function drawIcon(ctx, name, x, y) {
  ctx.save();
  ctx.translate(x, y);
  ctx.scale(ICON_PX / 24, ICON_PX / 24);
  ctx.lineWidth = 2.4;
  ctx.stroke(iconPath(name));
  ctx.restore();
}

function fitText(text, room) {
  const chars = Math.floor(room / CHAR_PX);
  if (chars < 1) return '';
  return text.length <= chars ? text : `${text.slice(0, Math.max(1, chars - 1))}…`;
}

const seen = (b, v) => b.x + b.w >= v.x0 && b.x <= v.x0 + v.width;

function outline(ctx, x, y, w, h, colour) {
  ctx.strokeStyle = colour;
  ctx.lineWidth = 2;
  ctx.strokeRect(x + 1, y + 1, Math.max(0, w - 2), h - 2);
}

function drawBands(ctx, v) {
  const { g, width } = v;
  for (let r = 0; r < g.rows; r++) {
    ctx.fillStyle = r % 2 ? INK.rowB : INK.rowA;
    ctx.fillRect(0, rowTop(r, g), width, TL_H.layer);
  }
  ctx.fillStyle = INK.cap;
  ctx.fillRect(0, g.cap, width, TL_H.cap);
  ctx.fillStyle = INK.scene;
  ctx.fillRect(0, g.scene, width, TL_H.scene);
  ctx.fillStyle = INK.audio;
  ctx.fillRect(0, g.audio, width, TL_H.audio);
}

function drawLayer(ctx, L, v, selected) {
  const b = layerBlock(L, v.pxs);
  if (!seen(b, v)) return;
  const y = rowTop(L.row ?? 0, v.g) + PAD;
  const h = TL_H.layer - 2 * PAD;
  const look = layerLook(L);
  ctx.globalAlpha = L.hidden ? HIDDEN_ALPHA : 1;
  ctx.fillStyle = look.colour;
  ctx.fillRect(b.x, y, b.w, h);
  ctx.fillStyle = INK.handle;
  ctx.fillRect(b.x, y, Math.min(TRIM_PX, b.w), h);
  ctx.fillRect(Math.max(b.x, b.x + b.w - TRIM_PX), y, Math.min(TRIM_PX, b.w), h);
  // The label stays in view while its block runs on past the left edge.
  const from = Math.max(b.x, v.x0);
  const room = b.x + b.w - from - 2 * TRIM_PX - ICON_PX - 4;
  if (room > 0) {
    ctx.strokeStyle = INK.label;
    drawIcon(ctx, look.icon, from + TRIM_PX + 2, y + (h - ICON_PX) / 2);
    ctx.fillStyle = INK.label;
    ctx.fillText(fitText(layerLabel(L), room), from + TRIM_PX + ICON_PX + 6, y + h / 2);
  }
  ctx.globalAlpha = 1;
  if (selected) outline(ctx, b.x, y, b.w, h, INK.mark);
}

function drawCaptions(ctx, captions, v, selected) {
  const y = v.g.cap + PAD;
  const h = TL_H.cap - 2 * PAD;
  captions.forEach((c, ci) => {
    const b = captionBlock(c, v.pxs);
    if (!seen(b, v)) return;
    ctx.fillStyle = INK.caption;
    ctx.fillRect(b.x, y, b.w, h);
    if (b.w > 30) {
      const from = Math.max(b.x, v.x0);
      ctx.fillStyle = INK.captionText;
      ctx.fillText(fitText(c.text, b.x + b.w - from - 2 * PAD), from + PAD, y + h / 2);
    }
    if (ci === selected) outline(ctx, b.x, y, b.w, h, INK.mark);
  });
}

function drawThumb(ctx, thumb, b, y, h) {
  if (b.w < PICTURE_MIN_PX) {
    ctx.fillStyle = thumb.average;
    ctx.fillRect(b.x, y, b.w, h);
    return;
  }
  const scale = Math.max(b.w / thumb.width, h / thumb.height);
  const sw = b.w / scale;
  const sh = h / scale;
  ctx.drawImage(thumb, (thumb.width - sw) / 2, (thumb.height - sh) / 2, sw, sh, b.x, y, b.w, h);
}

function drawScenes(ctx, m, v) {
  const y = v.g.scene + PAD;
  const h = TL_H.scene - 2 * PAD;
  m.scenes.forEach((s, i) => {
    const b = sceneBlock(s, v.pxs);
    if (!seen(b, v)) return;
    const thumb = m.thumbOf(s);
    if (thumb) drawThumb(ctx, thumb, b, y, h);
    else {
      ctx.fillStyle = INK.noThumb;
      ctx.fillRect(b.x, y, b.w, h);
    }
    if (b.w > 26) {
      ctx.fillStyle = INK.badge;
      ctx.fillRect(b.x + 2, y + h - 16, 22, 14);
      ctx.fillStyle = INK.label;
      ctx.fillText(String(i + 1), b.x + 5, y + h - 9);
    }
    if (i === m.selScene) outline(ctx, b.x, y, b.w, h, INK.mark);
    if (i === m.drop) outline(ctx, b.x, y, b.w, h, INK.drop);
  });
  // The cut markers, in two paths: with a transition of their own set and without.
  const marks = { plain: new Path2D(), set: new Path2D() };
  for (let i = 0; i < m.scenes.length - 1; i++) {
    const s = m.scenes[i];
    const x = Math.round(s.end * v.pxs);
    if (x < v.x0 - DIAMOND_R || x > v.x0 + v.width + DIAMOND_R) continue;
    const path = s.tr && s.tr !== 'none' ? marks.set : marks.plain;
    const cy = v.g.scene + DIAMOND_Y;
    path.rect(x - 1, v.g.scene, 2, TL_H.scene);
    path.moveTo(x, cy - DIAMOND_R);
    path.lineTo(x + DIAMOND_R, cy);
    path.lineTo(x, cy + DIAMOND_R);
    path.lineTo(x - DIAMOND_R, cy);
    path.closePath();
  }
  ctx.fillStyle = INK.cut;
  ctx.fill(marks.plain);
  ctx.fillStyle = INK.cutSet;
  ctx.fill(marks.set);
}

function inTimeline(ctx, v, draw) {
  ctx.save();
  ctx.translate(-v.x0, 0);
  ctx.font = FONT;
  ctx.textBaseline = 'middle';
  draw();
  ctx.restore();
}

// The layers, captions and scenes with the selection and drop marks; then the loudness strip.
export function drawRows(ctx, v, m) {
  drawBands(ctx, v);
  inTimeline(ctx, v, () => {
    for (const L of m.layers) drawLayer(ctx, L, v, L.id === m.selLayer);
    if (m.captions) drawCaptions(ctx, m.captions, v, m.selCaption);
    drawScenes(ctx, m, v);
  });
  drawAudio(ctx, v, m.env, m.D);
}

// One layer row alone, for a drag that changes only that row.
export function drawLayerRow(ctx, v, m, row) {
  const top = rowTop(row, v.g);
  ctx.fillStyle = row % 2 ? INK.rowB : INK.rowA;
  ctx.fillRect(0, top, v.width, TL_H.layer);
  inTimeline(ctx, v, () => {
    for (const L of m.layers) if ((L.row ?? 0) === row) drawLayer(ctx, L, v, L.id === m.selLayer);
  });
}

// The scenes row alone, for a drag that changes only the scenes.
export function drawSceneRow(ctx, v, m) {
  ctx.fillStyle = INK.scene;
  ctx.fillRect(0, v.g.scene, v.width, TL_H.scene);
  inTimeline(ctx, v, () => drawScenes(ctx, m, v));
}

// The strip's columns are those of a canvas at most 32000 wide stretched over the timeline;
// only the visible ones are worked out, as pixels, kept while the voice, scale and view stay.
let strip = { key: '', env: null, image: null };

function stripImage(ctx, v, env, D, dpr) {
  const key = [D, v.pxs, v.x0, v.width, dpr].join();
  if (strip.key === key && strip.env === env) return strip.image;
  const width = Math.max(1, Math.round(v.width * dpr));
  const height = Math.round(STRIP_PX * dpr);
  const image = ctx.createImageData(width, height);
  const pixels = new Uint32Array(image.data.buffer);
  const shown = Math.ceil(D * v.pxs);
  const end = Math.min(width, Math.round((shown - v.x0) * dpr));
  const columns = stripWidth(D, v.pxs);
  const colPx = shown / columns;
  const [band, back, bar] = [INK.audio, INK.stripBack, INK.bar].map(packedColour);
  pixels.fill(band);
  let column = -1;
  let top = height;
  let bottom = height;
  for (let x = 0; x < end; x++) {
    const i = Math.floor((v.x0 + x / dpr) / colPx);
    if (i !== column) {
      column = i;
      const h = env?.length ? Math.round(columnPeak(env, columns, i) * (STRIP_PX - 4) * dpr) : 0;
      top = Math.floor((height - h) / 2);
      bottom = top + h;
    }
    for (let y = 0; y < height; y++) pixels[y * width + x] = y >= top && y < bottom ? bar : back;
  }
  strip = { key, env, image };
  return image;
}

// '#rrggbb' as one opaque pixel in the canvas's byte order.
function packedColour(hex) {
  const [r, g, b] = [1, 3, 5].map((k) => parseInt(hex.slice(k, k + 2), 16));
  return new Uint32Array(new Uint8ClampedArray([r, g, b, 255]).buffer)[0];
}

export function drawAudio(ctx, v, env, D) {
  const dpr = ctx.getTransform().a;
  ctx.fillStyle = INK.audio;
  ctx.fillRect(0, v.g.audio, v.width, TL_H.audio);
  const top = v.g.audio + (TL_H.audio - STRIP_PX) / 2;
  ctx.putImageData(stripImage(ctx, v, env, D, dpr), 0, Math.round(top * dpr));
}

// The ruler for the visible span, from its list of ticks.
export function drawRulerTicks(ctx, width, ticks) {
  ctx.fillStyle = INK.rowB;
  ctx.fillRect(0, 0, width, TL_H.ruler);
  ctx.strokeStyle = INK.cut;
  ctx.lineWidth = 1;
  ctx.beginPath();
  for (const t of ticks) {
    ctx.moveTo(t.x, t.major ? 12 : 19);
    ctx.lineTo(t.x, TL_H.ruler);
  }
  ctx.stroke();
  ctx.fillStyle = INK.captionText;
  ctx.font = '10px monospace';
  ctx.textBaseline = 'top';
  for (const t of ticks) if (t.label) ctx.fillText(t.label, t.x + 3, 3);
}
