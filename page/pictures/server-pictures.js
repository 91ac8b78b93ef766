// Pictures from the serving server's own endpoints, which only online servers that advertise them
// have: Cloudflare's models, Together and HuggingFace. The server holds the keys.
import { aiFailure } from '../ai/failure.js';
import { val } from '../core/dom.js';
import { readTavil, tavilFetch } from '../core/media-fetch.js';
import { S } from '../core/state.js';
import { aiSize } from './ai-size.js';
import { b64Blob } from './picture-data.js';

const TIMEOUT_MS = 150_000;
// Less is an error page, not a picture.
const MIN_PICTURE_BYTES = 1000;

export function hasCfAI() {
  return S.serverKind === 'Cloudflare' && S.serverKeys.includes('cfai');
}

function errorText({ j, status }) {
  const error = j?.error;
  const text = typeof error?.message === 'string' ? error.message : typeof error === 'string' ? error : '';
  return text || `server answered ${status}`;
}

async function pictureAnswer(response) {
  const blob = await response.blob();
  if (!response.ok || blob.size < MIN_PICTURE_BYTES) throw aiFailure('empty picture', { status: response.status });
  return blob;
}

async function jsonAnswer(response) {
  const answer = await readTavil(response);
  if (!answer.ok) throw aiFailure(errorText(answer), { status: answer.status });
  const image = answer.j?.image;
  if (typeof image !== 'string' || !image) throw aiFailure('no picture returned');
  return b64Blob(image, 'image/jpeg');
}

// The time limit covers reading the answer too.
export async function serverImageBlob(path, body) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), TIMEOUT_MS);
  try {
    const response = await tavilFetch(path, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
      cache: 'no-store',
      signal: abort.signal,
    });
    const isPicture = /^image\//i.test(response.headers.get('Content-Type') ?? '');
    return await (isPicture ? pictureAnswer(response) : jsonAnswer(response));
  } catch (error) {
    if (abort.signal.aborted && error?.name === 'AbortError') throw aiFailure('timed out');
    throw error;
  } finally {
    clearTimeout(timer);
  }
}

function pictureSize() {
  const [w, h] = aiSize(val('aspect', '16:9'));
  return { w, h };
}

export function cfImageBlob(prompt, model) {
  return serverImageBlob('/cfimg', { prompt, model, ...pictureSize() });
}

export function togetherImageBlob(prompt) {
  return serverImageBlob('/together', { prompt, ...pictureSize() });
}

export function hfImageBlob(prompt) {
  return serverImageBlob('/hf', { prompt });
}
