// An Agnes picture: painted from a prompt, then handed over inline or as a link to download.
import { val } from '../core/dom.js';
import { fetchBlob } from '../core/media-fetch.js';
import { S } from '../core/state.js';
import { b64Blob, imgUrlToBlob } from '../pictures/picture-data.js';
import { agnesFetch } from './agnes.js';
import { answerMessage } from './ai-errors.js';
import { aiFailure } from './failure.js';
import { pause } from './pause.js';

const MODEL = 'agnes-image-2.5-flash';
const SIZES = { '9:16': '768x1152', '1:1': '1024x1024' };
const LANDSCAPE = '1152x768';
const PAINT_TIMEOUT_MS = 150_000;
const DOWNLOAD_TIMEOUT_MS = 90_000;
const ROUNDS = 2;
// A fresh picture may not be on the download server yet.
const ROUND_PAUSE_MS = 2500;
// Less is an error answer, not a picture.
const MIN_PICTURE_BYTES = 2000;
const DETAIL_MAX = 160;

function downloadRoutes(url) {
  return S.serverOK ? [`/clip?url=${encodeURIComponent(url)}`, url] : [url];
}

function isPicture(blob) {
  return blob.size > MIN_PICTURE_BYTES && !/^(text|application\/json)/i.test(blob.type);
}

// One round: every route, then a copy through a canvas, whose failure is the round's.
async function downloadRound(url) {
  for (const route of downloadRoutes(url)) {
    const blob = await fetchBlob(route, DOWNLOAD_TIMEOUT_MS).catch(() => null);
    if (blob && isPicture(blob)) return { blob };
  }
  try {
    return { blob: await imgUrlToBlob(url) };
  } catch (error) {
    return { failure: error };
  }
}

async function downloadPicture(url) {
  let last = null;
  for (let round = 1; round <= ROUNDS; round++) {
    const result = await downloadRound(url);
    if (result.blob) return result.blob;
    last = result.failure;
    if (round < ROUNDS) await pause(ROUND_PAUSE_MS);
  }
  throw aiFailure(`could not download the Agnes picture (${last?.message || 'no answer'})`);
}

export async function agnesImageBlob(prompt, size) {
  const body = { model: MODEL, prompt, size: size || SIZES[val('aspect', '16:9')] || LANDSCAPE, n: 1 };
  const j = await agnesFetch('/v1/images/generations', { method: 'POST', body, timeout: PAINT_TIMEOUT_MS });
  const first = j?.data?.[0];
  if (!first) {
    const detail = answerMessage(j);
    throw aiFailure(detail ? `Agnes: ${detail.slice(0, DETAIL_MAX)}` : 'Agnes returned no picture');
  }
  if (first.b64_json) return b64Blob(first.b64_json, 'image/png');
  if (!first.url) throw aiFailure('Agnes returned no picture link');
  return downloadPicture(first.url);
}
