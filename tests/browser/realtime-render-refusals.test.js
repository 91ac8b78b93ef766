// A real-time recording that cannot start says why with its own message and leaves the page as it
// was; a recorder that delivers nothing ends with the empty-file message.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { loadVoice, renderUiState, solidScenes } from './support/playback-project.js';
import { pageSuite } from './support/suite.js';

// Another origin serves a picture without allowing pages to read it.
let otherSite;

const suite = pageSuite({
  voice: true,
  files: async (dir) => {
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'color=c=green:s=32x18', '-frames:v', '1', join(dir, 'green.png')]);
    const png = readFileSync(join(dir, 'green.png'));
    otherSite = createServer((req, res) => res.writeHead(200, { 'Content-Type': 'image/png' }).end(png));
    await new Promise((done) => otherSite.listen(0, '127.0.0.1', done));
  },
});

after(() => new Promise((done) => otherSite.close(done)));

// Each case spoils one thing, calls render and puts things back. The audio system case runs
// before any graph exists.
const REFUSALS = [
  ['a render runs', 'A render is already running.'],
  ['no recorder', 'This browser cannot record video. Use Google Chrome (or Microsoft Edge) on Windows.'],
  ['no canvas capture', 'This browser cannot capture the canvas. Use Google Chrome.'],
  ['no voiceover', 'Choose the voiceover in step 1 first.'],
  ['no scenes', 'There are no scenes yet. Paste the script and press “Align captions to audio”.'],
  ['no footage', 'There is no AI footage yet. Press “Make AI footage for all scenes” in step 5.'],
  ['audio system fails', 'The audio system would not start: device lost. Reload the page (F5) and try again.'],
  ['capture refused', 'Chrome refused to record the picture: capture blocked. Close this tab and start again from “Start Sonavela.bat”.'],
  ['recorder refused', 'Could not start the recorder: bad options'],
  ['voiceover refused', 'The browser would not play the voiceover (no sound device). Click the button again.'],
  // Last: a canvas once read-locked stays locked.
  ['footage from a site that forbids reading', 'The browser has locked the picture because some footage came from a website that does not allow this. The render would fail at the end, so it was not started. Fix: close this tab, then start Sonavela again by double-clicking “Start Sonavela.bat” (not the .html file), and fetch the footage again.'],
];

test('a recording that cannot start says why, leaves the page as it was and records nothing', async (t) => {
  await suite.open(t, async (page) => {
    await loadVoice(page, `${suite.dir}/speech.wav`);
    await solidScenes(page);
    await page.click('#timeLbl');
    for (const [name, message] of REFUSALS) {
      const got = await page.evaluate(async ({ name, otherOrigin }) => {
        const { render } = await import('/playback/realtime-render.js');
        const { renderCtl } = await import('/playback/render-control.js');
        const { S } = window;
        const audio = document.getElementById('audioEl');
        const canvasProto = HTMLCanvasElement.prototype;
        const keep = { recorder: window.MediaRecorder, capture: canvasProto.captureStream, resume: AudioContext.prototype.resume, url: S.audioURL, scenes: S.scenes, pool: S.pool };
        const spoil = {
          'a render runs': () => { S.rendering = true; },
          'no recorder': () => { window.MediaRecorder = undefined; },
          'no canvas capture': () => { delete canvasProto.captureStream; },
          'no voiceover': () => { S.audioURL = null; },
          'no scenes': () => { S.scenes = []; },
          'no footage': () => { S.pool = []; },
          'footage from a site that forbids reading': async () => {
            const img = new Image();
            img.src = `${otherOrigin}/green.png`;
            await img.decode();
            S.pool = S.pool.map((item) => ({ ...item, el: img }));
          },
          'audio system fails': () => { AudioContext.prototype.resume = () => Promise.reject(new Error('device lost')); },
          'capture refused': () => { canvasProto.captureStream = () => { throw new Error('capture blocked'); }; },
          'recorder refused': () => {
            window.MediaRecorder = class { constructor() { throw new Error('bad options'); } };
          },
          'voiceover refused': () => { audio.play = () => Promise.reject(new Error('no sound device')); },
        };
        await spoil[name]();
        const result = await render().then(() => 'started', (err) => err.message);
        const after = {
          result,
          status: document.getElementById('renderStatus').textContent,
          kind: document.getElementById('renderStatus').className,
          stopBtn: document.getElementById('stopBtn').disabled,
          tabNote: document.getElementById('tabNote').hidden,
          control: renderCtl.current,
          audioPaused: audio.paused,
        };
        S.rendering = false;
        Object.assign(window, { MediaRecorder: keep.recorder });
        Object.assign(canvasProto, { captureStream: keep.capture });
        AudioContext.prototype.resume = keep.resume;
        delete audio.play;
        Object.assign(S, { audioURL: keep.url, scenes: keep.scenes, pool: keep.pool });
        return { ...after, renderBtn: document.getElementById('renderBtn').disabled };
      }, { name, otherOrigin: `http://127.0.0.1:${otherSite.address().port}` });
      assert.deepEqual(got, {
        result: message, status: message, kind: 'status bad', stopBtn: true, tabNote: true, control: null, audioPaused: true, renderBtn: false,
      }, name);
    }
    assert.equal(await page.evaluate(() => window.S.lastVideoName), '');
  });
});

test('a recorder that delivers nothing ends with the empty-file message', async (t) => {
  await suite.open(t, async (page) => {
    await loadVoice(page, `${suite.dir}/speech.wav`);
    await solidScenes(page);
    await page.click('#timeLbl');
    const result = await page.evaluate(async () => {
      const { render } = await import('/playback/realtime-render.js');
      window.MediaRecorder = class extends EventTarget {
        state = 'inactive';
        start() { this.state = 'recording'; }
        stop() {
          this.state = 'inactive';
          this.dispatchEvent(new Event('stop'));
        }
      };
      // Stopped once the recording shows its first progress.
      let recordingShown;
      const shown = new Promise((resolve) => { recordingShown = resolve; });
      const recording = render((text) => text.startsWith('Recording') && recordingShown());
      await Promise.race([shown, recording]);
      document.getElementById('stopBtn').click();
      return recording.then(() => 'saved', (err) => err.message);
    });
    assert.equal(result, 'empty');
    assert.equal(await page.textContent('#renderStatus'), 'The recorder produced an empty file. Reload the page (F5) and try a 15-second test render.');
    assert.equal(await page.getAttribute('#renderStatus', 'class'), 'status bad');
    assert.deepEqual(await renderUiState(page), { rendering: false, renderBtn: false, stopBtn: true, tabNote: true, lastVideoName: '' });
  });
});
