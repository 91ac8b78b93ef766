// Which clips the export can decode itself: an MP4 whose video track this page reads and whose
// decoder setup the browser takes. Read once per clip element and kept with it.
import { readVideoTrack } from './mp4-track.js';

const UNSUPPORTED = 'video format this browser does not decode';
const answers = new WeakMap();

async function readClip(el) {
  try {
    const bytes = new Uint8Array(await (await fetch(el.currentSrc || el.src)).arrayBuffer());
    const answer = readVideoTrack(bytes);
    if (!answer.readable) return answer;
    const { supported } = await VideoDecoder.isConfigSupported(answer.track.config);
    return supported ? { readable: true, track: { ...answer.track, bytes } } : { readable: false, reason: UNSUPPORTED };
  } catch (err) {
    return { readable: false, reason: err?.message ?? String(err) };
  }
}

// → { readable: true, track } or { readable: false, reason }.
export function clipTrackOf(el) {
  if (!answers.has(el)) answers.set(el, readClip(el));
  return answers.get(el);
}

// items: pool clips. → Map item → track when every one of them decodes this way, else null.
export async function decodableClips(items) {
  const answers = await Promise.all(items.map((item) => clipTrackOf(item.el)));
  if (!answers.every((answer) => answer.readable)) return null;
  return new Map(items.map((item, k) => [item, answers[k].track]));
}
