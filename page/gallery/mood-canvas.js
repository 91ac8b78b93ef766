// Drawn stand-ins for sample pictures: a style's two-colour mood card, optionally with a caption
// line in a template's look, and a hand-drawn whiteboard sample.
import { moodOf } from './style-moods.js';

export const CARD_W = 400;
export const CARD_H = 225;
const CAPTION_PX = 22;
const CAPTION_Y = 172;
const BOX_HALF = 0.8 * CAPTION_PX;
const DEFAULT_LABEL = 'Your captions look like this';
const DEFAULT_ACTIVE = 2;

function cardCanvas() {
  const canvas = Object.assign(document.createElement('canvas'), { width: CARD_W, height: CARD_H });
  return { canvas, g: canvas.getContext('2d') };
}

// The label's words centred on the card in the template's font, colours, box and outline.
function drawCaptionLine(g, tpl, label, activeIdx) {
  const text = tpl.upper ? label.toUpperCase() : label;
  const words = text.split(/\s+/).filter(Boolean);
  g.font = `${tpl.weight} ${CAPTION_PX}px "${tpl.font}", "Arial Black", sans-serif`;
  g.textBaseline = 'middle';
  g.textAlign = 'left';
  const space = g.measureText(' ').width;
  const widths = words.map((word) => g.measureText(word).width);
  const total = widths.reduce((sum, w) => sum + w, 0) + space * Math.max(0, words.length - 1);
  const left = CARD_W / 2 - total / 2;
  if (tpl.box) {
    g.fillStyle = tpl.box.c;
    g.fillRect(left - 10, CAPTION_Y - BOX_HALF, total + 20, 2 * BOX_HALF);
  }
  let x = left;
  words.forEach((word, i) => {
    if (tpl.stroke) {
      g.lineJoin = 'round';
      g.lineWidth = Math.max(2, tpl.strokeW * CAPTION_PX * 2);
      g.strokeStyle = tpl.stroke;
      g.strokeText(word, x, CAPTION_Y);
    }
    g.fillStyle = i === activeIdx ? tpl.active : tpl.fill;
    g.fillText(word, x, CAPTION_Y);
    x += widths[i] + space;
  });
}

export function moodCanvas(styleId, tpl, label, activeIdx) {
  const { canvas, g } = cardCanvas();
  const [from, to] = moodOf(styleId);
  const diagonal = g.createLinearGradient(0, 0, CARD_W, CARD_H);
  diagonal.addColorStop(0, from);
  diagonal.addColorStop(1, to);
  g.fillStyle = diagonal;
  g.fillRect(0, 0, CARD_W, CARD_H);
  const light = g.createRadialGradient(290, 70, 10, 290, 70, 220);
  light.addColorStop(0, 'rgba(255,255,255,0.18)');
  light.addColorStop(1, 'rgba(255,255,255,0)');
  g.fillStyle = light;
  g.fillRect(0, 0, CARD_W, CARD_H);
  if (tpl) drawCaptionLine(g, tpl, label || DEFAULT_LABEL, activeIdx ?? DEFAULT_ACTIVE);
  return canvas;
}

function stroke(g, colour, points) {
  g.strokeStyle = colour;
  g.beginPath();
  points.forEach(([x, y], i) => (i ? g.lineTo(x, y) : g.moveTo(x, y)));
  g.stroke();
}

export function whiteboardSample() {
  const { canvas, g } = cardCanvas();
  g.fillStyle = '#ffffff';
  g.fillRect(0, 0, CARD_W, CARD_H);
  g.lineWidth = 4;
  g.lineCap = 'round';
  g.strokeStyle = '#1b1b1b';
  g.beginPath();
  g.arc(150, 62, 20, 0, 2 * Math.PI);
  g.stroke();
  stroke(g, '#1b1b1b', [[150, 82], [150, 145]]);
  stroke(g, '#1b1b1b', [[150, 100], [118, 128]]);
  stroke(g, '#1b1b1b', [[150, 100], [188, 82]]);
  stroke(g, '#1b1b1b', [[150, 145], [126, 192]]);
  stroke(g, '#1b1b1b', [[150, 145], [174, 192]]);
  g.strokeStyle = '#c62828';
  g.beginPath();
  g.moveTo(205, 70);
  g.quadraticCurveTo(240, 40, 280, 66);
  g.stroke();
  stroke(g, '#c62828', [[280, 66], [268, 56]]);
  stroke(g, '#c62828', [[280, 66], [266, 74]]);
  g.strokeStyle = '#1565c0';
  g.strokeRect(290, 92, 70, 52);
  stroke(g, '#1565c0', [[300, 132], [320, 112], [335, 124], [352, 100]]);
  return canvas;
}

// Five strips of a niche card's bottom (y 140…225), strip k with caption word k highlighted.
export function captionStrips(tpl, top, count) {
  return Array.from({ length: count }, (_, k) => {
    const strip = Object.assign(document.createElement('canvas'), { width: CARD_W, height: CARD_H - top });
    strip.getContext('2d').drawImage(moodCanvas(null, tpl, null, k), 0, top, CARD_W, CARD_H - top, 0, 0, CARD_W, CARD_H - top);
    return strip;
  });
}
