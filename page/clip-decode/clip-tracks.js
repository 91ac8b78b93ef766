// Which clips the export can decode itself: an MP4 whose video track this page reads and whose
// decoder setup the browser takes. Each export reads the files anew and lets them go at its end,
// so a pool of clips costs no memory between exports.
import { readVideoTrack } from './mp4-track.js';

const UNSUPPORTED = 'video format this browser does not decode';

// → { readable: true, track } with the file's bytes in `track.bytes`, or { readable: false, reason }.
export async function readClipTrack(el) {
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

// items: pool clips. → Map item → track when every one of them decodes this way, else null.
export async function decodableClips(items) {
  const answers = await Promise.all(items.map((item) => readClipTrack(item.el)));
  if (!answers.every((answer) => answer.readable)) return null;
  return new Map(items.map((item, k) => [item, answers[k].track]));
}
