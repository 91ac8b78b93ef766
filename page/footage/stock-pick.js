// Stock search without the page: the words and shape searched for, the answer read, the file chosen.

const FALLBACK_TERM = 'cinematic background';
const QUERY_WORDS = 3;

export function stockOrientation(aspect) {
  if (aspect === '9:16') return 'portrait';
  if (aspect === '1:1') return 'square';
  return 'landscape';
}

// `keywords`: the scene's telling words, best first.
export function stockQuery(scene, keywords) {
  if (keywords.length) return keywords.slice(0, QUERY_WORDS).join(' ');
  const term = (scene.term || FALLBACK_TERM).split(',')[0];
  return term.split(' ').filter(Boolean).slice(0, QUERY_WORDS).join(' ');
}

export function searchCacheKey(orientation, words) {
  return `stk:${orientation}:${words.toLowerCase()}`;
}

// The videos of a search answer ({ status, ok, j } as readTavil gives it). A success that is not a
// JSON object (a web page, a body cut short) is a failure too, so it is never cached as "nothing".
export function searchVideos(answer) {
  const body = answer.j;
  if (!answer.ok || !body || typeof body !== 'object') {
    const message = body?.error?.message || (typeof body?.error === 'string' ? body.error : '');
    throw new Error(message || `Pexels answered ${answer.status}`);
  }
  return Array.isArray(body.videos) ? body.videos : [];
}

// The MP4 file nearest in height to `targetHeight`; a missing height counts as 0 and the answer's
// order breaks ties.
export function pickStockFile(video, targetHeight) {
  const files = (video?.video_files ?? []).filter((f) => /mp4/i.test(f?.file_type ?? '') && f.link);
  const distance = (f) => Math.abs((Number(f.height) || 0) - targetHeight);
  return files.sort((a, b) => distance(a) - distance(b))[0] ?? null;
}
