// Loudness envelope: the RMS of every 20 ms frame, scaled so the loudest frame is 1.
const FRAME_SECONDS = 0.02;

export function frameLength(rate) {
  return Math.max(1, Math.round(rate * FRAME_SECONDS));
}

export function envelope(pcm, rate) {
  const F = frameLength(rate);
  const env = new Float32Array(Math.ceil(pcm.length / F));
  let loudest = 0;
  for (let k = 0, i = 0; k < env.length; k++) {
    const end = Math.min(i + F, pcm.length);
    const count = end - i;
    let sum = 0;
    for (; i < end; i++) sum += pcm[i] * pcm[i];
    const rms = Math.sqrt(sum / count);
    env[k] = rms;
    if (rms > loudest) loudest = rms;
  }
  if (loudest > 0) {
    for (let k = 0; k < env.length; k++) env[k] /= loudest;
  }
  return { env, frameSec: F / rate };
}
