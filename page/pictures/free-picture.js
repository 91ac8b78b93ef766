// The free picture service: its address asked directly, then through the serving server's clip
// relay. A busy answer ends the call at once, as the relay would only be turned away too.
import { aiFailure } from '../ai/failure.js';
import { fetchBlob } from '../core/media-fetch.js';
import { S } from '../core/state.js';
import { aiUrl } from './prompts.js';

const TIMEOUT_MS = 120_000;
// Less is an error answer, not a picture.
const MIN_PICTURE_BYTES = 3000;
const MESSAGE_TYPES = /^(?:text|application\/json)/i;

function routesTo(address) {
  return S.serverOK ? [address, `/clip?url=${encodeURIComponent(address)}`] : [address];
}

async function download(route) {
  let blob;
  try {
    blob = await fetchBlob(route, TIMEOUT_MS);
  } catch (error) {
    throw error?.name === 'AbortError' ? new Error('timed out') : error;
  }
  if (blob.size < MIN_PICTURE_BYTES) throw new Error('empty answer');
  if (MESSAGE_TYPES.test(blob.type)) throw new Error('got a message instead of a picture');
  return blob;
}

export async function pollinationsBlob(prompt, seed, model) {
  const address = aiUrl(prompt, seed, model);
  let last;
  for (const route of routesTo(address)) {
    try {
      return await download(route);
    } catch (error) {
      if (/HTTP 429/.test(error?.message)) throw aiFailure('the free picture service is busy (429)', { status: 429 });
      last = error;
    }
  }
  throw last;
}
