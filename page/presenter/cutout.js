// The presenter photo without its background, for presenter layers in the Studio. The model sees
// at most 1024 px; its mask is laid over the photo at full size.
import { asrCall } from '../asr/asr-call.js';
import { idleFor } from '../asr/idle-times.js';
import { sourceSize } from '../core/media-cover.js';
import { S } from '../core/state.js';
import { drawnCanvas, newCanvas } from './canvas.js';
import { imageHasAlpha } from './has-alpha.js';
import { loadMatteModel } from './matte-model.js';
import { alphaFromMask, fitWithin } from './photo-pixels.js';
import { sharedRuns } from './shared-runs.js';
import { trimTransparentCanvas } from './trim.js';

const NO_PHOTO = 'no presenter picture';
const DOWNLOADING = 'Downloading the background remover (only the first time)…';
const REMOVING = 'Removing the background from the presenter photo…';
const MODEL_SIDE = 1024;

// One cut-out per photo at a time; callers that ask meanwhile share it.
const join = sharedRuns();

// `say` hears progress texts.
export async function presenterCutout(say) {
  const { img, trimmed, cut } = S.presenter;
  if (!img) throw new Error(NO_PHOTO);
  if (cut) return cut;
  if (imageHasAlpha(img)) {
    S.presenter.cut = trimmed || img;
    return S.presenter.cut;
  }
  return join(img, (report) => cutOut(img, report), say);
}

// Request ids are clock times; two requests in one millisecond still get their own.
let lastId = 0;
function requestId() {
  lastId = Math.max(Date.now(), lastId + 1);
  return lastId;
}

async function cutOut(img, say) {
  say(DOWNLOADING);
  const worker = await loadMatteModel((pct) => say(`Downloading the background remover… ${pct}%`));
  say(REMOVING);
  const { width, height } = sourceSize(img);
  const { w, h } = fitWithin(width, height, MODEL_SIDE);
  const data = new Uint8Array(drawnCanvas(img, w, h).pixels().buffer);
  const mask = await asrCall({ type: 'matte', id: requestId(), data, w, h }, null, idleFor('matte'), worker);
  const whole = maskedPhoto(img, mask, width, height);
  let result = whole;
  try {
    result = trimTransparentCanvas(whole) ?? whole;
  } catch {
    // The untrimmed cut-out serves as well.
  }
  // The photo may have been replaced or removed while the model worked.
  if (S.presenter.img === img) {
    S.presenter.cut = result;
    S.presenter.cacheKey = '';
  }
  return result;
}

// The photo at full size, as opaque as the mask says.
function maskedPhoto(img, mask, width, height) {
  const alpha = newCanvas(mask.w, mask.h);
  alpha.getContext('2d').putImageData(new ImageData(alphaFromMask(mask.data), mask.w, mask.h), 0, 0);
  const out = newCanvas(width, height);
  const ctx = out.getContext('2d');
  ctx.drawImage(alpha, 0, 0, width, height);
  ctx.globalCompositeOperation = 'source-in';
  ctx.drawImage(img, 0, 0, width, height);
  return out;
}
