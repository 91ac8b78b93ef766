// One channel from however many the decoder gave: the mean of the channels, sample by sample.
export function mixToMono(channels) {
  if (channels.length === 1) return new Float32Array(channels[0]);
  const out = new Float32Array(channels[0].length);
  for (const channel of channels) {
    for (let i = 0; i < out.length; i++) out[i] += channel[i];
  }
  const share = 1 / channels.length;
  for (let i = 0; i < out.length; i++) out[i] *= share;
  return out;
}
