// The "AI picture style" list: filled at start-up, and a new choice brings its look with it and
// makes every scene's picture be planned again in the new style.
import { DEFAULT_TEMPLATE } from '../captions/templates.js';
import { $, on, val } from '../core/dom.js';
import { setControls } from '../core/set-controls.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { lsGet, lsSet } from '../core/storage.js';
import { syncTemplateControls } from '../core/template-controls.js';
import { frameControlsChanged } from '../playback/preview.js';
import { renderShotList } from '../shots/shot-list.js';
import { currentImgStyle } from './current-style.js';
import { DEFAULT_IMG_STYLE, IMG_STYLES, isImgStyle } from './picture-styles.js';
import { styleLook } from './style-look.js';

const STYLE_STORE = 'sonavela.imgStyle2';
const THEME_STORE = 'sonavela.theme';

export function initImgStyles() {
  const list = $('imgStyle');
  if (!list) return;
  list.replaceChildren(...IMG_STYLES.map((style) => new Option(style.name, style.id)));
  const stored = lsGet(STYLE_STORE);
  list.value = isImgStyle(stored) ? stored : DEFAULT_IMG_STYLE;
}

// After a preset wrote the template or the theme: the caption colours follow the template and
// the frame is drawn with the new values.
export function presetApplied() {
  lsSet(THEME_STORE, val('theme', ''));
  syncTemplateControls();
  S.layoutCache.clear();
  frameControlsChanged();
}

export function applyStyleLook() {
  setControls(styleLook(currentImgStyle().look, { template: val('template', DEFAULT_TEMPLATE), theme: val('theme', '') }));
  presetApplied();
}

export function imgStyleChanged({ quiet = false } = {}) {
  applyStyleLook();
  const style = currentImgStyle();
  lsSet(STYLE_STORE, style.id);
  for (const scene of S.scenes) scene.visual = null;
  renderShotList();
  if (!quiet) {
    setStatus('aiStatus', `Style changed to “${style.name}”. Press “Clear all footage”, then “Make AI footage for all scenes” to repaint every scene in this style.`, 'ok');
  }
}

export function wireImgStyle() {
  on('imgStyle', 'change', () => imgStyleChanged());
}
