// The preview gallery: a full-window dialog with one card per option of a kind (niches, picture
// styles, caption templates, grades, noise, retro effects, atmospheres). Clicking a card chooses
// the option as its drop-down list would; the dialog stays open until it is closed.
import { templateById } from '../captions/templates.js';
import { $, on, val } from '../core/dom.js';
import { S } from '../core/state.js';
import { redrawPreview } from '../playback/preview.js';
import { frameSettings } from '../render/frame-settings.js';
import { CAPTION_STRIPS } from './card-motion.js';
import { STRIP_TOP, drawGalleryCards, drawMotionCards } from './gallery-cards.js';
import { GAL_KINDS, galleryHint, galleryTitle, isGalleryKind, showsStyleSamples } from './gallery-kinds.js';
import { galleryOptions } from './gallery-options.js';
import { GAL } from './gallery-state.js';
import { loadImg } from './load-img.js';
import { CARD_H, CARD_W, captionStrips, moodCanvas } from './mood-canvas.js';
import { HEALTH_SAMPLES } from './sample-pictures.js';
import { freeSamples, paintSample, styleSample } from './style-sample.js';

const FRAME_CARD_W = 448;
const FRAME_EVERY_MS = 125;
const MOTION_EVERY_MS = 66;
const MAKE_TEXT = 'Make a real sample';
const PAINTING_TEXT = 'Painting… (10–60 s)';
const FAILED_TEXT = 'Failed — ';
const ERROR_CHARS = 40;
const IN_USE = 'in use';

let visibility = null;

function stopTimer() {
  clearInterval(GAL.timer);
  GAL.timer = null;
}

function dropCards() {
  stopTimer();
  visibility?.disconnect();
  GAL.cards = [];
  GAL.motion = [];
}

function listEntries(kind) {
  return [...($(kind)?.options ?? [])].map((o) => ({ value: o.value, name: o.text }));
}

function showTabs() {
  $('galTabs').replaceChildren(...GAL_KINDS.map(({ id, name }) => {
    const tab = Object.assign(document.createElement('button'), { type: 'button', className: 'galTab', textContent: name });
    tab.dataset.kind = id;
    tab.setAttribute('aria-pressed', String(id === GAL.kind));
    tab.addEventListener('click', () => switchKind(id));
    return tab;
  }));
}

function switchKind(kind) {
  GAL.kind = kind;
  GAL.shown += 1;
  showTabs();
  return renderGallery();
}

export async function openGallery(kind) {
  if (!isGalleryKind(kind)) return;
  $('galWrap').hidden = false;
  if (!S.pool.length && !S.galleryBase) {
    const shown = GAL.shown;
    const base = await loadImg(HEALTH_SAMPLES[1]).catch(() => null);
    // A gallery closed meanwhile stays closed and keeps no placeholder.
    if (shown !== GAL.shown) return;
    S.galleryBase = base;
  }
  await switchKind(kind);
}

export function closeGallery() {
  $('galWrap').hidden = true;
  dropCards();
  GAL.kind = null;
  GAL.shown += 1;
  GAL.renders += 1;
  $('galGrid').replaceChildren();
  freeSamples();
  S.galleryBase = null;
  redrawPreview();
}

function nameRow(option, inUse) {
  const row = Object.assign(document.createElement('div'), { className: 'galName' });
  row.append(Object.assign(document.createElement('b'), { textContent: option.name }));
  if (inUse) row.append(inUseMark());
  return row;
}

function inUseMark() {
  return Object.assign(document.createElement('span'), { className: 'galUse', textContent: IN_USE });
}

async function makeStyleSample(styleId, card) {
  const button = card?.querySelector('.galMake');
  if (button) {
    button.disabled = true;
    button.textContent = PAINTING_TEXT;
  }
  try {
    await paintSample(styleId);
  } catch (err) {
    if (button) {
      button.textContent = FAILED_TEXT + String(err?.message ?? err).slice(0, ERROR_CHARS);
      button.disabled = false;
    }
    return;
  }
  if (showsStyleSamples(GAL.kind)) await renderGallery();
}

function makeButton(styleId, card) {
  const button = Object.assign(document.createElement('button'), { type: 'button', className: 'galMake', textContent: MAKE_TEXT });
  button.addEventListener('click', (e) => {
    e.stopPropagation();
    makeStyleSample(styleId, card);
  });
  button.addEventListener('keydown', (e) => e.stopPropagation());
  return button;
}

// A moving card: the style's sample (or its mood card), for niches with the caption strips.
function styleCard(card, pic, option, k, sample) {
  const canvas = Object.assign(document.createElement('canvas'), { width: CARD_W, height: CARD_H });
  pic.append(canvas);
  const strips = option.template ? captionStrips(templateById(option.template), STRIP_TOP, CAPTION_STRIPS) : null;
  GAL.motion.push({ canvas, ctx: canvas.getContext('2d'), picture: sample ?? moodCanvas(option.style), strips, k, visible: true });
  visibility.observe(canvas);
  if (sample) return;
  pic.append(makeButton(option.style, card));
  if (!option.template) pic.append(Object.assign(document.createElement('span'), { className: 'galStyleName', textContent: option.name }));
}

