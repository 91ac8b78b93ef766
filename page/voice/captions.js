// Makes the caption list from the transcript and reports it in step 2.
import { num, val } from '../core/dom.js';
import { fmtTime } from '../core/format.js';
import { clamp } from '../core/numbers.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { ensureFonts } from '../captions/ensure-fonts.js';
import { redrawPreview } from '../playback/preview.js';
import { updatePoolStatus } from '../footage/pool-view.js';
import { buildScenes, reassignFootage } from '../scenes/scenes-from-page.js';
import { renderShotList } from '../shots/shot-list.js';
import { align } from './align.js';
import { renderCapList } from './caption-list.js';
import { drawWave } from './wave.js';

const DEFAULT_MAX_CHARS = 32;

function maxCharsSetting() {
  return clamp(num('maxChars', DEFAULT_MAX_CHARS), 8, 200);
}

function madeText(captions, phrases) {
  const first = fmtTime(captions[0].start);
  const last = fmtTime(captions.at(-1).showEnd);
  return `${captions.length} captions made from ${phrases} recognised phrases. First caption at ${first}, last ends at ${last}. Read through the list below and click any line to fix a word.`;
}

// Makes the captions from the transcript and shows them in step 2; a caption failure is thrown.
export function makeCaptions() {
  const captions = align(S, maxCharsSetting(), val('lang', 'english'));
  S.captions = captions;
  renderCapList();
  drawWave();
  setStatus('alignStatus', madeText(captions, S.transcript.length), 'ok');
  // Words in a script of their own are drawn again once its font has arrived.
  ensureFonts(captions).then(redrawPreview);
}

// What is made from the captions: the scenes, their footage, the shot list and the preview.
export function scenesFromCaptions() {
  buildScenes();
  reassignFootage();
  renderShotList();
  updatePoolStatus();
  redrawPreview();
}

// Returns whether captions were made; a failure is shown in step 2 unless `quiet`.
export function safeAlign(quiet) {
  try {
    makeCaptions();
  } catch (error) {
    if (!quiet) setStatus('alignStatus', error.message, 'bad');
    return false;
  }
  scenesFromCaptions();
  return true;
}
