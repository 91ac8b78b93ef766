// A transcript of a real voiceover becomes the caption list of step 2: timed inside the speech,
// corrected in place, and downloaded as SRT that ffprobe reads back with the same times and words.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { fmtTime } from '../../page/core/format.js';
import { pageSuite } from './support/suite.js';
import { SENTENCES } from './support/voice-fixtures.js';

const suite = pageSuite({ voice: true });

async function loadSpeech(page) {
  await page.setInputFiles('#audioInput', `${suite.fixtures.dir}/speech.wav`);
  await page.waitForSelector('#audioInfo.ok');
}

// Stands in for speech recognition: one phrase per spoken sentence, with rough times around the
// speech runs. Changing "Max characters per caption" then re-cuts the captions.
async function transcribeAs(page, texts, maxChars = '32') {
  await page.evaluate(async (texts) => {
    const { S } = await import('/core/state.js');
    S.transcript = texts.map((text, i) => ({
      start: Math.max(0, S.runs[i].s - 0.1),
      end: Math.min(S.duration, S.runs[i].e + 0.1),
      text,
    }));
  }, texts);
  await page.fill('#maxChars', maxChars);
  await page.dispatchEvent('#maxChars', 'change');
}

const captions = (page) => page.evaluate(async () => (await import('/core/state.js')).S.captions);
const rows = (page) => page.locator('#capList .capRow').evaluateAll((list) => list.map((r) => ({
  i: r.dataset.i, t: r.dataset.t, time: r.querySelector('.capTime').textContent, words: r.querySelector('.capWords').textContent,
})));

// The SRT as ffprobe reads it: start and end in milliseconds and the text of every subtitle.
function probeSrt(file) {
  const { packets } = JSON.parse(execFileSync('ffprobe', ['-v', 'error', '-show_packets', '-show_data', '-of', 'json', file]));
  return packets.map((p) => {
    const hex = p.data.split('\n').map((line) => /^[0-9a-f]{8}: ((?:[0-9a-f]{2,4} )+)/.exec(line)?.[1] ?? '').join('').replace(/ /g, '');
    return { start: p.pts, end: p.pts + p.duration, text: Buffer.from(hex, 'hex').toString('utf8') };
  });
}

test('a transcript becomes timed captions whose SRT reads back with the same times and words', async (t) => {
  await suite.open(t, async (page) => {
    await loadSpeech(page);
    await transcribeAs(page, SENTENCES, '20');
    const list = await captions(page);
    const runs = await page.evaluate(async () => (await import('/core/state.js')).S.runs);

    assert.deepEqual(list.map((c) => c.text), ['Hello there.', 'This is a short', 'voiceover,', 'made for the tests.', 'It has three', 'sentences.']);
    assert.match(
      await page.textContent('#alignStatus'),
      /^6 captions made from 3 recognised phrases\. First caption at 0:00, last ends at 0:0\d\. Read through the list below and click any line to fix a word\.$/,
    );
    assert.equal(await page.getAttribute('#alignStatus', 'class'), 'status ok');
    // Every word is spoken inside a speech run, in order, and shows until the next caption or a little longer.
    const inSpeech = (t) => runs.some((r) => t >= r.s - 1e-9 && t <= r.e + 1e-9);
    for (const [k, caption] of list.entries()) {
      for (const word of caption.words) assert.ok(inSpeech(word.s) && inSpeech(word.e) && word.e >= word.s, JSON.stringify(word));
      assert.equal(caption.start, caption.words[0].s);
      if (k) assert.ok(caption.start >= list[k - 1].end);
      assert.ok(caption.showEnd >= caption.end);
    }
    assert.deepEqual(list[2].words.map((w) => [w.w, w.d]), [['voiceover,', 'voiceover']]);

    // A tick on the strip's top edge marks where each caption starts.
    const ticks = await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      const canvas = document.getElementById('wave');
      const { data } = canvas.getContext('2d').getImageData(0, 1, canvas.width, 1);
      const lit = (x) => data[x * 4] > 40;
      return S.captions.slice(1).map((c) => Math.round((c.start / S.duration) * canvas.width))
        .map((x) => [lit(x), lit(x + 3)]);
    });
    assert.deepEqual(ticks, list.slice(1).map(() => [true, false]));

    assert.deepEqual(await rows(page), list.map((c, i) => ({
      i: String(i), t: c.start.toFixed(2), time: fmtTime(c.start), words: c.words.map((w) => w.w).join(' '),
    })));

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#exportSrt')]);
    assert.match(download.suggestedFilename(), /^brovik-captions-\d{8}-\d{4}\.srt$/);
    const file = await download.path();
    const text = await readFile(file, 'utf8');
    assert.ok(text.startsWith('1\n') && text.endsWith('sentences.\n') && !text.endsWith('\n\n'), JSON.stringify(text));
    assert.deepEqual(probeSrt(file), list.map((c) => ({
      start: Math.round(c.start * 1000), end: Math.round(c.showEnd * 1000), text: c.words.map((w) => w.d).join(' '),
    })));
  });
});

