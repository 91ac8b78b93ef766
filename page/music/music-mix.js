// Puts the background music into an audio graph: one source per playlist piece, all through one
// gain that plays the music's gain curve, into `into` (the limiter the voice goes through). The
// live playback and the export both build their music here. The decoded files are shared, never
// copied.
import { num } from '../core/dom.js';
import { S } from '../core/state.js';
import { analysisSettings } from '../voice/speech-runs.js';
import { musicGainPoints, scheduleGain } from './gain-curve.js';
import { curveSettings } from './music-state.js';
import { piecesFrom, playlist } from './playlist.js';

// The music's gain points for a video ending at endT, from the voice's runs and the pause gap.
export function musicCurve(endT) {
  const { gap } = analysisSettings(num('silenceFloor'), num('pauseGap'));
  return musicGainPoints({ runs: S.runs, gap, endT, settings: curveSettings(S.music.settings) });
}

// The music from video time `from` on, starting at context time `at`; null when there is none to
// play. → { stop() }.
export function mixMusic(ctx, into, { from, at, endT }) {
  const ready = S.music.files.filter((file) => file.buffer);
  if (!ready.length || S.music.settings.volume <= 0 || from >= endT) return null;
  const gain = new GainNode(ctx, { gain: 0 });
  scheduleGain(gain.gain, musicCurve(endT), from, at);
  gain.connect(into);
  const pieces = piecesFrom(playlist(ready.map((file) => file.buffer.duration), endT), from);
  const sources = pieces.map(({ file, offset, start, end }) => {
    const source = new AudioBufferSourceNode(ctx, { buffer: ready[file].buffer });
    source.connect(gain);
    source.start(at + (start - from), offset, end - start);
    return source;
  });
  return {
    stop() {
      for (const source of sources) {
        source.stop();
        source.disconnect();
      }
      gain.disconnect();
    },
  };
}
