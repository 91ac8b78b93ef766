// Where the lines of a text layer go in its own canvas, laid out at a base size of TEXT_PX. The
// canvas's shape fixes the layer's aspect; `measure(text, font, spacing)` gives a line's width.

export const TEXT_PX = 110;

// Shares of TEXT_PX: the room kept on every side for glows and shadows, and per style the
// margins [horizontal, vertical] between that room and the text.
const ROOM = 0.4;
const MARGINS = { boxed: [0.45, 0.28], news: [0.45, 0.28], lower: [0.5, 0.26], quote: [0.75, 0.5], chapter: [0.28, 0.3] };
const PLAIN_MARGINS = [0.28, 0.16];
// The "lower" style's accent bar, down the left side of its box.
export const LOWER_BAR = 0.22;
const LINE_HEIGHT = 1.16;
const NARROWEST = 10;
const KICKER_SPACING = 0.12;
// Rendering scales: in half steps, so a layer being resized renders again only now and then, and
// at most this much, so a huge layer does not make a huge canvas.
const SCALE_STEPS = 2;
const LARGEST_SCALE = 4;
const LARGEST_SIDE = 8192;

// A single line is kept even when empty; of several, the empty ones go.
export function textLines(text, upper) {
  const all = String(text ?? '').split(/\r?\n/).map((line) => line.trim());
  const kept = all.length === 1 ? all : all.filter(Boolean);
  const lines = kept.length ? kept : [' '];
  return upper ? lines.map((line) => line.toUpperCase()) : lines;
}

// "chapter" puts a small kicker above its title; "lower" a smaller second line under its name.
export function lineFactors(styleId, count) {
  const rest = (k) => Array(count - 1).fill(k);
  if (count > 1 && styleId === 'chapter') return [0.42, ...rest(1)];
  if (count > 1 && styleId === 'lower') return [1, ...rest(0.55)];
  return Array(count).fill(1);
}

export function isKicker(styleId, count, index) {
  return styleId === 'chapter' && count > 1 && index === 0;
}

export function lineFont(style, px) {
  return `${style.weight} ${Math.round(px)}px "${style.font}", "Arial Black", Impact, sans-serif`;
}

export function textLayout(text, style, measure, px = TEXT_PX) {
  const texts = textLines(text, style.upper);
  const factors = lineFactors(style.id, texts.length);
  const [mh, mv] = (MARGINS[style.id] ?? PLAIN_MARGINS).map((share) => share * px);
  const room = ROOM * px;
  const lines = texts.map((line, i) => {
    const p = px * factors[i];
    const font = lineFont(style, p);
    const spacing = isKicker(style.id, texts.length, i) ? KICKER_SPACING * px : 0;
    return { text: line, p, font, spacing, width: Math.max(NARROWEST, measure(line, font, spacing)), height: LINE_HEIGHT * p };
  });
  const widest = Math.max(...lines.map((line) => line.width));
  const width = Math.ceil(widest + 2 * mh + 2 * room + (style.id === 'lower' ? LOWER_BAR * px : 0));
  const height = Math.ceil(lines.reduce((sum, line) => sum + line.height, 0) + 2 * mv + 2 * room);
  const box = { x: room, y: room, w: width - 2 * room, h: height - 2 * room };
  let top = box.y + mv;
  for (const line of lines) {
    line.cy = top + line.height / 2;
    top += line.height;
    line.left = style.id === 'lower' ? box.x + LOWER_BAR * px + 0.8 * mh : box.x + (box.w - line.width) / 2;
  }
  return { px, lines, widest, width, height, box };
}

// The scale a layout of width × height is rendered at when it is shown `need` times its size:
// enough not to be magnified, within the limits.
export function renderScale(need, width, height) {
  const cap = Math.max(1, Math.min(LARGEST_SCALE, LARGEST_SIDE / Math.max(width, height)));
  const stepped = Math.ceil(need * SCALE_STEPS - 1e-9) / SCALE_STEPS;
  return Math.min(cap, Math.max(1, stepped));
}
