// Which clips the export can decode itself: an MP4 whose video track this page reads and whose
// decoder setup the browser takes. The file stays a Blob, read a piece at a time, so a project of
// many large clips holds no more of them in memory than their movie boxes.
import { readVideoTrack } from './mp4-track.js';

const UNSUPPORTED = 'video format this browser does not decode';

// → { readable: true, track } with the file as a Blob in `track.file`, or { readable: false, reason }.
export async function readClipTrack(el) {
  try {
    const file = await (await fetch(el.currentSrc || el.src)).blob();
    const answer = await readVideoTrack(file);
    if (!answer.readable) return answer;
    const { supported } = await VideoDecoder.isConfigSupported(answer.track.config);
    return supported ? { readable: true, track: { ...answer.track, file } } : { readable: false, reason: UNSUPPORTED };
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
