// The Studio's side panels, the rail that picks one, and the file pickers behind their buttons.
import { $, on } from '../../core/dom.js';
import { ED } from '../../core/state.js';
import { setIcon } from '../icons.js';
import { el } from '../props-fields.js';
import { runCardAction } from './actions.js';
import { boundCheckSwitched, boundRowPicked, boundSliderMoved } from './bound.js';
import { captionLineClicked, retypeCaptionLine } from './caption-lines.js';
import { edDrawPanelCards } from './cards.js';
import { mediaFilesChosen } from './import-files.js';
import { edAnimatePanel } from './motion.js';
import { showCaptions } from './actions-look.js';
import { presenterPhotoChosen } from './presenter-actions.js';
import { edStockSearch as searchStock } from './stock.js';
import { isTab, MOVING_TABS, panelNote, TABS } from './tabs.js';
import { selectedScene, selScene } from './sel-scene.js';
import { title } from './parts.js';
import { ADD_VIEWS } from './views-add.js';
import { LOOK_VIEWS } from './views-look.js';

export { edPickPresenter } from './presenter-actions.js';
export { selScene };

const VIEWS = { ...ADD_VIEWS, ...LOOK_VIEWS };

function noteScene(tab) {
  const scene = tab === 'trans' ? selectedScene() : selScene();
  return scene ? scene.i + 1 : null;
}

export function edRenderPanel() {
  const root = $('edPanel');
  if (!root) return;
  const tab = TABS.find((t) => t.id === ED.tab) ?? TABS[0];
  const scroll = root.dataset.tab === tab.id ? root.scrollTop : 0;
  root.replaceChildren(
    title(tab.label),
    el('p', { className: 'edNote edPanelNote', textContent: panelNote(tab.id, noteScene(tab.id)) }),
    ...VIEWS[tab.id](selScene()).filter(Boolean),
  );
  root.dataset.tab = tab.id;
  root.scrollTop = scroll;
  edDrawPanelCards();
}

export function edSetTab(tab) {
  ED.tab = isTab(tab) ? tab : 'media';
  for (const button of $('edRail')?.children ?? []) button.classList.toggle('on', button.dataset.tab === ED.tab);
  edRenderPanel();
}

// Panels that name or act on the selected scene.
const FOLLOWS_SCENE = new Set(['media', 'stock', 'trans', 'filters']);

export function edPanelSelChanged() {
  if (ED.open && FOLLOWS_SCENE.has(ED.tab)) edRenderPanel();
}

let fontsSeen = 0;

// Called by the Studio's frame loop: the moving cards move, and text cards are drawn again once
// their fonts have come.
export function edPanelTick() {
  if (MOVING_TABS.has(ED.tab)) edAnimatePanel(false);
  if (ED.fontsTick !== fontsSeen) {
    fontsSeen = ED.fontsTick;
    if (ED.tab === 'text' || ED.tab === 'captions') edDrawPanelCards();
  }
}

export function edStockSearch(words) {
  return searchStock(words, () => edSetTab('stock'));
}

export function edPickMedia() {
  $('edMediaIn')?.click();
}

function buildRail() {
  $('edRail').replaceChildren(...TABS.map((t) => {
    const button = el('button', { type: 'button', className: 'edTab', title: t.label }, [el('span', { textContent: t.label })]);
    button.dataset.tab = t.id;
    setIcon(button, t.icon);
    return button;
  }));
}

function onPanelClick(e) {
  const seg = e.target.closest('[data-seg]');
  if (seg) return boundRowPicked(seg, edRenderPanel);
  const line = e.target.closest('.edCapLine');
  if (line && !e.target.closest('input')) return captionLineClicked(line);
  const act = e.target.closest('[data-act]');
  if (act) runCardAction(act.dataset.act, act.dataset.arg, edRenderPanel);
}

function onPanelChange(e) {
  const input = e.target;
  if (input.id === 'edCapShow') return showCaptions(input.checked);
  if (input.dataset.bind && input.type === 'checkbox') boundCheckSwitched(input);
}

function onPanelKey(e) {
  if (e.key !== 'Enter') return;
  if (e.target.id === 'edStockQ') edStockSearch(e.target.value);
  else if (e.target.id === 'edPexelsKey') runCardAction('saveKey', '', edRenderPanel);
}

export function wirePanels() {
  buildRail();
  on('edRail', 'click', (e) => {
    const button = e.target.closest('[data-tab]');
    if (button) edSetTab(button.dataset.tab);
  });
  on('edPanel', 'click', onPanelClick);
  on('edPanel', 'dblclick', (e) => {
    const line = e.target.closest('.edCapLine');
    if (line) retypeCaptionLine(line, edRenderPanel);
  });
  on('edPanel', 'input', (e) => e.target.dataset.bind && e.target.type === 'range' && boundSliderMoved(e.target));
  on('edPanel', 'change', onPanelChange);
  on('edPanel', 'keydown', onPanelKey);
  on('edMediaIn', 'change', (e) => mediaFilesChosen(e.target, edRenderPanel));
  on('edPresIn', 'change', (e) => presenterPhotoChosen(e.target, edRenderPanel));
}
