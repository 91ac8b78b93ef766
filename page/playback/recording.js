// Runs one real-time recording: feeds the recording machine the voiceover's start, the ticks of
// the frame clock and the watchdog, the stop button and the recorder's end, and carries out what
// the machine decides.
import { $ } from '../core/dom.js';
import { fmtBytes, fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { noteFrameError } from '../render/frame-errors.js';
import { syncMedia } from '../render/sync-media.js';
import { pausePoolVideos } from './pool-videos.js';
import { updateTimeLabel } from './preview.js';
import { showProgress } from './progress.js';
import { newRecording, step } from './recording-machine.js';
import { renderCtl } from './render-control.js';
import { StartFailure } from './render-start.js';
import { setRenderUI } from './render-ui.js';
import { publishVideo, videoFileName } from './video-output.js';
import { releaseWake } from './wake-lock.js';
import { workerClock } from './worker-clock.js';

const STATUS = 'renderStatus';
const playRefusedText = (m) => `The browser would not play the voiceover (${m}). Click the button again.`;
const recordingText = (t, endT) => `Recording ${fmtTime(t)} of ${fmtTime(endT)}. You can switch tabs — just don’t close this one.`;
const stalledText = (t) => `Playback stalled at ${fmtTime(t)} — trying to resume. If this keeps showing, click on this tab once.`;
const EMPTY_FILE = 'The recorder produced an empty file. Reload the page (F5) and try a 15-second test render.';
const savedText = (name, size) => `Saved “${name}” (${fmtBytes(size)}). Look in your Downloads folder.`;
const LEAD = { done: 'Done! ', stopped: 'Stopped early — saved what was recorded. ' };

const PIECE_MS = 1000;
const WATCHDOG_MS = 1000;

// A broken picture costs one frame's footage, never the recording.
function counted(work) {
  try {
    work();
  } catch (err) {
    noteFrameError(err);
  }
}

// Resolves once the recorder has handed over its last data: at once when it is not recording or
// will not stop.
function recorderStopped(recorder) {
  return new Promise((stopped) => {
    if (recorder.state === 'inactive') return stopped();
    recorder.addEventListener('stop', () => stopped(), { once: true });
    try {
      recorder.stop();
    } catch {
      stopped();
    }
  });
}

// session: { draw(t), fps, track, manual, mime, recorder, endT }, from the start's preparation.
// Resolves with { name, size } of the saved file.
export function record(session, stageCb) {
  const { draw, fps, track, manual, mime, recorder, endT } = session;
  const audio = $('audioEl');
  const pieces = [];
  recorder.ondataavailable = (e) => {
    if (e.data?.size) pieces.push(e.data);
  };
  let clocks = [];
  // Where the voiceover stands, for the machine's tick events.
  const playhead = () => ({ t: audio.currentTime, ended: audio.ended, now: performance.now() });

  return new Promise((resolve, reject) => {
    const release = () => {
      track.stop();
      setRenderUI(false);
      renderCtl.current = null;
    };

    const perform = {
      start: () => {
        recorder.start(PIECE_MS);
        clocks = [
          workerClock(1000 / fps, () => dispatch({ type: 'frame', ...playhead() })),
          workerClock(WATCHDOG_MS, () => dispatch({ type: 'watch', ...playhead() })),
        ];
      },
      refused: ({ message }) => {
        release();
        releaseWake();
        reject(new StartFailure(playRefusedText(message)));
      },
      pauseAudio: () => audio.pause(),
      draw: ({ t }) => {
        counted(() => syncMedia(t, true, { rescueStuck: true }));
        counted(() => draw(t));
        if (manual) track.requestFrame();
      },
      progress: ({ t, elapsed, left, quiet }) => {
        showProgress(t / endT, `Elapsed ${fmtTime(elapsed)}`, `Remaining ${fmtTime(left)}`);
        if (!quiet) setStatus(STATUS, recordingText(t, endT));
        stageCb?.(`Recording ${fmtTime(t)} / ${fmtTime(endT)}`);
        S.scrubT = t;
        updateTimeLabel();
      },
      stalled: ({ at }) => {
        setStatus(STATUS, stalledText(at), 'warn');
        if (S.actx.state !== 'running') S.actx.resume().catch(() => {});
        audio.play().catch(() => {});
      },
      finish: () => {
        for (const clock of clocks) clock.stop();
        audio.pause();
        pausePoolVideos();
        releaseWake();
        stageCb?.('Saving…');
        setStatus(STATUS, 'Finishing the file…');
        recorderStopped(recorder).then(() => dispatch({ type: 'recorderStopped', bytes: pieces.reduce((n, p) => n + p.size, 0) }));
      },
      save: ({ why, length }) => {
        release();
        const blob = new Blob(pieces, { type: mime.split(';')[0] || 'video/webm' });
        const name = videoFileName('webm');
        publishVideo(blob, name, `${fmtBytes(blob.size)} · ${fmtTime(length)} long · ${mime || 'video/webm'}`);
        setStatus(STATUS, LEAD[why] + savedText(name, blob.size), 'ok');
        showProgress(1);
        resolve({ name, size: blob.size });
      },
      empty: () => {
        release();
        setStatus(STATUS, EMPTY_FILE, 'bad');
        reject(new Error('empty'));
      },
    };

    let rec;
    function dispatch(event) {
      const next = step(rec, event);
      rec = next.rec;
      for (const action of next.actions) perform[action.type](action);
    }

    audio.currentTime = 0;
    rec = newRecording({ endT, now: performance.now(), t: audio.currentTime });
    renderCtl.current = { finish: (why) => dispatch({ type: 'stop', why, t: audio.currentTime }) };
    audio.play().then(() => dispatch({ type: 'played' }), (err) => dispatch({ type: 'playRefused', message: err.message }));
  });
}
