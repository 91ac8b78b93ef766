// Transcribes the voiceover in the speech worker, piece by piece, into timed phrases. The
// graphics card is used while it works; when it fails the processor takes over from that piece.
import { val } from '../core/dom.js';
import { fmtBytes, fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { edForgetHistory } from '../studio/undo-stacks.js';
import { NO_VOICE } from '../voice/align.js';
import { asrCall } from './asr-call.js';
import { downloadTracker } from './download-progress.js';
import { loadAsr } from './engine.js';
import { gpuFailed } from './gpu.js';
import { idleFor } from './idle-times.js';
import { pieceSegments } from './piece-segments.js';
import { planAsrChunks, speechInside } from './plan-chunks.js';
import { showAsrProgress } from './progress.js';
import { setAsrReadyKey } from './speech-worker.js';
import { stageText } from './stage-text.js';
import { transcriptKey } from './transcript-key.js';

const RATE = 16000;
// A piece with more speech than this that comes back without words was not really recognised.
const SPEECH_EXPECTING_WORDS = 3;

const OPENED_AS_FILE = 'Transcription needs the page to be opened by the launcher. Close this tab and double-click “Start Sonavela.bat”.';
const NO_WORDS = 'No words were recognised. Check that the right language is chosen, and that the voiceover is not silent.';
const GPU_NO_WORDS = 'the graphics card returned no words';
const STARTING = 'Starting the speech engine…';
const GPU_READY = 'Speech engine ready — using your graphics card (fast).';
const GPU_SWITCH = 'The graphics card could not do it — switching to the processor…';
const downloadingText = (percent) => `Downloading the speech model (only the first time)… ${percent}%`;
const transcribingText = (percent, done, total) => `Transcribing… ${percent}% (${fmtTime(done)} of ${fmtTime(total)})`;

function doneText(seconds, phrases, { device, threads }) {
  let engine = '';
  if (device === 'webgpu') engine = ' (using the graphics card)';
  else if (threads > 1) engine = ` (using ${threads} processor cores)`;
  return `Done in ${fmtTime(seconds)} — ${phrases} phrases recognised${engine}`;
}

// English has its own model and needs no hint; "auto" lets the model find the language.
function languageSent() {
  const lang = val('lang', 'english');
  return lang === 'english' || lang === 'auto' ? null : lang;
}

function downloadProgress(say) {
  const track = downloadTracker();
  return (message) => {
    const sums = track(message);
    if (!sums) return;
    const share = sums.loaded / sums.total;
    showAsrProgress(share, `Downloading speech model ${fmtBytes(sums.loaded)} of ${fmtBytes(sums.total)}`, 'one-time download');
    say(downloadingText(Math.round(share * 100)));
  };
}

// A worker that failed on a piece may be stuck in it: the next transcription starts a fresh one.
function forgetEngine(error) {
  setAsrReadyKey('');
  return error;
}

async function recognise(engine, request, speech) {
  const onGpu = engine.device === 'webgpu';
  // The worker takes the samples it is sent; on the card a copy goes, so the piece can be resent.
  const audio = onGpu ? request.audio.slice() : request.audio;
  const answer = await asrCall({ ...request, type: 'run', audio }, null, idleFor('run'));
  if (onGpu && speech > SPEECH_EXPECTING_WORDS && !answer.text?.trim()) throw new Error(GPU_NO_WORDS);
  return answer;
}

// Recognises one piece. When the card fails on it, the processor takes over from this piece on;
// `job.engine` is the engine in use.
async function recognisePiece(job, request, speech) {
  try {
    return await recognise(job.engine, request, speech);
  } catch (error) {
    if (job.engine.device !== 'webgpu') throw forgetEngine(error);
    gpuFailed(error.message);
    job.say(GPU_SWITCH);
    job.engine = await loadAsr(job.onDl, true);
    return recognise(job.engine, request, speech).catch((again) => {
      throw forgetEngine(again);
    });
  }
}

function showPiecesDone(done, total, seconds, say) {
  const rate = done / Math.max(0.1, seconds);
  const left = (total - done) / Math.max(0.01, rate);
  showAsrProgress(done / total, `Transcribed ${fmtTime(done)} of ${fmtTime(total)}`, `about ${fmtTime(left)} left`);
  say(transcribingText(Math.round((done / total) * 100), done, total));
}

export async function transcribe(stageCb) {
  if (!S.pcm || !S.duration) throw new Error(NO_VOICE);
  const key = transcriptKey();
  if (S.transcript && S.transcriptKey === key) return S.transcript;
  if (S.mode === 'file') throw new Error(OPENED_AS_FILE);
  const say = (text) => {
    setStatus('alignStatus', text);
    stageCb?.(stageText(text));
  };

  showAsrProgress(0, '', '');
  say(STARTING);
  const onDl = downloadProgress(say);
  const job = { say, onDl, engine: await loadAsr(onDl) };
  if (job.engine.device === 'webgpu') say(GPU_READY);

  const pieces = planAsrChunks(S.runs, S.duration);
  const language = languageSent();
  const started = performance.now();
  const elapsed = () => (performance.now() - started) / 1000;
  const total = pieces.reduce((sum, [a, b]) => sum + (b - a), 0);
  let done = 0;
  const segments = [];
  for (const [id, [a, b]] of pieces.entries()) {
    const request = { id, audio: S.pcm.slice(Math.floor(a * RATE), Math.ceil(b * RATE)), language };
    const answer = await recognisePiece(job, request, speechInside(S.runs, a, b));
    segments.push(...pieceSegments(answer, a, b));
    done += b - a;
    showPiecesDone(done, total, elapsed(), say);
  }
  if (!segments.length) throw new Error(NO_WORDS);

  S.transcript = segments;
  S.transcriptKey = key;
  edForgetHistory();
  showAsrProgress(1, doneText(elapsed(), segments.length, job.engine), '');
  return segments;
}
