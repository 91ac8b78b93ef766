// The WebGL renderer of the 3D camera. Each picture becomes a texture and a grid of corners that
// carry its depth; the camera moves the corners, so the card reads the picture once per pixel.
// Textures are kept for recently drawn pictures only and made again, identically, when needed.
// After any failure of the set-up or a lost context the renderer stays off and pictures are
// drawn flat.
import { sourceSize } from '../core/media-cover.js';
import { FOCUS } from './camera.js';
import { depthMesh } from './mesh.js';
import { RecentlyUsed } from './recently-used.js';

const MOST_TEXTURE_SIDE = 4096;
// About 20 pictures of 1344×768 with their grids; the two newest stay whatever their size, for
// a frame that blends two scenes.
const KEEP_BYTES = 96 * 1024 * 1024;
const KEEP_NEWEST = 2;

// Each corner lands where the camera puts its picture point: nearer than the focus it moves with
// the offset, farther against it. Nearer corners win where the grid folds over itself.
const VERTEX_SHADER = `
attribute vec3 corner;
uniform vec2 offset;
uniform vec2 spread;
varying vec2 picturePoint;
void main() {
  vec2 moved = corner.xy + offset * (corner.z - ${FOCUS.toFixed(2)});
  vec2 screen = 0.5 + (moved - 0.5) * spread;
  gl_Position = vec4(screen.x * 2.0 - 1.0, 1.0 - screen.y * 2.0, 0.5 - 0.5 * corner.z, 1.0);
  picturePoint = clamp(corner.xy, 0.001, 0.999);
}`;

// Paints each pixel from the picture point carried to it.
export const PICTURE_SHADER = `
precision mediump float;
uniform sampler2D picture;
varying vec2 picturePoint;
void main() {
  gl_FragColor = vec4(texture2D(picture, picturePoint).rgb, 1.0);
}`;

export const PX = { canvas: null, gl: null, program: null, loc: null, failed: false, kept: null };

function compile(gl, type, source) {
  const shader = gl.createShader(type);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader) || 'shader did not compile');
  return shader;
}

// A linked program of the two shader sources; a failure carries the driver's log.
export function linkProgram(gl, vertexSource, fragmentSource) {
  const program = gl.createProgram();
  gl.attachShader(program, compile(gl, gl.VERTEX_SHADER, vertexSource));
  gl.attachShader(program, compile(gl, gl.FRAGMENT_SHADER, fragmentSource));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program) || 'shaders did not link');
  return program;
}

function releaseTextures({ picture, corners, triangles }) {
  const { gl } = PX;
  gl.deleteTexture(picture);
  gl.deleteBuffer(corners);
  gl.deleteBuffer(triangles);
}

function setUp() {
  const canvas = document.createElement('canvas');
  // The pass is copied onto the frame in the same task that draws it, so the drawing buffer need
  // not be preserved; preserving it costs a whole extra copy of the pass per frame.
  const gl = canvas.getContext('webgl', { preserveDrawingBuffer: false, antialias: false, premultipliedAlpha: false, alpha: false, depth: true });
  if (!gl) throw new Error('WebGL is not available');
  canvas.addEventListener('webglcontextlost', () => {
    PX.failed = true;
  });
  const program = linkProgram(gl, VERTEX_SHADER, PICTURE_SHADER);
  gl.useProgram(program);
  gl.uniform1i(gl.getUniformLocation(program, 'picture'), 0);
  gl.enable(gl.DEPTH_TEST);
  gl.clearColor(0, 0, 0, 1);
  Object.assign(PX, {
    canvas, gl, program,
    loc: {
      corner: gl.getAttribLocation(program, 'corner'),
      offset: gl.getUniformLocation(program, 'offset'),
      spread: gl.getUniformLocation(program, 'spread'),
    },
    kept: new RecentlyUsed(KEEP_BYTES, KEEP_NEWEST, releaseTextures),
  });
}

