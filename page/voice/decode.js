// Decodes a voiceover once, at the rate the speech model expects, and mixes it to one channel.
import { mixToMono } from './mono.js';

const VOICE_RATE = 16000;

// An offline context at 16 kHz makes the browser's own decoder resample; the decoded buffer
// keeps the file's channels.
export async function decodeVoice(bytes) {
  const context = new OfflineAudioContext(1, VOICE_RATE, VOICE_RATE);
  const buffer = await context.decodeAudioData(bytes);
  const channels = Array.from({ length: buffer.numberOfChannels }, (_, i) => buffer.getChannelData(i));
  return { pcm: mixToMono(channels), rate: buffer.sampleRate, duration: buffer.duration };
}
