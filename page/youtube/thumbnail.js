// The thumbnail on the page: its background (an AI picture painted for the title, else a frame of
// the video), drawing it on its canvas and downloading it.
import { $, checked, val } from '../core/dom.js';
import { downloadBlob } from '../core/download.js';
import { stamp } from '../core/format.js';
import { discardEl } from '../core/media-elements.js';
import { S } from '../core/state.js';
import { sleep } from '../core/timing.js';
import { renderRunning } from '../playback/render-control.js';
import { aiPictureBlob } from '../pictures/ai-picture.js';
import { loadPicture } from '../pictures/make-ai-image.js';
import { newCanvas } from '../presenter/canvas.js';
import { presenterSource } from '../presenter/source.js';
import { frameSettings } from '../render/frame-settings.js';
import { syncMedia } from '../render/sync-media.js';
import { cutText } from './cut-text.js';
import { drawFrameNoCaptions } from './frame-no-captions.js';
import { THUMB_TEXT_MAX } from './pack-answer.js';
import { paintThumbnail, THUMB_H, THUMB_W } from './paint-thumbnail.js';
import { titleWords } from './thumb-layout.js';
import { thumbPrompt } from './thumb-prompt.js';

const PICTURE_SIZE = '1152x768';
const SEEDS = 1e9;
const FRAME_AT = 0.3;
// Time for the footage to reach the moment before it is drawn.
const SETTLE_MS = 400;
const BUSY_RENDERING = 'a video is being made; try again when it is finished';

export function drawThumbnail() {
  const canvas = $('thumbCanvas');
  if (!canvas) return;
  paintThumbnail(canvas.getContext('2d'), {
    background: S.thumbBg,
    presenter: presenterSource(checked('presTrim')),
    text: val('thumbText', ''),
  });
}

// The old background is freed once a new one is there; a failure keeps it.
function replaceBackground(background) {
  discardEl(S.thumbBg);
  S.thumbBg = background;
}

async function aiBackground(title) {
  const seed = Math.floor(Math.random() * SEEDS);
  const made = await aiPictureBlob(thumbPrompt(title, val('theme', '')), seed, null, PICTURE_SIZE);
  return loadPicture(made.blob);
}

// Bringing the footage to another moment would give a running render wrong frames.
async function frameBackground() {
  if (renderRunning() || S.exporting) throw new Error(BUSY_RENDERING);
  const t = FRAME_AT * (S.duration || 0);
  syncMedia(t, false);
  await sleep(SETTLE_MS);
  const canvas = newCanvas(THUMB_W, THUMB_H);
  drawFrameNoCaptions(canvas.getContext('2d'), t, frameSettings({ rendering: true }));
  return canvas;
}

export async function makeThumbnail() {
  const title = val('ytTitle', '');
  const textField = $('thumbText');
  if (textField && !textField.value.trim()) textField.value = cutText(titleWords(title), THUMB_TEXT_MAX);
  let background;
  try {
    background = await aiBackground(title);
  } catch {
    background = await frameBackground();
  }
  replaceBackground(background);
  drawThumbnail();
}

export function saveThumbnail() {
  $('thumbCanvas')?.toBlob((blob) => {
    if (blob) downloadBlob(blob, `brovik-thumbnail-${stamp()}.png`);
  }, 'image/png');
}
