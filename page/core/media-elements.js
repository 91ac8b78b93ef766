// Page elements for outside footage: loading them, testing whether a canvas can still read them,
// and freeing them.

const VIDEO_LOAD_TIMEOUT_MS = 45_000;
const IMAGE_LOAD_TIMEOUT_MS = 30_000;

export function discardEl(el) {
  if (!el) return;
  try {
    if (el instanceof HTMLVideoElement) {
      el.pause();
      // Dropping the source and reloading is what makes the browser release the media.
      el.removeAttribute('src');
      el.load();
    }
  } catch {
    // Freeing must never fail the caller.
  }
  try {
    if (el._blobUrl) URL.revokeObjectURL(el._blobUrl);
  } catch {
    // As above.
  }
}

// Settles with the element on `readyEvent`, or fails with `failText`, "timed out" or, when `stop`
// is aborted, "stopped"; a failed element is discarded, and the handlers and the timer go either way.
function loadElement(el, src, readyEvent, failText, ms, stop) {
  return new Promise((resolve, reject) => {
    const settle = (error) => {
      clearTimeout(timer);
      el.removeEventListener(readyEvent, onReady);
      el.removeEventListener('error', onError);
      stop?.removeEventListener('abort', onStop);
      if (!error) return resolve(el);
      discardEl(el);
      reject(error);
    };
    const onReady = () => settle(null);
    const onError = () => settle(new Error(failText));
    const onStop = () => settle(new Error('stopped'));
    const timer = setTimeout(() => settle(new Error('timed out')), ms);
    el.addEventListener(readyEvent, onReady);
    el.addEventListener('error', onError);
    stop?.addEventListener('abort', onStop);
    el.src = src;
    if (el instanceof HTMLVideoElement) el.load();
  });
}

export function makeVideo(src, cors, stop) {
  const video = document.createElement('video');
  video.muted = true;
  video.defaultMuted = true;
  video.setAttribute('muted', '');
  video.playsInline = true;
  video.setAttribute('playsinline', '');
  video.loop = true;
  video.preload = 'auto';
  if (cors) video.crossOrigin = 'anonymous';
  return loadElement(video, src, 'loadeddata', 'video would not load', VIDEO_LOAD_TIMEOUT_MS, stop);
}

export function makeImage(src, cors, stop) {
  const image = new Image();
  if (cors) image.crossOrigin = 'anonymous';
  return loadElement(image, src, 'load', 'image would not load', IMAGE_LOAD_TIMEOUT_MS, stop);
}

// A fresh canvas every time: one that was locked once stays locked.
// A picture or clip of `kind` ('image' or 'video') from bytes in the page. The element owns the
// object address from then on: discarding it revokes it; a failed load revokes it at once.
export async function elementFromBlob(blob, kind) {
  const url = URL.createObjectURL(blob);
  try {
    const el = kind === 'video' ? await makeVideo(url, false) : await makeImage(url, false);
    el._blobUrl = url;
    return el;
  } catch (error) {
    URL.revokeObjectURL(url);
    throw error;
  }
}

export function isCanvasClean(el) {
  try {
    const canvas = document.createElement('canvas');
    canvas.width = 8;
    canvas.height = 8;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(el, 0, 0, 8, 8);
    ctx.getImageData(0, 0, 1, 1);
    return true;
  } catch {
    return false;
  }
}
