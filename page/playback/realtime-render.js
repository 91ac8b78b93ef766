// Real-time recording: the voiceover plays from the start, a worker clock draws the frame for the
// audio's position on the preview canvas, and the browser's recorder takes canvas and voice into
// a WebM file exactly as long as the recording took.
import { $ } from '../core/dom.js';
import { fmtBytes, fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { drawFrame } from '../render/frame.js';
import { noteFrameError } from '../render/frame-errors.js';
import { syncMedia } from '../render/sync-media.js';
import { poolItem } from '../scenes/pool-item.js';
import { ensureAudioGraph } from './audio-graph.js';
import { chosenFps, chosenVideoBits } from './output-settings.js';
import { pausePoolVideos } from './pool-videos.js';
import { updateTimeLabel } from './preview.js';
import { showProgress } from './progress.js';
import { ALREADY_RUNNING, recordBlocker, renderRunning } from './record-checks.js';
import { pickMime } from './recorder-format.js';
import { renderCtl } from './render-control.js';
import { setRenderUI, setTabNote, TAB_NOTE_RENDER } from './render-ui.js';
import { readyToRender } from './render-start.js';
import { videoFileName, publishVideo, hideDoneBox, renderEnd } from './video-output.js';
import { waitVideoFrame } from './video-frame.js';
import { releaseWake, requestWake } from './wake-lock.js';
import { workerClock } from './worker-clock.js';

const PICTURE_LOCKED = 'The browser has locked the picture because some footage came from a website that does not allow this. The render would fail at the end, so it was not started. Fix: close this tab, then start Sonavela again by double-clicking “Start Sonavela.bat” (not the .html file), and fetch the footage again.';
const audioFailedText = (m) => `The audio system would not start: ${m}. Reload the page (F5) and try again.`;
const captureFailedText = (m) => `Chrome refused to record the picture: ${m}. Close this tab and start again from “Start Sonavela.bat”.`;
const recorderFailedText = (m) => `Could not start the recorder: ${m}`;
const playRefusedText = (m) => `The browser would not play the voiceover (${m}). Click the button again.`;
const recordingText = (t, endT) => `Recording ${fmtTime(t)} of ${fmtTime(endT)}. You can switch tabs — just don’t close this one.`;
const stalledText = (t) => `Playback stalled at ${fmtTime(t)} — trying to resume. If this keeps showing, click on this tab once.`;
const EMPTY_FILE = 'The recorder produced an empty file. Reload the page (F5) and try a 15-second test render.';
const savedText = (name, size) => `Saved “${name}” (${fmtBytes(size)}). Look in your Downloads folder.`;
const LEAD = { done: 'Done! ', stopped: 'Stopped early — saved what was recorded. ' };

const FIRST_FRAME_WAIT_MS = 4000;
const PIECE_MS = 1000;
const AUDIO_BITS = 160000;
const END_SLACK = 0.02;
const PROGRESS_EVERY_MS = 250;
const WATCHDOG_MS = 1000;
const STALL_MS = 3000;
// After a resume attempt the next one comes this much sooner than a fresh stall would.
const RETRY_AFTER_MS = 1500;

class RenderFailure extends Error {}

function fail(message) {
  throw new RenderFailure(message);
}

async function drawFirstFrame(ctx) {
  S.scrubT = 0;
  syncMedia(0, false);
  const first = poolItem(S.scenes[0]?.itemId);
  if (first?.kind === 'video' && first.el) await waitVideoFrame(first.el, FIRST_FRAME_WAIT_MS);
  drawFrame(ctx, 0);
}

// A canvas holding pictures from a site that forbids reading them cannot be recorded into a file.
function assertReadable(ctx) {
  try {
    ctx.getImageData(0, 0, 1, 1);
  } catch {
    fail(PICTURE_LOCKED);
  }
}

async function startAudio() {
  try {
    await ensureAudioGraph().resume();
  } catch (err) {
    fail(audioFailedText(err.message));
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
    return fail(captureFailedText(err.message));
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
    return fail(recorderFailedText(err.message));
  }
}

async function prepare() {
  await readyToRender();
  const canvas = $('preview');
  const ctx = canvas.getContext('2d');
  await drawFirstFrame(ctx);
  assertReadable(ctx);
  await startAudio();
  const fps = chosenFps();
  const { track, manual } = captureCanvas(canvas, fps);
  const mime = pickMime();
  const recorder = makeRecorder(track, mime);
  return { ctx, fps, track, manual, mime, recorder, endT: renderEnd(S.duration) };
}

// Records until the end time, the voiceover's end or the stop button; resolves with { name, size }.
function record(session, stageCb) {
  const { ctx, fps, track, manual, mime, recorder, endT } = session;
  const audio = $('audioEl');
  const pieces = [];
  recorder.ondataavailable = (e) => {
    if (e.data?.size) pieces.push(e.data);
  };
  const startedAt = performance.now();
  let frameClock = null;
  let watchdog = null;
  let finishing = null;
  let stalled = false;
  let lastProgress = -Infinity;

  return new Promise((resolve, reject) => {
    const cleanUp = () => {
      frameClock?.stop();
      watchdog?.stop();
      audio.pause();
      pausePoolVideos();
      releaseWake();
    };

    const save = (why, length) => {
      track.stop();
      setRenderUI(false);
      renderCtl.current = null;
      const blob = new Blob(pieces, { type: mime.split(';')[0] || 'video/webm' });
      if (!blob.size) {
        setStatus('renderStatus', EMPTY_FILE, 'bad');
        reject(new Error('empty'));
        return;
      }
      const name = videoFileName('webm');
      publishVideo(blob, name, `${fmtBytes(blob.size)} · ${fmtTime(length)} long · ${mime || 'video/webm'}`);
      setStatus('renderStatus', LEAD[why] + savedText(name, blob.size), 'ok');
      showProgress(1);
      resolve({ name, size: blob.size });
    };

    const finish = (why) => {
      if (finishing) return finishing;
      const length = Math.min(audio.currentTime, endT);
      cleanUp();
      stageCb?.('Saving…');
      setStatus('renderStatus', 'Finishing the file…');
      finishing = new Promise((stopped) => {
        if (recorder.state === 'inactive') return stopped();
        recorder.addEventListener('stop', () => stopped(), { once: true });
        try {
          recorder.stop();
        } catch {
          stopped();
        }
      }).then(() => save(why, length));
      return finishing;
    };

    const showRecording = (t) => {
      const now = performance.now();
      if (now - lastProgress < PROGRESS_EVERY_MS) return;
      lastProgress = now;
      showProgress(t / endT, `Elapsed ${fmtTime((now - startedAt) / 1000)}`, `Remaining ${fmtTime(Math.max(0, endT - t))}`);
      if (!stalled) setStatus('renderStatus', recordingText(t, endT));
      stageCb?.(`Recording ${fmtTime(t)} / ${fmtTime(endT)}`);
      S.scrubT = t;
      updateTimeLabel();
    };

    const frameTick = () => {
      if (finishing) return;
      const t = audio.currentTime;
      try {
        syncMedia(t, true);
      } catch (err) {
        noteFrameError(err);
      }
      try {
        drawFrame(ctx, t);
      } catch (err) {
        noteFrameError(err);
      }
      if (manual) track.requestFrame();
      if (t >= endT - END_SLACK || audio.ended) finish('done');
      else showRecording(t);
    };

    let lastPos = audio.currentTime;
    let lastMove = performance.now();
    const watchTick = () => {
      if (finishing) return;
      const now = performance.now();
      if (audio.currentTime !== lastPos) {
        lastPos = audio.currentTime;
        lastMove = now;
        stalled = false;
      }
      if (audio.ended) {
        finish('done');
      } else if (now - lastMove > STALL_MS) {
        stalled = true;
        setStatus('renderStatus', stalledText(lastPos), 'warn');
        if (S.actx.state !== 'running') S.actx.resume().catch(() => {});
        audio.play().catch(() => {});
        lastMove = now - RETRY_AFTER_MS;
      }
    };

    renderCtl.current = { finish };
    audio.currentTime = 0;
    audio.play().then(() => {
      // Stopped before the voiceover even started: nothing to record.
      if (finishing) {
        audio.pause();
        return;
      }
      recorder.start(PIECE_MS);
      frameClock = workerClock(1000 / fps, frameTick);
      watchdog = workerClock(WATCHDOG_MS, watchTick);
    }, (err) => {
      renderCtl.current = null;
      track.stop();
      releaseWake();
      setRenderUI(false);
      reject(new RenderFailure(playRefusedText(err.message)));
    });
  });
}

function reportFailure(err) {
  if (err instanceof RenderFailure) setStatus('renderStatus', err.message, 'bad');
  throw err;
}

function guardStart() {
  if (renderRunning()) fail(ALREADY_RUNNING);
  const blocker = recordBlocker();
  if (blocker) fail(blocker);
}

export async function render(stageCb) {
  try {
    guardStart();
  } catch (err) {
    reportFailure(err);
  }
  let session;
  renderCtl.starting = true;
  try {
    session = await prepare();
  } catch (err) {
    return reportFailure(err);
  } finally {
    renderCtl.starting = false;
  }
  try {
    setRenderUI(true);
    setTabNote(TAB_NOTE_RENDER);
    hideDoneBox();
    showProgress(0, '', '');
    await requestWake();
    return await record(session, stageCb);
  } catch (err) {
    return reportFailure(err);
  }
}
