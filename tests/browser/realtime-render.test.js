// Real-time recording on the page: a short voiceover recorded into a WebM that ffprobe and ffmpeg
// read back (streams, length, the scenes' colours, the voice), and stopping early with a stall and
// a second render on the way.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { fmtBytes, fmtTime } from '../../page/core/format.js';
import { loadVoice, renderUiState, SCENE_COLOURS, solidScenes } from './support/playback-project.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ voice: true });

const run = (tool, args) => execFileSync(tool, args, { stdio: ['ignore', 'pipe', 'pipe'] }).toString();

function probe(file) {
  const { streams } = JSON.parse(run('ffprobe', ['-v', 'error', '-show_entries', 'stream=codec_type', '-of', 'json', file]));
  const times = run('ffprobe', ['-v', 'error', '-select_streams', 'v', '-show_entries', 'packet=pts_time', '-of', 'csv=p=0', file])
    .match(/\d+\.\d+/g).map(Number);
  return { kinds: streams.map((s) => s.codec_type).sort(), lastFrame: Math.max(...times) };
}

// What goes wrong while every frame of every stream is read and decoded. ffprobe decodes without
// passing the frames on to a muxer, so the browser recorder's habit of repeating an audio time
// stamp after a stall (which players take in their stride) is not counted as an error.
function decodeErrors(file) {
  return spawnSync('ffprobe', ['-v', 'error', '-show_entries', 'frame=pts', '-of', 'csv=p=0', file], { encoding: 'utf8' }).stderr;
}

// The colour in the middle of the frame shown at t.
function colourAt(file, t) {
  // Seeking after the input: a recorded WebM has no index to seek by.
  const raw = execFileSync('ffmpeg', ['-v', 'error', '-i', file, '-ss', String(t), '-frames:v', '1', '-vf', 'scale=9:9',
    '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-']);
  return [...raw.subarray(40 * 3, 40 * 3 + 3)];
}

function loudestDb(file) {
  const out = spawnSync('ffmpeg', ['-i', file, '-vn', '-af', 'volumedetect', '-f', 'null', '-'], { encoding: 'utf8' }).stderr;
  return Number(/max_volume: (-?[\d.]+) dB/.exec(out)[1]);
}

const near = (actual, expected, tolerance, label) =>
  assert.ok(actual.every((v, k) => Math.abs(v - expected[k]) <= tolerance), `${label}: ${actual} vs ${expected}`);

const NAME = /^brovik-\d{8}-\d{4}\.webm$/;
const savedText = (lead, name, size) => `${lead}Saved “${name}” (${fmtBytes(size)}). Look in your Downloads folder.`;

test('recording a short voiceover makes a WebM with the picture and the voice, saved and offered', async (t) => {
  await suite.open(t, async (page) => {
    await loadVoice(page, `${suite.dir}/speech.wav`);
    await solidScenes(page);
    await page.selectOption('#makeMode', 'record');
    // A range longer than the voiceover records all of it and still names the range.
    await page.selectOption('#renderRange', '15');
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 60000 }), page.click('#renderBtn')]);
    await page.waitForSelector('#doneBox:not([hidden])');

    const name = download.suggestedFilename();
    assert.match(name, /^brovik-\d{8}-\d{4}-first15s\.webm$/);
    const file = join(suite.dir, name);
    await download.saveAs(file);
    const size = readFileSync(file).length;
    const shown = await page.evaluate(async () => ({
      status: document.getElementById('renderStatus').textContent,
      kind: document.getElementById('renderStatus').className,
      dlName: document.getElementById('dlName').textContent,
      dlSize: document.getElementById('dlSize').textContent,
      progress: document.getElementById('progFill').style.width,
      mime: (await import('/playback/recorder-format.js')).pickMime(),
    }));
    assert.equal(shown.status, savedText('Done! ', name, size));
    assert.equal(shown.kind, 'status ok');
    assert.equal(shown.dlName, name);
    const duration = suite.fixtures.seconds('speech.wav');
    assert.match(shown.dlSize, new RegExp(`^${fmtBytes(size)} · 0:0\\d long · ${shown.mime.replace(/[.;]/g, '\\$&')}$`));
    assert.equal(parseFloat(shown.progress), 100);
    assert.deepEqual(await renderUiState(page), { rendering: false, renderBtn: false, stopBtn: true, tabNote: true, lastVideoName: name });

    const { kinds, lastFrame } = probe(file);
    assert.deepEqual(kinds, ['audio', 'video']);
    assert.ok(Math.abs(lastFrame - duration) < 0.75, `video ends at ${lastFrame}, voiceover ${duration}`);
    assert.equal(decodeErrors(file), '');
    // The picture follows the voice: the first scene opens the video, the second ends it.
    near(colourAt(file, 0), SCENE_COLOURS[0], 40, 'first scene');
    near(colourAt(file, lastFrame - 0.3), SCENE_COLOURS[1], 40, 'second scene');
    assert.ok(loudestDb(file) > -20, 'the voice is in the recording');
  });
});

