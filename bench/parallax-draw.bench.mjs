// The 3D camera's cost, measured side by side in one Chromium run (WebGL in software here), on a
// detailed 1344×768 AI-sized picture drawn into a 1920×1080 frame:
//   cover     — (a) drawCover of the picture, the flat drawing the camera replaces;
//   parallax  — (b) drawParallax of it: the camera pass (no more pixels than the picture shows)
//               and one copy (WebGL, or canvas 2D where WebGL runs in software);
//   bare      — (c) the barest camera: one textured quad at the same pass size, plus the same copy;
//   perPixel  — a per-pixel depth search (five depth reads a pixel) at 1440×810 plus the copy: the
//               straightforward way, for comparison with (b);
// then a fast export of the same pictures at 1080p, moving against flat, and what the renderer
// holds after 300 different pictures were drawn. Every frame is read back (one pixel), so the
// drawing is done inside the timing; the best of several rounds counts.
//   node bench/parallax-draw.bench.mjs [--frames 60] [--rounds 4] [--seconds 6]
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchChromium } from '../tests/browser/support/chromium.js';
import { startSourcePage } from '../tests/browser/support/source-page.js';
import { benchPage } from './bench-page.mjs';
import { numberOption } from './options.mjs';

const FRAMES = numberOption('frames', 60);
const ROUNDS = numberOption('rounds', 4);
const SECONDS = numberOption('seconds', 6);

const dir = await mkdtemp(join(tmpdir(), 'sonavela-parallax-bench-'));
execFileSync('sox', ['-n', '-r', '48000', '-c', '1', join(dir, 'voice.wav'), 'synth', String(SECONDS), 'sine', '220', 'vol', '0.2']);

// The per-pixel search: for every output pixel, the depth under it and four refinements.
const PER_PIXEL_FRAGMENT = `
precision mediump float;
uniform sampler2D picture;
uniform sampler2D depth;
uniform vec2 scale;
uniform float zoom;
uniform vec2 offset;
varying vec2 picturePoint;
void main() {
  vec2 uv = vec2(0.5) + (picturePoint - 0.5) * scale / zoom;
  float d = texture2D(depth, uv).r;
  vec2 o = offset * (d - 0.45);
  for (int i = 0; i < 4; i++) {
    d = texture2D(depth, clamp(uv - o, 0.0, 1.0)).r;
    o = offset * (d - 0.45);
  }
  gl_FragColor = vec4(texture2D(picture, clamp(uv - o, 0.001, 0.999)).rgb, 1.0);
}`;
const QUAD_VERTEX = `
attribute vec2 p;
varying vec2 picturePoint;
void main() {
  picturePoint = vec2(0.5 + p.x / 2.0, 0.5 - p.y / 2.0);
  gl_Position = vec4(p, 0.0, 1.0);
}`;

