// How noise of a kind and strength is laid over the frame, and what its tiles are made of.

// One tile pixel from two random draws: [grey level, opacity 0…255].
export function noisePixel(kind, r1, r2) {
  if (kind === 'black') return r1 < 0.2 ? [0, Math.floor(110 + 145 * r2)] : [0, 0];
  if (kind === 'static') return [r1 < 0.5 ? Math.floor(r2 * 70) : Math.floor(170 + r2 * 85), 255];
  return [Math.floor(r1 * 255), 255];
}

// `noise`: { kind, amount (per cent) }. Null when nothing is drawn.
export function noisePlan({ kind, amount }, H) {
  const a = Math.min(100, Math.max(0, Number(amount) || 0)) / 100;
  if (!kind || kind === 'off' || a === 0) return null;
  if (kind === 'black') return { blend: 'source-over', alpha: Math.min(1, 0.95 * a), darken: 0.08 * a, scale: Math.max(1, H / 540) };
  if (kind === 'static') return { blend: 'source-over', alpha: 0.42 * a, darken: 0, scale: Math.max(1, H / 540) };
  return { blend: 'overlay', alpha: 0.05 + 0.3 * a, darken: 0, scale: Math.max(1, H / 1080) };
}
