// The darkened frame edges, made once per frame size.

let made = { key: '', canvas: null };

export function getVignette(W, H) {
  const key = `${W}x${H}`;
  if (made.key === key) return made.canvas;
  const canvas = document.createElement('canvas');
  canvas.width = W;
  canvas.height = H;
  const ctx = canvas.getContext('2d');
  const g = ctx.createRadialGradient(W / 2, H / 2, 0.35 * Math.min(W, H), W / 2, H / 2, 0.55 * Math.hypot(W, H));
  g.addColorStop(0, 'rgba(0,0,0,0)');
  g.addColorStop(1, 'rgba(0,0,0,0.62)');
  ctx.fillStyle = g;
  ctx.fillRect(0, 0, W, H);
  made = { key, canvas };
  return canvas;
}
