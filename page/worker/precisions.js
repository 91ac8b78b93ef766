// Number formats asked of the speech model: on the graphics card the encoder in floats (16-bit
// where the card has them) and the merged decoder at 4 bits; on the processor all at 8 bits.
export function asrPrecisions(device, f16) {
  if (device !== 'webgpu') return 'q8';
  return { encoder_model: f16 ? 'fp16' : 'fp32', decoder_model_merged: 'q4' };
}
