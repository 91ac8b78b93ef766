// Pexels searches through the serving server's relay, cached per video shape and words.
import { PEXELS_KEY_STORE } from '../ai/keys.js';
import { val } from '../core/dom.js';
import { readTavil, tavilFetch } from '../core/media-fetch.js';
import { S } from '../core/state.js';
import { lsGet } from '../core/storage.js';
import { searchCacheKey, searchVideos, stockOrientation } from './stock-pick.js';

const PER_PAGE = 25;

export function localPexelsKey() {
  return (lsGet(PEXELS_KEY_STORE) ?? '').trim();
}

function serverHasPexels() {
  return S.serverKeys.includes('pexels');
}

// The app's own server holds no keys, so there the user's key is what makes stock possible.
export function stockAvailable() {
  return serverHasPexels() || (Boolean(localPexelsKey()) && S.serverOK);
}

export function pageOrientation() {
  return stockOrientation(val('aspect', '16:9'));
}

export async function pexelsSearch(words) {
  const orientation = pageOrientation();
  const cacheKey = searchCacheKey(orientation, words);
  if (S.searchCache.has(cacheKey)) return S.searchCache.get(cacheKey);
  const headers = {};
  const key = localPexelsKey();
  if (key && !serverHasPexels()) headers['X-Pexels-Key'] = key;
  const query = `q=${encodeURIComponent(words)}&orientation=${orientation}&per_page=${PER_PAGE}`;
  const answer = await readTavil(await tavilFetch(`/pexels?${query}`, { cache: 'no-store', headers }));
  const videos = searchVideos(answer);
  S.searchCache.set(cacheKey, videos);
  return videos;
}