test('a stalled voiceover is resumed, a second render is refused, and stopping early saves the recording', async (t) => {
  await suite.open(t, async (page) => {
    await loadVoice(page, `${suite.dir}/long.wav`);
    await solidScenes(page);
    // A click on the page lets it play sound from then on.
    await page.click('#timeLbl');
    const downloaded = page.waitForEvent('download', { timeout: 60000 });
    await page.evaluate(async () => {
      const { render } = await import('/playback/realtime-render.js');
      window.stages = [];
      window.recording = render((text) => window.stages.push(text));
    });
    await page.waitForFunction(() => window.S.rendering && window.S.scrubT > 1);

    const second = await page.evaluate(async () => {
      const { render } = await import('/playback/realtime-render.js');
      return render().then(() => 'started', (err) => err.message);
    });
    assert.equal(second, 'A render is already running.');
    assert.equal((await renderUiState(page)).rendering, true);

    const at = await page.$eval('#audioEl', (el) => {
      el.pause();
      return el.currentTime;
    });
    const stalled = `Playback stalled at ${fmtTime(at)} — trying to resume. If this keeps showing, click on this tab once.`;
    await page.waitForFunction((text) => document.getElementById('renderStatus').textContent === text, stalled, { timeout: 10000 });
    assert.equal(await page.getAttribute('#renderStatus', 'class'), 'status warn');
    await page.waitForFunction((at) => document.getElementById('audioEl').currentTime > at + 0.3, at);
    await page.waitForFunction(() => /^Recording \d:\d\d of \d:\d\d\. You can switch tabs — just don’t close this one\.$/
      .test(document.getElementById('renderStatus').textContent));

    await page.click('#stopBtn');
    const { name, size } = await page.evaluate(() => window.recording);
    assert.match(name, NAME);
    assert.equal(await page.textContent('#renderStatus'), savedText('Stopped early — saved what was recorded. ', name, size));
    assert.deepEqual(await renderUiState(page), { rendering: false, renderBtn: false, stopBtn: true, tabNote: true, lastVideoName: name });
    const stages = await page.evaluate(() => window.stages);
    assert.equal(stages.at(-1), 'Saving…');
    assert.ok(stages.slice(0, -1).every((s) => /^Recording \d:\d\d \/ 0:29$/.test(s)) && stages.length > 2, stages.join(' | '));

    const file = join(suite.dir, 'stopped.webm');
    await (await downloaded).saveAs(file);
    const { kinds, lastFrame } = probe(file);
    assert.deepEqual(kinds, ['audio', 'video']);
    assert.ok(lastFrame > at && lastFrame < 20, `stopped recording ends at ${lastFrame}`);
    assert.equal(decodeErrors(file), '');
  });
});
