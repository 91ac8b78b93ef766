// The automatic edit as a plan: the layers to add, in order, the caption placement and each
// scene's transition. It depends only on its arguments, so the whole edit can be checked in Node.
import { textStyle } from '../layers/tables.js';
import { packTransition } from './packs.js';
import { captionPlace } from './placement.js';
import { wordRuleFor } from './word-rules.js';

const WAVE_OVER_PRESENTER = 1.45;
const TITLE_START = 0.15;
const TITLE_END = 4.2;
// Word pictures: at most one per gap, none in the opening or the closing seconds, shown this long.
const WORD_GAP = 12;
const WORD_FIRST = 5;
const WORD_LAST = 10;
const WORD_SHOW = 2.8;
const WORD_CLEAR = 3;

const whole = (D) => ({ start: 0, end: D, anIn: 'fade', anOut: 'none' });

function presenterLayers(P, D, presenter) {
  if (!presenter) return [];
  const { shape, place } = presenter;
  const layers = [{
    type: 'presenter', shape, color: P.pres, glow: shape === 'circle', bounce: true, ...whole(D), name: 'Presenter', ...place,
  }];
  if (shape === 'circle') {
    layers.push({
      type: 'wave', style: 'circle', color: P.waveColor, x: place.x, y: place.y, w: WAVE_OVER_PRESENTER * place.w,
      ...whole(D), under: true, name: 'Voice wave',
    });
  }
  return layers;
}

// Square frames count as wide here: a wave centred under a side cut-out would run behind it.
function bottomWave(P, D, tall, presenter) {
  if (presenter?.shape === 'circle') return [];
  const sideCutout = !tall && presenter?.shape === 'cutout';
  const x = sideCutout ? (presenter.place.x > 0.5 ? 0.36 : 0.64) : 0.5;
  return [{
    type: 'wave', style: P.wave === 'circle' ? 'bars' : P.wave, color: P.waveColor, w: tall ? 0.8 : 0.42, y: 0.93, x,
    ...whole(D), op: 0.9, name: 'Voice wave',
  }];
}

function titleLayer(P, D, tall, title) {
  return {
    type: 'text', style: P.title, text: title, color: P.titleColor, color2: P.titleColor2 ?? textStyle(P.title).color2,
    x: 0.5, y: tall ? 0.36 : 0.34, w: tall ? 0.86 : 0.62, start: TITLE_START, end: Math.min(D, TITLE_END),
    anIn: P.textIn || 'pop', anOut: 'fade', name: 'Title',
  };
}

const clamp = (v, lo, hi) => Math.min(hi, Math.max(lo, v));

function callLayers(D, tall, presenter) {
  const ctaY = tall ? (presenter && presenter.shape !== 'cutout' ? 0.86 : 0.12) : 0.15;
  const calls = [];
  if (D > 20) {
    const t1 = clamp(0.14 * D, 12, 75);
    calls.push({
      type: 'sticker', kind: 'subscribe', x: 0.5, y: ctaY, w: tall ? 0.62 : 0.3, start: t1, end: t1 + 5,
      anIn: 'pop', anOut: 'pop', name: 'Subscribe',
    });
  }
  if (D > 40) {
    calls.push({
      type: 'sticker', kind: 'cta', x: 0.5, y: ctaY, w: tall ? 0.8 : 0.4, start: D - 8, end: D - 2,
      anIn: 'slideUp', anOut: 'fade', name: 'Like + Subscribe',
    });
  }
  if (D > 120) {
    calls.push({
      type: 'sticker', kind: 'comment', text: 'COMMENT BELOW', x: tall ? 0.5 : 0.22, y: tall ? ctaY : 0.16,
      w: tall ? 0.6 : 0.26, start: 0.55 * D, end: 0.55 * D + 4, anIn: 'slideL', anOut: 'fade', name: 'Comment',
    });
  }
  return calls;
}

function wordPictureX(start, presenter) {
  if (presenter && presenter.shape !== 'circle') return presenter.place.x > 0.5 ? 0.12 : 0.88;
  return Math.round(start) % 2 === 1 ? 0.12 : 0.88;
}

// `stickers` are the ones already planned; a word picture keeps clear of them.
function wordPictures(P, D, tall, presenter, captions, stickers) {
  const pictures = [];
  let last = -99;
  for (const cap of captions) {
    const s = cap.start;
    if (s < last + WORD_GAP || s < WORD_FIRST || s > D - WORD_LAST) continue;
    const rule = wordRuleFor(P, cap.text);
    if (!rule) continue;
    if ([...stickers, ...pictures].some((L) => L.start < s + WORD_CLEAR && L.end > s)) continue;
    const place = tall ? { x: 0.82, y: 0.3, w: 0.2 } : { x: wordPictureX(s, presenter), y: 0.2, w: 0.1 };
    const shows = rule.emoji ? { kind: 'emoji', emoji: rule.emoji } : { kind: rule.kind };
    pictures.push({
      type: 'sticker', ...shows, ...place, start: s, end: Math.min(D, s + WORD_SHOW), anIn: 'pop', anOut: 'pop',
      name: 'Word picture',
    });
    last = s;
  }
  return pictures;
}

// `frame` [width, height]; `presenter` null or { shape, place: {x, y, w} }; `sceneCount` scenes
// get a transition each, the last one too.
export function autoEditPlan({ pack: P, length: D, frame, presenter, captions, sceneCount, title }) {
  const tall = frame[1] > frame[0];
  const front = presenterLayers(P, D, presenter);
  const calls = callLayers(D, tall, presenter);
  const layers = [
    ...front,
    ...bottomWave(P, D, tall, presenter),
    titleLayer(P, D, tall, title),
    ...calls,
    ...wordPictures(P, D, tall, presenter, captions, calls),
  ];
  const transitions = Array.from({ length: sceneCount }, (_, i) => packTransition(P, i));
  return { layers, captions: captionPlace(front[0] ?? null, frame), transitions };
}