// Ready to draw a pass of w×h; false for good once anything failed. The canvas only grows, and
// a pass uses its lower left part, so pictures of different sizes do not reallocate it per frame.
export function pxInit(w, h) {
  if (PX.failed) return false;
  try {
    if (!PX.gl) setUp();
    if (PX.gl.isContextLost()) throw new Error('the WebGL context was lost');
    if (PX.canvas.width < w) PX.canvas.width = w;
    if (PX.canvas.height < h) PX.canvas.height = h;
    return true;
  } catch (error) {
    PX.failed = true;
    console.warn('Sonavela: 3D camera off —', error?.message ?? error);
    return false;
  }
}

// The picture as the card may take it: reduced first when a side is longer than it allows.
function uploadable(el, width, height, most) {
  if (width <= most && height <= most) return el;
  const k = most / Math.max(width, height);
  const canvas = Object.assign(document.createElement('canvas'), { width: Math.round(width * k), height: Math.round(height * k) });
  canvas.getContext('2d').drawImage(el, 0, 0, canvas.width, canvas.height);
  return canvas;
}

function makeTextures(item) {
  const { gl } = PX;
  const { width, height } = sourceSize(item.el);
  const source = uploadable(item.el, width, height, Math.min(MOST_TEXTURE_SIDE, gl.getParameter(gl.MAX_TEXTURE_SIZE)));
  const picture = gl.createTexture();
  gl.activeTexture(gl.TEXTURE0);
  gl.bindTexture(gl.TEXTURE_2D, picture);
  gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
  for (const [name, value] of [[gl.TEXTURE_MIN_FILTER, gl.LINEAR], [gl.TEXTURE_MAG_FILTER, gl.LINEAR], [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]]) {
    gl.texParameteri(gl.TEXTURE_2D, name, value);
  }
  const mesh = depthMesh(item.depth, width, height);
  const corners = gl.createBuffer();
  gl.bindBuffer(gl.ARRAY_BUFFER, corners);
  gl.bufferData(gl.ARRAY_BUFFER, mesh.corners, gl.STATIC_DRAW);
  const triangles = gl.createBuffer();
  gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, triangles);
  gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, mesh.triangles, gl.STATIC_DRAW);
  const [textureW, textureH] = source === item.el ? [width, height] : [source.width, source.height];
  const value = { picture, corners, triangles, count: mesh.triangles.length, width, height, el: item.el, depth: item.depth };
  const bytes = textureW * textureH * 4 + mesh.corners.byteLength + mesh.triangles.byteLength;
  return { value, bytes };
}

// The item's textures and grid, made when missing or when its picture or depth map changed.
export function pxTextures(item) {
  return PX.kept.use(item, () => makeTextures(item), (kept) => kept.el === item.el && kept.depth === item.depth);
}

// Frees what the renderer holds for an item that left the pool.
export function pxRelease(item) {
  PX.kept?.drop(item);
}

// Bytes of textures and grids held now.
export function pxHeldBytes() {
  return PX.kept?.bytes ?? 0;
}

// Draws the camera pass of `item` into the lower left w×h of the renderer's canvas; false when the
// context is gone. `camera` is { zoom, ox, oy }, `scale` the cover share of the picture shown.
export function pxDraw(item, w, h, camera, scale) {
  const { gl, loc } = PX;
  const kept = pxTextures(item);
  gl.viewport(0, 0, w, h);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  gl.activeTexture(gl.TEXTURE0);
  gl.bindTexture(gl.TEXTURE_2D, kept.picture);
  gl.bindBuffer(gl.ARRAY_BUFFER, kept.corners);
  gl.enableVertexAttribArray(loc.corner);
  gl.vertexAttribPointer(loc.corner, 3, gl.FLOAT, false, 0, 0);
  gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, kept.triangles);
  gl.uniform2f(loc.offset, camera.ox, camera.oy);
  gl.uniform2f(loc.spread, camera.zoom / scale[0], camera.zoom / scale[1]);
  gl.drawElements(gl.TRIANGLES, kept.count, gl.UNSIGNED_SHORT, 0);
  if (gl.isContextLost()) {
    PX.failed = true;
    return false;
  }
  return true;
}