const site = await startSourcePage({ filesDir: dir });
const browser = await launchChromium();
try {
  const page = await benchPage(browser);
  page.on('console', (msg) => console.error(`  page: ${msg.text()}`));
  await page.goto(site.url);
  await page.setInputFiles('#audioInput', join(dir, 'voice.wav'));
  await page.waitForSelector('#audioInfo.ok');
  const got = await page.evaluate(async ({ FRAMES, ROUNDS, shaders }) => {
    const [{ S }, { drawCover }, { drawParallax }, gl, { passSize, coverScale, leastZoom }, { simpleDepthMap, blurDepth }, { fastExport }, { setControl: set, detailedPicture }, { cameraPath }] =
      await Promise.all(['/core/state.js', '/render/cover.js', '/depth/parallax.js', '/depth/parallax-gl.js', '/depth/camera.js',
        '/depth/depth-maps.js', '/export/fast-export.js', '/test-support/in-page.js', '/depth/camera-path.js'].map((path) => import(path)));
    const W = 1920;
    const H = 1080;
    const picture = (seed) => detailedPicture(1344, 768, seed * 11);
    const el = picture(0);
    // The simple guess, smoothed: to the renderer a depth map like any other.
    const depth = blurDepth(simpleDepthMap(1344, 768), 2);
    const item = { id: 1, kind: 'image', source: 'ai', style: 'jung', el, depth };
    const parallax = { aiMotion: true, strength: 0.032 };
    const ctx = Object.assign(document.createElement('canvas'), { width: W, height: H }).getContext('2d');
    // The size (b) draws its pass at in the scene measured, sized by that scene's least zoom.
    const [pw, ph] = passSize(W, H, 1344, 768, leastZoom(1));

    // A WebGL pass of its own, with the same context settings as the renderer.
    const ownPass = (fragment, w, h) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
      const g = canvas.getContext('webgl', { preserveDrawingBuffer: false, antialias: false, premultipliedAlpha: false, alpha: false });
      const program = gl.linkProgram(g, shaders.vertex, fragment);
      g.useProgram(program);
      const buffer = g.createBuffer();
      g.bindBuffer(g.ARRAY_BUFFER, buffer);
      g.bufferData(g.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1]), g.STATIC_DRAW);
      const at = g.getAttribLocation(program, 'p');
      g.enableVertexAttribArray(at);
      g.vertexAttribPointer(at, 2, g.FLOAT, false, 0, 0);
      const texture = (unit, format, w2, h2, data) => {
        const tex = g.createTexture();
        g.activeTexture(g.TEXTURE0 + unit);
        g.bindTexture(g.TEXTURE_2D, tex);
        g.pixelStorei(g.UNPACK_ALIGNMENT, 1);
        if (data) g.texImage2D(g.TEXTURE_2D, 0, format, w2, h2, 0, format, g.UNSIGNED_BYTE, data);
        else g.texImage2D(g.TEXTURE_2D, 0, g.RGBA, g.RGBA, g.UNSIGNED_BYTE, el);
        for (const [k, v] of [[g.TEXTURE_MIN_FILTER, g.LINEAR], [g.TEXTURE_MAG_FILTER, g.LINEAR], [g.TEXTURE_WRAP_S, g.CLAMP_TO_EDGE], [g.TEXTURE_WRAP_T, g.CLAMP_TO_EDGE]]) g.texParameteri(g.TEXTURE_2D, k, v);
      };
      texture(0);
      g.uniform1i(g.getUniformLocation(program, 'picture'), 0);
      const depthAt = g.getUniformLocation(program, 'depth');
      if (depthAt) {
        texture(1, g.LUMINANCE, depth.w, depth.h, depth.data);
        g.uniform1i(depthAt, 1);
        const [sx, sy] = coverScale(W / H, 1344 / 768);
        g.uniform2f(g.getUniformLocation(program, 'scale'), sx, sy);
      }
      g.viewport(0, 0, w, h);
      return (p) => {
        if (depthAt) {
          g.uniform1f(g.getUniformLocation(program, 'zoom'), 1.1);
          g.uniform2f(g.getUniformLocation(program, 'offset'), 0.032 * (2 * p - 1), 0);
        }
        g.drawArrays(g.TRIANGLES, 0, 6);
        ctx.drawImage(canvas, 0, 0, w, h, 0, 0, W, H);
      };
    };

    // The renderer's own painting of the picture, over one quad.
    const bare = ownPass(gl.PICTURE_SHADER, pw, ph);
    const perPixel = ownPass(shaders.perPixel, 1440, 810);
    const steps = {
      cover: (p) => drawCover(ctx, el, 0, 0, W, H, 1.06 + 0.1 * p),
      parallax: (p) => {
        if (!drawParallax(ctx, item, { i: 1 }, p, W, H, null, parallax)) throw new Error('the 3D camera did not draw');
      },
      bare,
      perPixel,
    };
    const timeOf = (draw) => {
      const t0 = performance.now();
      for (let i = 0; i < FRAMES; i++) {
        draw(i / FRAMES);
        ctx.getImageData(0, 0, 1, 1);
      }
      return (performance.now() - t0) / FRAMES;
    };
    console.log('drawing');
    const ms = {};
    for (const [name, draw] of Object.entries(steps)) {
      console.log(`warming ${name} ${timeOf(draw).toFixed(1)} ms`);
      ms[name] = Infinity;
    }
    for (let r = 0; r < ROUNDS; r++) {
      for (const [name, draw] of Object.entries(steps)) {
        ms[name] = Math.min(ms[name], timeOf(draw));
        console.log(`round ${r + 1} ${name} ${ms[name].toFixed(1)} ms`);
      }
    }

    console.log('exporting');
    // Fast export at 1080p of two pictures cycling in 3 s scenes, moving and flat.
    set('outRes', '1080');
    set('aspect', '16:9');
    set('fps', 30);
    set('renderRange', 'full');
    set('dimPct', 0);
    set('vignette', false);
    set('atmos', 'off');
    const pair = [item, { ...item, id: 2, el: picture(1) }];
    S.pool = pair;
    S.captions = [];
    S.scenes = Array.from({ length: Math.ceil(S.duration / 3) }, (_, i) => ({ start: i * 3, end: Math.min(S.duration, (i + 1) * 3), i, itemId: pair[i % 2].id }));
    const exportSeconds = async (moving) => {
      set('aiMotion', moving);
      const t0 = performance.now();
      await fastExport();
      return (performance.now() - t0) / 1000;
    };
    const exports = { moving: Infinity, flat: Infinity };
    for (let r = 0; r < 2; r++) {
      exports.flat = Math.min(exports.flat, await exportSeconds(false));
      exports.moving = Math.min(exports.moving, await exportSeconds(true));
    }

    // 300 different pictures drawn once each, as a long video's scenes would be.
    console.log('300 pictures');
    // Made one at a time and let go, as the pool's pictures are not what is measured.
    let peak = 0;
    for (let i = 0; i < 300; i++) {
      drawParallax(ctx, { ...item, id: 100 + i, el: picture(i) }, { i: 1 }, 0.5, W, H, null, parallax);
      peak = Math.max(peak, gl.pxHeldBytes());
    }
    return {
      ms, pass: [pw, ph], exports, duration: S.duration, path: cameraPath(),
      // The canvas renderer keeps no textures, only the pixels of the last few pictures.
      memory: { peak, kept: gl.PX.kept?.entries.size ?? 0, allKept: 300 * (1344 * 768 * 4 + depth.w * depth.h) },
    };
  }, { FRAMES, ROUNDS, shaders: { vertex: QUAD_VERTEX, perPixel: PER_PIXEL_FRAGMENT } });

  const f = (v) => v.toFixed(1);
  const { ms } = got;
  console.log(`1920×1080 frame from a 1344×768 picture, camera pass ${got.pass.join('×')} drawn by ${got.path}, best of ${ROUNDS} rounds of ${FRAMES} frames:`);
  console.log(`  (a) cover          ${f(ms.cover)} ms`);
  console.log(`  (b) parallax       ${f(ms.parallax)} ms   b/a ${(ms.parallax / ms.cover).toFixed(2)}   b/c ${(ms.parallax / ms.bare).toFixed(2)}`);
  console.log(`  (c) bare pass      ${f(ms.bare)} ms`);
  console.log(`      per-pixel      ${f(ms.perPixel)} ms   /a ${(ms.perPixel / ms.cover).toFixed(2)}   (b) is ${(ms.perPixel / ms.parallax).toFixed(1)}× faster`);
  const { moving, flat } = got.exports;
  console.log(`Fast export of ${f(got.duration)} s at 1080p: moving ${f(moving)} s, flat ${f(flat)} s, moving/flat ${(moving / flat).toFixed(2)}`);
  const mb = (bytes) => `${(bytes / 1024 / 1024).toFixed(0)} MB`;
  console.log(`After 300 pictures: textures held at most ${mb(got.memory.peak)} (${got.memory.kept} pictures kept), against ${mb(got.memory.allKept)} if all were kept`);
} finally {
  await browser.close();
  await site.stop();
  await rm(dir, { recursive: true, force: true });
}
