// Gets footage from any address into an element a canvas can still read, trying one route after
// another and logging each attempt.
import { fetchBlob } from './media-fetch.js';
import { discardEl, isCanvasClean, makeImage, makeVideo } from './media-elements.js';
import { attemptLine, clipRoutes, downloadProblem } from './media-routes.js';
import { S } from './state.js';

// Bytes fetched by the page itself play from an object address, which never locks a canvas.
async function downloadedVideo(step, stop) {
  const blob = await fetchBlob(step.src, step.timeoutMs, {}, stop);
  const problem = downloadProblem(blob);
  if (problem) throw new Error(problem);
  const blobUrl = URL.createObjectURL(blob);
  try {
    const video = await makeVideo(blobUrl, false, stop);
    video._blobUrl = blobUrl;
    return video;
  } catch (error) {
    URL.revokeObjectURL(blobUrl);
    throw error;
  }
}

function loadStep(step, stop) {
  if (step.timeoutMs) return downloadedVideo(step, stop);
  return step.kind === 'image' ? makeImage(step.src, step.cors, stop) : makeVideo(step.src, step.cors, stop);
}

// Steps as clipRoutes makes them, one at a time. A failed load has freed its own element; a
// locked one is freed here, so only a clean element ever leaves. An aborted `stop` ends the
// attempt in progress and tries no further route.
export async function tryRoutes(steps, log, stop) {
  const write = typeof log === 'function' ? log : () => {};
  for (const step of steps) {
    if (stop?.aborted) break;
    let el;
    try {
      el = await loadStep(step, stop);
    } catch (error) {
      write(attemptLine(step, 'failed', error?.message ?? String(error)));
      continue;
    }
    if (isCanvasClean(el)) {
      write(attemptLine(step, 'ok'));
      return { el, kind: step.kind, route: step.name };
    }
    discardEl(el);
    write(attemptLine(step, 'locked'));
  }
  return null;
}

export function loadCleanClip(url, stillUrl, log, stop) {
  return tryRoutes(clipRoutes(url, stillUrl, S.serverOK), log, stop);
}
