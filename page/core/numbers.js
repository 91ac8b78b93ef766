export function clamp(v, a, b) {
  return Math.min(b, Math.max(a, v));
}
