// The stock panel's result cards.
import { S } from '../../core/state.js';
import { el, note } from '../props-fields.js';
import { card } from './parts.js';

function resultCard(video) {
  const poster = el('img', { src: video.image || '', alt: '', className: 'edCardImg' });
  return card('stockPick', video.id, [
    poster,
    el('span', { className: 'edBadge', textContent: `${Math.round(video.duration || 0)}s` }),
    S.usedPexelsIds.has(video.id) ? el('span', { className: 'edUsed', textContent: 'used' }) : null,
  ], video.user?.name || 'Pexels');
}

export function stockResults(list) {
  if (!list.length) return [note('Nothing found. Try other words.')];
  return [el('div', { className: 'edCards' }, list.map(resultCard))];
}
