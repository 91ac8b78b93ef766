// A clip of five solid colours of 0.4 s each (2 s at 25 fps, a key frame every second) as the
// second scene of a project, and a check that every exported frame shows the clip frame its time
// asks for. And a clip whose colour tells its own frame number, with B-frames, to catch a frame
// shown early or late.
import { execFile, execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { exportClipPosition } from '../../../page/export/clip-positions.js';
import { sceneOffset } from '../../../page/scenes/scene-offset.js';

const run = promisify(execFile);

const COLOURS = ['red', 'lime', 'blue', 'yellow', 'magenta'];
const SEGMENT = 0.4;
const CLIP_FPS = 25;
const CLIP_LENGTH = COLOURS.length * SEGMENT;

// Frame n of the counter clip shows colour n mod COUNTER_CYCLE, each colour one of the seven
// mixes of full red, green and blue (as a 3-bit number from 1): a frame one frame or 0.2 s early or
// late shows another colour.
const COUNTER_CYCLE = 7;
const COUNTER_FRAMES = CLIP_LENGTH * CLIP_FPS;
const counterBit = (bit) => `255*bitand(floor((mod(N,${COUNTER_CYCLE})+1)/${bit}),1)`;

const ffmpeg = (...args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args]);

export function makeColourClip(dir) {
  const inputs = COLOURS.flatMap((c) => ['-f', 'lavfi', '-i', `color=c=${c}:s=160x90:r=${CLIP_FPS}:d=${SEGMENT}`]);
  ffmpeg(...inputs, '-filter_complex', `concat=n=${COLOURS.length}:v=1:a=0`,
    '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-g', String(CLIP_FPS), '-movflags', '+faststart', join(dir, 'colours.mp4'));
  ffmpeg('-f', 'lavfi', '-i', `color=c=black:s=160x90:r=${CLIP_FPS}:d=${CLIP_LENGTH}`, '-vf', `format=gbrp,geq=r='${counterBit(1)}':g='${counterBit(2)}':b='${counterBit(4)}'`,
    '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-bf', '2', '-x264-params', 'b-adapt=0', '-g', String(CLIP_FPS), '-crf', '10', join(dir, 'counter.mp4'));
}

// In the page (with useExportWorld): a still until `start`, then a clip (the colour clip unless
// `src` names another) to the end, plain looks, 720p at 30 fps; exports it and tells what became
// of the clip.
export function exportColourClip(page, start, src = '/files/colours.mp4') {
  return page.evaluate(async ({ start, length, src }) => {
    const { S, set, image, loadClip, exportNow } = window.exportWorld;
    for (const [id, value] of Object.entries({ outRes: '720', fps: '30', renderRange: 'full', dimPct: 0, vignette: false,
      crossfade: false, kenburns: false, grade: 'none', noiseType: 'off', retro: 'none', atmos: 'off' })) set(id, value);
    const clip = await loadClip(src);
    S.pool = [{ id: 1, kind: 'image', el: await image('/files/still1.png'), dur: 0 }, { id: 2, kind: 'video', el: clip, dur: length }];
    S.scenes = [{ start: 0, end: start, i: 0, itemId: 1 }, { start, end: S.duration, i: 1, itemId: 2 }];
    const outcome = await exportNow();
    return {
      ...outcome,
      scene: S.scenes[1],
      clipLength: clip.duration,
      clipAfter: { paused: clip.paused, rate: clip.playbackRate, asked: S.pool[1]._expLast },
    };
  }, { start, length: CLIP_LENGTH, src });
}

// The centre colour of every frame of a video, as RGB triples.
async function centreColours(file) {
  const { stdout } = await run('ffmpeg', ['-nostdin', '-v', 'error', '-i', file, '-vf', 'scale=16:9:flags=area', '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'],
    { encoding: 'buffer', maxBuffer: 64 * 1024 * 1024 });
  const frameBytes = 16 * 9 * 3;
  const at = (4 * 16 + 8) * 3;
  return Array.from({ length: stdout.length / frameBytes }, (_, i) => [...stdout.subarray(i * frameBytes + at, i * frameBytes + at + 3)]);
}

const distance = (a, b) => a.reduce((sum, v, k) => sum + (v - b[k]) ** 2, 0);
// Which colour of the palette `rgb` is nearest to.
const nearest = (palette, rgb) => palette.reduce((best, p, k) => (distance(rgb, p) < distance(rgb, palette[best]) ? k : best), 0);

// Every exported frame of the counter clip's scene against the frame number its time asks for (in
// the colour cycle), each named by the nearest colour of the clip's own first frames.
// → { checked, wrong: a text for each frame showing another frame of the clip }.
export async function checkCounterFrames(file, exported, dir, fps) {
  const palette = (await centreColours(join(dir, 'counter.mp4'))).slice(0, COUNTER_CYCLE);
  const frames = await centreColours(file);
  const { scene, clipLength } = exported;
  const offset = sceneOffset(scene, { dur: CLIP_LENGTH });
  const result = { checked: 0, wrong: [] };
  for (let i = Math.ceil(scene.start * fps); i < frames.length; i++) {
    const exp = exportClipPosition(offset, scene.start, i / fps, clipLength);
    const want = Math.min(COUNTER_FRAMES - 1, Math.floor(exp * CLIP_FPS + 1e-6)) % COUNTER_CYCLE;
    const shown = nearest(palette, frames[i]);
    if (shown !== want) result.wrong.push(`frame ${i} (${(i / fps).toFixed(3)} s) shows clip frame ${shown}, the clip at ${exp.toFixed(3)} s is frame ${want}`);
    result.checked += 1;
  }
  return result;
}

// → { frames, checked, looped, wrong: a text for each frame showing another colour than asked }.
export async function checkClipFrames(file, exported, dir, fps) {
  const source = await centreColours(join(dir, 'colours.mp4'));
  const frames = await centreColours(file);
  // Each exported colour is named by the nearest colour of the source clip's frames.
  const palette = COLOURS.map((_, k) => source[Math.round((k + 0.5) * SEGMENT * CLIP_FPS)]);
  const nameOf = (rgb) => nearest(palette, rgb);
  const { scene, clipLength } = exported;
  const offset = sceneOffset(scene, { dur: CLIP_LENGTH });
  const result = { frames: frames.length, checked: 0, looped: 0, wrong: [] };
  for (let i = Math.ceil(scene.start * fps); i < frames.length; i++) {
    const exp = exportClipPosition(offset, scene.start, i / fps, clipLength);
    if (exp < exportClipPosition(offset, scene.start, (i - 1) / fps, clipLength)) result.looped += 1;
    // A playing clip may show a frame a little ahead of the one asked; frames near a colour
    // change are left out.
    const into = exp % SEGMENT;
    if (into < 0.06 || into > 0.22) continue;
    const want = COLOURS[nameOf(source[Math.min(source.length - 1, Math.floor(exp * CLIP_FPS))])];
    const shown = COLOURS[nameOf(frames[i])];
    if (shown !== want) result.wrong.push(`frame ${i} (${(i / fps).toFixed(3)} s) shows ${shown}, the clip at ${exp.toFixed(3)} s is ${want}`);
    result.checked += 1;
  }
  return result;
}
