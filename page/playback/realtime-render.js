// Real-time recording: the voiceover plays from the start, a worker clock draws the frame for the
// audio's position on the preview canvas, and the browser's recorder takes canvas and voice into
// a WebM file exactly as long as the recording took. Here it gets ready and starts; recording.js
// runs it.
import { $ } from '../core/dom.js';
import { S } from '../core/state.js';
import { drawFrame } from '../render/frame.js';
import { frameSettings } from '../render/frame-settings.js';
import { syncMedia } from '../render/sync-media.js';
import { poolItem } from '../scenes/pool-item.js';
import { ensureAudioGraph } from './audio-graph.js';
import { chosenFps, chosenVideoBits } from './output-settings.js';
import { showProgress } from './progress.js';
import { pickMime } from './recorder-format.js';
import { record } from './recording.js';
import { assertCanvasReadable, failStart, readyToRender, startRender } from './render-start.js';
import { setRenderUI, setTabNote, TAB_NOTE_RENDER } from './render-ui.js';
import { RECORD_CHECKS } from './start-checks.js';
import { hideDoneBox, renderEnd } from './video-output.js';
import { waitVideoFrame } from './video-frame.js';
import { requestWake } from './wake-lock.js';

const PICTURE_LOCKED = 'The browser has locked the picture because some footage came from a website that does not allow this. The render would fail at the end, so it was not started. Fix: close this tab, then start Sonavela again by double-clicking “Start Sonavela.bat” (not the .html file), and fetch the footage again.';
const audioFailedText = (m) => `The audio system would not start: ${m}. Reload the page (F5) and try again.`;
const captureFailedText = (m) => `Chrome refused to record the picture: ${m}. Close this tab and start again from “Start Sonavela.bat”.`;
const recorderFailedText = (m) => `Could not start the recorder: ${m}`;

const FIRST_FRAME_WAIT_MS = 4000;
const AUDIO_BITS = 160000;

async function drawFirstFrame(draw) {
  S.scrubT = 0;
  syncMedia(0, false);
  const first = poolItem(S.scenes[0]?.itemId);
  if (first?.kind === 'video' && first.el) await waitVideoFrame(first.el, FIRST_FRAME_WAIT_MS);
  draw(0);
}

async function startAudio() {
  try {
    await ensureAudioGraph().resume();
  } catch (err) {
    failStart(audioFailedText(err.message));
  }
}

// Frames are pushed one by one when the track allows it, otherwise the browser samples at fps.
function captureCanvas(canvas, fps) {
  try {
    let track = canvas.captureStream(0).getVideoTracks()[0];
    if (track && typeof track.requestFrame === 'function') return { track, manual: true };
    track?.stop();
    track = canvas.captureStream(fps).getVideoTracks()[0];
    return { track, manual: false };
  } catch (err) {
    return failStart(captureFailedText(err.message));
  }
}

function makeRecorder(track, mime) {
  try {
    const stream = new MediaStream([track, ...S.mediaDest.stream.getAudioTracks()]);
    return new MediaRecorder(stream, {
      ...(mime ? { mimeType: mime } : {}),
      videoBitsPerSecond: chosenVideoBits(),
      audioBitsPerSecond: AUDIO_BITS,
    });
  } catch (err) {
    track.stop();
    return failStart(recorderFailedText(err.message));
  }
}

async function prepare(stageCb) {
  await readyToRender(stageCb);
  const canvas = $('preview');
  const ctx = canvas.getContext('2d');
  // Every frame of the recording, the first included, is drawn by this one call, from the settings
  // read once here: the controls stay locked while it runs.
  const settings = frameSettings({ rendering: true });
  const draw = (t) => drawFrame(ctx, t, settings);
  await drawFirstFrame(draw);
  assertCanvasReadable(ctx, PICTURE_LOCKED);
  await startAudio();
  const fps = chosenFps();
  const { track, manual } = captureCanvas(canvas, fps);
  const mime = pickMime();
  const recorder = makeRecorder(track, mime);
  return { draw, fps, track, manual, mime, recorder, endT: renderEnd(S.duration) };
}

// Switches the render state on before its first wait, as the start lock expects.
async function begin(session, stageCb) {
  setRenderUI(true);
  setTabNote(TAB_NOTE_RENDER);
  hideDoneBox();
  showProgress(0, '', '');
  await requestWake();
  return record(session, stageCb);
}

// Resolves with { name, size } of the saved file; a failure's message is already on screen.
export function render(stageCb) {
  return startRender(RECORD_CHECKS, () => prepare(stageCb), (session) => begin(session, stageCb));
}
