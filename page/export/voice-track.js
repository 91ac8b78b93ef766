// The video's sound, rendered offline: the voiceover and the background music through the same
// volumes, music curve and limiter as the live audio path, resampled to the export's rate and cut
// or padded to the export's length.
import { num } from '../core/dom.js';
import { clamp } from '../core/numbers.js';
import { S } from '../core/state.js';
import { mixMusic } from '../music/music-mix.js';
import { LIMITER } from '../playback/audio-graph.js';

export const SOUND_RATE = 48000;
export const SOUND_CHANNELS = 2;

export async function exportAudio(endT) {
  const bytes = await S.audioFile.arrayBuffer();
  // Decoding in a 48 kHz context resamples the voice to the export's rate.
  const voice = await new OfflineAudioContext(SOUND_CHANNELS, 1, SOUND_RATE).decodeAudioData(bytes);
  const ctx = new OfflineAudioContext(SOUND_CHANNELS, Math.max(1, Math.ceil(endT * SOUND_RATE)), SOUND_RATE);
  const source = new AudioBufferSourceNode(ctx, { buffer: voice });
  const gain = new GainNode(ctx, { gain: clamp(num('voiceVol', 100), 0, 250) / 100 });
  const limiter = new DynamicsCompressorNode(ctx, LIMITER);
  // A mono voice is spread over both channels by the stereo destination.
  source.connect(gain).connect(limiter).connect(ctx.destination);
  source.start(0);
  mixMusic(ctx, limiter, { from: 0, at: 0, endT });
  return ctx.startRendering();
}
