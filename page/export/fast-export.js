// Fast export: the voice is rendered offline and encoded, then every frame is drawn at its exact
// time and encoded, and the MP4 writer makes the file — faster than real time where the
// browser's encoders allow.
import { decodableClips } from '../clip-decode/clip-tracks.js';
import { $ } from '../core/dom.js';
import { fmtBytes, fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { redrawPreview } from '../playback/preview.js';
import { frameSettings } from '../render/frame-settings.js';
import { chosenFps, chosenVideoBits } from '../playback/output-settings.js';
import { showProgress } from '../playback/progress.js';
import { render } from '../playback/realtime-render.js';
import { renderCtl } from '../playback/render-control.js';
import { setRenderUI, setTabNote, TAB_NOTE_RENDER } from '../playback/render-ui.js';
import { assertCanvasReadable, readyToRender, startRender } from '../playback/render-start.js';
import { EXPORT_CHECKS } from '../playback/start-checks.js';
import { hideDoneBox, publishVideo, renderEnd, videoFileName } from '../playback/video-output.js';
import { releaseWake, requestWake } from '../playback/wake-lock.js';
import { AUDIO_BITRATE, CODEC_NAMES, codecText, pickAudioCodec, pickVideoCodec } from './codec-choice.js';
import { drawExportFrame, encodePictures } from './encode-pictures.js';
import { encodeVoiceTrack } from './encode-sound.js';
import { clipsInProject, prepareVideosAt, resetVideosAfterExport } from './export-clips.js';
import { newExportJob, noteEncoderError, throwIfFailed } from './export-job.js';
import { frameCount } from './export-plan.js';
import { showExportProgress } from './export-progress.js';
import { closeEncoder, closeSegments, openSegments } from './export-segments.js';
import { TavilMP4 } from './mp4-writer.js';
import { exportAudio, SOUND_CHANNELS, SOUND_RATE } from './voice-track.js';

const STATUS = 'renderStatus';
const NO_ENCODERS = 'This browser cannot do the fast export, so the real-time recording is used instead.';
const PICTURE_LOCKED = 'The browser has locked the picture because some footage came from a website that does not allow this. Close this tab, start Sonavela again from “Start Sonavela.bat”, and make the footage again.';
const TAB_NOTE_FAST = 'Fast export is running. You may switch to other tabs, but <b>do not close this tab</b>. It is quickest when this tab stays open in front.';
const SOUND_STATUS = 'Preparing the sound…';
const SOUND_STAGE = 'Preparing sound…';
export const SAVING_STAGE = 'Saving…';
const SAVING_STATUS = 'Finishing the file…';
const NO_FRAMES = 'no video frames were made';
const stoppedText = (message) => `The fast export stopped: ${message}. Choose “Real-time recording” in “How to make the video” and try again.`;
const LEAD = { done: 'Done! ', stopped: 'Stopped early — saved what was made. ' };
const savedText = (name, size, took) => `Saved “${name}” (${size}) in ${took}. Look in your Downloads folder.`;

// The frame size the encoders take: the preview canvas without a trailing odd pixel.
const even = (side) => side - (side % 2);

// Drawn and read back before anything is encoded.
async function checkFirstFrame({ canvas, fps, settings }) {
  S.scrubT = 0;
  await prepareVideosAt(0, fps);
  const ctx = canvas.getContext('2d');
  drawExportFrame(ctx, 0, settings);
  assertCanvasReadable(ctx, PICTURE_LOCKED);
}

// The export decodes the clips itself when it can read them all; null (no clips, or some clip
// it cannot decode) leaves the clips, if any, to play as elements.
function decodedClipTracks() {
  const clips = clipsInProject();
  return clips.length ? decodableClips(clips) : null;
}

// What the whole export draws and encodes by, settled once at its start; null when the browser
// lacks a codec it needs.
async function prepare(stage) {
  await readyToRender(stage);
  const canvas = $('preview');
  const fps = chosenFps();
  const plan = {
    canvas, fps, stage,
    width: even(canvas.width),
    height: even(canvas.height),
    endT: renderEnd(S.duration),
    bitrate: chosenVideoBits(),
    // Read once: the controls stay as they are while the export runs.
    settings: frameSettings({ rendering: true }),
  };
  const [video, audio, clipTracks] = await Promise.all([
    pickVideoCodec(plan.width, plan.height, fps, plan.bitrate),
    pickAudioCodec(SOUND_RATE, SOUND_CHANNELS),
    decodedClipTracks(),
  ]);
  if (!video || !audio) return null;
  await checkFirstFrame(plan);
  return { ...plan, video, audio, clipTracks };
}

// The video encoders (one per segment) go in `encoders.segments` as soon as they exist, so that
// the clean-up closes them whatever fails next.
async function makeEncoders(run, job, encoders) {
  const mp4 = new TavilMP4({
    video: { codec: run.video.mux, width: run.width, height: run.height, level: run.video.level },
    audio: { codec: run.audio.mux, sampleRate: SOUND_RATE, channels: SOUND_CHANNELS, bitrate: AUDIO_BITRATE },
  });
  encoders.mp4 = mp4;
  encoders.audioEncoder = new AudioEncoder({ output: (chunk, meta) => mp4.addAudio(chunk, meta), error: noteEncoderError(job) });
  encoders.audioEncoder.configure(run.audio.cfg);
  encoders.segments = await openSegments(run, job, mp4);
}

function saveVideo(mp4, run, job, startedAt) {
  const blob = mp4.finish(Blob);
  const name = videoFileName('mp4', { cancelled: job.cancelled });
  const took = fmtTime((performance.now() - startedAt) / 1000);
  const size = fmtBytes(blob.size);
  const format = `MP4 (${CODEC_NAMES[run.video.mux]} + ${CODEC_NAMES[run.audio.mux]})`;
  publishVideo(blob, name, `${size} · ${fmtTime(run.endT)} long · ${format} · made in ${took}`);
  showProgress(1);
  setStatus(STATUS, `${job.cancelled ? LEAD.stopped : LEAD.done}${savedText(name, size, took)}`, 'ok');
  return { name, size: blob.size };
}

async function encodeAll(run, job, encoders, startedAt) {
  const { mp4, audioEncoder } = encoders;
  setStatus(STATUS, SOUND_STATUS);
  run.stage(SOUND_STAGE);
  await encodeVoiceTrack(audioEncoder, await exportAudio(run.endT), job);
  throwIfFailed(job);
  const plan = { ...run, total: frameCount(run.endT, run.fps), codec: codecText(run.video, run.audio) };
  const progress = (t, doneT) => showExportProgress(t, run.endT, startedAt, run.stage, doneT);
  const used = await encodePictures(encoders.segments, plan, job, mp4, progress);
  run.stage(SAVING_STAGE);
  setStatus(STATUS, SAVING_STATUS);
  await Promise.all(used.map((segment) => segment.encoder.flush()));
  throwIfFailed(job);
  if (!mp4.videoFrames()) throw new Error(NO_FRAMES);
  return saveVideo(mp4, run, job, startedAt);
}

// Switches the render state on before its first wait, as the start lock expects.
async function runExport(run) {
  const job = newExportJob();
  const control = { finish: () => { job.cancelled = true; } };
  const encoders = { segments: [] };
  S.exporting = true;
  setRenderUI(true);
  try {
    setTabNote(TAB_NOTE_FAST);
    hideDoneBox();
    await requestWake();
    const startedAt = performance.now();
    renderCtl.current = control;
    await makeEncoders(run, job, encoders);
    return await encodeAll(run, job, encoders, startedAt);
  } catch (err) {
    setStatus(STATUS, stoppedText(err?.message ?? String(err)), 'bad');
    throw err;
  } finally {
    closeSegments(encoders.segments);
    closeEncoder(encoders.audioEncoder);
    if (renderCtl.current === control) renderCtl.current = null;
    resetVideosAfterExport();
    S.exporting = false;
    setRenderUI(false);
    setTabNote(TAB_NOTE_RENDER);
    releaseWake();
    redrawPreview();
  }
}

// Resolves with { name, size } of the saved file; a failure's message is already on screen.
export async function fastExport(stageCb) {
  const stage = (text) => stageCb?.(text);
  const made = await startRender(EXPORT_CHECKS, () => prepare(stage), runExport);
  if (made) return made;
  setStatus(STATUS, NO_ENCODERS, 'warn');
  return render(stageCb);
}
