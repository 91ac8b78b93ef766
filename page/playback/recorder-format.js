// The recorder's file format: the best WebM the browser's recorder offers, "" for its default.
const FORMATS = [
  'video/webm;codecs=vp9,opus',
  'video/webm;codecs=vp8,opus',
  'video/webm;codecs=vp9',
  'video/webm;codecs=vp8',
  'video/webm',
];

export function pickMime() {
  if (typeof MediaRecorder === 'undefined' || !MediaRecorder.isTypeSupported) return '';
  return FORMATS.find((type) => MediaRecorder.isTypeSupported(type)) ?? '';
}
