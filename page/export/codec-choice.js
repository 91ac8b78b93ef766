// Which encoder settings the fast export uses: the browser is asked for each candidate in turn,
// best first, and the first it supports wins.

// Frames above this need the level 5.1 profiles.
const BIG_FRAME = 1920 * 1088;

// Codec text for frames up to BIG_FRAME, for bigger frames, the writer's codec and (VP9 only) level.
const VIDEO_CODECS = [
  { small: 'avc1.64002a', big: 'avc1.640033', mux: 'avc' },
  { small: 'avc1.640028', big: 'avc1.640033', mux: 'avc' },
  { small: 'avc1.4d002a', big: 'avc1.4d0033', mux: 'avc' },
  { small: 'avc1.42002a', big: 'avc1.42002a', mux: 'avc' },
  { small: 'vp09.00.41.08', big: 'vp09.00.51.08', mux: 'vp9', levels: { small: 41, big: 51 } },
];

// A graphics-card encoder is much quicker where there is one, so every codec is tried with it first.
const HARDWARE = ['prefer-hardware', 'no-preference'];

const AUDIO_CODECS = [
  { codec: 'mp4a.40.2', mux: 'aac' },
  { codec: 'opus', mux: 'opus' },
];

export const AUDIO_BITRATE = 192000;

export const CODEC_NAMES = { avc: 'H.264', vp9: 'VP9', aac: 'AAC', opus: 'Opus' };

export function videoCandidates(W, H, fps, bitrate) {
  const size = W * H > BIG_FRAME ? 'big' : 'small';
  return HARDWARE.flatMap((hardwareAcceleration) => VIDEO_CODECS.map(({ mux, levels, ...codecs }) => ({
    cfg: {
      codec: codecs[size], width: W, height: H, bitrate, framerate: fps, hardwareAcceleration, latencyMode: 'quality',
      // Length-prefixed units with the configuration record apart, as the MP4 writer needs them.
      ...(mux === 'avc' ? { avc: { format: 'avc' } } : {}),
    },
    mux,
    level: levels?.[size],
  })));
}

export function audioCandidates(rate, channels) {
  return AUDIO_CODECS.map(({ codec, mux }) => ({
    cfg: { codec, sampleRate: rate, numberOfChannels: channels, bitrate: AUDIO_BITRATE },
    mux,
  }));
}

async function firstSupported(candidates, isSupported) {
  for (const candidate of candidates) {
    try {
      if ((await isSupported(candidate.cfg))?.supported) return candidate;
    } catch {
      // A configuration the browser cannot even judge counts as unsupported.
    }
  }
  return null;
}

export function pickVideoCodec(W, H, fps, bitrate, isSupported = (cfg) => VideoEncoder.isConfigSupported(cfg)) {
  return firstSupported(videoCandidates(W, H, fps, bitrate), isSupported);
}

export function pickAudioCodec(rate, channels, isSupported = (cfg) => AudioEncoder.isConfigSupported(cfg)) {
  return firstSupported(audioCandidates(rate, channels), isSupported);
}

// "<video codec> / <audio codec> / <hardware preference>", as the export dialog reads it.
export function codecText(video, audio) {
  return `${video.cfg.codec} / ${audio.cfg.codec} / ${video.cfg.hardwareAcceleration}`;
}
