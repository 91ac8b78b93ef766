// Paints a laid-out text (see text-layout.js) in its style: the background, then every line. The
// context is already scaled by `scale`; shadows ignore that scale, so their sizes are scaled here.
import { edRR } from './rounded-rect.js';
import { setShadow } from './sprites.js';
import { LOWER_BAR, isKicker } from './text-layout.js';

const NO_SHADOW = 'rgba(0,0,0,0)';
const LOWER_SECOND_LINE = '#d4d4d8';

function shadow(ctx, scale, colour, blur, dy = 0) {
  setShadow(ctx, colour, blur * scale, 0, dy * scale);
}

function noShadow(ctx) {
  setShadow(ctx, NO_SHADOW, 0);
}

function fill(ctx, line, style, dx = 0, dy = 0) {
  ctx.fillStyle = style;
  ctx.fillText(line.text, line.left + dx, line.cy + dy);
}

function stroke(ctx, line, style, width) {
  ctx.strokeStyle = style;
  ctx.lineWidth = width;
  ctx.strokeText(line.text, line.left, line.cy);
}

const centreX = (line) => line.left + line.width / 2;

const BACKGROUNDS = {
  boxed: (ctx, { box, px }, c, scale) => {
    shadow(ctx, scale, 'rgba(0,0,0,.45)', 0.2 * px, 0.06 * px);
    edRR(ctx, box.x, box.y, box.w, box.h, 0.18 * px);
    ctx.fillStyle = c.color2;
    ctx.fill();
    noShadow(ctx);
  },
  news: (ctx, { box, px }, c) => {
    edRR(ctx, box.x, box.y, box.w, box.h, 0.06 * px);
    ctx.fillStyle = c.color2;
    ctx.fill();
    ctx.save();
    ctx.clip();
    ctx.fillStyle = 'rgba(0,0,0,.85)';
    ctx.fillRect(box.x, box.y + box.h - 0.12 * px, box.w, 0.12 * px);
    ctx.restore();
  },
  lower: (ctx, { box, px }, c) => {
    edRR(ctx, box.x, box.y, box.w, box.h, 0.1 * px);
    ctx.fillStyle = 'rgba(12,12,16,.88)';
    ctx.fill();
    edRR(ctx, box.x, box.y, LOWER_BAR * px, box.h, 0.1 * px);
    ctx.fillStyle = c.color2;
    ctx.fill();
  },
  quote: (ctx, { box, px }, c) => {
    ctx.font = `700 ${Math.round(1.6 * px)}px "Playfair Display", serif`;
    ctx.fillStyle = c.color2;
    ctx.textAlign = 'left';
    ctx.fillText('\u201C', box.x, box.y + 0.55 * px);
    ctx.textAlign = 'right';
    ctx.fillText('\u201D', box.x + box.w, box.y + box.h - 0.15 * px);
    ctx.textAlign = 'left';
  },
};

function chapterLine(ctx, line, i, layout, c, scale) {
  const { px, lines } = layout;
  if (isKicker('chapter', lines.length, i)) {
    fill(ctx, line, c.color2);
    const ruleW = Math.max(line.width, lines[1].width);
    ctx.fillRect(centreX(line) - ruleW / 2, line.cy + 0.48 * line.height - 0.02 * px, ruleW, 0.04 * px);
    return;
  }
  shadow(ctx, scale, 'rgba(0,0,0,.7)', 0.2 * line.p);
  fill(ctx, line, c.color);
  noShadow(ctx);
  if (lines.length > 1) return;
  ctx.fillStyle = c.color2;
  ctx.fillRect(centreX(line) - 0.3 * line.width, line.cy + 0.62 * line.p - 0.025 * px, 0.6 * line.width, 0.05 * px);
}

function shadowedFill(ctx, line, i, layout, c, scale) {
  shadow(ctx, scale, 'rgba(0,0,0,.85)', 0.2 * line.p, 0.04 * line.p);
  fill(ctx, line, c.color);
}

const LINES = {
  title: (ctx, line, i, layout, c, scale) => {
    shadow(ctx, scale, 'rgba(0,0,0,.6)', 0.18 * line.p, 0.06 * line.p);
    stroke(ctx, line, c.color2, 0.16 * line.p);
    noShadow(ctx);
    fill(ctx, line, c.color);
  },
  gold: (ctx, line, i, layout, c, scale) => {
    stroke(ctx, line, 'rgba(40,24,2,.9)', 0.07 * line.p);
    const g = ctx.createLinearGradient(0, line.cy - 0.5 * line.p, 0, line.cy + 0.5 * line.p);
    g.addColorStop(0, '#fff8dc');
    g.addColorStop(0.45, c.color);
    g.addColorStop(1, c.color2);
    shadow(ctx, scale, 'rgba(255,196,90,.75)', 0.45 * line.p);
    fill(ctx, line, g);
  },
  neon: (ctx, line, i, layout, c, scale) => {
    shadow(ctx, scale, c.color, 0.5 * line.p);
    fill(ctx, line, '#ffffff');
    fill(ctx, line, '#ffffff');
    shadow(ctx, scale, c.color, 0.15 * line.p);
    stroke(ctx, line, c.color, 0.035 * line.p);
  },
  highlight: (ctx, line, i, layout, c) => {
    ctx.save();
    ctx.translate(centreX(line), line.cy);
    ctx.transform(1, 0, -0.18, 1, 0, 0);
    ctx.fillStyle = c.color2;
    ctx.fillRect(-line.width / 2 - 0.15 * line.p, -0.42 * line.p, line.width + 0.3 * line.p, 0.84 * line.p);
    ctx.restore();
    fill(ctx, line, c.color);
  },
  outline: (ctx, line, i, layout, c, scale) => {
    shadow(ctx, scale, c.color, 0.12 * line.p);
    stroke(ctx, line, c.color, 0.045 * line.p);
  },
  chapter: chapterLine,
  gradient: (ctx, line, i, layout, c) => {
    stroke(ctx, line, 'rgba(0,0,0,.85)', 0.1 * line.p);
    const g = ctx.createLinearGradient(line.left, 0, line.left + line.width, 0);
    g.addColorStop(0, c.color);
    g.addColorStop(1, c.color2);
    fill(ctx, line, g);
  },
  block3d: (ctx, line, i, layout, c) => {
    for (let d = Math.round(0.1 * line.p); d >= 1; d--) fill(ctx, line, c.color2, d, d);
    stroke(ctx, line, '#000', 0.05 * line.p);
    fill(ctx, line, c.color);
  },
  hand: (ctx, line, i, layout, c) => {
    stroke(ctx, line, c.color2, 0.1 * line.p);
    fill(ctx, line, c.color);
  },
  lower: (ctx, line, i, layout, c) => fill(ctx, line, i === 0 ? c.color : LOWER_SECOND_LINE),
};

// `colours`: { color, color2 } in effect for the layer.
export function paintText(ctx, layout, style, colours, scale) {
  ctx.textBaseline = 'middle';
  ctx.lineJoin = 'round';
  ctx.miterLimit = 2;
  ctx.textAlign = 'left';
  BACKGROUNDS[style.id]?.(ctx, layout, colours, scale);
  const paintLine = LINES[style.id] ?? shadowedFill;
  layout.lines.forEach((line, i) => {
    ctx.save();
    ctx.font = line.font;
    ctx.letterSpacing = `${line.spacing}px`;
    paintLine(ctx, line, i, layout, colours, scale);
    ctx.restore();
  });
}
