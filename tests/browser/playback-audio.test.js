// The audio path on the page: what the recorder hears follows the voice volume and not the
// speaker volume, the voiceover element feeds one source node however often the graph is built,
// and the volumes and output choices survive a reload.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { loadVoice } from './support/playback-project.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ voice: true });

const slide = (page, id, value) => page.$eval(`#${id}`, (el, value) => {
  el.value = String(value);
  el.dispatchEvent(new Event('input'));
}, value);

// Counts source nodes made for media elements, and measures the loudest sample in one second of
// the recorder's sound (the voiceover has short pauses). The sound is tapped on the audio thread,
// which counts the second in the audio context's own frames.
const PEAK_TAP = `registerProcessor('peak-tap', class extends AudioWorkletProcessor {
  frames = 0;
  peak = 0;
  process([channels]) {
    for (const v of channels[0] ?? []) this.peak = Math.max(this.peak, Math.abs(v));
    this.frames += 128;
    if (this.frames < sampleRate) return true;
    this.port.postMessage(this.peak);
    return false;
  }
});`;

async function instrument(page) {
  await page.evaluate((tapSource) => {
    window.sourcesMade = 0;
    const make = AudioContext.prototype.createMediaElementSource;
    AudioContext.prototype.createMediaElementSource = function (el) {
      window.sourcesMade += 1;
      return make.call(this, el);
    };
    let tapReady = null;
    window.recordedPeak = async () => {
      const { actx, mediaDest } = window.S;
      tapReady ??= actx.audioWorklet.addModule(URL.createObjectURL(new Blob([tapSource], { type: 'text/javascript' })));
      await tapReady;
      const tap = new AudioWorkletNode(actx, 'peak-tap', { numberOfOutputs: 0 });
      const source = actx.createMediaStreamSource(mediaDest.stream);
      source.connect(tap);
      const peak = await new Promise((resolve) => { tap.port.onmessage = (e) => resolve(e.data); });
      source.disconnect();
      return peak;
    };
  }, PEAK_TAP);
}

// Waits until the page's audio clock has run on by `seconds`.
async function audioTimePasses(page, seconds) {
  const until = await page.evaluate((seconds) => window.S.actx.currentTime + seconds, seconds);
  await page.waitForFunction((until) => window.S.actx.currentTime >= until, until);
}

test('the recording hears the voice volume, not the speaker volume, also after the graph is rebuilt', async (t) => {
  await suite.open(t, async (page) => {
    await instrument(page);
    await loadVoice(page, `${suite.dir}/long.wav`);
    // However slowly the steps go, the voiceover is still playing when the sound is measured.
    await page.$eval('#audioEl', (el) => { el.loop = true; });
    await page.click('#playBtn');
    await page.waitForFunction(() => window.S.playing);

    const graph = await page.evaluate(async () => {
      const { ensureAudioGraph } = await import('/playback/audio-graph.js');
      const { S } = window;
      const first = S.actx;
      for (let k = 0; k < 3; k++) ensureAudioGraph();
      const { threshold, knee, ratio, attack, release } = S.limiter;
      return {
        sameContext: ensureAudioGraph() === first,
        onElement: document.getElementById('audioEl')._tavilSource === S.srcNode,
        limiter: [threshold, knee, ratio, attack, release].map((p) => Number(p.value.toFixed(3))),
      };
    });
    assert.deepEqual(graph, { sameContext: true, onElement: true, limiter: [-2, 2, 20, 0.002, 0.12] });

    // voice %, speaker % → the recording has sound, label texts
    const cases = [[100, 0, true, ['100%', '0%']], [0, 100, false, ['0%', '100%']], [250, 100, true, ['250%', '100%']]];
    for (const [voice, speaker, audible, labels] of cases) {
      await slide(page, 'voiceVol', voice);
      await slide(page, 'monVol', speaker);
      assert.deepEqual([await page.textContent('#voiceVolLbl'), await page.textContent('#monVolLbl')], labels);
      // The gains glide to their new values with a time constant of 0.02 s.
      await audioTimePasses(page, 0.2);
      const got = await page.evaluate(async () => ({
        peak: await window.recordedPeak(),
        gains: [window.S.voiceGain.gain.value, window.S.monGain.gain.value],
      }));
      assert.equal(got.peak > 0.05, audible, `voice ${voice}%, speakers ${speaker}%: peak ${got.peak}`);
      assert.ok(Math.abs(got.gains[0] - voice / 100) < 0.02 && Math.abs(got.gains[1] - speaker / 100) < 0.02, `gains ${got.gains}`);
    }

    // A graph built again reuses the element's one source node, and the recording still hears the voice.
    const rebuilt = await page.evaluate(async () => {
      const { ensureAudioGraph } = await import('/playback/audio-graph.js');
      const { S } = window;
      const oldDest = S.mediaDest;
      S.srcNode = null;
      S.voiceGain = null;
      S.mediaDest = null;
      ensureAudioGraph();
      return { newDest: S.mediaDest !== oldDest, peak: await window.recordedPeak() };
    });
    assert.equal(rebuilt.newDest, true);
    assert.ok(rebuilt.peak > 0.05, `peak after rebuilding ${rebuilt.peak}`);
    assert.equal(await page.evaluate(() => window.sourcesMade), 1);
    await page.click('#playBtn');
  });
});

test('the volumes and the output choices are stored and come back after a reload', async (t) => {
  await suite.open(t, async (page) => {
    await slide(page, 'voiceVol', 125);
    await slide(page, 'monVol', 35);
    await page.selectOption('#makeMode', 'record');
    await page.selectOption('#outRes', '720');
    const stored = await page.evaluate(() => ['voiceVol', 'monVol', 'makeMode', 'outRes'].map((k) => localStorage.getItem(`sonavela.${k}`)));
    assert.deepEqual(stored, ['125', '35', 'record', '720']);

    await page.reload();
    const restored = await page.evaluate(() => ({
      values: ['voiceVol', 'monVol', 'makeMode', 'outRes'].map((id) => document.getElementById(id).value),
      labels: ['voiceVolLbl', 'monVolLbl'].map((id) => document.getElementById(id).textContent),
    }));
    assert.deepEqual(restored, { values: ['125', '35', 'record', '720'], labels: ['125%', '35%'] });
  });
});
