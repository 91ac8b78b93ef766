// Still drawings that cost too much to make every frame (blurred shadows, a photo in its frame),
// made once per key and then copied. A sprite is centred on the layer's centre.

const KEPT = 16;
const sprites = new Map();

// A number for each object, so a picture can be part of a key.
const ids = new WeakMap();
let nextId = 1;

export function objectKey(obj) {
  if (!ids.has(obj)) ids.set(obj, nextId++);
  return ids.get(obj);
}

// `paint(ctx)` draws around (0, 0); `pad` is the room a shadow needs beyond width × height.
export function sprite(key, width, height, pad, paint) {
  const known = sprites.get(key);
  if (known) {
    sprites.delete(key);
    sprites.set(key, known);
    return known;
  }
  const canvas = document.createElement('canvas');
  canvas.width = Math.ceil(width + 2 * pad);
  canvas.height = Math.ceil(height + 2 * pad);
  const ctx = canvas.getContext('2d');
  ctx.translate(canvas.width / 2, canvas.height / 2);
  paint(ctx);
  sprites.set(key, canvas);
  if (sprites.size > KEPT) sprites.delete(sprites.keys().next().value);
  return canvas;
}

export function drawSprite(ctx, canvas) {
  ctx.drawImage(canvas, -canvas.width / 2, -canvas.height / 2);
}

// Room a shadow of this blur and offset takes beyond its shape.
export function shadowPad(blur, offset = 0) {
  return Math.ceil(1.5 * blur + Math.abs(offset)) + 2;
}

export function setShadow(ctx, colour, blur, dx = 0, dy = 0) {
  ctx.shadowColor = colour;
  ctx.shadowBlur = blur;
  ctx.shadowOffsetX = dx;
  ctx.shadowOffsetY = dy;
}

// Only the shadow of the shape `trace(ctx)` outlines: the shape itself is drawn far outside the
// canvas and its shadow thrown back into place.
export function castShadow(ctx, trace, colour, blur) {
  const far = 4 * (ctx.canvas.width + ctx.canvas.height);
  ctx.save();
  ctx.translate(-far, 0);
  trace(ctx);
  setShadow(ctx, colour, blur, far, 0);
  ctx.fillStyle = '#000';
  ctx.fill();
  ctx.restore();
}
