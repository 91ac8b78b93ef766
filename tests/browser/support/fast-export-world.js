// Fast-export tests: pictures made by ffmpeg, a project put straight into the page's state, and
// the exported file taken out of the page and read back by ffprobe and ffmpeg.
import { execFile, execFileSync } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const ffmpegSync = (...args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args], { stdio: ['ignore', 'pipe', 'pipe'] });

// still1.png and still2.png: 320×180 test patterns of two kinds.
export function makeStills(dir) {
  ffmpegSync('-f', 'lavfi', '-i', 'testsrc=size=320x180', '-frames:v', '1', join(dir, 'still1.png'));
  ffmpegSync('-f', 'lavfi', '-i', 'smptebars=size=320x180', '-frames:v', '1', join(dir, 'still2.png'));
}

// The voiceover goes in through step 1's file input, as a user loads it.
export async function loadVoice(page, file) {
  await page.setInputFiles('#audioInput', file);
  await page.waitForSelector('#audioInfo.ok');
}

// Runs in the page: window.exportWorld with the page state, the export and a project builder.
export async function useExportWorld(page) {
  await page.evaluate(async () => {
    const [{ S }, { fastExport }, { renderCtl }, { setControl: set, loadImage: image, loadClip }] = await Promise.all(
      ['/core/state.js', '/export/fast-export.js', '/playback/render-control.js', '/test-support/in-page.js'].map((path) => import(path)));
    // Scenes of equal length over the voiceover, one per pool item.
    const project = (pool) => {
      S.pool = pool;
      const len = S.duration / pool.length;
      S.scenes = pool.map((item, i) => ({ start: i * len, end: (i + 1) * len, i, itemId: item.id }));
    };
    const stills = async () => project([
      { id: 1, kind: 'image', el: await image('/files/still1.png'), dur: 0 },
      { id: 2, kind: 'image', el: await image('/files/still2.png'), dur: 0 },
    ]);
    // Runs the export; resolves with its result or failure, the stage texts, the status texts shown
    // and what the page shows at the end.
    const exportNow = async (onStage = () => {}) => {
      const stages = [];
      // Every text the status line shows, however quickly the next one replaces it.
      const shown = [];
      const watch = new MutationObserver((records) => records.forEach((r) => r.addedNodes.forEach((node) => shown.push(node.data))));
      watch.observe(document.getElementById('renderStatus'), { childList: true });
      let result = null;
      let failure = null;
      try {
        result = await fastExport((text) => {
          stages.push(text);
          onStage(text, renderCtl);
        });
      } catch (err) {
        failure = err.message;
      }
      watch.disconnect();
      const text = (id) => document.getElementById(id).textContent;
      return {
        result, failure, stages, shown,
        progress: [document.getElementById('progFill').style.width, text('elapsedLbl'), text('remainLbl')],
        status: text('renderStatus'),
        statusKind: document.getElementById('renderStatus').className,
        doneName: text('dlName'),
        doneDetails: text('dlSize'),
        doneShown: !document.getElementById('doneBox').hidden,
        tabNote: document.getElementById('tabNoteTxt').innerHTML,
        after: { rendering: S.rendering, exporting: S.exporting, control: renderCtl.current },
        perf: window.__exportPerf ?? null,
        lastName: S.lastVideoName,
      };
    };
    window.exportWorld = { S, set, image, loadClip, project, stills, exportNow };
  });
}

// The last made video, out of the page into `file`.
export async function saveLastVideo(page, file) {
  const base64 = await page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch(window.exportWorld.S.lastVideoURL)).arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  await writeFile(file, Buffer.from(base64, 'base64'));
  return file;
}

// Streams of the file as ffprobe reads them, with the video's key-frame numbers.
export async function probe(file) {
  const { stdout } = await run('ffprobe', ['-v', 'error', '-count_frames', '-show_entries',
    'stream=codec_type,codec_name,nb_read_frames,duration,width,height,sample_rate,channels', '-of', 'json', file]);
  const streams = JSON.parse(stdout).streams;
  const packets = await run('ffprobe', ['-v', 'error', '-select_streams', 'v', '-show_entries', 'packet=flags', '-of', 'csv=p=0', file]);
  const keyFrames = packets.stdout.trim().split('\n').flatMap((flags, i) => (flags.startsWith('K') ? [i] : []));
  const video = streams.find((s) => s.codec_type === 'video');
  const audio = streams.find((s) => s.codec_type === 'audio');
  return {
    kinds: streams.map((s) => s.codec_type),
    video: video && { codec: video.codec_name, width: video.width, height: video.height, frames: Number(video.nb_read_frames), duration: Number(video.duration), keyFrames },
    audio: audio && { codec: audio.codec_name, sampleRate: Number(audio.sample_rate), channels: audio.channels, duration: Number(audio.duration) },
  };
}

// What a complete decode of the file complains about ('' when nothing).
export async function decodeErrors(file) {
  const { stderr } = await run('ffmpeg', ['-nostdin', '-v', 'error', '-i', file, '-f', 'null', '-'], { maxBuffer: 64 * 1024 * 1024 });
  return stderr;
}
