// The real-time recording's course, as a pure state machine: events in (the voiceover started or
// was refused, a frame tick, a watchdog tick, stop, the recorder's end), the next state and the
// actions to carry out back. Phases: starting → recording ⇄ stalled → finishing → stopped.
// `now` is milliseconds on the caller's clock; `t` is where the voiceover stands, in seconds.

// A frame this close to the end time is the last one.
const END_SLACK = 0.02;
const PROGRESS_EVERY_MS = 250;
// The voiceover counts as stalled when its position has not moved for this long.
const STALL_MS = 3000;
// After a resume attempt the next one comes this much sooner than a fresh stall would.
const RETRY_AFTER_MS = 1500;

// `t`: where the voiceover stands as the recording starts.
export function newRecording({ endT, now, t }) {
  return { phase: 'starting', endT, startedAt: now, lastProgress: -Infinity, lastPos: t, lastMove: now, why: null, length: 0 };
}

const done = (rec, actions = []) => ({ rec, actions });

// Finishing runs once: the clocks stop, the page says it is saving, the recorder is stopped.
function finish(rec, why, t) {
  return done({ ...rec, phase: 'finishing', why, length: Math.min(t, rec.endT) }, [{ type: 'finish' }]);
}

function onFrame(rec, { t, ended, now }) {
  const draw = { type: 'draw', t };
  if (t >= rec.endT - END_SLACK || ended) {
    const finished = finish(rec, 'done', t);
    return done(finished.rec, [draw, ...finished.actions]);
  }
  if (now - rec.lastProgress < PROGRESS_EVERY_MS) return done(rec, [draw]);
  const progress = {
    type: 'progress', t, elapsed: (now - rec.startedAt) / 1000, left: Math.max(0, rec.endT - t), quiet: rec.phase === 'stalled',
  };
  return done({ ...rec, lastProgress: now }, [draw, progress]);
}

function onWatch(rec, { t, ended, now }) {
  const moved = t !== rec.lastPos;
  const watched = moved ? { ...rec, phase: 'recording', lastPos: t, lastMove: now } : rec;
  if (ended) return finish(watched, 'done', t);
  if (now - watched.lastMove <= STALL_MS) return done(watched);
  return done({ ...watched, phase: 'stalled', lastMove: now - RETRY_AFTER_MS }, [{ type: 'stalled', at: watched.lastPos }]);
}

const ON = {
  starting: {
    played: (rec) => done({ ...rec, phase: 'recording' }, [{ type: 'start' }]),
    playRefused: (rec, { message }) => done({ ...rec, phase: 'stopped' }, [{ type: 'refused', message }]),
    stop: (rec, { why, t }) => finish(rec, why, t),
  },
  recording: {
    frame: onFrame,
    watch: onWatch,
    stop: (rec, { why, t }) => finish(rec, why, t),
  },
  finishing: {
    // Stopped before the voiceover even started: it must not play on.
    played: (rec) => done(rec, [{ type: 'pauseAudio' }]),
    recorderStopped: (rec, { bytes }) =>
      done({ ...rec, phase: 'stopped' }, [bytes > 0 ? { type: 'save', why: rec.why, length: rec.length } : { type: 'empty' }]),
  },
  stopped: {
    played: (rec) => done(rec, [{ type: 'pauseAudio' }]),
  },
};
ON.stalled = ON.recording;

// → { rec, actions }. Events a phase does not expect (a tick after the end, a second stop) change nothing.
export function step(rec, event) {
  const handle = ON[rec.phase][event.type];
  return handle ? handle(rec, event) : done(rec);
}
