// The panels that add things: media, stock, text, stickers, audio and effects.
import { $ } from '../../core/dom.js';
import { ED, S } from '../../core/state.js';
import { stockQuery } from '../../footage/stock-clips.js';
import { stockAvailable } from '../../footage/stock-search.js';
import { TEXT_STYLES, WAVE_STYLES } from '../../layers/tables.js';
import { EMOJIS, STICKERS } from '../../stickers/table.js';
import { el, note } from '../props-fields.js';
import { checkG, fRangeG, segG } from './bound.js';
import { itemUsed, mediaBadge, mediaLabel } from './media-badge.js';
import { musicView } from './music-view.js';
import { actBtn, card, drawnCard, grid, sub, warn } from './parts.js';
import { stockResults } from './stock-view.js';

export const PEXELS_API_PAGE = 'https://www.pexels.com/api/';

function mediaCard(item) {
  const plus = actBtn('+', 'mediaTop', item.id, 'edRound');
  plus.title = 'Put on top';
  const thumb = item.thumb ? el('img', { src: item.thumb, alt: '', className: 'edCardImg' }) : el('div', { className: 'edCardImg' });
  return card('media', item.id, [
    thumb,
    el('span', { className: 'edBadge', textContent: mediaBadge(item) }),
    itemUsed(item, S.scenes) ? el('span', { className: 'edUsed', textContent: 'used' }) : null,
    plus,
  ], mediaLabel(item));
}

function media() {
  return [
    actBtn('Import photos / videos', 'import', '', 'primary'),
    S.pool.length ? grid(S.pool.map(mediaCard), 'edCards edMedia') : note('No footage yet. Make a new video or import your own.'),
  ];
}

function keyForm() {
  const key = el('input', { type: 'password', id: 'edPexelsKey', placeholder: 'Paste the Pexels key', autocomplete: 'off', spellcheck: false });
  key.setAttribute('aria-label', 'Pexels API key');
  return [
    warn(`Stock videos need a free Pexels key. Get one at ${PEXELS_API_PAGE} and paste it here.`),
    el('label', { className: 'edField' }, [el('span', { className: 'edLbl', textContent: 'Pexels API key' }), key]),
    actBtn('Save key', 'saveKey', '', 'primary'),
  ];
}

function stock(scene) {
  if (!stockAvailable()) return keyForm();
  const words = ED.stockQ || (scene ? stockQuery(scene) : '');
  const field = el('input', { type: 'search', id: 'edStockQ', value: words, placeholder: 'Search: city night, prayer, money…' });
  return [
    el('div', { className: 'edRow' }, [field, actBtn('Search', 'stockSearch', '', 'primary')]),
    el('div', { id: 'edStockRes', className: 'edStockRes' }, ED.stockRes ? stockResults(ED.stockRes) : []),
  ];
}

const text = () => [grid(TEXT_STYLES.map((s) => drawnCard('text', s.id, 't', s.name)))];

const stickers = () => [
  grid(STICKERS.map((s) => drawnCard('sticker', s.id, 's', s.name))),
  sub('Emoji'),
  grid(EMOJIS.map((e) => actBtn(e, 'emoji', e, 'edEmoji')), 'edEmojis'),
];

const audio = () => [
  fRangeG('voiceVol', 'Voice volume', $('voiceVol')?.value ?? 100, 0, 250, 5, '%'),
  ...musicView(),
  sub('Audio wave'),
  grid(WAVE_STYLES.map((s) => drawnCard('wave', s.id, 'w', s.name))),
  note('Click a wave to add it for the whole video (or to change the selected wave).'),
];

const effects = () => [
  sub('Atmosphere'), segG('atmos'),
  sub('Retro look'), segG('retro'),
  sub('Grain / noise'), segG('noiseType'),
  fRangeG('noiseAmt', 'Noise strength', $('noiseAmt')?.value ?? 40, 0, 100, 5, '%'),
  checkG('kenburns', 'Slow camera zoom on video clips'),
  checkG('vignette', 'Dark corners (vignette)'),
  checkG('aiMotion', '3D movement on AI pictures'),
];

export const ADD_VIEWS = { media, stock, text, stickers, audio, effects };
