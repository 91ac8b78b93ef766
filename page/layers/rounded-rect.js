// Rounded rectangles, also where the canvas has no roundRect of its own (a plain one then).

// Adds one to the current path, so many can be filled at once.
export function addRoundRect(ctx, x, y, w, h, r) {
  const radius = Math.max(0, Math.min(r, w / 2, h / 2));
  if (ctx.roundRect) ctx.roundRect(x, y, w, h, radius);
  else ctx.rect(x, y, w, h);
}

// Starts a new path with one.
export function edRR(ctx, x, y, w, h, r) {
  ctx.beginPath();
  addRoundRect(ctx, x, y, w, h, r);
}