function frameCard(pic, option) {
  const [W, H] = frameSettings().size;
  const canvas = Object.assign(document.createElement('canvas'), { width: FRAME_CARD_W, height: Math.round((FRAME_CARD_W * H) / W) });
  pic.append(canvas);
  GAL.cards.push({ canvas, ctx: canvas.getContext('2d'), value: option.value });
}

function makeCard(option, k, inUse, samples) {
  const card = Object.assign(document.createElement('div'), { className: 'galCard', tabIndex: 0 });
  card.setAttribute('role', 'button');
  card.dataset.value = option.value;
  if (option.style) card.dataset.style = option.style;
  card.classList.toggle('on', inUse);
  const pic = Object.assign(document.createElement('div'), { className: 'galPic' });
  card.append(pic);
  if (samples) styleCard(card, pic, option, k, samples.get(option.style));
  else frameCard(pic, option);
  card.append(nameRow(option, inUse));
  if (option.tag) card.append(Object.assign(document.createElement('div'), { className: 'galTag', textContent: option.tag }));
  if (option.desc) card.append(Object.assign(document.createElement('div'), { className: 'galDesc', textContent: option.desc }));
  card.addEventListener('click', () => chooseGallery(option.value));
  card.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' && e.key !== ' ') return;
    e.preventDefault();
    chooseGallery(option.value);
  });
  return card;
}

async function lookUpSamples(options) {
  const styles = [...new Set(options.map((o) => o.style))];
  const found = await Promise.all(styles.map((style) => styleSample(style)));
  return new Map(styles.map((style, i) => [style, found[i]]));
}

function startDrawing(kind) {
  GAL.t0 = performance.now();
  if (showsStyleSamples(kind)) {
    drawMotionCards();
    GAL.timer = setInterval(drawMotionCards, MOTION_EVERY_MS);
    return;
  }
  drawGalleryCards();
  if (kind !== 'grade') GAL.timer = setInterval(drawGalleryCards, FRAME_EVERY_MS);
}

export async function renderGallery() {
  stopTimer();
  const kind = GAL.kind;
  if (!kind) return;
  const render = ++GAL.renders;
  $('galTitle').textContent = galleryTitle(kind);
  $('galSamples').hidden = !showsStyleSamples(kind);
  $('galHint').textContent = galleryHint(kind, !S.pool.length);
  const options = galleryOptions(kind, listEntries(kind));
  const samples = showsStyleSamples(kind) ? await lookUpSamples(options) : null;
  // A tab switch, a close or a newer render came first: theirs are the cards shown.
  if (render !== GAL.renders) return;
  dropCards();
  visibility = new IntersectionObserver((entries) => {
    for (const entry of entries) {
      const card = GAL.motion.find((c) => c.canvas === entry.target);
      if (card) card.visible = entry.isIntersecting;
    }
  });
  const current = val(kind, '');
  $('galGrid').replaceChildren(...options.map((option, k) => makeCard(option, k, option.value === current, samples)));
  startDrawing(kind);
}

export function chooseGallery(value) {
  const kind = GAL.kind;
  const control = $(kind);
  if (!control) return;
  control.value = value;
  control.dispatchEvent(new Event('change', { bubbles: true }));
  for (const card of $('galGrid').querySelectorAll('.galCard')) {
    const on = card.dataset.value === value;
    card.classList.toggle('on', on);
    const row = card.querySelector('.galName');
    const mark = row.querySelector('.galUse');
    if (on && !mark) row.append(inUseMark());
    if (!on) mark?.remove();
  }
}

// Paints, one after the other, every style whose card has no sample yet; stops as soon as the
// gallery shows another kind or closes.
async function makeAllSamples() {
  const shown = GAL.shown;
  const button = $('galSamples');
  const missing = () => [...$('galGrid').querySelectorAll('.galCard')].filter((card) => card.querySelector('.galMake:not(:disabled)'));
  const styles = [...new Set(missing().map((card) => card.dataset.style))];
  button.disabled = true;
  try {
    for (const style of styles) {
      if (shown !== GAL.shown) break;
      const card = missing().find((c) => c.dataset.style === style);
      if (card) await makeStyleSample(style, card);
    }
  } finally {
    button.disabled = false;
  }
}

export function wireGallery() {
  for (const button of document.querySelectorAll('[data-gal]')) on(button, 'click', () => openGallery(button.dataset.gal));
  on('galClose', 'click', closeGallery);
  on('galSamples', 'click', makeAllSamples);
  on('galWrap', 'click', (e) => {
    if (e.target === e.currentTarget) closeGallery();
  });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && GAL.kind) closeGallery();
  });
}
