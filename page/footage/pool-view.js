// The pool on the classic page: its status and warning lines and the grid of tiles.
import { $ } from '../core/dom.js';
import { S } from '../core/state.js';
import { setStatus, showStatus } from '../core/status.js';
import { wantsMotion } from '../render/atmosphere.js';
import { frameSettings } from '../render/frame-settings.js';
import { uniqueMode } from '../scenes/scenes-from-page.js';
import { poolStatusLine, poolWarnLine } from './pool-status.js';
import { badgeOf, isAmberBadge, tileCaption, tileTooltip } from './pool-tiles.js';
import { noteProjectChange } from '../project/changes.js';

function element(tag, className, text) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text !== undefined) el.textContent = text;
  return el;
}

function tile(item, parallax) {
  const box = element('div', 'poolTile');
  if (item.thumb) {
    const img = element('img', 'poolThumb');
    img.loading = 'lazy';
    img.alt = '';
    img.src = item.thumb;
    box.append(img);
  }
  const badge = element('span', isAmberBadge(item) ? 'poolBadge amber' : 'poolBadge', badgeOf(item, wantsMotion(item, parallax)));
  const caption = element('div', 'poolCap', tileCaption(item));
  caption.title = tileTooltip(item);
  const remove = element('button', 'poolDel', '×');
  remove.type = 'button';
  remove.title = 'Remove this clip';
  remove.setAttribute('aria-label', 'Remove this clip');
  remove.dataset.id = String(item.id);
  box.append(badge, caption, remove);
  return box;
}

export function renderPoolGrid() {
  const grid = $('poolGrid');
  if (!grid) return;
  const { parallax } = frameSettings();
  grid.replaceChildren(...S.pool.map((item) => tile(item, parallax)));
}

export function updatePoolStatus() {
  noteProjectChange();
  const unique = uniqueMode();
  const status = poolStatusLine(S.pool, S.scenes, unique);
  setStatus('poolStatus', status.text, status.kind);
  const warn = poolWarnLine(S.pool, S.scenes, unique);
  // A warning, however red, is not a failed step for the problem log.
  showStatus('poolWarn', warn.text, warn.kind);
  renderPoolGrid();
}
