// Where the moving parts of the stickers are at a sticker's own time lt (seconds since it came
// on), in its box of w × h centred on (0, 0). Painters draw what these say.
import { edEase } from '../layers/animation.js';

const PRESSED = 0.92;
const within = (lt, from, to) => lt >= from && lt < to;

// Subscribe (click): a pointer glides in, clicks at 1.5 s, the bell rings, the pointer leaves.
export const SUBSCRIBE_CLICK = 1.5;

// The button of "subscribe" and "subPulse": at the left edge, centred vertically.
export function subscribeButton(w, h) {
  return { x: -w / 2, y: -0.36 * h, w: 0.74 * w, h: 0.72 * h };
}

export function subscribeMotion(lt, w, h) {
  const button = subscribeButton(w, h);
  const done = lt >= SUBSCRIBE_CLICK;
  let pointer = null;
  if (lt >= 0.55 && lt <= 2.4) {
    const a = edEase((lt - 0.55) / 0.95);
    const o = edEase((lt - 1.85) / 0.55);
    const tx = button.x + 0.55 * button.w;
    pointer = { x: 0.6 * w + (tx - 0.6 * w) * a + 0.4 * w * o, y: 1.2 * h - 1.2 * h * a + 0.8 * h * o };
  }
  return {
    button,
    done,
    press: within(lt, 1.44, 1.64) ? PRESSED : 1,
    bellBg: done ? '#ffffff' : '#e4e4e7',
    bellTurn: within(lt, 1.85, 2.9) ? Math.sin(22 * (lt - SUBSCRIBE_CLICK)) * 0.35 * (1 - (lt - 1.85)) : 0,
    pointer,
  };
}

// Subscribe (pulse): the button breathes; the bell swings in every other half-period.
export function pulseMotion(lt) {
  return { press: 1 + 0.05 * Math.sin(6 * lt), bellTurn: Math.sin(2 * lt) > 0 ? 0.25 * Math.sin(9 * lt) : 0 };
}

// Like + Subscribe + Bell: three controls in a row, clicked in turn.
export const CTA_CLICKS = { like: 0.9, subscribe: 1.9, bell: 2.9 };
const ARRIVE_EARLY = 0.15;

export function ctaLayout(w, h) {
  const r = 0.4 * h;
  const xl = -w / 2 + r;
  const xs = xl + r + 0.04 * w;
  return { r, xl, button: { x: xs, y: -0.36 * h, w: 0.5 * w, h: 0.72 * h }, xb: xs + 0.5 * w + 0.04 * w + r };
}

// The pointer's stops: it arrives 0.15 s before each click and rests there.
function ctaStops(w, h, { xl, button, xb }) {
  return [
    { x: 0.2 * w, y: 1.2 * h, t: 0.3 },
    { x: xl, y: 0, t: CTA_CLICKS.like },
    { x: button.x + 0.25 * w, y: 0, t: CTA_CLICKS.subscribe },
    { x: xb, y: 0, t: CTA_CLICKS.bell },
    { x: xb + 0.2 * w, y: 1.1 * h, t: 3.8 },
  ];
}

function ctaPointer(lt, w, h, layout) {
  if (lt < 0.3 || lt > 3.8) return null;
  const stops = ctaStops(w, h, layout);
  // The segment whose end is still to come; the last one once the end time is reached.
  const next = stops.findIndex((s) => lt < s.t);
  const end = next < 0 ? stops.length - 1 : next;
  const [a, b] = [stops[end - 1], stops[end]];
  const e = edEase((lt - a.t) / Math.max(0.1, b.t - a.t - ARRIVE_EARLY));
  return { x: a.x + (b.x - a.x) * e + 0.1 * layout.r, y: a.y + (b.y - a.y) * e + 0.1 * layout.r };
}

export function ctaMotion(lt, w, h) {
  const layout = ctaLayout(w, h);
  const { like, subscribe, bell } = CTA_CLICKS;
  const rung = lt >= bell;
  return {
    layout,
    liked: lt >= like,
    likeScale: within(lt, like, like + 0.2) ? 1.18 : 1,
    press: within(lt, 1.85, 2.04) ? PRESSED : 1,
    done: lt >= subscribe,
    rung,
    bellTurn: within(lt, bell, 4) ? Math.sin(22 * (lt - bell)) * 0.35 * (1 - (lt - bell) / 1.1) : 0,
    pointer: ctaPointer(lt, w, h, layout),
  };
}

// Chart going up or down: five bars growing one after another, then a trend line drawn out.
export function chartBars(lt, w, h, up) {
  const base = -h / 2 + 0.88 * h;
  const bw = 0.11 * w;
  return Array.from({ length: 5 }, (_, i) => {
    const value = up ? 0.2 + 0.15 * i : 0.8 - 0.15 * i;
    const height = value * 0.7 * h * edEase((lt - 0.15 * i) / 0.5);
    return { x: -w / 2 + 0.1 * w + 0.17 * w * i, y: base - height, w: bw, h: height, r: 0.15 * bw };
  });
}

export function trendLine(lt, w, h, up) {
  const x0 = -w / 2;
  const y0 = -h / 2;
  const base = y0 + 0.88 * h;
  const [from, to] = up
    ? [{ x: x0 + 0.12 * w, y: base - 0.15 * h }, { x: x0 + 0.88 * w, y: y0 + 0.15 * h }]
    : [{ x: x0 + 0.12 * w, y: y0 + 0.2 * h }, { x: x0 + 0.88 * w, y: base - 0.08 * h }];
  return { from, to, share: edEase((lt - 0.4) / 0.9) };
}

// Tick and cross mark: the disc grows in, then the mark draws itself between 0.2 s and 0.6 s by
// sliding a dash of 3·r over it.
export function markMotion(lt, r) {
  const drawn = Math.min(1, Math.max(0, (lt - 0.2) / 0.4));
  return { discR: r * (0.7 + 0.3 * edEase(lt / 0.5)), dash: 3 * r, offset: 3 * r * (1 - drawn) };
}