test('a caption row is corrected in place: Enter and leaving save, Escape and empty text keep it', async (t) => {
  await suite.open(t, async (page) => {
    await loadSpeech(page);
    await transcribeAs(page, SENTENCES);
    const before = await captions(page);
    const row = (i) => page.locator(`#capList .capRow[data-i="${i}"]`);
    const field = '#capList .capField';

    const cases = [
      ['Enter saves', 0, 'Hi   there  friend', (p) => p.press(field, 'Enter'), 'Hi there friend'],
      ['leaving the field saves', 1, 'A new line', (p) => p.click('#stepScript h2'), 'A new line'],
      ['Escape cancels', 2, 'Thrown away', (p) => p.press(field, 'Escape'), before[2].text],
      ['empty text changes nothing', 2, '   ', (p) => p.press(field, 'Enter'), before[2].text],
    ];
    for (const [name, i, typed, close, text] of cases) {
      await row(i).click();
      assert.equal(await page.inputValue(field), (await captions(page))[i].words.map((w) => w.w).join(' '), name);
      await row(i).click(); // a second click on the row being edited keeps the field
      assert.equal(await page.locator(field).count(), 1, name);
      await page.fill(field, typed);
      await close(page);
      assert.equal(await page.locator(field).count(), 0, name);
      const caption = (await captions(page))[i];
      assert.equal(caption.text, text, name);
      assert.equal(await row(i).locator('.capWords').textContent(), text, name);
      assert.deepEqual([caption.start, caption.end, caption.showEnd], [before[i].start, before[i].end, before[i].showEnd], name);
      assert.equal(caption.words[0].s, before[i].start, name);
      assert.ok(Math.abs(caption.words.at(-1).e - before[i].end) < 1e-9, name);
    }
  });
});

test('caption failures show in step 2 and a new voiceover clears the captions', async (t) => {
  await suite.open(t, async (page) => {
    await page.click('#exportSrt');
    assert.equal(await page.textContent('#alignStatus'), 'No captions yet. Press “Transcribe voiceover” first.');
    assert.equal(await page.getAttribute('#alignStatus', 'class'), 'status warn');

    await loadSpeech(page);
    await transcribeAs(page, ['...', '— !', '']);
    assert.equal(await page.textContent('#alignStatus'), 'The transcript has no usable words.');
    assert.equal(await page.getAttribute('#alignStatus', 'class'), 'status bad');

    await transcribeAs(page, SENTENCES);
    assert.equal(await page.locator('#capList .capRow').count(), 4);
    // Re-analyze with a transcript cuts the captions again, with the settings of now.
    await page.evaluate(() => { document.getElementById('maxChars').value = '90'; });
    await page.click('#reanalyze');
    assert.deepEqual(await page.locator('#capList .capWords').allTextContents(), SENTENCES);

    await loadSpeech(page);
    const cleared = await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      return { captions: S.captions.length, transcript: S.transcript };
    });
    assert.deepEqual(cleared, { captions: 0, transcript: null });
    assert.equal(await page.locator('#capList .capRow').count(), 0);
    assert.equal(await page.textContent('#alignStatus'), '');
  });
});
